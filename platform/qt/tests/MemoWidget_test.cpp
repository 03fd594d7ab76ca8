// The memo widget keeps Windows-1252 bytes and CR LF line breaks across the Qt boundary.
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "platform/Errors.h"
#include "platform/qt/MemoWidget.h"
#include "platform/tests/TestFixtures.h"

using platform::MemoWidget;

namespace {

// Types `text` one character at a time, as a keyboard with those keys would.
void Type(QWidget* widget, const QString& text) {
  for (uint codePoint : text.toUcs4()) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1));
    QCoreApplication::sendEvent(widget, &press);
  }
}

}  // namespace

class MemoWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void KeepsBytesAndLineBreaks_data() {
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("held");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("CR LF kept") << QByteArray("one\r\ntwo") << QByteArray("one\r\ntwo");
    QTest::newRow("final line break kept") << QByteArray("one\r\n") << QByteArray("one\r\n");
    QTest::newRow("empty lines kept")
        << QByteArray("\r\n\r\na\r\n\r\n") << QByteArray("\r\n\r\na\r\n\r\n");
    QTest::newRow("lone LF and CR become CR LF")
        << QByteArray("a\nb\rc\n\rd") << QByteArray("a\r\nb\r\nc\r\n\r\nd");
    QTest::newRow("no-break space stays") << QByteArray(
                                                 "a\xA0"
                                                 "b")
                                          << QByteArray(
                                                 "a\xA0"
                                                 "b");
    QTest::newRow("euro, quotes, accents") << QByteArray("\x80 \x93x\x94 \xE9\xE7\xFF\x9F")
                                           << QByteArray("\x80 \x93x\x94 \xE9\xE7\xFF\x9F");
    QTest::newRow("tabs") << QByteArray("\ta\tb") << QByteArray("\ta\tb");
  }
  void KeepsBytesAndLineBreaks() {
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, held);
    MemoWidget memo;
    memo.SetText(given.toStdString());
    QCOMPARE(QByteArray::fromStdString(memo.Text()), held);
  }

  // Every byte a binary file can hold comes back, line breaks aside.
  void KeepsEveryByte() {
    std::string bytes;
    for (int c = 0; c < 256; ++c)
      if (c != '\r' && c != '\n') bytes += static_cast<char>(c);
    MemoWidget memo;
    memo.SetText(bytes);
    QCOMPARE(QByteArray::fromStdString(memo.Text()), QByteArray::fromStdString(bytes));
  }

  void TypedCharactersOutsideCp1252BecomeQuestionMarks() {
    MemoWidget memo;
    memo.show();
    Type(&memo, QString::fromUtf8("a\xE2\x82\xAC\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z"));
    QCOMPARE(QByteArray::fromStdString(memo.Text()), QByteArray("a\x80\xE9??z"));
    QCOMPARE(memo.toPlainText(), QString::fromUtf8("a\xE2\x82\xAC\xC3\xA9??z"));
  }

  void PastedCharactersOutsideCp1252BecomeQuestionMarks() {
    MemoWidget memo;
    QGuiApplication::clipboard()->setText(QString::fromUtf8("x\xF0\x9F\x98\x80y\n\xCE\xA9"));
    memo.paste();
    QCOMPARE(QByteArray::fromStdString(memo.Text()), QByteArray("x?y\r\n?"));
  }

  void LoadsAndSavesFiles() {
    fixtures::TempDir dir;
    fixtures::WriteFile(dir.File("in.txt"), "first\nsecond\rthird\xE9");
    MemoWidget memo;
    memo.LoadFromFile(dir.File("in.txt"));
    QCOMPARE(QByteArray::fromStdString(memo.Text()), QByteArray("first\r\nsecond\r\nthird\xE9"));
    memo.SaveToFile(dir.File("out.txt"));
    QCOMPARE(QByteArray::fromStdString(fixtures::ReadFile(dir.File("out.txt"))),
             QByteArray("first\r\nsecond\r\nthird\xE9"));
  }

  void ReportsFilesThatCannotBeUsed() {
    fixtures::TempDir dir;
    MemoWidget memo;
    memo.SetText("kept");
    const std::string missing = dir.File("missing.txt");
    QVERIFY_THROWS_EXCEPTION(platform::EFOpenError, memo.LoadFromFile(missing));
    try {
      memo.SaveToFile(dir.File("no/such/folder.txt"));
      QFAIL("saving into a missing folder succeeded");
    } catch (const platform::EFCreateError& error) {
      QCOMPARE(QString(error.what()),
               QString::fromStdString("Cannot create file " + dir.File("no/such/folder.txt")));
    }
  }
};

QTEST_MAIN(MemoWidgetTest)
#include "MemoWidget_test.moc"

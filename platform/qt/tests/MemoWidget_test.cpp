// The memo widget keeps Windows-1252 bytes and CR LF line breaks across the Qt boundary.
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QtTest>

#include <utility>
#include <vector>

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

// The memo shown at Ternwick's memo size, `text` loaded and every block laid out.
struct LaidOutMemo {
  explicit LaidOutMemo(const std::string& text) {
    memo.resize(305, 433);
    memo.show();
    memo.SetText(text);
    LayOut();
  }
  void LayOut() {
    QTextDocument* document = memo.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
      document->documentLayout()->blockBoundingRect(block);
  }
  // The places where a line ends and the next one of its paragraph begins.
  std::vector<std::pair<QString, int>> LineEnds() const {
    std::vector<std::pair<QString, int>> ends;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
      const QTextLayout* layout = block.layout();
      for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        ends.emplace_back(block.text(), line.textStart() + line.textLength());
      }
    }
    return ends;
  }
  MemoWidget memo;
};

bool InsideWord(const QString& text, int end) {
  return text[end - 1].isLetterOrNumber() && text[end].isLetterOrNumber();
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

  // Ordinary prose wraps at word boundaries; a word longer than its line breaks at the edge.
  void WrapsProseAtWordBoundaries() {
    std::string prose;
    for (int paragraph = 0; paragraph < 5; ++paragraph) {
      for (int sentence = 0; sentence < 6; ++sentence)
        prose += "Os rios da regi\xE3o encheram depressa durante a noite chuvosa. ";
      prose += "\r\n";
    }
    LaidOutMemo laidOut(prose + std::string(300, 'x') + " fim.");
    int insideWord = 0;
    for (const auto& [text, end] : laidOut.LineEnds()) {
      if (!InsideWord(text, end)) continue;
      ++insideWord;
      QVERIFY2(text.startsWith('x'), qPrintable(text.mid(end - 10, 20)));
    }
    QVERIFY(laidOut.LineEnds().size() > 30);  // the prose did wrap
    QVERIFY(insideWord >= 2);                 // the long word broke at the edge
  }

  // A run with no break opportunity too long for word wrapping is wrapped anywhere,
  // whether loaded, pasted, or made by typing its last character; the next load of prose
  // wraps at words again.
  void WrapsAnywhereAroundLongUnbreakableRuns_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("run");
    const qsizetype length = platform::kLongestWordWrappedRun + 1;
    for (const char* how : {"loaded", "pasted", "typed"}) {
      QTest::addRow("%s letters", how) << how << QByteArray(length, 'x');
      QTest::addRow("%s dots", how) << how << QByteArray(length, '.');
    }
    QTest::addRow("loaded, one short of the limit") << "loaded" << QByteArray(length - 1, 'x');
    QTest::addRow("typed, one short of the limit") << "typed" << QByteArray(length - 1, 'x');
  }
  void WrapsAnywhereAroundLongUnbreakableRuns() {
    QFETCH(QString, how);
    QFETCH(QByteArray, run);
    const std::string prose = "Uma frase curta.\r\n";
    const std::string loaded = how == "loaded"  ? prose + run.toStdString()
                               : how == "typed" ? prose + run.chopped(1).toStdString()
                                                : prose;
    LaidOutMemo laidOut(loaded);
    MemoWidget& memo = laidOut.memo;
    if (how != "loaded") QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo.moveCursor(QTextCursor::End);
    if (how == "pasted") {
      QGuiApplication::clipboard()->setText(QString::fromLatin1(run));
      memo.paste();
    } else if (how == "typed") {
      Type(&memo, QString::fromLatin1(run.right(1)));
    }
    laidOut.LayOut();
    QCOMPARE(QByteArray::fromStdString(memo.Text()), QByteArray::fromStdString(prose) + run);
    const bool longRun = run.size() > platform::kLongestWordWrappedRun;
    QCOMPARE(memo.wordWrapMode(),
             longRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo.SetText(prose);
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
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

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

// One paragraph of prose, longer than what an edit's check looks at on either side of it,
// ending with a space.
QByteArray LongProse() {
  QByteArray prose;
  while (prose.size() < 6000)
    prose += "Os rios da regi\xE3o encheram depressa durante a noite chuvosa. ";
  return prose;
}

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

  // An edit inside a long paragraph is checked against the text around it: a run it makes
  // too long switches, whether it types over, deletes or pastes, and wherever in the run
  // the edit falls. The paragraph is `before`, `selected` and `after` between long prose.
  void WrapsAnywhereWhenAnEditInAParagraphMakesALongRun_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("selected");  // what the edit replaces
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("input");  // what is typed or pasted
    QTest::addColumn<bool>("anywhere");
    const auto x = [](int length) { return QByteArray(length, 'x'); };
    QTest::newRow("letter typed over the space joining runs of 600")
        << x(600) << QByteArray(" ") << x(600) << "typed" << QByteArray("y") << true;
    QTest::newRow("space joining runs of 600 deleted")
        << x(600) << QByteArray(" ") << x(600) << "deleted" << QByteArray() << true;
    QTest::newRow("space joining runs of 1000 and 100 deleted")
        << x(1000) << QByteArray(" ") << x(100) << "deleted" << QByteArray() << true;
    QTest::newRow("space joining runs of 100 and 1000 deleted")
        << x(100) << QByteArray(" ") << x(1000) << "deleted" << QByteArray() << true;
    // 1,023 letters and the space after them: one short of the limit.
    QTest::newRow("letter typed before a run of 1023")
        << QByteArray() << QByteArray() << x(1023) << "typed" << QByteArray("y") << true;
    QTest::newRow("prose holding a run of 1100 pasted")
        << QByteArray() << QByteArray() << QByteArray() << "pasted"
        << LongProse() + x(1100) + " " + LongProse() << true;
    // 1,001 letters and the space after them: under the limit.
    QTest::newRow("letter typed into a run of 1000")
        << x(500) << QByteArray() << x(500) << "typed" << QByteArray("y") << false;
    // 1,024 letters: the paragraph separator after them does not count.
    QTest::newRow("letter typed ending a paragraph with 1024 letters")
        << x(1023) << QByteArray() << QByteArray("\r\n") << "typed" << QByteArray("y") << false;
  }
  void WrapsAnywhereWhenAnEditInAParagraphMakesALongRun() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, selected);
    QFETCH(QByteArray, after);
    QFETCH(QString, how);
    QFETCH(QByteArray, input);
    QFETCH(bool, anywhere);
    const QByteArray prose = LongProse();
    LaidOutMemo laidOut((prose + before + selected + after + " " + prose).toStdString());
    MemoWidget& memo = laidOut.memo;
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextCursor cursor(memo.document());
    cursor.setPosition(prose.size() + before.size());
    cursor.setPosition(prose.size() + before.size() + selected.size(), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    if (how == "typed") {
      Type(&memo, QString::fromLatin1(input));
    } else if (how == "deleted") {
      QTest::keyClick(&memo, Qt::Key_Delete);
    } else {
      QGuiApplication::clipboard()->setText(QString::fromLatin1(input));
      memo.paste();
    }
    QCOMPARE(QByteArray::fromStdString(memo.Text()), prose + before + input + after + " " + prose);
    QCOMPARE(memo.wordWrapMode(),
             anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
  }

  // Only the text around an edit is looked at, so a keystroke in a paragraph of 1.6 MB
  // costs the check no more than one in a short paragraph. A run of 2,000 letters that no
  // check has seen (put in with the document's signals blocked) stands for the rest of the
  // paragraph: a letter typed far from it keeps word wrapping, one typed next to it does not.
  void ChecksOnlyTheTextAroundAnEdit() {
    QByteArray prose;
    while (prose.size() < 1'600'000) prose += LongProse();
    MemoWidget memo;
    memo.SetText(prose.toStdString());
    QTextCursor cursor(memo.document());
    {
      const QSignalBlocker unchecked(memo.document());
      cursor.insertText(QString(2000, 'x'));
    }
    const int middle = 800'000;
    cursor.setPosition(middle);
    memo.setTextCursor(cursor);
    Type(&memo, "a");
    QCOMPARE(memo.document()->characterAt(middle), QChar('a'));
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    cursor.setPosition(2000);
    memo.setTextCursor(cursor);
    Type(&memo, "x");
    QCOMPARE(memo.wordWrapMode(), QTextOption::WrapAnywhere);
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

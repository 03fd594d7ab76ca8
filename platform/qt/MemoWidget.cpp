#include "platform/qt/MemoWidget.h"

#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <algorithm>

#include "platform/Cp1252.h"

namespace platform {

namespace {

QString FromCp1252(const std::string& bytes) {
  const std::string utf8 = Cp1252ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Whether `text` holds a run of more than kLongestWordWrappedRun characters with no line
// break opportunity, as Qt's line breaking finds them. A paragraph separator ending a run
// is not counted: the block that Qt lays out does not hold it.
bool HasLongUnbreakableRun(const QString& text) {
  if (text.size() <= kLongestWordWrappedRun) return false;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype last = 0;  // the end of the text is a boundary too
  for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
    const qsizetype runEnd = text[next - 1] == QChar::ParagraphSeparator ? next - 1 : next;
    if (runEnd - last > kLongestWordWrappedRun) return true;
    last = next;
  }
  return false;
}

// How far the check after an edit looks on each side of the added text: far enough that a
// run through the edit longer than kLongestWordWrappedRun shows more than that many of its
// characters, and a few more so that the breaks near the window's edges, which Qt finds
// from neighbouring characters, are the same as in the whole text.
constexpr int kEditMargin = kLongestWordWrappedRun + 1 + 16;

}  // namespace

QString ToCp1252Repertoire(const QString& text) {
  return FromCp1252(Utf8ToCp1252(text.toStdString()));
}

MemoWidget::MemoWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab stops every eight average characters, as in a Windows edit control.
  setTabStopDistance(8 * QFontMetricsF(font()).averageCharWidth());
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  connect(document(), &QTextDocument::contentsChange, this, &MemoWidget::ChooseWrappingAfterEdit);
}

// Qt's word-boundary line breaking rescans the rest of a run with no break opportunity for
// every line it breaks out of it: time quadratic in the run's length (0.7 s to lay out one
// word of 100,000 letters, nearly four times that for twice the letters). Breaking anywhere
// is linear. So a text that holds a run longer than a window line shows
// (kLongestWordWrappedRun characters: wider than a 4K screen at the windows' fonts for all
// but the narrowest glyphs) is wrapped anywhere, its prose included. Every other text keeps
// word wrapping, where runs longer than a line still break at the edge and no run rescans
// more than a thousand characters a line. memo_bench loads and lays out a megabyte of runs
// of 1,000 letters between spaces, the worst text for word wrapping, in 0.31 s, and one of
// prose in 0.24 s; wrapped anywhere, one word takes 0.19 s and dots 0.13 s; each about ten
// times its time for 100,000 bytes. A load chooses before the text goes in; typing,
// pasting and dropping come here before Qt lays the changed blocks out again. Only the
// added text and kEditMargin characters on either side of it are looked at, so the check
// after a keystroke costs the same in a long paragraph as in a short one. Word wrapping
// comes back with the next load or clear.
void MemoWidget::ChooseWrappingAfterEdit(int position, int, int charsAdded) {
  if (wordWrapMode() == QTextOption::WrapAnywhere) return;
  QTextDocument* doc = document();
  const int textEnd = doc->characterCount() - 1;  // before the final paragraph separator
  int start = std::max(0, position - kEditMargin);
  int end = std::min(textEnd, position + charsAdded + kEditMargin);
  // Whole surrogate pairs only, so that the edges hold no half characters.
  if (start > 0 && doc->characterAt(start).isLowSurrogate()) --start;
  if (end < textEnd && doc->characterAt(end).isLowSurrogate()) ++end;
  // A selection copies just the window, with U+2029 between blocks: a mandatory break.
  QTextCursor window(doc);
  window.setPosition(start);
  window.setPosition(end, QTextCursor::KeepAnchor);
  if (HasLongUnbreakableRun(window.selectedText())) setWordWrapMode(QTextOption::WrapAnywhere);
}

void MemoWidget::Clear() {
  clear();  // first, so that no earlier text is laid out again at word boundaries
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MemoWidget::LoadFromBytes(const std::string& fileBytes) {
  SetText(fileBytes);
}

void MemoWidget::SaveToFile(const std::string& path) const {
  SaveMemoText(path, Text());
}

std::string MemoWidget::Text() const {
  // The raw text keeps no-break spaces, which toPlainText() would turn into spaces; its
  // blocks are separated by U+2029.
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return Utf8ToCp1252(text.toStdString());
}

void MemoWidget::SetText(const std::string& bytes) {
  QString text = FromCp1252(NormalizeLineBreaks(bytes));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Clear();
  if (HasLongUnbreakableRun(text)) setWordWrapMode(QTextOption::WrapAnywhere);
  setPlainText(text);
}

void MemoWidget::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const QString kept = ToCp1252Repertoire(typed);
  if (typed == kept) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent replaced(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                     event->count());
  QPlainTextEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

void MemoWidget::inputMethodEvent(QInputMethodEvent* event) {
  const QString kept = ToCp1252Repertoire(event->commitString());
  if (kept == event->commitString()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent replaced(event->preeditString(), event->attributes());
  replaced.setCommitString(kept, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

void MemoWidget::insertFromMimeData(const QMimeData* source) {
  if (source->hasText()) insertPlainText(ToCp1252Repertoire(source->text()));
}

}  // namespace platform

#include "platform/qt/MemoWidget.h"

#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include "platform/Cp1252.h"

namespace platform {

namespace {

QString FromCp1252(const std::string& bytes) {
  const std::string utf8 = Cp1252ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Whether `text` holds a run of more than kLongestWordWrappedRun characters with no line
// break opportunity, as Qt's line breaking finds them.
bool HasLongUnbreakableRun(const QString& text) {
  if (text.size() <= kLongestWordWrappedRun) return false;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  qsizetype last = 0;
  for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
    if (next - last > kLongestWordWrappedRun) return true;
    last = next;
  }
  return text.size() - last > kLongestWordWrappedRun;
}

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
// every line it breaks out of it: time quadratic in the run's length (a minute for a
// one-word text of a megabyte). Breaking anywhere is linear. So a text that holds a run
// longer than a window line shows (kLongestWordWrappedRun characters: wider than a 4K
// screen at the windows' fonts for all but the narrowest glyphs) is wrapped anywhere, its
// prose included. Every other text keeps word wrapping, where runs longer than a line
// still break at the edge and no run rescans more than a thousand characters a line
// (under a second a megabyte at worst). A load chooses before the text goes in; typing,
// pasting and dropping come here with the blocks they changed, before Qt lays them out
// again. Word wrapping comes back with the next load or clear.
void MemoWidget::ChooseWrappingAfterEdit(int position, int, int charsAdded) {
  if (wordWrapMode() == QTextOption::WrapAnywhere) return;
  const QTextBlock last = document()->findBlock(position + charsAdded);
  for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
    if (HasLongUnbreakableRun(block.text())) {
      setWordWrapMode(QTextOption::WrapAnywhere);
      return;
    }
    if (block == last) return;
  }
}

void MemoWidget::Clear() {
  clear();  // first, so that no earlier text is laid out again at word boundaries
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MemoWidget::LoadFromFile(const std::string& path) {
  SetText(LoadMemoText(path));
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

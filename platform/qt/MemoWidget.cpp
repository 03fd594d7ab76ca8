#include "platform/qt/MemoWidget.h"

#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "platform/Cp1252.h"

namespace platform {

namespace {

QString FromCp1252(const std::string& bytes) {
  const std::string utf8 = Cp1252ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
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
}

void MemoWidget::Clear() {
  clear();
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

// A multi-line edit control that holds Windows-1252 text for the cores; the conversion
// to and from Qt's strings happens here and nowhere else.
#pragma once

#include <QPlainTextEdit>

#include "platform/Memo.h"

namespace platform {

// Wraps long lines at the widget's width, at word boundaries, breaking a word longer than
// its line at the edge; a text with a run of no break opportunity longer than
// kLongestWordWrappedRun wraps anywhere, so that laying it out stays linear. Always shows
// a vertical scroll bar. Text the user types, pastes or drops is kept to what Windows-1252
// can hold: any other character becomes '?' as it enters, so what the widget shows is what
// Text() gives.
class MemoWidget : public QPlainTextEdit, public Memo {
 public:
  explicit MemoWidget(QWidget* parent = nullptr);
  void Clear() override;
  // Every line break becomes CR LF.
  void LoadFromBytes(const std::string& fileBytes) override;
  // "Cannot create file %s"; the text exactly as Text() gives it.
  void SaveToFile(const std::string& path) const override;
  std::string Text() const override;  // CR LF line breaks
  void SetText(const std::string& bytes);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // After an edit: wraps anywhere once the text around it holds a run without a break
  // opportunity too long to lay out at word boundaries in linear time.
  void ChooseWrappingAfterEdit(int position, int charsRemoved, int charsAdded);
};

// The longest run with no line break opportunity that a memo wraps at word boundaries.
inline constexpr qsizetype kLongestWordWrappedRun = 1024;

// `text` with every character that Windows-1252 cannot hold replaced by '?'.
QString ToCp1252Repertoire(const QString& text);

}  // namespace platform

// A multi-line edit control that holds Windows-1252 text for the cores; the conversion
// to and from Qt's strings happens here and nowhere else.
#pragma once

#include <QPlainTextEdit>

#include "platform/Memo.h"

namespace platform {

class MemoWidget : public QPlainTextEdit, public Memo {
 public:
  explicit MemoWidget(QWidget* parent = nullptr);
  void Clear() override;
  void LoadFromFile(const std::string& path) override;
  void SaveToFile(const std::string& path) const override;
  std::string Text() const override;  // CR LF line breaks
  void SetText(const std::string& bytes);
};

}  // namespace platform

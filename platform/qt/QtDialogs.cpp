/*
 * Answers the dialogs seam with modal Qt dialogs parented to the active window, turning the
 * callers' UTF-8 strings into QString and back. Execute turns a Windows-style filter into Qt name
 * filters through QtNameFilters and opens in DialogFolder(request). After an accepted choice it
 * writes the chosen path back into the request and enters that path's folder through
 * EnterFolderOf, so the file operation that follows runs from there.
 */
#include "platform/qt/QtDialogs.h"

#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace platform {

namespace {

constexpr int kInputBoxMaxLength = 255;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), text.size());
}

QString Pattern(const QString& pattern) {
  // Only "*.*" is rewritten, to "*", so that a name without a dot also matches; every other
  // pattern passes as it is.
  return pattern == "*.*" ? QStringLiteral("*") : pattern;
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), FromUtf8(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  // Messages name files and words from the user's texts: a '<' in them is no markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::string QtDialogs::InputBox(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(FromUtf8(caption));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(defaultText));
  // The limit is set on the dialog's own line edit, found among its children; when none is found
  // the text stays unlimited.
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(kInputBoxMaxLength);
  // A cancel gives back the default text, so to the caller it looks the same as accepting the
  // default.
  if (dialog.exec() != QDialog::Accepted) return defaultText;
  return dialog.textValue().toStdString();
}

bool QtDialogs::Execute(FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtNameFilters(request.Filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(FromUtf8(request.DefaultExt));
  // Qt would otherwise open in the folder it visited last, also in an earlier session.
  dialog.setDirectory(FromUtf8(DialogFolder(request)));
  if (!request.FileName.empty()) {
    // Only the name part is preselected; the folder comes from setDirectory above.
    dialog.selectFile(QFileInfo(FromUtf8(request.FileName)).fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.FileName = dialog.selectedFiles().front().toStdString();
  EnterFolderOf(request.FileName);
  return true;
}

QStringList QtNameFilters(const std::string& filter) {
  QStringList result;
  if (filter.empty()) return result;
  const QStringList parts = FromUtf8(filter).split('|');
  // Parts come in description|patterns pairs; a last description without patterns serves as its
  // own patterns. Example: "Text|*.txt;*.*" gives "Text (*.txt *)".
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString& patterns = i + 1 < parts.size() ? parts[i + 1] : description;
    QStringList qtPatterns;
    for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts))
      qtPatterns << Pattern(pattern.trimmed());
    result << description + " (" + qtPatterns.join(' ') + ")";
  }
  return result;
}

void EnterFolderOf(const std::string& path) {
  // encodeName gives the local file-name bytes that chdir takes; absolutePath resolves a relative
  // path against the current directory.
  const QByteArray folder = QFile::encodeName(QFileInfo(FromUtf8(path)).absolutePath());
  // A folder that is gone by now is reported by the file operation that follows.
  [[maybe_unused]] int ignored = chdir(folder.constData());
}

}  // namespace platform

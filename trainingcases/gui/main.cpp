// Start-up of Ternwick: the application, its dialogs, the one window, the message loop.
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "platform/qt/Application.h"
#include "platform/qt/QtDialogs.h"
#include "trainingcases/gui/Main2.h"

namespace {

int TrainingCasesMain(int argc, char** argv) {
  platform::IgnoreWriteSignals();
  platform::InitDecimalSeparator();
  platform::Application application(argc, argv);
  platform::QtDialogs dialogs;
  platform::SetDialogs(&dialogs);

  // A window whose tables do not open is not created, and the program ends.
  std::unique_ptr<TMainForm2> form = CreateMainForm2();
  if (!form) return 1;
  MainForm2 = form.get();
  form->show();
  const int result = application.exec();
  MainForm2 = nullptr;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  return TrainingCasesMain(argc, argv);
}

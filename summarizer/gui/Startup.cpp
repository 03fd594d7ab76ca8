/*
 * Starts Quillet. It ignores write signals, sets the decimal separator, creates the Qt application
 * with its icon, and installs the Qt dialogs as the seam that handlers report through. It then
 * builds the windows and runs the message loop.
 */
#include "summarizer/gui/Startup.h"

#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "platform/qt/Application.h"
#include "platform/qt/QtDialogs.h"
#include "summarizer/gui/About.h"
#include "summarizer/gui/Icon.h"
#include "summarizer/gui/TextForm1.h"
#include "summarizer/gui/TextForm2.h"

namespace summarizer {

std::unique_ptr<TMainForm> CreateForms() {
  std::unique_ptr<TMainForm> mainForm;
  // RunHandled reports a throwing constructor and returns false, so no window is made and
  // SummarizerMain returns 1.
  if (!platform::RunHandled([&] { mainForm = std::make_unique<TMainForm>(); })) return nullptr;
  platform::RunHandled([&] { mainForm->FormCreate(); });
  // The pointers are not kept, because the Qt parents own these windows and delete them.
  new TAboutBox(mainForm.get());
  new TForm1(mainForm->MdiArea);
  new TForm2(mainForm->MdiArea);  // created last, in front
  return mainForm;
}

int SummarizerMain(int argc, char** argv) {
  platform::IgnoreWriteSignals();
  platform::InitDecimalSeparator();
  platform::Application application(argc, argv);
  application.setWindowIcon(QuilletIcon());
  platform::QtDialogs dialogs;
  platform::SetDialogs(&dialogs);
  std::unique_ptr<TMainForm> mainForm = CreateForms();
  if (!mainForm) return 1;
  mainForm->show();
  return application.exec();
}

}  // namespace summarizer

#include "platform/qt/Application.h"

#include "platform/Dialogs.h"

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Qt's event loop cannot be unwound by an exception: it ends here, shown to the user,
  // and the loop goes on with the next event.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    CurrentDialogs().ShowException(error);
    return false;
  }
}

}  // namespace platform

// The application object: an exception that leaves an event handler is shown by the
// default handler of the dialogs seam, and the message loop goes on.
#pragma once

#include <QApplication>

namespace platform {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform

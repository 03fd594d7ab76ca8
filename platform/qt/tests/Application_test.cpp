// An exception that leaves an event handler is shown, and the event loop goes on.
#include <QtTest>
#include <stdexcept>

#include "platform/qt/Application.h"
#include "platform/tests/ScriptedDialogs.h"

namespace {

// Counts each User event and then throws, so every delivery ends in an exception inside notify.
class Failing : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++handled;
    throw std::runtime_error("Disk full");
  }
};

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsExceptionsAndGoesOn() {
    fixtures::ScriptedDialogs dialogs;
    Failing target;
    // A second event shows that the loop went on after the first exception.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    // QTRY_COMPARE runs the event loop until both events are handled or it times out.
    QTRY_COMPARE(target.handled, 2);
    QCOMPARE(dialogs.messages, (std::vector<std::string>{"Disk full", "Disk full"}));
  }
};

// The test runs under platform::Application, so its notify catches the handler's exceptions.
int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "Application_test.moc"

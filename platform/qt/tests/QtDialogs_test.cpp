// The Qt dialogs behind the seam, driven through the offscreen platform.
#include <unistd.h>

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "platform/qt/QtDialogs.h"
#include "platform/tests/TestFixtures.h"

namespace {

// Runs `answer` on the modal dialog of type T as soon as it is open.
template <typename T>
void WhenOpen(std::function<void(T*)> answer) {
  // The answer is queued on the event loop with a zero timeout, so it runs only once the call that
  // opens the dialog has entered its modal loop. WhenOpen must therefore be called before that
  // call, which blocks until the dialog closes.
  QTimer::singleShot(0, [answer] {
    T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    // When the timer fires before a dialog of type T is the active modal widget, it queues itself
    // again and keeps checking on each later pass.
    if (!dialog) {
      WhenOpen<T>(answer);
      return;
    }
    // The answer has to accept or reject the dialog, or the modal call the test is waiting on
    // never returns.
    answer(dialog);
  });
}

// Execute moves the process's current directory to the chosen file's folder, so tests read the
// directory with this before and after.
std::string CurrentDirectory() {
  return std::filesystem::current_path().string();
}

}  // namespace

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // A filter string alternates description and pattern fields split by '|', with ';' between
  // patterns. As the rows show, "*.*" becomes "*" and an empty string gives no filters.
  void ConvertsFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::newRow("text files or all")
        << "*.txt|*.txt|*.*|*.*" << QStringList{"*.txt (*.txt)", "*.* (*)"};
    QTest::newRow("several patterns") << "Texts|*.txt;*.asc" << QStringList{"Texts (*.txt *.asc)"};
    QTest::newRow("none") << "" << QStringList{};
  }
  void ConvertsFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(platform::QtNameFilters(filter.toStdString()), nameFilters);
  }

  void MessageBoxCarriesTheProgramName_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("plain") << "Done!";
    QTest::newRow("a name that looks like markup") << "Cannot open file /tmp/<b>notes</b>.txt";
  }
  // The text is shown as it stands, never read as markup.
  void MessageBoxCarriesTheProgramName() {
    QFETCH(QString, message);
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    // The captures are by reference and filled inside the modal loop; they are read only after
    // ShowMessage returns.
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
      title = box->windowTitle();
      text = box->text();
      format = box->textFormat();
      box->accept();
    });
    platform::QtDialogs().ShowMessage(message.toStdString());
    QCOMPARE(title, QString("platform_qt_QtDialogs_test"));
    QCOMPARE(text, message);
    QCOMPARE(format, Qt::PlainText);
  }

  void InputBoxOffersItsDefaultSelected() {
    QString title, label, selected;
    int maxLength = 0;
    WhenOpen<QInputDialog>([&](QInputDialog* dialog) {
      title = dialog->windowTitle();
      label = dialog->labelText();
      // The default shows up as the selected text, so the typed "12" replaces it and the box gives
      // "12", not "4012".
      QLineEdit* edit = dialog->findChild<QLineEdit*>();
      selected = edit->selectedText();
      maxLength = edit->maxLength();
      QTest::keyClicks(edit, "12");
      dialog->accept();
    });
    QCOMPARE(platform::QtDialogs().InputBox("Quillet", "Compression rate", "40"), "12");
    QCOMPARE(title, QString("Quillet"));
    QCOMPARE(label, QString("Compression rate"));
    QCOMPARE(selected, QString("40"));
    QCOMPARE(maxLength, 255);
  }

  void CancelledInputBoxGivesItsDefault() {
    WhenOpen<QInputDialog>([](QInputDialog* dialog) {
      QTest::keyClicks(dialog->findChild<QLineEdit*>(), "99");
      dialog->reject();
    });
    // Rejecting gives back the default "30", not the "99" typed.
    QCOMPARE(platform::QtDialogs().InputBox("Quillet", "Compression rate", "30"), "30");
  }

  // The save dialog adds the default extension; the current directory follows the choice.
  void SaveDialogAddsExtensionAndEntersFolder() {
    fixtures::TempDir dir;
    const std::string before = CurrentDirectory();
    QStringList nameFilters;
    // The dialog is pointed at the temporary folder and given the bare name "summary"; Execute
    // must add ".txt" from the request's default extension.
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
      nameFilters = dialog->nameFilters();
      dialog->setDirectory(QString::fromStdString(dir.Path()));
      dialog->selectFile("summary");
      // QFileDialog declares accept as protected; calling it through QDialog still dispatches to
      // the file dialog's own accept.
      static_cast<QDialog*>(dialog)->accept();
    });
    // As these tests use them, the fields are: true for a save dialog, the filter string, the
    // default extension, and FileName, which holds the earlier choice and receives the new one.
    platform::FileDialogRequest request{true, "*.txt|*.txt|*.*|*.*", "txt", ""};
    QVERIFY(platform::QtDialogs().Execute(request));
    // Both sides are compared in canonical form, because the temporary path may differ as text
    // from the folder the dialog and current_path report.
    const std::string folder = std::filesystem::canonical(dir.Path()).string();
    QCOMPARE(request.FileName, folder + "/summary.txt");
    QCOMPARE(CurrentDirectory(), folder);
    QCOMPARE(nameFilters, (QStringList{"*.txt (*.txt)", "*.* (*)"}));
    QVERIFY(chdir(before.c_str()) == 0);
  }

  void OpenDialogTakesAFileWithoutExtension() {
    fixtures::TempDir dir;
    // The filter offers *.txt and *.*, yet the file without an extension must come back unchanged.
    fixtures::WriteFile(dir.File("README"), "x");
    const std::string before = CurrentDirectory();
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
      dialog->selectFile(QString::fromStdString(dir.File("README")));
      static_cast<QDialog*>(dialog)->accept();
    });
    platform::FileDialogRequest request{false, "*.txt|*.txt|*.*|*.*", "", ""};
    QVERIFY(platform::QtDialogs().Execute(request));
    QCOMPARE(std::filesystem::canonical(request.FileName),
             std::filesystem::canonical(dir.File("README")));
    QCOMPARE(CurrentDirectory(), std::filesystem::canonical(dir.Path()).string());
    QVERIFY(chdir(before.c_str()) == 0);
  }

  // A dialog opens in the folder of the file it last chose, else in the current directory,
  // not in the folder Qt visited last.
  void FileDialogOpensInTheCurrentDirectory() {
    fixtures::TempDir visited, current;
    const std::string before = CurrentDirectory();
    // Opens a dialog for the request, records the folder it shows, then cancels it.
    const auto folderShown = [](platform::FileDialogRequest request) {
      QString shown;
      WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog->directory().absolutePath();
        dialog->reject();
      });
      platform::QtDialogs().Execute(request);
      return std::filesystem::canonical(shown.toStdString()).string();
    };
    // A real choice in `visited` first, so Qt has that folder as the last one visited; the current
    // directory is then moved to `current`.
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
      dialog->selectFile(QString::fromStdString(visited.File("chosen.txt")));
      static_cast<QDialog*>(dialog)->accept();
    });
    platform::FileDialogRequest chosen{false, "", "", ""};
    QVERIFY(platform::QtDialogs().Execute(chosen));
    QVERIFY(chdir(current.Path().c_str()) == 0);
    const std::string here = std::filesystem::canonical(current.Path()).string();
    // Requests without a FileName, whether open or save, must show the current directory rather
    // than `visited`. The one carrying `chosen`'s FileName shows that file's folder.
    QCOMPARE(folderShown({false, "", "", ""}), here);
    QCOMPARE(folderShown({true, "", "txt", ""}), here);
    QCOMPARE(folderShown(chosen), std::filesystem::canonical(visited.Path()).string());
    QVERIFY(chdir(before.c_str()) == 0);
  }

  void CancelledFileDialogChangesNothing() {
    const std::string before = CurrentDirectory();
    WhenOpen<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    platform::FileDialogRequest request{false, "*.txt|*.txt|*.*|*.*", "", "/tmp/last.txt"};
    // A rejected dialog gives false and leaves both FileName and the current directory as they
    // were.
    QVERIFY(!platform::QtDialogs().Execute(request));
    QCOMPARE(request.FileName, std::string("/tmp/last.txt"));
    QCOMPARE(CurrentDirectory(), before);
  }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogs_test.moc"

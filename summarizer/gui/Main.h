// Quillet's main window: the MDI frame with its menu, the lexical tables, the module
// state that the menus set and the summary run reads, and the handlers.
#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "analysis/LexicalTables.h"
#include "platform/Dialogs.h"

class QAction;
class QMdiArea;
class QMenu;

namespace summarizer {

inline constexpr const char* kMainCaption = "Quillet";

// The full path of the open source text; empty while none is open.
extern std::string SourceFileName;

class TMainForm : public QMainWindow {
 public:
  // Builds the window and opens the three lexical tables; raises the table layer's error,
  // and then no window exists. Leaves the handlers to FormCreate.
  TMainForm();
  ~TMainForm() override;

  // No source text, "Best" checked, rate 0.0, then the map from "pesos.dat".
  void FormCreate();
  void FileMenu1Click();  // "Open source text"
  void FileMenu2Click();  // "Close source text"
  void FileMenu3Click();  // "Save summary"
  // The family CRBClick (item 0, "Best"), CR1Click to CR9Click (items 1 to 9, "10%" to
  // "90%"): the item's check mark, the others' cleared, and its rate.
  void CRClick(int item);
  void CROClick();  // "Other": the rate typed in an input box
  void About1Click();
  void Exit1Click();
  // The summary run over the "Source Text" window into the "Summary" window.
  void Summarize1Click();

  QMdiArea* MdiArea;
  analysis::LexicalTables Tables;
  platform::FileDialogRequest OpenDialog1;
  platform::FileDialogRequest SaveDialog1;

  QMenu* File1;
  QAction* FileMenu1;
  QAction* FileMenu2;
  QAction* N1;
  QAction* FileMenu3;
  QAction* Summarize1;
  QMenu* Options1;
  QMenu* Compressionrate1;
  std::array<QAction*, 10> FixedRateItems;  // CRB, CR1 to CR9
  QAction* CRO;
  QAction* About1;
  QAction* Exit1;

 private:
  void BuildMenu();
  // Connects an item to a handler; an error the handler raises goes to the default
  // handler of the dialogs seam.
  template <typename Handler>
  void OnClick(QAction* item, Handler handler);
  // Gives the check mark to `item` alone, walking CRB, CR1 to CR9, CRO in order.
  void CheckRateItem(QAction* item);
};

// The main window while it exists.
extern TMainForm* MainForm;

}  // namespace summarizer

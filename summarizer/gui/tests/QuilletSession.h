// A Quillet started as the program starts it, on fixture tables and a fixture map, with
// scripted dialogs; the current directory and the report go to temporary folders.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/tests/FolderDialogs.h"
#include "platform/tests/TestFixtures.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/gui/Startup.h"
#include "summarizer/gui/TextForm1.h"
#include "summarizer/gui/TextForm2.h"

namespace fixtures {

// Scripted dialogs that enter the chosen file's folder and keep the caption and prompt of
// every input box.
class QuilletDialogs : public FolderDialogs {
 public:
  std::vector<std::pair<std::string, std::string>> inputQuestions;

  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override {
    inputQuestions.emplace_back(caption, prompt);
    return FolderDialogs::InputBox(caption, prompt, defaultText);
  }
};

// 196 cells at the same place, so each sentence takes the last free cell: the first
// sentence of a run takes a cell of class 3, the second one of class 1, and so on, and
// class mode keeps the even sentences.
inline std::string AlternatingMap() {
  std::string map;
  for (int cell = 0; cell < summarizer::kMapRows * summarizer::kMapColumns; ++cell)
    map += std::string("[0 0 0 0 0 0 0 0 ") + (cell % 2 == 0 ? "1" : "3") + "]\r\n";
  return map;
}

// Three paragraphs, five sentences.
inline constexpr const char* kSampleText =
    "Rain fell all night. The river rose fast!\r\n"
    "Roads closed at dawn. Schools stayed open.\r\n"
    "Buses ran late?";
// Its summary with the alternating map: sentences 2 and 4.
inline constexpr const char* kSampleSummary = "\tThe river rose fast. \r\n\tSchools stayed open. ";
// Its summary when every sentence is kept.
inline constexpr const char* kSampleFullSummary =
    "\tRain fell all night. The river rose fast. \r\n"
    "\tRoads closed at dawn. Schools stayed open. \r\n"
    "\tBuses ran late. ";

class QuilletSession {
 public:
  enum class Map { Alternating, Missing };

  explicit QuilletSession(Map map = Map::Alternating)
      : tables_("rose\trise\nroads\troad\n", "the\nall\nat\n", "fast\n"),
        previousDirectory_(std::filesystem::current_path()) {
    // The map as the program starts with it: all zero until loaded.
    for (auto& row : summarizer::Map)
      for (auto& cell : row) cell = summarizer::MapCell{};
    std::filesystem::current_path(work.Path());
    if (map == Map::Alternating) WriteFile(work.File(summarizer::kMapFileName), AlternatingMap());
    summarizer::ReportPath = ReportFile();
    form = summarizer::CreateForms();
    if (form) form->show();
  }

  ~QuilletSession() {
    form.reset();
    summarizer::ReportPath = summarizer::DefaultReportPath();
    std::filesystem::current_path(previousDirectory_);
  }

  QuilletSession(const QuilletSession&) = delete;
  QuilletSession& operator=(const QuilletSession&) = delete;

  std::string ReportFile() const { return reports.File("debug.txt"); }

  // "Open source text" answered with `path`.
  void Open(const std::string& path) {
    dialogs.fileAnswers.push_back(path);
    form->FileMenu1->trigger();
  }
  // A file written into `work` and opened.
  std::string OpenText(const std::string& bytes, const std::string& name = "source.txt") {
    WriteFile(work.File(name), bytes);
    Open(work.File(name));
    return work.File(name);
  }
  void Summarize() { form->Summarize1->trigger(); }

  std::string SourceText() const { return summarizer::Form1->Memo1->Text(); }
  std::string Summary() const { return summarizer::Form2->Memo1->Text(); }

  QuilletDialogs dialogs;
  TempDir work;     // the current directory, with "pesos.dat"
  TempDir reports;  // where the report goes
  std::unique_ptr<summarizer::TMainForm> form;

 private:
  LexicalFixture tables_;
  std::filesystem::path previousDirectory_;
};

}  // namespace fixtures

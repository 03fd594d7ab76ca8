#include <string>

#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "summarizer/SummarizerCore.h"

namespace summarizer {

MapCell Map[kMapRows][kMapColumns];

namespace {

constexpr int kNumbersPerCell = 9;
constexpr int kReadBeyondEndOfFile = 100;
// No number of the map needs more characters. A longer run is refused as soon as it
// passes the limit, so that a damaged file can neither fill the memory nor stall the
// start-up.
constexpr size_t kMaxRunLength = 4096;
// A refused run is quoted by its beginning only, so that the message fits on the screen.
constexpr size_t kQuotedLength = 64;

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == ',';
}

// The message StrToFloat gives, with the run cut to its first kQuotedLength characters.
platform::EConvertError RefusedRun(const std::string& run) {
  const std::string quote = run.size() > kQuotedLength ? run.substr(0, kQuotedLength) + "..." : run;
  return platform::EConvertError("'" + quote + "' is not a valid floating point value");
}

// Reads "pesos.dat" one byte at a time. The file ends at its last byte or its first byte
// 26, and a read there yields 26 for ever, so every loop tests Eof before it reads.
class MapReader {
 public:
  explicit MapReader(platform::TextFile& file) : file_(file) {}

  // Skips up to and including the next '['.
  void SkipToGroup() {
    while (ReadChar() != '[') {
    }
  }

  // Skips to the next run of digits and commas and converts it; the byte that ends the
  // run is consumed with it. A run cut short by the end of the file is complete.
  double ReadNumber() {
    char c = ReadChar();
    while (!IsNumberChar(c)) c = ReadChar();
    std::string run;
    while (IsNumberChar(c)) {
      if (run.size() == kMaxRunLength) throw RefusedRun(run);
      run += c;
      if (file_.Eof()) break;
      c = file_.ReadChar();
    }
    try {
      return platform::StrToFloat(run);
    } catch (const platform::EConvertError&) {
      throw RefusedRun(run);
    }
  }

 private:
  // The map needs more bytes than the file holds: the file is cut short, which the user
  // hears of like any read past the end of a text file.
  char ReadChar() {
    if (file_.Eof()) throw platform::EInOutError(kReadBeyondEndOfFile);
    return file_.ReadChar();
  }

  platform::TextFile& file_;
};

}  // namespace

void LoadMapWeights() {
  // Every cell free and zero until its group is read.
  for (auto& row : Map)
    for (MapCell& cell : row) cell = MapCell{};

  platform::TextFile file(kMapFileName);
  file.Reset();
  MapReader reader(file);
  for (auto& row : Map) {
    for (MapCell& cell : row) {
      reader.SkipToGroup();
      for (int k = 0; k < kNumbersPerCell; ++k) {
        const double value = reader.ReadNumber();
        if (k < 8)
          cell.weights[k] = value;
        else
          cell.classLabel = value;
      }
    }
  }
  file.Close();
}

}  // namespace summarizer

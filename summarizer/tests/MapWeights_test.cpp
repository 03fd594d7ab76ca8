#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"
#include "summarizer/SummarizerCore.h"
#include "summarizer/tests/CoreTestSupport.h"

namespace {

using summarizer::LoadMapWeights;
using summarizer::Map;

constexpr int kCells = summarizer::kMapRows * summarizer::kMapColumns;

const summarizer::MapCell& Cell(int index) {
  return Map[index / summarizer::kMapColumns][index % summarizer::kMapColumns];
}

// A group whose nine numbers are all `n`.
std::string Group(int n) {
  std::string g = "[";
  for (int k = 0; k < 9; ++k) g += std::to_string(n) + (k < 8 ? " " : "]\r\n");
  return g;
}

// Groups with the numbers first, first + 1, ... up to the 196th cell.
std::string Groups(int first, int count) {
  std::string out;
  for (int n = first; n < first + count; ++n) out += Group(n);
  return out;
}

class MapWeightsTest : public ::testing::Test {
 protected:
  void SetUp() override { coretest::ClearMap(); }
  void TearDown() override { coretest::ClearMap(); }

  void WriteMap(const std::string& bytes) { fixtures::WriteFile(dir_.File("pesos.dat"), bytes); }

  void ExpectCellAll(int index, double value) {
    SCOPED_TRACE("cell " + std::to_string(index));
    for (double w : Cell(index).weights) EXPECT_EQ(w, value);
    EXPECT_EQ(Cell(index).classLabel, value);
  }

  fixtures::TempDir dir_;
  coretest::CurrentDir cwd_{dir_.Path()};
  coretest::DecimalSeparator comma_{','};
};

TEST_F(MapWeightsTest, ReadsGroupsInMapOrder) {
  WriteMap("[0,5 1 3 0 1 2 2,75 1 2]\r\n" + Groups(1, kCells - 1));
  LoadMapWeights();
  const double first[8] = {0.5, 1, 3, 0, 1, 2, 2.75, 1};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Cell(0).weights[k], first[k]) << k;
  EXPECT_EQ(Cell(0).classLabel, 2.0);
  for (int i = 1; i < kCells; ++i) ExpectCellAll(i, i);
  EXPECT_EQ(Map[13][13].classLabel, 195.0);
  for (int i = 0; i < kCells; ++i) EXPECT_FALSE(Cell(i).used);
}

// Each run stands as the first weight of an otherwise plain map.
TEST_F(MapWeightsTest, ConvertsRunsInTheRegionalFormat) {
  struct Case {
    std::string run;
    char separator;
    bool accepted;
    double value;
  };
  const std::vector<Case> cases = {
      {"2", ',', true, 2},     {"2", '.', true, 2},      {"0,53", ',', true, 0.53},
      {"0,53", '.', false, 0}, {"1,", ',', true, 1},     {"1,", '.', false, 0},
      {",5", ',', true, 0.5},  {",5", '.', false, 0},    {",", ',', true, 0},
      {",", '.', false, 0},    {"1,2,5", ',', false, 0}, {"1,2,5", '.', false, 0},
      {"007", '.', true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("run '" + c.run + "' separator '" + c.separator + "'");
    coretest::ClearMap();
    coretest::DecimalSeparator separator(c.separator);
    WriteMap("[" + c.run + " 1 1 1 1 1 1 1 1]" + Groups(1, kCells - 1));
    if (c.accepted) {
      LoadMapWeights();
      EXPECT_EQ(Cell(0).weights[0], c.value);
      EXPECT_EQ(Cell(0).weights[1], 1.0);
    } else {
      EXPECT_EQ(coretest::ErrorMessage<platform::EConvertError>(LoadMapWeights),
                "'" + c.run + "' is not a valid floating point value");
      ExpectCellAll(0, 0);
    }
  }
}

TEST_F(MapWeightsTest, SkipsSignsAndEveryOtherCharacterBetweenNumbers) {
  WriteMap("garbage 12 ] [-0,5\t+1\r\n3 ;0 x1 (2) \"2,75\" 1 1,0]" + Groups(1, kCells - 1));
  LoadMapWeights();
  const double first[8] = {0.5, 1, 3, 0, 1, 2, 2.75, 1};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Cell(0).weights[k], first[k]) << k;
  EXPECT_EQ(Cell(0).classLabel, 1.0);
  ExpectCellAll(1, 1);
}

// A '.' ends a number: the group shifts and its last numbers are lost.
TEST_F(MapWeightsTest, PointEndsANumber) {
  coretest::DecimalSeparator point('.');
  WriteMap("[0.5 1 3 0 1 2 2.75 1 2]\r\n[1 1 1 1 1 1 1 1 1.0]\r\n" + Groups(2, kCells - 2));
  LoadMapWeights();
  const double first[8] = {0, 5, 1, 3, 0, 1, 2, 2};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Cell(0).weights[k], first[k]) << k;
  EXPECT_EQ(Cell(0).classLabel, 75.0);
  ExpectCellAll(1, 1);
  ExpectCellAll(2, 2);
}

TEST_F(MapWeightsTest, LongShortAndRunOnGroups) {
  // Cell 0: numbers after the ninth are skipped.
  // Cell 1: a short group takes its ninth number from the next group, whose rest is lost.
  // Cell 3: a '[' right after the ninth number ends it and opens nothing.
  WriteMap(Group(0).substr(0, Group(0).find(']')) + " 8 8 8]" +  // cell 0
           "[1 1 1 1 1 1 1 1]" + "[7 9 9 9 9 9 9 9 9]" +         // cell 1
           Group(2) +                                            // cell 2
           "[3 3 3 3 3 3 3 3 3[5 5 5 5 5 5 5 5 5]" +             // cell 3
           Groups(4, kCells - 4));
  LoadMapWeights();
  ExpectCellAll(0, 0);
  for (double w : Cell(1).weights) EXPECT_EQ(w, 1.0);
  EXPECT_EQ(Cell(1).classLabel, 7.0);
  ExpectCellAll(2, 2);
  ExpectCellAll(3, 3);
  ExpectCellAll(4, 4);
  ExpectCellAll(kCells - 1, kCells - 1);
}

TEST_F(MapWeightsTest, StopsAfterTheLastGroup) {
  // The ninth number of the last group may end the file; what follows it is never read.
  std::string complete = Groups(0, kCells);
  complete.resize(complete.rfind(']'));
  WriteMap(complete);
  LoadMapWeights();
  ExpectCellAll(kCells - 1, kCells - 1);

  WriteMap(Groups(0, kCells) + "[1,2,5 x");
  LoadMapWeights();
  ExpectCellAll(kCells - 1, kCells - 1);
}

TEST_F(MapWeightsTest, MissingFileLeavesTheMapZero) {
  WriteMap(Groups(1, kCells));
  LoadMapWeights();
  ASSERT_EQ(Cell(0).classLabel, 1.0);
  std::remove("pesos.dat");
  EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>(LoadMapWeights), "File not found");
  for (int i = 0; i < kCells; ++i) ExpectCellAll(i, 0);
}

TEST_F(MapWeightsTest, RejectedRunKeepsWhatWasRead) {
  WriteMap(Group(5) + "[1 2 3 1,2,5 4 4 4 4 4]" + Groups(7, kCells - 2));
  EXPECT_EQ(coretest::ErrorMessage<platform::EConvertError>(LoadMapWeights),
            "'1,2,5' is not a valid floating point value");
  ExpectCellAll(0, 5);
  const double second[8] = {1, 2, 3, 0, 0, 0, 0, 0};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Cell(1).weights[k], second[k]) << k;
  EXPECT_EQ(Cell(1).classLabel, 0.0);
  for (int i = 2; i < kCells; ++i) ExpectCellAll(i, 0);
}

// A file that ends before the last group is complete is reported, and the map keeps
// what was read. Byte 26 ends the file wherever it stands.
TEST_F(MapWeightsTest, ShortFileIsReadBeyondEndOfFile) {
  struct Case {
    std::string name;
    std::string bytes;
    int cellsRead;  // complete cells; the next one holds `partial` numbers of 1
    int partial;
  };
  const std::string some = Groups(1, 3);
  const std::vector<Case> cases = {
      {"empty", "", 0, 0},
      {"no group", "1 2 3 ]", 0, 0},
      {"binary", std::string("\x01\xff\x00\x80]", 5), 0, 0},
      {"cut in a group", "[1 1 1", 0, 3},
      {"cut between groups", some, 3, 0},
      {"one group short", Groups(1, kCells - 1), kCells - 1, 0},
      {"byte 26", some + "[1 1\x1A 1 1 1 1 1 1 1]" + Groups(1, kCells), 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    coretest::ClearMap();
    WriteMap(c.bytes);
    EXPECT_EQ(coretest::ErrorMessage<platform::EInOutError>(LoadMapWeights),
              "Read beyond end of file");
    for (int i = 0; i < c.cellsRead; ++i) ExpectCellAll(i, i + 1);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Cell(c.cellsRead).weights[k], k < c.partial ? 1 : 0);
    for (int i = c.cellsRead + 1; i < kCells; ++i) ExpectCellAll(i, 0);
  }
}

// The bytes this process has read from files so far.
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = -1;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// Runs of up to 4,096 characters convert as any other; a longer one is refused as soon as
// the reader passes the limit, quoting only the run's first 64 characters.
TEST_F(MapWeightsTest, LongRunsAreRefusedPastTheLimit) {
  const std::string limit = std::string(4095, '0') + "1";
  WriteMap("[" + limit + " " + limit + " 2," + std::string(4094, '0') + " 1 1 1 1 1 1]" +
           Groups(1, kCells - 1));
  LoadMapWeights();
  EXPECT_EQ(Cell(0).weights[0], 1.0);
  EXPECT_EQ(Cell(0).weights[1], 1.0);
  EXPECT_EQ(Cell(0).weights[2], 2.0);
  ExpectCellAll(kCells - 1, kCells - 1);

  const std::string quoted =
      "'" + std::string(64, '9') + "...' is not a valid floating point value";
  for (const std::string& run : {std::string(4097, '9'), std::string(1 << 20, '9')}) {
    SCOPED_TRACE(run.size());
    coretest::ClearMap();
    WriteMap(Group(7) + "[1 2 " + run + " 1 1 1 1 1 1]" + Groups(2, kCells - 2));
    EXPECT_EQ(coretest::ErrorMessage<platform::EConvertError>(LoadMapWeights), quoted);
    ExpectCellAll(0, 7);
    EXPECT_EQ(Cell(1).weights[0], 1.0);
    EXPECT_EQ(Cell(1).weights[1], 2.0);
    EXPECT_EQ(Cell(1).weights[2], 0.0);
    ExpectCellAll(2, 0);
  }
}

// Every refused run is quoted by at most its first 64 characters, so that the message
// fits on the screen: a run that does not convert as much as one past the limit.
TEST_F(MapWeightsTest, RefusedRunsAreQuotedByTheirBeginning) {
  // "1,2," and then digits that count up, so that a quote shows where it was cut.
  auto run = [](size_t length) {
    std::string r = "1,2,";
    while (r.size() < length) r += static_cast<char>('0' + r.size() % 10);
    return r;
  };
  struct Case {
    std::string run;
    std::string quote;
  };
  const std::vector<Case> cases = {
      {"1,,2", "1,,2"},
      {run(64), run(64)},
      {run(65), run(64) + "..."},
      {run(4096), run(64) + "..."},
      {run(4097), run(64) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.size());
    coretest::ClearMap();
    WriteMap("[1 2 " + c.run + " 1 1 1 1 1 1]" + Groups(1, kCells - 1));
    EXPECT_EQ(coretest::ErrorMessage<platform::EConvertError>(LoadMapWeights),
              "'" + c.quote + "' is not a valid floating point value");
    EXPECT_EQ(Cell(0).weights[1], 2.0);
  }
}

// A 100 MB run is refused without reading it: the reader stops just past the limit
// (within the one buffer it has filled).
TEST_F(MapWeightsTest, HugeRunIsNotReadToItsEnd) {
  if (BytesRead() < 0) GTEST_SKIP() << "no /proc/self/io";
  const size_t size = 100u << 20;
  {
    std::ofstream out(dir_.File("pesos.dat"), std::ios::binary);
    out << '[';
    const std::string chunk(1 << 20, '5');
    for (size_t done = 1; done < size; done += chunk.size())
      out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), size - done)));
  }
  const long long before = BytesRead();
  EXPECT_EQ(coretest::ErrorMessage<platform::EConvertError>(LoadMapWeights),
            "'" + std::string(64, '5') + "...' is not a valid floating point value");
  const long long read = BytesRead() - before;
  EXPECT_GT(read, 4097);
  EXPECT_LE(read, 128 * 1024);
}

}  // namespace

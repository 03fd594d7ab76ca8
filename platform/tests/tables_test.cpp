#include "platform/Tables.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"

namespace {

using fixtures::LexicalFixture;
using fixtures::MakeTable;
using fixtures::ScopedEnv;
using fixtures::TempDir;
using platform::EDatabaseError;
using platform::TTable;

TTable OpenTable(const std::string& alias, const std::string& name) {
  TTable table;
  table.DatabaseName = alias;
  table.TableName = name;
  table.Open();
  return table;
}

// The message of the EDatabaseError that `body` raises.
template <typename Body>
std::string DatabaseError(Body&& body) {
  try {
    body();
  } catch (const EDatabaseError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no EDatabaseError";
  return "";
}

TEST(TablesTest, LexiconLookups) {
  LexicalFixture tables("casas\tcasa\nfoi\tser\n\xE9\t\\N\nvazio\t\n", "de\n", "");
  TTable lexicon = OpenTable("Quillet", "Léxico.db");
  EXPECT_EQ(lexicon.RecordCount(), 4);

  ASSERT_TRUE(lexicon.FindKey("foi"));
  EXPECT_EQ(lexicon.FieldByName("Canônica").AsString(), "ser");
  EXPECT_EQ(lexicon.FieldByName("Palavra").AsString(), "foi");
  ASSERT_TRUE(lexicon.FindKey("casas"));
  EXPECT_EQ(lexicon.FieldByName("Canônica").AsString(), "casa");

  // Keys compare byte for byte.
  EXPECT_FALSE(lexicon.FindKey("Casas"));
  EXPECT_FALSE(lexicon.FindKey("casa"));
  EXPECT_FALSE(lexicon.FindKey(""));
  // A failed find leaves the current row alone.
  EXPECT_EQ(lexicon.FieldByName("Palavra").AsString(), "casas");

  // A null canonical form, whether written \N or left empty, cannot become a string.
  for (const char* key : {"\xE9", "vazio"}) {
    ASSERT_TRUE(lexicon.FindKey(key)) << key;
    EXPECT_TRUE(lexicon.FieldByName("Canônica").IsNull());
    try {
      lexicon.FieldByName("Canônica").AsString();
      ADD_FAILURE() << "no EVariantError for " << key;
    } catch (const platform::EVariantError& error) {
      EXPECT_STREQ(error.what(), "Invalid variant type conversion");
    }
  }

  TTable stoplist = OpenTable("Quillet", "Stoplist.db");
  EXPECT_TRUE(stoplist.FindKey("de"));
  EXPECT_FALSE(stoplist.FindKey("da"));
}

TEST(TablesTest, ScanVisitsRowsInFileOrder) {
  LexicalFixture tables("", "", "zeta\nalfa\n\\N\nm\xEAs\n");
  TTable cues = OpenTable("Quillet", "Cuephrases.db");
  std::vector<std::string> seen;
  for (cues.First(); !cues.Eof(); cues.Next()) {
    const auto& field = cues.FieldByName("Palavra");
    seen.push_back(field.IsNull() ? "<null>" : field.AsString());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"zeta", "alfa", "<null>", "m\xEAs"}));
  cues.Next();  // stays at the end
  EXPECT_TRUE(cues.Eof());
  EXPECT_NE(DatabaseError([&] { cues.FieldByName("Palavra"); }).find("no current record"),
            std::string::npos);
  EXPECT_NE(DatabaseError([&] { cues.FindKey("alfa"); }).find("has no primary key"),
            std::string::npos);
}

TEST(TablesTest, EmptyTables) {
  LexicalFixture tables("", "", "");
  TTable lexicon = OpenTable("Quillet", "Léxico.db");
  EXPECT_EQ(lexicon.RecordCount(), 0);
  EXPECT_FALSE(lexicon.FindKey(""));
  EXPECT_FALSE(lexicon.FindKey("casa"));
  TTable cues = OpenTable("Quillet", "Cuephrases.db");
  cues.First();
  EXPECT_TRUE(cues.Eof());
}

TEST(TablesTest, KeyedRowsAreSortedByteWise) {
  TempDir dir;
  ScopedEnv alias("DBE_ALIAS_Test", dir.Path().c_str());
  MakeTable(dir.Path(), "k.db", "K\tV\n\xE1\t1\nb\t2\nB\t3\na\t4\n");
  TTable table = OpenTable("Test", "k.db");
  std::string keys;
  for (table.First(); !table.Eof(); table.Next()) keys += table.FieldByName("K").AsString();
  EXPECT_EQ(keys, "Bab\xE1");
}

TEST(TablesTest, EveryByteRoundTrips) {
  std::string all;
  for (int c = 1; c < 256; ++c)
    if (c != '\t' && c != '\r' && c != '\n') all += static_cast<char>(c);
  all += all;
  std::string rows = "Key\tValue\n";
  // Values of 255 bytes and shorter, cut from the run of every byte.
  std::vector<std::string> values;
  for (size_t start = 0; start < 252; start += 50) {
    values.push_back(all.substr(start, 255 - start));
    rows += "k" + std::to_string(100 + start) + "\t" + values.back() + "\n";
  }

  TempDir dir;
  ScopedEnv alias("DBE_ALIAS_Test", dir.Path().c_str());
  MakeTable(dir.Path(), "bytes.db", rows);
  TTable table = OpenTable("Test", "bytes.db");
  ASSERT_EQ(table.RecordCount(), static_cast<int>(values.size()));
  size_t i = 0;
  for (table.First(); !table.Eof(); table.Next(), ++i)
    EXPECT_EQ(table.FieldByName("Value").AsString(), values[i]) << "row " << i;
  EXPECT_EQ(values.front().size(), 255u);
}

TEST(TablesTest, FieldNamesAreReadAsUtf8) {
  TempDir dir;
  ScopedEnv alias("DBE_ALIAS_Test", dir.Path().c_str());
  MakeTable(dir.Path(), "n.db", "Palavra\tCan\xF4nica\t\x80uro\na\tb\tc\n");
  TTable table = OpenTable("Test", "n.db");
  EXPECT_EQ(table.FieldByName("Canônica").AsString(), "b");
  EXPECT_EQ(table.FieldByName("€uro").AsString(), "c");
  EXPECT_EQ(DatabaseError([&] { table.FieldByName("Canonica"); }),
            "Field \"Canonica\" not found in table n.db");
}

TEST(TablesTest, OpenErrorsNameWhatIsMissing) {
  TempDir dir;
  const std::string missing = dir.File("nowhere");
  {
    ScopedEnv alias("DBE_ALIAS_Quillet", missing.c_str());
    EXPECT_EQ(DatabaseError([] { OpenTable("Quillet", "Léxico.db"); }),
              "Folder " + missing + " of alias Quillet does not exist");
  }
  {
    ScopedEnv alias("DBE_ALIAS_Quillet", dir.Path().c_str());
    EXPECT_EQ(DatabaseError([] { OpenTable("Quillet", "Léxico.db"); }),
              "Table \"Léxico.db\" of alias Quillet not found in folder " + dir.Path());
    mkdir(dir.File("Stoplist.db").c_str(), 0755);
    EXPECT_NE(DatabaseError([] {
                OpenTable("Quillet", "Stoplist.db");
              }).find("Table \"Stoplist.db\" of alias Quillet in folder " + dir.Path()),
              std::string::npos);
    fixtures::WriteFile(dir.File("Cuephrases.db"), "not a table at all");
    EXPECT_NE(DatabaseError([] {
                OpenTable("Quillet", "Cuephrases.db");
              }).find("is not a valid Paradox table"),
              std::string::npos);
  }
  {
    ScopedEnv alias("DBE_ALIAS_Nothing", nullptr);
    EXPECT_NE(DatabaseError([] { OpenTable("Nothing", "x.db"); }).find("alias Nothing"),
              std::string::npos);
  }
  {
    ScopedEnv alias("DBE_ALIAS_Quillet", nullptr);
    EXPECT_EQ(platform::ResolveAlias("Quillet"), QUILLET_BINARY_DIR "/data/tables");
  }
}

// A damaged or encrypted table is refused with a message: never a hang in a looping
// block list, a crash on a block beyond the end, or rows read from encrypted bytes.
TEST(TablesTest, DamagedHeadersAreRefused) {
  TempDir dir;
  ScopedEnv alias("DBE_ALIAS_Test", dir.Path().c_str());
  MakeTable(dir.Path(), "good.db", "K\tV\na\t1\nb\t2\n");
  const std::string good = fixtures::ReadFile(dir.File("good.db"));
  const size_t blockOne = static_cast<unsigned char>(good[2]) | (good[3] & 0xFF) << 8;
  struct Case {
    const char* name;
    std::vector<std::pair<size_t, std::string>> patches;  // offset, bytes
    const char* message;
  };
  const std::string nine("\x09\x00", 2);
  // A version 7 header: the field descriptions (type and size) of the two fields follow the
  // data header; after the pointers, a table name space of 261 bytes; the field names.
  ASSERT_EQ(good[0x39], 12);
  const size_t headerSize = blockOne;  // the first block follows the header
  const size_t fieldInfo = 0x78;
  const size_t tableName = fieldInfo + 2 * 6 + 4;
  const Case cases[] = {
      {"block linked to itself", {{blockOne, std::string("\x01\x00", 2)}}, "bad block list"},
      {"first block beyond the list", {{0x0E, nine}}, "bad block list"},
      {"block beyond the end", {{0x0C, nine}, {0x0E, nine}}, "beyond the end"},
      {"encrypted", {{0x25, "\x12\x34\x56\x78"}}, "encrypted"},
      {"encrypted in the data header", {{0x5C, "\x12\x34\x56\x78"}}, "encrypted"},
      {"index file", {{0x04, "\x01"}}, "not a data table"},
      {"more records than blocks hold", {{0x06, "\xFF\xFF\xFF\x7F"}}, "wrong record count"},
      {"header beyond the end", {{0x02, std::string("\x00\x7F", 2)}}, "shorter than its header"},
      {"field count beyond the header", {{0x22, "\xE7"}}, "bad field count"},
      {"no field", {{0x21, std::string(2, '\0')}}, "bad field count"},
      {"record of no size", {{0x00, std::string(2, '\0')}}, "no record size"},
      {"blocks of no size", {{0x05, std::string(1, '\0')}}, "no block size"},
      // An empty table: no record, no block.
      {"blocks of no size, and none in the file",
       {{0x05, std::string(1, '\0')}, {0x06, std::string(4, '\0')}, {0x0C, std::string(6, '\0')}},
       "no block size"},
      {"number field", {{fieldInfo, "\x06"}}, "field 1 is not an alpha field"},
      {"field of no size", {{fieldInfo + 3, std::string(1, '\0')}}, "field 2 has no size"},
      {"fields longer than the record", {{fieldInfo + 1, "\x02"}}, "bad record layout"},
      {"table name without its end", {{tableName, std::string(261, 'x')}}, "bad table name"},
      {"field names without their end",
       {{tableName + 261, std::string(headerSize - tableName - 261, 'x')}},
       "bad field names"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    for (const auto& [offset, patch] : c.patches) bytes.replace(offset, patch.size(), patch);
    fixtures::WriteFile(dir.File("bad.db"), bytes);
    const std::string message = DatabaseError([] { OpenTable("Test", "bad.db"); });
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
  }
  fixtures::WriteFile(dir.File("bad.db"), good.substr(0, 0x40));
  EXPECT_NE(DatabaseError([] { OpenTable("Test", "bad.db"); }).find("shorter than its header"),
            std::string::npos);
  EXPECT_EQ(OpenTable("Test", "good.db").RecordCount(), 2);
}

// The default cue-word table with a field count of 59,137 in its header: refused before
// pxlib reads field descriptions that the header does not hold.
TEST(TablesTest, FieldCountBeyondTheHeaderOfADefaultTable) {
  std::string bytes = fixtures::ReadFile(QUILLET_BINARY_DIR "/data/tables/Cuephrases.db");
  ASSERT_GT(bytes.size(), 0x22u);
  bytes[0x22] = '\xE7';
  TempDir dir;
  fixtures::WriteFile(dir.File("Cuephrases.db"), bytes);
  ScopedEnv alias("DBE_ALIAS_Quillet", dir.Path().c_str());
  EXPECT_EQ(DatabaseError([] { OpenTable("Quillet", "Cuephrases.db"); }),
            "Table \"Cuephrases.db\" of alias Quillet in folder " + dir.Path() +
                " is not a valid Paradox table (bad field count)");
}

// Anything but a regular file under a table's name is refused at once, as a file that
// cannot be read: a named pipe whose writer never writes would hang the start-up, and the
// read layer's "Permission denied" would send the user after the wrong fault.
TEST(TablesTest, TablesThatAreNotRegularFilesAreRefused) {
  alarm(60);  // an open or a read that waits fails the test instead of hanging it
  TempDir dir;
  ScopedEnv alias("DBE_ALIAS_Test", dir.Path().c_str());
  ASSERT_EQ(mkdir(dir.File("folder.db").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(dir.File("pipe.db").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("idle-writer.db").c_str(), 0600), 0);
  const int idleWriter = open(dir.File("idle-writer.db").c_str(), O_RDWR);
  ASSERT_GE(idleWriter, 0);
  ASSERT_EQ(symlink("/dev/zero", dir.File("device.db").c_str()), 0);
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", dir.File("socket.db").c_str());
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  for (const char* name : {"folder.db", "pipe.db", "idle-writer.db", "device.db", "socket.db"}) {
    EXPECT_EQ(DatabaseError([&] { OpenTable("Test", name); }),
              "Table \"" + std::string(name) + "\" of alias Test in folder " + dir.Path() +
                  " cannot be read: not a regular file");
  }
  close(idleWriter);
  close(socketFd);
  alarm(0);

  // A regular file that cannot be read is a permission problem still.
  if (geteuid() == 0) return;  // permission bits do not stop root
  MakeTable(dir.Path(), "locked.db", "K\na\n");
  ASSERT_EQ(chmod(dir.File("locked.db").c_str(), 0), 0);
  EXPECT_EQ(DatabaseError([] { OpenTable("Test", "locked.db"); }),
            "Table \"locked.db\" of alias Test in folder " + dir.Path() +
                " cannot be read: Permission denied");
}

TEST(TablesTest, ClosedTableRefusesWork) {
  TTable table;
  table.TableName = "Léxico.db";
  EXPECT_TRUE(table.Eof());
  EXPECT_NE(DatabaseError([&] { table.FindKey("a"); }).find("closed"), std::string::npos);
}

// maketable: what it rejects, and that a rejected build leaves the old table alone.
TEST(MaketableTest, RejectsBadInput) {
  struct Case {
    const char* tsv;
    const char* message;
    bool keyed;
  };
  const std::string tooLong(256, 'x');
  const std::string longRow = "K\n" + tooLong + "\n";
  const Case cases[] = {
      {"K\tV\na\t1\nb\t2\na\t3\n", "rows.tsv:4: duplicate key \"a\" (also on line 2)", true},
      {"K\tV\na\t1\nb\n", "rows.tsv:3: expected 2 fields, found 1", true},
      {longRow.c_str(), "rows.tsv:2: value longer than 255 bytes", true},
      {"K\tK\na\tb\n", "rows.tsv:1: field name \"K\" occurs twice", false},
      {"K\na\n\nb\n", "rows.tsv:3: empty line", false},
      {"", "no header row", false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    fixtures::WriteFile(dir.File("rows.tsv"), c.tsv);
    fixtures::WriteFile(dir.File("t.db"), "old");
    std::vector<std::string> argv{QUILLET_MAKETABLE};
    if (!c.keyed) argv.push_back("--no-key");
    argv.push_back(dir.File("t.db"));
    argv.push_back(dir.File("rows.tsv"));
    fixtures::ProgramRun run = fixtures::RunProgram(argv);
    EXPECT_NE(run.status, 0) << c.tsv;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(fixtures::ReadFile(dir.File("t.db")), "old");
  }
  // Nothing but the input and the untouched table is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    ++entries;
  EXPECT_EQ(entries, 2);
}

// A lexicon of the size the programs ship with opens quickly and finds every word.
TEST(TablesTest, LargeLexicon) {
  std::string rows;
  const int count = 100000;
  for (int i = 0; i < count; ++i)
    rows += "palavra" + std::to_string(i) + "\tcan" + std::to_string(i % 977) + "\n";
  LexicalFixture tables(rows, "", "");
  auto start = std::chrono::steady_clock::now();
  TTable lexicon = OpenTable("Quillet", "Léxico.db");
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(2));  // generous: sanitizer builds run here too
  ASSERT_EQ(lexicon.RecordCount(), count);
  for (int i = 0; i < count; i += 997) {
    ASSERT_TRUE(lexicon.FindKey("palavra" + std::to_string(i)));
    EXPECT_EQ(lexicon.FieldByName("Canônica").AsString(), "can" + std::to_string(i % 977));
  }
}

}  // namespace

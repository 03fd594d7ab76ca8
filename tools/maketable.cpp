// maketable: builds a Paradox table from a tab-separated list of Windows-1252 rows.
//
//   maketable [--no-key] OUTPUT.db INPUT.tsv
//
// The first row names the fields; every other line is one record (a blank line is
// refused). "\N" stands for a null field; an empty field is null as well, since a Paradox
// alpha field cannot tell an empty value from a missing one. Every field is alpha, as long
// as its longest value (1 to 255 bytes). A keyed table (the default) has the first field
// as its primary key: its rows are stored in key order (byte-wise) and a key may occur
// only once. The table is written under a temporary name beside OUTPUT and renamed over
// it once complete, so a failed run leaves no half-written table.
#include <fcntl.h>
#include <stdio_ext.h>
extern "C" {  // pxlib's header declares no C linkage
#include <paradox.h>
}
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxFieldLength = 255;
constexpr size_t kMaxFieldNameLength = 25;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Value = std::optional<std::string>;

struct Row {
  size_t line;  // 1-based line of the input
  std::vector<Value> values;
};

struct Input {
  std::vector<std::string> fieldNames;
  std::vector<Row> rows;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

std::string LineError(const std::string& path, size_t line, const std::string& what) {
  return path + ":" + std::to_string(line) + ": " + what;
}

Input ReadInput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path + ": " + std::strerror(errno));
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();

  Input input;
  size_t line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string bytes = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    if (bytes.find('\0') != std::string::npos)
      throw Failure(LineError(path, line, "NUL byte in a value"));
    if (bytes.find('\r') != std::string::npos)
      throw Failure(LineError(path, line, "CR byte in a value"));

    std::vector<std::string> parts = SplitTabs(bytes);
    if (line == 1) {
      for (const std::string& name : parts) {
        if (name.empty() || name.size() > kMaxFieldNameLength)
          throw Failure(LineError(path, line, "field names must have 1 to 25 bytes"));
        if (std::count(parts.begin(), parts.end(), name) > 1)
          throw Failure(LineError(path, line, "field name \"" + name + "\" occurs twice"));
      }
      input.fieldNames = std::move(parts);
      continue;
    }
    // A blank line is a slip, not a record whose only field is null (write \N for that).
    if (bytes.empty()) throw Failure(LineError(path, line, "empty line"));
    if (parts.size() != input.fieldNames.size())
      throw Failure(LineError(path, line,
                              "expected " + std::to_string(input.fieldNames.size()) +
                                  " fields, found " + std::to_string(parts.size())));
    Row row{line, {}};
    for (std::string& part : parts) {
      if (part.size() > kMaxFieldLength)
        throw Failure(LineError(path, line, "value longer than 255 bytes"));
      if (part == "\\N" || part.empty())
        row.values.emplace_back(std::nullopt);
      else
        row.values.emplace_back(std::move(part));
    }
    input.rows.push_back(std::move(row));
  }
  if (input.fieldNames.empty()) throw Failure(path + ": no header row");
  return input;
}

// Orders the rows by their key (a null key as the empty one) and rejects repeated keys.
void SortByKey(std::vector<Row>& rows, const std::string& path) {
  auto key = [](const Row& row) -> const std::string& {
    static const std::string empty;
    return row.values[0] ? *row.values[0] : empty;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& a, const Row& b) { return key(a) < key(b); });
  for (size_t i = 1; i < rows.size(); ++i) {
    if (key(rows[i]) == key(rows[i - 1]))
      throw Failure(LineError(path, std::max(rows[i].line, rows[i - 1].line),
                              "duplicate key \"" + key(rows[i]) + "\" (also on line " +
                                  std::to_string(std::min(rows[i].line, rows[i - 1].line)) + ")"));
  }
}

std::string pxMessage;

void RecordError(pxdoc_t*, int, const char* msg, void*) {
  if (pxMessage.empty()) pxMessage = msg;
}
void* Allocate(pxdoc_t*, size_t size, const char*) {
  return std::malloc(size);
}
void* Reallocate(pxdoc_t*, void* mem, size_t size, const char*) {
  return std::realloc(mem, size);
}
void Release(pxdoc_t*, void* mem) {
  std::free(mem);
}

void CheckPx(bool ok, const std::string& what) {
  if (!ok || !pxMessage.empty()) throw Failure(what + (pxMessage.empty() ? "" : ": " + pxMessage));
}

// Builds the whole table file in memory. pxlib rewrites the header and re-reads block
// heads for every record it adds; on a memory stream that costs no system calls.
std::string TableBytes(const Input& input, bool keyed) {
  const size_t count = input.fieldNames.size();
  // pxlib takes ownership of the field list and frees it with the document.
  auto* fields = static_cast<pxfield_t*>(std::calloc(count, sizeof(pxfield_t)));
  if (!fields) throw Failure("out of memory");
  size_t recordSize = 0;
  for (size_t f = 0; f < count; ++f) {
    size_t length = 1;
    for (const Row& row : input.rows)
      if (row.values[f]) length = std::max(length, row.values[f]->size());
    fields[f].px_fname = strdup(input.fieldNames[f].c_str());
    fields[f].px_ftype = pxfAlpha;
    fields[f].px_flen = static_cast<int>(length);
    fields[f].px_fdc = 0;
    recordSize += length;
  }

  pxdoc_t* doc = PX_new2(RecordError, Allocate, Reallocate, Release);
  if (!doc) {
    for (size_t f = 0; f < count; ++f) std::free(fields[f].px_fname);
    std::free(fields);
    throw Failure("cannot start the Paradox library");
  }
  struct Deleter {
    pxdoc_t* doc;
    ~Deleter() { PX_delete(doc); }
  } deleter{doc};

  // A block wastes less than half of itself, so twice the records' bytes plus the
  // header and one spare block always suffice.
  const size_t capacity = (1u << 20) + 2 * input.rows.size() * recordSize + (16u << 10);
  std::string bytes(capacity, '\0');
  std::unique_ptr<FILE, int (*)(FILE*)> stream(fmemopen(bytes.data(), capacity, "w+b"),
                                               std::fclose);
  if (!stream) throw Failure("out of memory");
  __fsetlocking(stream.get(), FSETLOCKING_BYCALLER);  // one thread; spare the lock per call

  if (PX_create_fp(doc, fields, static_cast<int>(count), stream.get(),
                   keyed ? pxfFileTypIndexDB : pxfFileTypNonIndexDB) < 0) {
    if (!doc->px_head) {  // the field list was not taken over
      for (size_t f = 0; f < count; ++f) std::free(fields[f].px_fname);
      std::free(fields);
    }
    CheckPx(false, "cannot create the table");
  }
  CheckPx(true, "cannot create the table");
  if (keyed) CheckPx(PX_set_value(doc, "numprimkeys", 1) == 0, "cannot declare the key");

  std::vector<char> record(recordSize);
  for (const Row& row : input.rows) {
    std::fill(record.begin(), record.end(), '\0');
    size_t offset = 0;
    for (size_t f = 0; f < count; ++f) {
      if (row.values[f])
        std::memcpy(record.data() + offset, row.values[f]->data(), row.values[f]->size());
      offset += fields[f].px_flen;
    }
    CheckPx(PX_put_record(doc, record.data()) >= 0,
            "cannot write the record of line " + std::to_string(row.line));
  }
  PX_close(doc);
  CheckPx(std::fflush(stream.get()) == 0, "cannot finish the table");
  const pxhead_t& head = *doc->px_head;
  const size_t length = static_cast<size_t>(head.px_headersize) +
                        static_cast<size_t>(head.px_fileblocks) * head.px_maxtablesize * 0x400;
  if (length > capacity) throw Failure("table larger than its buffer");
  bytes.resize(length);
  return bytes;
}

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw Failure("cannot write " + path + ": " + std::strerror(errno));
    done += static_cast<size_t>(put);
  }
}

void Build(const std::string& output, const std::string& inputPath, bool keyed) {
  Input input = ReadInput(inputPath);
  if (keyed) SortByKey(input.rows, inputPath);
  const std::string bytes = TableBytes(input, keyed);

  std::string temp = output + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) throw Failure("cannot create " + temp + ": " + std::strerror(errno));
  mode_t mask = umask(0);
  umask(mask);
  try {
    if (fchmod(fd, 0666 & ~mask) != 0)
      throw Failure("cannot set the mode of " + temp + ": " + std::strerror(errno));
    WriteAll(fd, bytes, temp);
    int closed = close(fd);
    fd = -1;
    if (closed != 0) throw Failure("cannot write " + temp + ": " + std::strerror(errno));
    if (std::rename(temp.c_str(), output.c_str()) != 0)
      throw Failure("cannot rename " + temp + " to " + output + ": " + std::strerror(errno));
  } catch (...) {
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool keyed = true;
  if (!args.empty() && args[0] == "--no-key") {
    keyed = false;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::cerr << "usage: maketable [--no-key] OUTPUT.db INPUT.tsv\n";
    return 2;
  }
  try {
    Build(args[0], args[1], keyed);
  } catch (const Failure& failure) {
    std::cerr << "maketable: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}

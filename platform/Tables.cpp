#include "platform/Tables.h"

extern "C" {  // pxlib's header declares no C linkage
#include <paradox.h>
}
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/Errors.h"
#include "platform/TextFile.h"

namespace platform {

namespace {

// pxlib reports through this handler instead of printing; the first error is kept so
// that it can be raised as the table layer's error.
void RecordPxError(pxdoc_t*, int level, const char* message, void* data) {
  auto* first = static_cast<std::string*>(data);
  if (level != PX_Warning && first->empty()) *first = message;
}

struct PxDocDeleter {
  void operator()(pxdoc_t* doc) const { PX_delete(doc); }
};
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Why a table's file could not be mapped. The read layer refuses a folder with EISDIR and
// a named pipe, a device or a socket with EACCES, as if it were a permission problem; the
// file's type tells them apart.
std::string ReadFailure(const std::string& path, int error) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "not a regular file";
  return std::strerror(error);
}

// A regular file mapped read-only into memory.
class MappedFile {
 public:
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile() = default;
  ~MappedFile() {
    if (data_) munmap(data_, size_);
  }
  // False with errno set when the file cannot be mapped.
  bool Map(const std::string& path) {
    // A named pipe under the table's name is refused at once instead of hanging start-up.
    const int fd = OpenForReading(path);
    if (fd < 0) return false;
    struct stat info;
    int error = 0;
    if (fstat(fd, &info) != 0) {
      error = errno;
    } else if (info.st_size > 0) {
      void* data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data == MAP_FAILED) {
        error = errno;
      } else {
        data_ = data;
        size_ = static_cast<size_t>(info.st_size);
      }
    }
    close(fd);
    errno = error;
    return error == 0;
  }
  const char* data() const { return static_cast<const char*>(data_); }
  size_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

unsigned LittleEndian16(const char* p) {
  return static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8);
}

// An alpha field: null when its first byte is 0, else its bytes up to the first 0.
std::optional<std::string> AlphaValue(const char* data, size_t length) {
  if (data[0] == '\0') return std::nullopt;
  return std::string(data, strnlen(data, length));
}

constexpr size_t kBlockHeader = 6;  // next block, previous block, last record offset

uint32_t LittleEndian32(const char* p) {
  return LittleEndian16(p) | (static_cast<uint32_t>(LittleEndian16(p + 2)) << 16);
}

// The field descriptions of a data table's header, read from its raw bytes before pxlib
// sees them: pxlib takes the field count as it stands and, past the end of the header,
// goes on reading memory that it never filled. After the common header (and, from
// version 4.0 on, the data header) come each field's type and size, a pointer to the
// table name, one pointer per field name, the table name in a space of fixed length, and
// the field names, each ended by a 0.
template <typename Damaged>
void CheckFields(const char* head, size_t headerSize, unsigned version, const Damaged& damaged) {
  const bool dataHeader = version >= 5 && version <= 12;
  const size_t fieldInfo = dataHeader ? 0x78 : 0x58;
  const size_t tableNameLength = version == 12 ? 261 : 79;
  const size_t fieldCount = LittleEndian16(head + 0x21);
  const size_t namesStart = fieldInfo + fieldCount * (2 + 4) + 4 + tableNameLength;
  // The record size divides block sizes and record offsets, here and in pxlib.
  if (LittleEndian16(head) == 0) throw damaged("no record size");
  if (fieldCount == 0 || namesStart > headerSize) throw damaged("bad field count");
  size_t recordSize = 0;
  for (size_t f = 0; f < fieldCount; ++f) {
    const auto type = static_cast<unsigned char>(head[fieldInfo + 2 * f]);
    const auto size = static_cast<unsigned char>(head[fieldInfo + 2 * f + 1]);
    if (type != pxfAlpha)
      throw damaged("field " + std::to_string(f + 1) + " is not an alpha field");
    if (size == 0) throw damaged("field " + std::to_string(f + 1) + " has no size");
    recordSize += size;
  }
  if (recordSize != LittleEndian16(head)) throw damaged("bad record layout");
  if (!std::memchr(head + namesStart - tableNameLength, 0, tableNameLength))
    throw damaged("bad table name");
  const char* name = head + namesStart;
  const char* end = head + headerSize;
  for (size_t f = 0; f < fieldCount; ++f) {
    const void* zero = std::memchr(name, 0, static_cast<size_t>(end - name));
    if (!zero) throw damaged("bad field names");
    name = static_cast<const char*>(zero) + 1;
  }
}

struct DataBlockList {
  size_t blockSize = 0;
  std::vector<const char*> blocks;  // the start of each block, in list order
};

// The data blocks of a Paradox file, read from its raw header before pxlib sees the file.
// pxlib follows the same list while it opens the file, without a bound on its length, and
// frees its block index twice when a block lies beyond the end; through an encrypted
// header it follows a list that these bytes do not show. So only a plain data table whose
// header holds its field descriptions (CheckFields) and whose list ends inside the file
// reaches it.
template <typename Damaged>
DataBlockList DataBlocks(const MappedFile& bytes, const Damaged& damaged) {
  constexpr size_t kCommonHeader = 0x60;  // up to the data header's encryption word
  if (bytes.size() < kCommonHeader) throw damaged("file shorter than its header");
  const char* head = bytes.data();
  const unsigned fileType = static_cast<unsigned char>(head[4]);
  if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
    throw damaged("not a data table");
  // 0xFF00FF00 defers to the data header, which pxlib reads for versions 4.0 to 7.
  const uint32_t encryption = LittleEndian32(head + 0x25);
  const unsigned version = static_cast<unsigned char>(head[0x39]);
  const bool deferred = encryption == 0xFF00FF00u && version >= 5 && version <= 12;
  if (encryption != 0 && !(deferred && LittleEndian32(head + 0x5C) == 0))
    throw damaged("encrypted");

  const size_t headerSize = LittleEndian16(head + 2);
  if (headerSize > bytes.size()) throw damaged("file shorter than its header");
  CheckFields(head, headerSize, version, damaged);

  DataBlockList list;
  list.blockSize = static_cast<unsigned char>(head[5]) * size_t{0x400};
  // pxlib divides file positions by the block size, and the rows are read past each
  // block's header: a size of 0 is refused even in a table without blocks.
  if (list.blockSize == 0) throw damaged("no block size");
  const unsigned fileBlocks = LittleEndian16(head + 0x0C);
  for (unsigned block = LittleEndian16(head + 0x0E); block != 0;
       block = LittleEndian16(list.blocks.back())) {
    if (block > fileBlocks || list.blocks.size() == fileBlocks) throw damaged("bad block list");
    const size_t start = headerSize + (block - 1) * list.blockSize;
    // pxlib reads the header size as a signed 16-bit number.
    if (headerSize >= 0x8000 || start + list.blockSize > bytes.size())
      throw damaged("block beyond the end of the file");
    list.blocks.push_back(head + start);
  }
  return list;
}

}  // namespace

const std::string& TField::AsString() const {
  if (!value_ || !*value_) throw EVariantError();
  return **value_;
}

std::string ResolveAlias(const std::string& alias) {
  if (const char* folder = std::getenv(("DBE_ALIAS_" + alias).c_str()); folder && *folder)
    return folder;
  if (alias == "Quillet") return QUILLET_DEFAULT_TABLES;
  throw EDatabaseError("Unknown database alias " + alias + " (DBE_ALIAS_" + alias + " is not set)");
}

std::string TTable::Describe() const {
  return "table \"" + TableName + "\" of alias " + DatabaseName;
}

void TTable::RequireOpen() const {
  if (!active_) throw EDatabaseError("Cannot use the closed " + Describe());
}

void TTable::Open() {
  if (active_) return;
  const std::string folder = ResolveAlias(DatabaseName);
  if (!IsFolder(folder))
    throw EDatabaseError("Folder " + folder + " of alias " + DatabaseName + " does not exist");
  const std::string path = folder + "/" + TableName;
  const std::string where = "Table \"" + TableName + "\" of alias " + DatabaseName;

  MappedFile bytes;
  if (!bytes.Map(path)) {
    const int error = errno;
    if (error == ENOENT) throw EDatabaseError(where + " not found in folder " + folder);
    throw EDatabaseError(where + " in folder " + folder +
                         " cannot be read: " + ReadFailure(path, error));
  }
  auto damaged = [&](const std::string& what) {
    return EDatabaseError(where + " in folder " + folder + " is not a valid Paradox table (" +
                          what + ")");
  };
  if (bytes.size() == 0) throw damaged("empty file");

  const auto [blockSize, blocks] = DataBlocks(bytes, damaged);

  // pxlib reads the header (fields, key, block layout) from the bytes in memory.
  std::string pxError;
  std::unique_ptr<FILE, FileCloser> stream(
      fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"));
  std::unique_ptr<pxdoc_t, PxDocDeleter> doc(
      PX_new3(RecordPxError, nullptr, nullptr, nullptr, &pxError));
  if (!stream || !doc) throw damaged("out of memory");
  if (PX_open_fp(doc.get(), stream.get()) < 0) throw damaged(pxError);
  const pxhead_t& head = *doc->px_head;

  std::vector<std::string> names;
  std::vector<size_t> lengths;
  size_t recordSize = 0;
  // CheckFields has made sure of at least one alpha field and of the record size.
  for (int f = 0; f < head.px_numfields; ++f) {
    const pxfield_t& field = head.px_fields[f];
    names.push_back(Cp1252ToUtf8(field.px_fname ? field.px_fname : ""));
    lengths.push_back(static_cast<size_t>(field.px_flen));
    recordSize += static_cast<size_t>(field.px_flen);
  }

  // The rows are read block by block straight from the bytes: pxlib's record access
  // walks the block list again for every record, far too slow for a large lexicon.
  // A record count that the blocks cannot hold is refused before it sizes anything.
  const size_t capacity = blocks.size() * ((blockSize - kBlockHeader) / recordSize);
  if (head.px_numrecords < 0 || static_cast<size_t>(head.px_numrecords) > capacity)
    throw damaged("wrong record count");
  std::vector<std::optional<std::string>> cells;
  cells.reserve(static_cast<size_t>(head.px_numrecords) * names.size());
  size_t rows = 0;
  for (const char* data : blocks) {
    const auto lastOffset = static_cast<int16_t>(LittleEndian16(data + 4));
    const size_t count = lastOffset < 0 ? 0 : static_cast<size_t>(lastOffset) / recordSize + 1;
    if (kBlockHeader + count * recordSize > blockSize) throw damaged("overfull block");
    for (size_t r = 0; r < count; ++r) {
      const char* record = data + kBlockHeader + r * recordSize;
      for (size_t length : lengths) {
        cells.push_back(AlphaValue(record, length));
        record += length;
      }
    }
    rows += count;
  }
  if (rows != static_cast<size_t>(head.px_numrecords)) throw damaged("wrong record count");

  fieldNames_ = std::move(names);
  cells_ = std::move(cells);
  rowCount_ = rows;
  keyed_ = head.px_primarykeyfields > 0;
  BuildKeyIndex();
  current_ = 0;
  active_ = true;
}

std::string_view TTable::KeyOf(size_t row) const {
  const auto& key = cells_[row * fieldNames_.size()];
  return key ? std::string_view(*key) : std::string_view();  // a null key is the empty one
}

namespace {

uint64_t HashOfKey(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

uint64_t SlotTag(uint64_t hash) {
  return hash & 0xFFFFFFFF00000000u;
}

size_t SlotRow(uint64_t slot) {
  return static_cast<size_t>(slot & 0xFFFFFFFFu) - 1;
}

}  // namespace

void TTable::BuildKeyIndex() {
  keySlots_.clear();
  if (!keyed_) return;
  if (rowCount_ >= UINT32_MAX / 2) throw EDatabaseError("The " + Describe() + " is too large");
  size_t size = 2;  // a power of two, at least twice the rows: probe runs stay short
  while (size < 2 * rowCount_) size *= 2;
  keySlots_.assign(size, 0);
  const size_t mask = size - 1;
  for (size_t row = 0; row < rowCount_; ++row) {
    const std::string_view key = KeyOf(row);
    const uint64_t hash = HashOfKey(key);
    size_t slot = hash & mask;
    while (keySlots_[slot] &&
           !(SlotTag(keySlots_[slot]) == SlotTag(hash) && KeyOf(SlotRow(keySlots_[slot])) == key))
      slot = (slot + 1) & mask;
    if (!keySlots_[slot]) keySlots_[slot] = SlotTag(hash) | (row + 1);
  }
}

void TTable::Close() {
  active_ = false;
  fieldNames_.clear();
  cells_.clear();
  keySlots_.clear();
  rowCount_ = 0;
  current_ = 0;
  keyed_ = false;
}

bool TTable::FindKey(std::string_view key) {
  RequireOpen();
  if (!keyed_) throw EDatabaseError("The " + Describe() + " has no primary key");
  const size_t mask = keySlots_.size() - 1;
  const uint64_t hash = HashOfKey(key);
  for (size_t slot = hash & mask; keySlots_[slot]; slot = (slot + 1) & mask) {
    if (SlotTag(keySlots_[slot]) == SlotTag(hash) && KeyOf(SlotRow(keySlots_[slot])) == key) {
      current_ = SlotRow(keySlots_[slot]);
      return true;
    }
  }
  return false;
}

const TField& TTable::FieldByName(std::string_view name) {
  RequireOpen();
  for (size_t f = 0; f < fieldNames_.size(); ++f) {
    if (fieldNames_[f] != name) continue;
    if (current_ >= rowCount_) throw EDatabaseError("The " + Describe() + " has no current record");
    field_.value_ = &cells_[current_ * fieldNames_.size() + f];
    return field_;
  }
  throw EDatabaseError("Field \"" + std::string(name) + "\" not found in table " + TableName);
}

void TTable::First() {
  RequireOpen();
  current_ = 0;
}

void TTable::Next() {
  RequireOpen();
  if (current_ < rowCount_) ++current_;
}

bool TTable::Eof() const {
  return !active_ || current_ >= rowCount_;
}

}  // namespace platform

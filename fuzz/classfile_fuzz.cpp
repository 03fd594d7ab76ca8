// Reads a class file of arbitrary bytes token by token to its end. Every token must be
// made of digits only, the tokens together must hold exactly the digits before the first
// byte 26, and the loop must end after one call per field.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/TextFile.h"
#include "trainingcases/CaseWriters.h"

namespace {

const std::string& ClassFilePath() {
  static const std::string path = [] {
    char folder[] = "/tmp/classfile_fuzz.XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    return std::string(folder) + "/classes.txt";
  }();
  return path;
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = ClassFilePath();
  WriteBytes(path, data, size);

  // What the reader must give: the bytes up to the first 26 are the file.
  std::string expectedDigits;
  size_t fields = 0;
  size_t end = 0;
  while (end < size && data[end] != 26) ++end;
  for (size_t i = 0; i < end; ++i) {
    if (data[i] >= '0' && data[i] <= '9') expectedDigits += static_cast<char>(data[i]);
    if (data[i] == ' ') ++fields;
  }
  if (end > 0 && data[end - 1] != ' ') ++fields;  // the last field, ended by the end

  platform::TextFile classFile(path);
  classFile.Reset();
  std::string digits;
  size_t calls = 0;
  while (!classFile.Eof()) {
    const std::string token = trainingcases::ReadClassToken(classFile);
    for (char c : token) {
      if (c < '0' || c > '9') std::abort();
    }
    digits += token;
    if (++calls > fields) std::abort();  // every call takes one field
  }
  if (calls != fields || digits != expectedDigits) std::abort();
  // At the end every call gives an empty token.
  if (!trainingcases::ReadClassToken(classFile).empty()) std::abort();
  classFile.Close();
  return 0;
}

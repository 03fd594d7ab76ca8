// Feeds arbitrary bytes to the "pesos.dat" reader. The first byte picks the regional
// decimal separator; the rest is the file. Every platform error is an expected outcome;
// a crash, a hang or a sanitizer report is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "summarizer/SummarizerCore.h"

namespace {

char folder[] = "/tmp/map_fuzz.XXXXXX";

void RemoveFolder() {
  std::remove(summarizer::kMapFileName);
  rmdir(folder);
}

}  // namespace

// The reader opens "pesos.dat" in the current directory: work in a folder of our own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  platform::DecimalSeparator = (data[0] & 1) ? ',' : '.';
  FILE* file = std::fopen(summarizer::kMapFileName, "wb");
  if (!file) std::abort();
  if (size > 1 && std::fwrite(data + 1, 1, size - 1, file) != size - 1) std::abort();
  std::fclose(file);
  try {
    summarizer::LoadMapWeights();
  } catch (const platform::Exception&) {
  }
  return 0;
}

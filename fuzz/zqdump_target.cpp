// Fuzz target: arbitrary bytes through zqdump's reader, which must either
// print them or name the first fault, and nothing else.
#include "dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    dump_save_file(std::vector<uint8_t>(data, data + size));
  } catch (const DumpError&) {
  }
  return 0;
}

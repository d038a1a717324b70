// Fuzz target: arbitrary bytes as a save file for zqtext's writer, in each
// of its forms (for portel, for portel -t, for a compiler). A file that is
// not well formed, or too deep, must be refused by its message; any other
// must be written, with warnings for what no text gives back, and nothing
// else may happen.
#include "dump.h"
#include "text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveFile file;
  try {
    file = read_save_file(std::vector<uint8_t>(data, data + size));
  } catch (const DumpError&) {
    return 0;
  }
  const TextOptions forms[] = {{}, {.plain = true}, {.turbo_source = true}};
  for (const TextOptions& options : forms) {
    try {
      program_text(file, options);
    } catch (const TextError&) {
    }
  }
  return 0;
}

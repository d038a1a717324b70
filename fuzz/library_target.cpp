// Fuzz target: arbitrary bytes as the library of a conversion, merged into a
// small fixed program that uses the names of the seed library (and clashes
// with one of them) and some of the Turbo Pascal library's.
#include <cstring>

#include "fuzz_support.h"

namespace {

const char program[] =
    "program fixed;\n"
    "const p: pt = (y: 1; x: 2);\n"
    "var a: rec; b: t; q: LibPtr;\n"
    "procedure helper;\n"
    "begin\n"
    "end;\n"
    "begin\n"
    "  r(k); s; helper;\n"
    "  v := LibFunc(b);\n"
    "  b := ord(red) + k;\n"
    "  q := table[2];\n"
    "  LibProc(v); writeln(LibConst);\n"
    "  randomize; b := hi(b) + lo(b) + swap(b) + wherex; nosound; fillchar(b, 2, 0)\n"
    "end.\n";

// The library file, beside the work folder so that the run's checks of the
// folder do not see it.
const std::string& library_file() {
  static const std::string name = [] {
    static std::string made = fuzz::work_folder() + ".lib.zq";
    std::atexit([] { unlink(made.c_str()); });
    return made;
  }();
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(library_file().c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) fuzz::finding("can't write the library");
  fuzz::run_checked({"+s", "l=" + library_file(), "i=-"}, reinterpret_cast<const uint8_t*>(program),
                    std::strlen(program));
  return 0;
}

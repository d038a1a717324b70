// Driver test support: whole conversions through run_portel, from standard
// input into a fresh folder, with their status, messages and the save file
// when one was written.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "driver/run.h"
#include "support.h"

inline const char abort_text[] =
    "Input aborted due to errors\n"
    "The PORTEL program is intended for Pascal programs that are already\n"
    "correct.  It was not designed to properly handle syntax errors in your program.\n";

struct Outcome {
  int status;
  std::string errors;
  bool written;
  std::vector<uint8_t> save_file;  // its bytes, when written
};

// Converts the source, read from standard input, in a fresh folder, without
// a library or with one converted from library_source first. run calls the
// conversion it is given (on a thread of its own, for instance).
inline Outcome convert_program(const std::string& source, const std::string& library_source = "",
                               const std::function<void(const std::function<void()>&)>& run =
                                   [](const std::function<void()>& f) { f(); }) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "portel-test-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  std::string library = "l=";
  if (!library_source.empty()) {
    std::FILE* lib = std::fopen((dir / "lib.pas").c_str(), "w");
    std::fputs(library_source.c_str(), lib);
    std::fclose(lib);
    std::string in = "i=" + (dir / "lib.pas").string(), out = "o=" + (dir / "lib.zq").string();
    const char* argv[] = {"portel", "+s", "l=", in.c_str(), out.c_str()};
    Captured o, e;
    EXPECT_EQ(run_portel(5, argv, stdin, o.file(), e.file()), 0) << e.text();
    library += (dir / "lib.zq").string();
  }
  std::string output = "o=" + (dir / "t.zq").string();
  const char* argv[] = {"portel", "+s", library.c_str(), "i=", output.c_str()};
  Outcome r{};
  std::FILE* in = fmemopen(const_cast<char*>(source.data()), source.size(), "r");
  Captured out, err;
  run([&] { r.status = run_portel(5, argv, in, out.file(), err.file()); });
  std::fclose(in);
  r.errors = err.text();
  r.written = fs::exists(dir / "t.zq");
  if (r.written) {
    std::ifstream saved(dir / "t.zq", std::ios::binary);
    r.save_file.assign(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>());
  }
  fs::remove_all(dir);
  return r;
}

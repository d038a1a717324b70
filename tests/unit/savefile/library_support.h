// Test support for the library: save files written byte by byte, and a
// conversion with its built-ins ready that loads them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "savefile/reader.h"
#include "support.h"
#include "symbols/symbol.h"

// A save file being written by hand; every call appends and answers *this.
struct Bytes {
  std::string s;
  Bytes& b(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& w(int v) { return b(v & 0xFF).b((v >> 8) & 0xFF); }
  Bytes& line(const std::string& text) {
    s += text;
    s += '\n';
    return *this;
  }
  Bytes& raw(const std::string& more) {
    s += more;
    return *this;
  }
  // Magic, version, flags, integer size, built-in count, symbol count.
  Bytes& header(int symbols, int builtins = 216, int version = 4, int integer_size = 2) {
    return b('Z').b('Q').w(version).w(0).w(integer_size).w(builtins).w(symbols);
  }
  Bytes& node(int type, int flags1 = 0, int flags2 = 0) { return b(type).b(flags1).b(flags2); }
  Bytes& table(int flags1 = 0, int flags2 = 0) { return b(0x66).b(flags1).b(flags2); }
  Bytes& symbol(const std::string& name, int kind, int value = 0, int flags1 = 0x20, int flags2 = 0) {
    return b(0x67).b(flags1).b(flags2).w(kind).line(name).w(value);
  }
  Bytes& end_table() { return b(0x00); }
  Bytes& list(int n) { return b(0x65).w(n); }
  Bytes& name_ref(int n) { return b(0x63).w(n); }
  Bytes& declared(int n) { return b(0x67).w(n); }
  Bytes& text(const std::string& t) { return node(1).line(t); }
  Bytes& placeholder(int cls) { return node(98).w(cls); }
};

// A library of one constant: program lib; const x = 1; (symbol 0 is x).
inline Bytes const_library_scope() {
  Bytes f;
  f.header(1).node(2).table().symbol("x", 2, 1).end_table();
  return f;
}
inline Bytes& const_library_kids(Bytes& f) {
  f.text("lib").list(0).list(0);
  f.list(1).node(4).list(1).node(12).declared(0).node(62).line("1").placeholder(1);
  return f.list(0);
}
inline Bytes const_library() {
  Bytes f = const_library_scope();
  return const_library_kids(f);
}

// A conversion with built-ins ready, and a folder for the files it loads.
struct LibraryConversion : TestConversion {
  std::string dir;
  int files = 0;
  LibraryConversion() {
    init_symbols(cv);
    reset_scopes(cv);
    std::string pattern = ::testing::TempDir() + "portel-lib-XXXXXX";
    dir = mkdtemp(pattern.data()) ? pattern : ::testing::TempDir();
  }
  ~LibraryConversion() {
    for (int i = 0; i < files; i++) unlink(path(i).c_str());
    rmdir(dir.c_str());
  }
  std::string path(int i) const { return dir + "/lib" + std::to_string(i) + ".zq"; }
  std::string write(const Bytes& bytes) {
    std::string p = path(files++);
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.s.data(), 1, bytes.s.size(), f);
    std::fclose(f);
    return p;
  }
  void load(const Bytes& bytes) { load_library(cv, std::fopen(write(bytes).c_str(), "rb")); }
  // Loads and, when that succeeds, reads the declarations: answers the status
  // of the fatal end, or -1 when both phases succeeded.
  int load_all(const Bytes& bytes) {
    return abort_status([&] {
      load(bytes);
      read_library_declarations(cv);
    });
  }
};

inline const char abort_lines[] =
    "Input aborted due to errors\n"
    "The PORTEL program is intended for Pascal programs that are already\n"
    "correct.  It was not designed to properly handle syntax errors in your program.\n";

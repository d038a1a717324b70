// State of the library reader (the open library file and its two index
// tables) and the run-wide counter that names anonymous types.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

struct Symbol;

struct LibraryState {
  std::FILE* stream = nullptr;          // open from load_library to close_library
  std::vector<Symbol*> builtin_index;   // [i]: the built-in whose serial number is -i
  std::vector<Symbol*> symbol_index;    // [n]: the library symbol with serial number n
  int library_counter = 0;              // serial number of the next symbol record
  int16_t named_type_counter = 1;       // the next NamedType number

  LibraryState() = default;
  LibraryState(const LibraryState&) = delete;
  LibraryState& operator=(const LibraryState&) = delete;
  // A run that ends early (a fatal error) still closes the library file.
  ~LibraryState() {
    if (stream) std::fclose(stream);
  }
};

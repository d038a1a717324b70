// zqdump's reader: a save file, checked byte by byte, as records in file
// order (which zqtext builds its tree from) and as printed text.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The first fault of a file that is not a well-formed save file.
struct DumpError {
  size_t offset;  // of the offending byte (the file's size when it ends too early)
  std::string message;
};

// One symbol record of a symbol-table section; its serial number is its
// position in SaveFile::symbols.
struct SaveSymbol {
  int flags1, flags2;
  std::vector<uint8_t> extension;  // the bytes of an extension block, if any
  int kind;
  std::string name;
  int value;
};

// One node record, without its kids, which follow it in file order.
struct SaveNode {
  int type;
  int flags1 = 0, flags2 = 0;  // saved only for the node types 1 to 98
  std::vector<uint8_t> extension;
  std::string text;  // the line of a text node
  // The word of a node that holds one: the character code, the class number,
  // the referenced symbol's number, a list's count, a declared symbol's serial.
  int number = 0;
  int kids = 0;    // number of node records that follow as its kids
  int depth = 0;   // 0 for the root
  int table = -1;  // a scope node's symbol table, an index into SaveFile::tables
};

// A symbol-table section: its flag bytes and the serial numbers of its symbols.
struct SaveTable {
  int flags1, flags2;
  int first_symbol, symbol_count;
};

struct SaveFile {
  int version = 0, format_flags = 0, integer_size = 0, builtin_count = 0, symbol_count = 0;
  std::vector<SaveNode> nodes;  // in file order: the root first, then pre-order
  std::vector<SaveTable> tables;
  std::vector<SaveSymbol> symbols;
};

// Reads a whole save file, "-" standard input, and tells the file's identity
// when asked. Answers false, with the reason, when it cannot: the system's,
// or what the name is instead of a regular file (a device or a pipe could be
// read for ever, or wait for a writer). A stream that does not begin as a
// save file is read no further than its first bytes.
bool read_whole_file(const char* name, std::vector<uint8_t>& data, std::string& error,
                     struct stat* identity = nullptr);

// The records of a well-formed save file; throws DumpError otherwise.
SaveFile read_save_file(const std::vector<uint8_t>& data);

// The text zqdump prints for a well-formed save file; throws DumpError otherwise.
std::string dump_save_file(const std::vector<uint8_t>& data);

// zqdump's reader: a save file, checked byte by byte, as printed text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The first fault of a file that is not a well-formed save file.
struct DumpError {
  size_t offset;  // of the offending byte (the file's size when it ends too early)
  std::string message;
};

// The text zqdump prints for a well-formed save file; throws DumpError otherwise.
std::string dump_save_file(const std::vector<uint8_t>& data);

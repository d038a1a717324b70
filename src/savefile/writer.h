// The save file writer: numbers the symbols of every scope of the tree, then
// writes the tree and its symbol tables in ORVEL's binary save format.
#pragma once

#include <cstdint>

struct Conversion;

// Fixed values of the save format's header.
constexpr uint8_t save_magic[2] = {'Z', 'Q'};
constexpr int save_format_version = 4;
constexpr int save_integer_size = 2;
constexpr int save_builtin_count = 216;  // built-in symbol slots: numbers 1 to 215
constexpr int save_header_size = 12;
// Serial numbers are signed 16-bit words, and so is the header's symbol count.
constexpr int save_max_symbols = 32767;

// What becomes of a complete file when the run has counted an error (the
// writer's own, such as a corrupt symbol table, among them): the run's rule
// is that it keeps none, decided before the file replaces anything.
enum class OnErrors { discard, keep };

// Writes the tree at cv.parse.program_root, with the format flags in its header, to
// the file named cv.output_name. Answers 0 when the file was written, and -1
// after "Can't open %s: reason" when it cannot be created. Any other failure ends the
// run, as does an error counted under OnErrors::discard; an existing file of
// that name is then left as it was. A symbolic link, dangling or not, stays
// a link: the file it leads to is written, with the mode of the file it
// replaces.
int16_t write_save_file(Conversion& cv, int16_t format_flags, OnErrors on_errors);

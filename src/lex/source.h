// Source characters: the main input and the include files nested in it,
// read as DOS text a part at a time, with line counting and the optional
// listing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/input.h"

struct Conversion;

// DOS text to plain lines: CR LF becomes LF, and a Ctrl-Z byte ends the text.
std::string dos_text(const char* data, size_t size);

// Opens a file for reading its text; a folder, which opens for reading on
// this system but holds no text, is no such file (nullptr).
std::FILE* open_text_file(const char* path);
// Makes the stream the main input, named name in messages and the listing.
// The stream is read as the scanner goes (a read error counts as its end)
// and, when owned, closed once its text has ended or the conversion ends.
void open_source(Conversion& cv, std::FILE* stream, const char* name, bool owned);
// The same for a text already in memory (still read as DOS text).
void open_source_text(Conversion& cv, const std::string& text, const char* name);

// The next source character (0 to 255), or -1 at the end of the main input:
// read_char (lex/read_char.h), whose common case is inline, or this, which
// takes every case.
int read_char_slowly(Conversion& cv);
// The next character of the current stream, neither consumed, echoed nor counted.
int peek_char(Conversion& cv);
// The run of characters from here on in the current stream whose entry in
// `classes` has a bit of `mask`, consumed as read_char would consume them; an
// empty run while the listing is on, which echoes one character at a time.
// The classes must not take a line end, which is counted. A run may stop
// short where a part of the stream or an include file ends, so the caller
// goes on with read_char. That is take_run (lex/read_char.h), whose common
// case is inline, or this, which takes every case.
std::string_view take_run_slowly(Conversion& cv, const uint8_t (&classes)[256], uint8_t mask);
// The run from pos on within the part of the stream in memory.
inline std::string_view run_in_part(SourceText& in, const uint8_t (&classes)[256], uint8_t mask) {
  size_t start = in.pos;
  while (in.pos < in.bytes.size() && (classes[static_cast<unsigned char>(in.bytes[in.pos])] & mask)) in.pos++;
  return std::string_view(in.bytes).substr(start, in.pos - start);
}
// Records where the token begins whose first character, or `back`
// characters, the current stream has just given: the place of its messages
// in the gnu layout.
void note_token_start(Conversion& cv, size_t back);
// The parse has ended: no token is current, and the messages after it stand
// at the places they name (or the last line read).
void end_of_tokens(Conversion& cv);
// Counts a new line and prints its listing prefix.
void start_line(Conversion& cv);
// Include files nest up to this many levels below the main input.
constexpr int max_include_depth = 15;
// Continues the source with the named file: as written, with .pas when it
// has no extension, or up to its first blank (a remark may follow); in the
// folder of the file that holds the directive, the current folder, then each
// u= folder. Its messages name it by the path it opened under. Fatal when
// none opens (saying why), when nesting goes deeper than max_include_depth,
// and when the file is one being read already (a cycle).
void open_include(Conversion& cv, const char* name);
// Ends the innermost include file; reading goes on in the file that included it.
void close_include(Conversion& cv);

// The path that opens an include name: '\' separates folders, and a name
// that does not exist as written matches a file whose name differs only in
// letter case. Answers the name as written (with '/') when nothing matches.
std::string include_path(const char* name);

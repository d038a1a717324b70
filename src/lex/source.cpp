// Source characters: the main input and one level of include files, line
// counting and the "+l" listing. Streams are read a part at a time, so a
// large program never stands in memory as a whole.
#include "lex/source.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"

namespace fs = std::filesystem;

// CR LF becomes LF in place. A CR that ends the text stays.
static void drop_carriage_returns(std::string& text) {
  size_t to = text.find('\r');
  if (to == std::string::npos) return;
  for (size_t from = to; from < text.size(); from++) {
    char c = text[from];
    if (c == '\r' && from + 1 < text.size() && text[from + 1] == '\n') continue;
    text[to++] = c;
  }
  text.resize(to);
}

// A Ctrl-Z ends the text: cuts it there (looking from `from` on) and answers
// whether there was one.
static bool cut_at_ctrl_z(std::string& text, size_t from = 0) {
  size_t end = text.find('\x1a', from);
  if (end == std::string::npos) return false;
  text.resize(end);
  return true;
}

std::string dos_text(const char* data, size_t size) {
  std::string text(data, size);
  cut_at_ctrl_z(text);
  drop_carriage_returns(text);
  return text;
}

void SourceText::end_stream() {
  if (stream && owns_stream) std::fclose(stream);
  stream = nullptr;
  owns_stream = false;
}

static void swap_texts(SourceText& a, SourceText& b) {
  std::swap(a.bytes, b.bytes);
  std::swap(a.pos, b.pos);
  std::swap(a.stream, b.stream);
  std::swap(a.owns_stream, b.owns_stream);
  std::swap(a.carriage_return, b.carriage_return);
  std::swap(a.parts, b.parts);
}

// current_input points into its own SourceInput: it moves to the same member of the other.
static SourceText* same_member(SourceInput& from, SourceText* p, SourceInput& to) {
  if (p == &from.main_input) return &to.main_input;
  if (p == &from.include_input) return &to.include_input;
  return nullptr;
}

void SourceInput::swap(SourceInput& other) noexcept {
  swap_texts(main_input, other.main_input);
  swap_texts(include_input, other.include_input);
  SourceText* current = same_member(*this, current_input, other);
  current_input = same_member(other, other.current_input, *this);
  other.current_input = current;
  std::swap(main_name, other.main_name);
  std::swap(include_active, other.include_active);
  std::swap(include_name, other.include_name);
  std::swap(saved_name, other.saved_name);
  std::swap(saved_line, other.saved_line);
}

// Replaces the consumed text with the next part of the stream. A CR at the
// end of a part is held back until the next shows whether an LF follows.
// Answers false at the end of the text.
static bool read_part(SourceText& in) {
  constexpr size_t part_size = 1 << 16;
  while (in.stream) {
    size_t held = in.carriage_return ? 1 : 0;
    in.bytes.assign(held, '\r');
    in.carriage_return = false;
    in.bytes.resize(held + part_size);
    size_t n = std::fread(in.bytes.data() + held, 1, part_size, in.stream);
    in.bytes.resize(held + n);
    in.pos = 0;
    in.parts++;
    if (cut_at_ctrl_z(in.bytes, held) || n == 0) {
      in.end_stream();
    } else if (in.bytes.back() == '\r') {
      in.bytes.pop_back();
      in.carriage_return = true;
    }
    drop_carriage_returns(in.bytes);
    if (!in.bytes.empty()) return true;
  }
  return false;
}

// Whether the stream has a character at pos, reading its next part when needed.
static bool has_char(SourceText* in) {
  return in && (in->pos < in->bytes.size() || read_part(*in));
}

std::FILE* open_text_file(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  struct stat st;
  if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

void open_source_text(Conversion& cv, const std::string& text, const char* name) {
  SourceInput& src = cv.parse.source;
  src.main_input.end_stream();
  src.main_input.bytes = dos_text(text.data(), text.size());
  src.main_input.pos = 0;
  src.main_input.parts++;
  src.current_input = &src.main_input;
  src.include_active = false;
  src.main_name = name;
  cv.parse.current_file_name = name;
  cv.parse.line_number = 0;
}

void open_source(Conversion& cv, std::FILE* stream, const char* name, bool owned) {
  open_source_text(cv, "", name);
  cv.parse.source.main_input.stream = stream;
  cv.parse.source.main_input.owns_stream = owned;
}

static int next_byte(SourceText* in) {
  if (!has_char(in)) return -1;
  return static_cast<unsigned char>(in->bytes[in->pos++]);
}

int peek_char(Conversion& cv) {
  SourceText* in = cv.parse.source.current_input;
  if (!has_char(in)) return -1;
  return static_cast<unsigned char>(in->bytes[in->pos]);
}

// The end of an include file is no character: reading goes straight on in
// the main input, so a token may run from one into the other.
int read_char_slowly(Conversion& cv) {
  int c = next_byte(cv.parse.source.current_input);
  if (c == -1 && cv.parse.source.include_active) {
    close_include(cv);
    c = next_byte(cv.parse.source.current_input);
  }
  if (cv.parse.listing_enabled && c != -1) std::fputc(c, cv.out);
  if (c == '\n') start_line(cv);
  return c;
}

std::string_view take_run_slowly(Conversion& cv, const uint8_t (&classes)[256], uint8_t mask) {
  SourceText* in = cv.parse.source.current_input;
  if (!in || cv.parse.listing_enabled || !has_char(in)) return {};
  return run_in_part(*in, classes, mask);
}

// No prefix for an empty last line, so the listing never ends in a dangling prefix.
void start_line(Conversion& cv) {
  cv.parse.line_number++;
  if (cv.parse.listing_enabled && peek_char(cv) != -1)
    std::fprintf(cv.out, "(%s)%4d\t", cv.parse.current_file_name, cv.parse.line_number);
}

// The entry of folder whose name equals name ignoring ASCII letter case; the
// smallest such name when there are several, so the choice never depends on
// the order in which the folder lists its entries.
static bool find_ignoring_case(const fs::path& folder, const std::string& name, std::string* found) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return false;
  bool any = false;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (candidate.size() != name.size() || strncasecmp(candidate.c_str(), name.c_str(), name.size()) != 0)
      continue;
    if (!any || candidate < *found) *found = candidate;
    any = true;
  }
  return any;
}

std::string include_path(const char* name) {
  std::string written = name;
  for (char& c : written)
    if (c == '\\') c = '/';
  std::error_code ec;
  if (written.empty() || fs::exists(written, ec)) return written;
  // DOS file names hold no trailing blanks: {$I x.inc } opens x.inc there.
  size_t blanks = written.find_last_not_of(' ');
  if (blanks != std::string::npos && blanks + 1 < written.size()) {
    written.erase(blanks + 1);
    if (fs::exists(written, ec)) return written;
  }

  // Resolve one folder level at a time, so that INC\DEFS.INC finds inc/defs.inc.
  fs::path resolved;
  size_t start = 0;
  if (written[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= written.size()) {
    size_t end = written.find('/', start);
    if (end == std::string::npos) end = written.size();
    std::string part = written.substr(start, end - start);
    if (!part.empty()) {
      std::string found;
      if (fs::exists(resolved / part, ec) || part == "." || part == "..")
        resolved /= part;
      else if (find_ignoring_case(resolved, part, &found))
        resolved /= found;
      else
        return written;
    }
    start = end + 1;
  }
  return resolved.string();
}

// Only a file is included: a device or a pipe that a source names would
// have the conversion read forever (/dev/zero) or wait for a writer.
static std::FILE* open_include_file(const char* name) {
  std::string path = include_path(name);
  std::error_code ec;
  return fs::is_regular_file(path, ec) ? open_text_file(path.c_str()) : nullptr;
}

void open_include(Conversion& cv, const char* name) {
  SourceInput& src = cv.parse.source;
  if (src.include_active) fatal_error(cv, "only one level of inclusion is permitted");
  src.include_name = copy_string(cv, name);
  std::FILE* file = open_include_file(name);
  // A name that opens no file may be followed by a remark, as in
  // {$I SCREEN.INC screen routines}: the file name ends at the first blank.
  if (!file) {
    std::string first_word(name, std::strcspn(name, " \t"));
    if (first_word.size() < std::strlen(name)) file = open_include_file(first_word.c_str());
  }
  if (!file) fatal_error(cv, "can't open include file \"%s\"", name);
  src.include_input.bytes.clear();
  src.include_input.pos = 0;
  src.include_input.stream = file;
  src.include_input.owns_stream = true;

  src.saved_name = cv.parse.current_file_name;
  src.saved_line = cv.parse.line_number;
  src.current_input = &src.include_input;
  src.include_active = true;
  cv.parse.current_file_name = src.include_name;
  cv.parse.line_number = 0;  // the scanner starts the include file's first line
}

void close_include(Conversion& cv) {
  SourceInput& src = cv.parse.source;
  src.include_active = false;
  src.include_input.end_stream();
  src.include_input.bytes.clear();
  src.include_input.pos = 0;
  src.current_input = &src.main_input;
  cv.parse.current_file_name = src.saved_name;
  cv.parse.line_number = src.saved_line;
}

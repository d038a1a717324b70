// Source characters: the main input and one level of include files, line
// counting and the "+l" listing. Streams are read whole into memory.
#include "lex/source.h"

#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "driver/conversion.h"

namespace fs = std::filesystem;

// The text shrinks in place: the part before a Ctrl-Z, less the CR of each CR LF.
static void make_dos_text(std::string& text) {
  size_t end = text.find('\x1a');
  if (end != std::string::npos) text.resize(end);
  size_t to = text.find('\r');
  if (to == std::string::npos) return;
  for (size_t from = to; from < text.size(); from++) {
    char c = text[from];
    if (c == '\r' && from + 1 < text.size() && text[from + 1] == '\n') continue;
    text[to++] = c;
  }
  text.resize(to);
}

std::string dos_text(const char* data, size_t size) {
  std::string text(data, size);
  make_dos_text(text);
  return text;
}

std::string read_text_stream(std::FILE* stream) {
  std::string text;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, n);
  make_dos_text(text);
  return text;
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
  SourceInput& src = cv.source;
  src.main_input.bytes = dos_text(text.data(), text.size());
  src.main_input.pos = 0;
  src.current_input = &src.main_input;
  src.include_active = false;
  cv.diag.current_file_name = name;
  cv.diag.line_number = 0;
}

void open_source(Conversion& cv, std::FILE* stream, const char* name) {
  open_source_text(cv, "", name);
  cv.source.main_input.bytes = read_text_stream(stream);
}

static int next_byte(SourceText* in) {
  if (!in || in->pos >= in->bytes.size()) return -1;
  return static_cast<unsigned char>(in->bytes[in->pos++]);
}

int peek_char(Conversion& cv) {
  SourceText* in = cv.source.current_input;
  if (!in || in->pos >= in->bytes.size()) return -1;
  return static_cast<unsigned char>(in->bytes[in->pos]);
}

// The end of an include file is no character: reading goes straight on in
// the main input, so a token may run from one into the other.
int read_char(Conversion& cv) {
  int c = next_byte(cv.source.current_input);
  if (c == -1 && cv.source.include_active) {
    close_include(cv);
    c = next_byte(cv.source.current_input);
  }
  if (cv.listing_enabled && c != -1) std::fputc(c, cv.out);
  if (c == '\n') start_line(cv);
  return c;
}

std::string_view take_run(Conversion& cv, const uint8_t (&classes)[256], uint8_t mask) {
  SourceText* in = cv.source.current_input;
  if (!in || cv.listing_enabled) return {};
  size_t start = in->pos;
  const std::string& bytes = in->bytes;
  while (in->pos < bytes.size() && (classes[static_cast<unsigned char>(bytes[in->pos])] & mask)) in->pos++;
  return std::string_view(bytes).substr(start, in->pos - start);
}

// No prefix for an empty last line, so the listing never ends in a dangling prefix.
void start_line(Conversion& cv) {
  cv.diag.line_number++;
  if (cv.listing_enabled && peek_char(cv) != -1)
    std::fprintf(cv.out, "(%s)%4d\t", cv.diag.current_file_name, cv.diag.line_number);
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

void open_include(Conversion& cv, const char* name) {
  SourceInput& src = cv.source;
  if (src.include_active) fatal_error(cv, "only one level of inclusion is permitted");
  src.include_name = copy_string(cv, name);
  std::string path = include_path(name);
  std::FILE* file = open_text_file(path.c_str());
  if (!file) fatal_error(cv, "can't open include file \"%s\"", name);
  src.include_input.bytes = read_text_stream(file);
  src.include_input.pos = 0;
  std::fclose(file);

  src.saved_name = cv.diag.current_file_name;
  src.saved_line = cv.diag.line_number;
  src.current_input = &src.include_input;
  src.include_active = true;
  cv.diag.current_file_name = src.include_name;
  cv.diag.line_number = 0;  // the scanner starts the include file's first line
}

void close_include(Conversion& cv) {
  SourceInput& src = cv.source;
  src.include_active = false;
  src.include_input.bytes.clear();
  src.include_input.pos = 0;
  src.current_input = &src.main_input;
  cv.diag.current_file_name = src.saved_name;
  cv.diag.line_number = src.saved_line;
}

// Source characters: the main input and the include files nested in it,
// line counting and the "+l" listing. Streams are read a part at a time, so
// a large program never stands in memory as a whole.
#include "lex/source.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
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

// The include files' texts stand on the heap and move with their vector;
// only a current_input that points to the main input moves to the other's.
void SourceInput::swap(SourceInput& other) noexcept {
  std::swap(main_input.bytes, other.main_input.bytes);
  std::swap(main_input.pos, other.main_input.pos);
  std::swap(main_input.stream, other.main_input.stream);
  std::swap(main_input.owns_stream, other.main_input.owns_stream);
  std::swap(main_input.carriage_return, other.main_input.carriage_return);
  std::swap(main_input.parts, other.main_input.parts);
  std::swap(main_input.column_base, other.main_input.column_base);
  SourceText* current = current_input == &main_input ? &other.main_input : current_input;
  current_input = other.current_input == &other.main_input ? &main_input : other.current_input;
  other.current_input = current;
  std::swap(main_identity, other.main_identity);
  std::swap(includes, other.includes);
  std::swap(main_name, other.main_name);
}

// Replaces the consumed text with the next part of the stream. A CR at the
// end of a part is held back until the next shows whether an LF follows.
// Answers false at the end of the text.
static bool read_part(SourceText& in) {
  constexpr size_t part_size = 1 << 16;
  while (in.stream) {
    size_t line_end = in.bytes.rfind('\n');
    in.column_base = line_end == std::string::npos ? in.column_base + in.bytes.size() : in.bytes.size() - line_end - 1;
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

// Whether the stream has a character at pos, reading its next part when
// needed. Inline in every reader of characters, since most find one at hand.
[[gnu::always_inline]] static inline bool has_char(SourceText* in) {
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
  src.main_input.column_base = 0;
  src.main_input.parts++;
  src.current_input = &src.main_input;
  src.includes.clear();
  src.main_identity = {};
  src.main_name = name;
  cv.parse.current_file_name = name;
  cv.parse.line_number = 0;
}

// The file a stream reads, when it reads one.
static FileIdentity identity_of(std::FILE* stream) {
  struct stat st;
  int fd = stream ? fileno(stream) : -1;
  if (fd < 0 || fstat(fd, &st) != 0) return {};
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

void open_source(Conversion& cv, std::FILE* stream, const char* name, bool owned) {
  open_source_text(cv, "", name);
  cv.parse.source.main_input.stream = stream;
  cv.parse.source.main_input.owns_stream = owned;
  cv.parse.source.main_identity = identity_of(stream);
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
// the file that included it, so a token may run from one into the other.
int read_char_slowly(Conversion& cv) {
  int c = next_byte(cv.parse.source.current_input);
  while (c == -1 && !cv.parse.source.includes.empty()) {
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

void note_token_start(Conversion& cv, size_t back) {
  ParseState& p = cv.parse;
  const SourceText* in = p.source.current_input;
  size_t pos = in && in->pos >= back ? in->pos - back : 0;
  size_t column = 1;
  if (in) {
    size_t line_end = pos == 0 ? std::string::npos : in->bytes.rfind('\n', pos - 1);
    column += line_end == std::string::npos ? in->column_base + pos : pos - line_end - 1;
  }
  p.token_place = {p.current_file_name, p.line_number, static_cast<int>(column)};
}

void end_of_tokens(Conversion& cv) { cv.parse.token_place = cv.parse.previous_token_place = {}; }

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
// have the conversion read forever (/dev/zero) or wait for a writer. Answers
// the path it opened under; the first path that exists but does not open
// is kept with the reason, for the message when no other opens.
struct IncludeSearch {
  std::string path;
  std::string refusal;
};

static std::FILE* open_include_file(const std::string& name, IncludeSearch& search) {
  std::string path = include_path(name.c_str());
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return nullptr;
  std::FILE* f = fs::is_regular_file(status) ? open_text_file(path.c_str()) : nullptr;
  if (f)
    search.path = path;
  else if (search.refusal.empty())
    search.refusal = path + (fs::is_regular_file(status) ? std::string(": ") + std::strerror(errno) : " is no file");
  return f;
}

// The name as written, then, for a name without an extension, the name with
// .pas, which Turbo Pascal gives such a name; each in the folder given.
static std::FILE* open_include_name(const std::string& folder, const std::string& name, IncludeSearch& search) {
  auto in_folder = [&folder](const std::string& file) { return folder == "." ? file : folder + "/" + file; };
  if (std::FILE* f = open_include_file(in_folder(name), search)) return f;
  std::string bare = name.substr(0, name.find_last_not_of(' ') + 1);
  size_t last_part = bare.find_last_of("/\\");
  bool extension = bare.find('.', last_part == std::string::npos ? 0 : last_part) != std::string::npos;
  return bare.empty() || extension ? nullptr : open_include_file(in_folder(bare + ".pas"), search);
}

// The folders an include name is looked for in, each once: the folder of
// the file that holds the directive (by the path it was opened under), the
// current folder, then each u= folder, as Free Pascal looks. An absolute name
// is looked for as written only.
static std::vector<std::string> include_folders(const Conversion& cv, const char* name) {
  if (name[0] == '/' || name[0] == '\\') return {"."};
  std::vector<std::string> folders;
  auto add = [&folders](const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  };
  std::string file = cv.parse.current_file_name ? cv.parse.current_file_name : "";
  size_t slash = file.find_last_of('/');
  add(slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash));
  add(".");
  for (const char* folder : cv.units.folders) add(*folder ? folder : ".");
  return folders;
}

// Opens the include file from the first folder that holds it. A name that
// opens no file may be followed by a remark, as in {$I SCREEN.INC screen
// routines}: the file name ends at the first blank.
static std::FILE* find_include(const std::vector<std::string>& folders, const char* name, IncludeSearch& search) {
  for (const std::string& folder : folders)
    if (std::FILE* f = open_include_name(folder, name, search)) return f;
  std::string first_word(name, std::strcspn(name, " \t"));
  if (first_word.size() == std::strlen(name)) return nullptr;
  for (const std::string& folder : folders)
    if (std::FILE* f = open_include_name(folder, first_word, search)) return f;
  return nullptr;
}

// Why no include file opened: a file found that does not open, else the
// folders tried (none for an absolute name).
static std::string why_not_opened(const std::vector<std::string>& folders, const char* name,
                                  const IncludeSearch& search) {
  if (!search.refusal.empty()) return search.refusal;
  if (name[0] == '/' || name[0] == '\\') return "no such file";
  std::string tried;
  for (const std::string& folder : folders) tried += (tried.empty() ? "" : ", ") + folder;
  return "not found in the folders tried: " + tried;
}

// The files from the first one that reads `file` to the innermost, each
// including the next, which includes `file` again as name.
static std::string include_chain(const SourceInput& src, const FileIdentity& file, const char* name) {
  std::vector<const char*> files;
  if (src.main_identity == file) files.push_back(src.main_name);
  for (const auto& include : src.includes)
    if (!files.empty() || include->identity == file) files.push_back(include->name);
  files.push_back(name);
  std::string chain;
  for (size_t i = 0; i + 1 < files.size(); i++)
    chain += std::string(i ? ", " : "") + files[i] + " includes " + files[i + 1];
  return chain;
}

void open_include(Conversion& cv, const char* name) {
  SourceInput& src = cv.parse.source;
  if (src.includes.size() == max_include_depth)
    fatal_error(cv, "Include files nested more than %d levels deep: \"%s\" is not opened", max_include_depth,
                printable(name).c_str());
  std::vector<std::string> folders = include_folders(cv, name);
  IncludeSearch search;
  std::FILE* file = find_include(folders, name, search);
  if (!file)
    fatal_error(cv, "can't open include file \"%s\": %s", printable(name).c_str(),
                printable(why_not_opened(folders, name, search)).c_str());
  FileIdentity identity = identity_of(file);
  bool cycle = src.main_identity == identity;
  for (const auto& include : src.includes) cycle = cycle || include->identity == identity;
  if (cycle) {
    std::fclose(file);
    fatal_error(cv, "Include cycle: %s", printable(include_chain(src, identity, name)).c_str());
  }

  auto include = std::make_unique<IncludeFile>();
  include->text.stream = file;
  include->text.owns_stream = true;
  include->identity = identity;
  include->name = copy_string(cv, search.path.c_str());
  include->saved_name = cv.parse.current_file_name;
  include->saved_line = cv.parse.line_number;
  src.current_input = &include->text;
  cv.parse.current_file_name = include->name;
  cv.parse.line_number = 0;  // the scanner starts the include file's first line
  src.includes.push_back(std::move(include));
}

void close_include(Conversion& cv) {
  SourceInput& src = cv.parse.source;
  cv.parse.current_file_name = src.includes.back()->saved_name;
  cv.parse.line_number = src.includes.back()->saved_line;
  src.includes.pop_back();  // closes its stream
  src.current_input = src.includes.empty() ? &src.main_input : &src.includes.back()->text;
  // What the scanner saw ahead in the closed file must not match a place of
  // a file opened later where the closed one's text stood.
  cv.parse.scanner.next_identifier = {};
}

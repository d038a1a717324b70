// zqdump's reader: checks every byte of a save file and keeps its records in
// file order; the printer shows them as text, one node a line. The file is
// walked with an explicit stack; names of symbols are printed once the whole
// file is read, since a reference may point at a symbol whose section comes
// later.
#include "dump.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "driver/files.h"
#include "savefile/writer.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"
#include "tree/node.h"

namespace {

// Deeper lines are indented as deep as this and show their depth instead,
// so that a deeply nested file does not print quadratically many spaces.
constexpr int max_indent = 100;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buffer[256];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  return buffer;
}

// A text in double quotes, with the bytes that would not show escaped.
std::string quoted(const std::string& text) {
  std::string q = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') q += '\\', q += static_cast<char>(c);
    else if (c < 0x20 || c > 0x7E) q += format("\\x%02X", c);
    else q += static_cast<char>(c);
  }
  return q + "\"";
}

// A symbol's name: bare when that is unambiguous, else quoted.
std::string shown_name(const std::string& name) {
  bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return c >= 0x21 && c <= 0x7E && c != '"' && c != '\\';
  });
  return plain ? name : quoted(name);
}

std::string flags_text(int flags1, int flags2) {
  return flags1 || flags2 ? format(" flags=%02X,%02X", flags1, flags2) : std::string();
}

// The names of the built-ins by number (index n for the number -n), from the
// converter's own built-in table; names that share a number are joined with
// '|' in chain order, an unused number is empty.
std::vector<std::string> builtin_names() {
  Conversion cv;
  init_symbols(cv);
  std::vector<std::string> names(save_builtin_count);
  auto add = [&](const Symbol* s) {
    int n = -s->number;
    if (n <= 0 || n >= save_builtin_count) return;
    if (!names[n].empty()) names[n] += '|';
    names[n] += s->name;
  };
  for (const Symbol* s = table_first(cv.builtins.builtin_table); s; s = s->next) add(s);
  for (const Symbol* s = cv.builtins.generic_parameter_types; s; s = s->next) add(s);
  return names;
}

// An open node whose kids are still to be read.
struct Frame {
  size_t begun;
  int type;
  int kids_left;
};

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& data) : data_(data) {}

  // Reads and checks the whole file.
  SaveFile read() {
    read_header();
    read_tree();
    if (pos_ < data_.size()) fail(pos_, "bytes after the end of the root record");
    if (static_cast<int>(file_.symbols.size()) != file_.symbol_count)
      fail(pos_, format("the header counts %d symbols, the file holds %zu", file_.symbol_count, file_.symbols.size()));
    return std::move(file_);
  }

 private:
  const std::vector<uint8_t>& data_;
  size_t pos_ = 0;
  // What is being read, for the message when the file ends too early.
  std::string context_ = "header";
  size_t context_begun_ = 0;
  SaveFile file_;

  [[noreturn]] void fail(size_t offset, std::string message) { throw DumpError{offset, std::move(message)}; }

  void enter(std::string what, size_t begun) {
    context_ = std::move(what);
    context_begun_ = begun;
  }

  int get_byte() {
    if (pos_ >= data_.size()) {
      if (context_ == "header") fail(pos_, "file ends inside the header");
      if (context_.empty()) fail(pos_, "file ends before the root record");
      fail(pos_, format("file ends inside the %s begun at byte %zu", context_.c_str(), context_begun_));
    }
    return data_[pos_++];
  }

  int get_word() {
    int low = get_byte();
    int high = get_byte();
    return static_cast<int16_t>(low | high << 8);
  }

  std::string get_line() {
    std::string text;
    for (int c; (c = get_byte()) != '\n';) text += static_cast<char>(c);
    return text;
  }

  // The bytes of an extension block: a count byte, then that many bytes.
  std::vector<uint8_t> get_extension() {
    size_t at = pos_;
    int n = get_byte();
    if (n >= 128) fail(at, format("extension block count %d is 128 or more", n));
    std::vector<uint8_t> bytes;
    for (int i = 0; i < n; i++) bytes.push_back(static_cast<uint8_t>(get_byte()));
    return bytes;
  }

  void read_header() {
    int m0 = get_byte();
    int m1 = get_byte();
    if (m0 != save_magic[0] || m1 != save_magic[1])
      fail(0, format("bad magic %02X %02X (a save file begins with 5A 51)", m0, m1));
    file_.version = get_word();
    file_.format_flags = get_word();
    file_.integer_size = get_word();
    file_.builtin_count = get_word();
    size_t at = pos_;
    file_.symbol_count = get_word();
    if (file_.symbol_count < 0) fail(at, format("symbol count %d is negative", file_.symbol_count));
  }

  // A reference word read at `at`: a program symbol's serial number or a
  // built-in's negative number, each within its range.
  void check_reference(int n, size_t at) {
    if (n >= 0) {
      if (n >= file_.symbol_count)
        fail(at, format("reference %d is out of range (%d symbols)", n, file_.symbol_count));
      return;
    }
    int limit = std::max(file_.builtin_count, save_builtin_count);
    if (-n >= limit) fail(at, format("built-in reference %d is out of range (%d built-ins)", n, limit));
  }

  void read_symbol_table(size_t owner) {
    size_t begun = pos_;
    int code = get_byte();
    if (code != N_SYMTAB) fail(begun, format("symbol table (66) expected, found %02X", code));
    enter("symbol table", begun);
    SaveTable table{};
    table.flags1 = get_byte();
    table.flags2 = get_byte();
    table.first_symbol = static_cast<int>(file_.symbols.size());
    for (;;) {
      size_t at = pos_;
      enter("symbol table", begun);
      code = get_byte();
      if (code == 0x00) break;
      if (code != N_SYMBOL) fail(at, format("symbol record (67) or end of table (00) expected, found %02X", code));
      int serial = static_cast<int>(file_.symbols.size());
      if (serial >= file_.symbol_count)
        fail(at, format("symbol record %d is beyond the header's symbol count %d", serial, file_.symbol_count));
      enter("symbol record", at);
      SaveSymbol symbol{};
      symbol.flags1 = get_byte();
      symbol.flags2 = get_byte();
      symbol.kind = get_word();
      symbol.name = get_line();
      symbol.value = get_word();
      if (symbol.flags2 & EXTENSION_FLAG2) symbol.extension = get_extension();
      file_.symbols.push_back(std::move(symbol));
    }
    table.symbol_count = static_cast<int>(file_.symbols.size()) - table.first_symbol;
    file_.nodes[owner].table = static_cast<int>(file_.tables.size());
    file_.tables.push_back(table);
  }

  // One node record without its kids; answers the number of kids to follow.
  int read_node(int depth) {
    size_t begun = pos_;
    int type = get_byte();
    if (type >= save_file_type_count) fail(begun, format("unknown node type code %d", type));
    if (type == N_SYMTAB) fail(begun, "a symbol table (66) where a node record belongs");
    const NodeTypeInfo& info = node_types[type];
    enter(std::string(info.name) + " record", begun);
    SaveNode node;
    node.type = type;
    node.depth = depth;
    node.kids = info.kids;
    if (type >= 1 && type <= 98) {
      node.flags1 = get_byte();
      node.flags2 = get_byte();
      if (node.flags2 & EXTENSION_FLAG2) node.extension = get_extension();
    }
    size_t at = pos_;
    switch (type) {
      case N_TEXT:
      case N_INT_CONST:
      case N_REAL_CONST:
      case N_STRING_CONST:
      case N_RAW_TEXT: node.text = get_line(); break;
      case N_CHAR_CONST:
      case N_PLACEHOLDER: node.number = get_word(); break;
      case N_WITH_FIELD:
      case N_NAME:
        node.number = get_word();
        check_reference(node.number, at);
        break;
      case N_LIST:
        node.number = node.kids = get_word();
        if (node.kids < 0 || node.kids > 255) fail(at, format("list count %d out of range (0 to 255)", node.kids));
        break;
      case N_SYMBOL:
        node.number = get_word();
        if (node.number < 0 || node.number >= file_.symbol_count)
          fail(at, format("symbol %d is out of range (%d symbols)", node.number, file_.symbol_count));
        break;
      case N_HIDDEN_BLOCK: node.kids = 2; break;
      default: break;
    }
    int kids = node.kids;
    file_.nodes.push_back(std::move(node));
    if (is_scope_type(type)) read_symbol_table(file_.nodes.size() - 1);
    return kids;
  }

  void read_tree() {
    enter("", pos_);
    std::vector<Frame> stack;
    size_t begun = pos_;
    int kids = read_node(0);
    if (kids > 0) stack.push_back({begun, data_[begun], kids});
    while (!stack.empty()) {
      Frame& open = stack.back();
      if (open.kids_left == 0) {
        stack.pop_back();
        continue;
      }
      open.kids_left--;
      enter(std::string(node_types[open.type].name) + " record", open.begun);
      begun = pos_;
      int depth = static_cast<int>(stack.size());
      kids = read_node(depth);
      if (kids > 0) stack.push_back({begun, data_[begun], kids});
    }
  }
};

std::string extension_text(const std::vector<uint8_t>& bytes, bool announced) {
  if (!announced) return "";
  std::string text = " ext=[";
  for (size_t i = 0; i < bytes.size(); i++) text += format(i ? " %02X" : "%02X", bytes[i]);
  return text + "]";
}

// The printed tree: one line a record, indented by its depth.
class Printer {
 public:
  explicit Printer(const SaveFile& file) : file_(file), builtin_names_(builtin_names()) {}

  std::string print() {
    line(0, format("ZQ version=%d flags=%d intsize=%d builtins=%d symbols=%d", file_.version, file_.format_flags,
                   file_.integer_size, file_.builtin_count, file_.symbol_count));
    for (const SaveNode& node : file_.nodes) {
      line(node.depth, node_text(node));
      if (node.table >= 0) print_table(file_.tables[node.table], node.depth + 1);
    }
    return std::move(out_);
  }

 private:
  const SaveFile& file_;
  const std::vector<std::string> builtin_names_;
  std::string out_;

  void line(int depth, const std::string& text) {
    if (depth <= max_indent) {
      out_.append(2 * depth, ' ');
    } else {
      out_.append(2 * max_indent, ' ');
      out_ += format("[%d] ", depth);
    }
    out_ += text;
    out_ += '\n';
  }

  // A reference: a program symbol's serial number and name, or a built-in's
  // negative number and built-in name.
  std::string reference(int n) {
    std::string text = format(" %d ", n);
    if (n >= 0) return text + shown_name(file_.symbols[n].name);
    const std::string* name = -n < save_builtin_count ? &builtin_names_[-n] : nullptr;
    return text + (name && !name->empty() ? *name : std::string("?"));
  }

  std::string node_text(const SaveNode& node) {
    std::string text = node_types[node.type].name;
    if (node.type >= 1 && node.type <= 98)
      text += flags_text(node.flags1, node.flags2) + extension_text(node.extension, node.flags2 & EXTENSION_FLAG2);
    switch (node.type) {
      case N_TEXT:
      case N_INT_CONST:
      case N_REAL_CONST:
      case N_STRING_CONST:
      case N_RAW_TEXT: text += ' ' + quoted(node.text); break;
      case N_CHAR_CONST:
      case N_LIST: text += format(" %d", node.number); break;
      case N_PLACEHOLDER:
        text += format(" %d", node.number);
        if (node.number >= 0 && node.number < syntactic_class_count && class_names[node.number])
          text += std::string(" ") + class_names[node.number];
        break;
      case N_WITH_FIELD:
      case N_NAME: text += reference(node.number); break;
      case N_SYMBOL: text += format(" %d ", node.number) + shown_name(file_.symbols[node.number].name); break;
      default: break;
    }
    return text;
  }

  void print_table(const SaveTable& table, int depth) {
    line(depth, "N_SYMTAB" + flags_text(table.flags1, table.flags2));
    for (int serial = table.first_symbol; serial < table.first_symbol + table.symbol_count; serial++) {
      const SaveSymbol& s = file_.symbols[serial];
      line(depth + 1, format("#%d ", serial) + shown_name(s.name) + format(" kind=%d value=%d", s.kind, s.value) +
                          flags_text(s.flags1, s.flags2) + extension_text(s.extension, s.flags2 & EXTENSION_FLAG2));
    }
  }
};
}  // namespace

bool read_whole_file(const char* name, std::vector<uint8_t>& data, std::string& error, struct stat* identity) {
  bool standard_input = std::strcmp(name, "-") == 0;
  const char* reason = nullptr;
  std::FILE* f = standard_input ? stdin : open_input_file(name, &reason);
  if (!f) {
    error = reason;
    return false;
  }
  if (identity && fstat(fileno(f), identity) != 0) *identity = {};
  uint8_t buffer[1 << 16];
  size_t n;
  // What does not begin as a save file is read no further: a stream that
  // never ends (standard input from a device) is told by its first bytes.
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    data.insert(data.end(), buffer, buffer + n);
    if (data.size() >= 2 && (data[0] != save_magic[0] || data[1] != save_magic[1])) break;
  }
  bool failed = std::ferror(f);
  if (failed) error = std::strerror(errno);
  if (!standard_input) std::fclose(f);
  return !failed;
}

SaveFile read_save_file(const std::vector<uint8_t>& data) { return Reader(data).read(); }

std::string dump_save_file(const std::vector<uint8_t>& data) {
  SaveFile file = read_save_file(data);
  return Printer(file).print();
}

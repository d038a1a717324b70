// zqdump's reader: checks every byte of a save file and prints it as text,
// one node a line. The file is walked with an explicit stack; names of
// symbols are filled in after the whole file is read, since a reference may
// point at a symbol whose section comes later.
#include "dump.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/conversion.h"
#include "savefile/writer.h"
#include "tree/catalogue.h"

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

// One printed line; `serial` names a program symbol whose name is appended
// once the whole file has been read.
struct Line {
  int depth;
  std::string text;
  int serial = -1;
};

// The names of the built-ins by number, from the converter's own built-in
// table; names that share a number are joined with '|' in chain order.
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
  for (const Symbol* s = table_first(cv.scopes.builtin_table); s; s = s->next) add(s);
  for (const Symbol* s = cv.scopes.generic_parameter_types; s; s = s->next) add(s);
  return names;
}

// An open node whose kids are still to be read.
struct Frame {
  size_t begun;
  int type;
  int kids_left;
};

class Dumper {
 public:
  explicit Dumper(const std::vector<uint8_t>& data) : data_(data), builtin_names_(builtin_names()) {}

  // Reads the whole file; answers the printed text.
  std::string dump() {
    read_header();
    read_tree();
    if (pos_ < data_.size()) fail(pos_, "bytes after the end of the root record");
    if (static_cast<int>(names_.size()) != symbol_count_)
      fail(pos_, format("the header counts %d symbols, the file holds %zu", symbol_count_, names_.size()));
    std::string out;
    for (const Line& line : lines_) {
      if (line.depth <= max_indent) {
        out.append(2 * line.depth, ' ');
      } else {
        out.append(2 * max_indent, ' ');
        out += format("[%d] ", line.depth);
      }
      out += line.text;
      if (line.serial >= 0) out += ' ' + shown_name(names_[line.serial]);
      out += '\n';
    }
    return out;
  }

 private:
  const std::vector<uint8_t>& data_;
  const std::vector<std::string> builtin_names_;
  size_t pos_ = 0;
  // What is being read, for the message when the file ends too early.
  std::string context_ = "header";
  size_t context_begun_ = 0;
  int builtin_count_ = 0;
  int symbol_count_ = 0;
  std::vector<std::string> names_;  // program symbols by serial number
  std::vector<Line> lines_;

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
  std::string get_extension() {
    size_t at = pos_;
    int n = get_byte();
    if (n >= 128) fail(at, format("extension block count %d is 128 or more", n));
    std::string text = " ext=[";
    for (int i = 0; i < n; i++) text += format(i ? " %02X" : "%02X", get_byte());
    return text + "]";
  }

  void read_header() {
    int m0 = get_byte();
    int m1 = get_byte();
    if (m0 != save_magic[0] || m1 != save_magic[1])
      fail(0, format("bad magic %02X %02X (a save file begins with 5A 51)", m0, m1));
    int version = get_word();
    int flags = get_word();
    int integer_size = get_word();
    builtin_count_ = get_word();
    size_t at = pos_;
    symbol_count_ = get_word();
    if (symbol_count_ < 0) fail(at, format("symbol count %d is negative", symbol_count_));
    lines_.push_back({0, format("ZQ version=%d flags=%d intsize=%d builtins=%d symbols=%d", version, flags,
                                integer_size, builtin_count_, symbol_count_)});
  }

  // A reference word read at `at`, into the line: a program symbol's serial
  // number (named later) or a built-in's negative number and name.
  void put_reference(Line& line, int n, size_t at) {
    line.text += format(" %d", n);
    if (n >= 0) {
      if (n >= symbol_count_) fail(at, format("reference %d is out of range (%d symbols)", n, symbol_count_));
      line.serial = n;
      return;
    }
    int limit = std::max(builtin_count_, save_builtin_count);
    if (-n >= limit) fail(at, format("built-in reference %d is out of range (%d built-ins)", n, limit));
    const std::string* name = -n < save_builtin_count ? &builtin_names_[-n] : nullptr;
    line.text += ' ' + (name && !name->empty() ? *name : std::string("?"));
  }

  void read_symbol_table(int depth) {
    size_t begun = pos_;
    int code = get_byte();
    if (code != N_SYMTAB) fail(begun, format("symbol table (66) expected, found %02X", code));
    enter("symbol table", begun);
    int flags1 = get_byte();
    int flags2 = get_byte();
    lines_.push_back({depth, "N_SYMTAB" + flags_text(flags1, flags2)});
    for (;;) {
      size_t at = pos_;
      enter("symbol table", begun);
      code = get_byte();
      if (code == 0x00) break;
      if (code != N_SYMBOL) fail(at, format("symbol record (67) or end of table (00) expected, found %02X", code));
      int serial = static_cast<int>(names_.size());
      if (serial >= symbol_count_)
        fail(at, format("symbol record %d is beyond the header's symbol count %d", serial, symbol_count_));
      enter("symbol record", at);
      flags1 = get_byte();
      flags2 = get_byte();
      int kind = get_word();
      std::string name = get_line();
      int value = get_word();
      std::string text = format("#%d ", serial) + shown_name(name) + format(" kind=%d value=%d", kind, value) +
                         flags_text(flags1, flags2);
      if (flags2 & EXTENSION_FLAG2) text += get_extension();
      names_.push_back(name);
      lines_.push_back({depth + 1, text});
    }
  }

  // One node record without its kids; answers the number of kids to follow.
  int read_node(int depth) {
    size_t begun = pos_;
    int type = get_byte();
    if (type >= save_file_type_count) fail(begun, format("unknown node type code %d", type));
    if (type == N_SYMTAB) fail(begun, "a symbol table (66) where a node record belongs");
    const NodeTypeInfo& info = node_types[type];
    enter(std::string(info.name) + " record", begun);
    Line line{depth, info.name};
    int kids = info.kids;
    if (type >= 1 && type <= 98) {
      int flags1 = get_byte();
      int flags2 = get_byte();
      line.text += flags_text(flags1, flags2);
      if (flags2 & EXTENSION_FLAG2) line.text += get_extension();
    }
    size_t at = pos_;
    switch (type) {
      case N_TEXT:
      case N_INT_CONST:
      case N_REAL_CONST:
      case N_STRING_CONST:
      case N_RAW_TEXT: line.text += ' ' + quoted(get_line()); break;
      case N_CHAR_CONST: line.text += format(" %d", get_word()); break;
      case N_PLACEHOLDER: {
        int c = get_word();
        line.text += format(" %d", c);
        if (c >= 0 && c < syntactic_class_count && class_names[c]) line.text += std::string(" ") + class_names[c];
        break;
      }
      case N_WITH_FIELD:
      case N_NAME: put_reference(line, get_word(), at); break;
      case N_LIST:
        kids = get_word();
        if (kids < 0 || kids > 255) fail(at, format("list count %d out of range (0 to 255)", kids));
        line.text += format(" %d", kids);
        break;
      case N_SYMBOL: {
        int n = get_word();
        if (n < 0 || n >= symbol_count_) fail(at, format("symbol %d is out of range (%d symbols)", n, symbol_count_));
        line.text += format(" %d", n);
        line.serial = n;
        break;
      }
      case N_HIDDEN_BLOCK: kids = 2; break;
      default: break;
    }
    lines_.push_back(line);
    if (is_scope_type(type)) read_symbol_table(depth + 1);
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
}  // namespace

std::string dump_save_file(const std::vector<uint8_t>& data) { return Dumper(data).dump(); }

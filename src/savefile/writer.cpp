// The save file writer. Every symbol of every scope table gets a serial
// number, in the order in which the write walk meets the scope nodes: the
// walk emits the header and the tree in pre-order, each scope node followed
// by its symbol-table section. A file is numbered as it is written, and the
// few references to symbols of scopes further on, like the header's symbol
// count, are filled in once the walk is over; an output that cannot be
// rewritten in place (a device, a pipe) is numbered by a walk of its own
// first. The walks keep their own stack, so a deeply nested program cannot
// exhaust the native one.
//
// The file is written to a temporary file beside the output (beside the file
// a symbolic link leads to, so the link stays a link) and renamed into place
// only when it is complete and synced, so a failed run never leaves half a
// save file and never destroys an existing one; a signal that ends the run
// removes the temporary file too.
#include "savefile/writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "savefile/temp_files.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"
#include "tree/node.h"

namespace {

// The header's symbol count follows the magic, the version, the format
// flags, the integer size and the built-in count.
constexpr off_t symbol_count_offset = 10;

// flags1 bit 0x10 is run-time state of the environment and is never saved.
constexpr uint8_t unsaved_flags1 = 0x10;
// This writer writes no extension block, so it never announces one: a node
// or symbol read from a library with the bit set (its block dropped by the
// reader) must not make the next reader look for a block that is not there.

struct SaveWriter {
  Conversion& cv;
  int fd = -1;
  // The bytes not yet handed to the system: one sequential pass needs few
  // write calls and no per-byte locking.
  std::vector<char> buffer = std::vector<char>(1 << 16);
  size_t used = 0;
  off_t flushed = 0;  // bytes handed to the system
  // Symbols are numbered as their tables are written; otherwise all of them
  // were numbered before the walk.
  bool number_while_writing = false;
  // References written before their symbol was numbered: where, and to what.
  struct Reference {
    off_t offset;
    const Symbol* symbol;
  };
  std::vector<Reference> later_references;
  std::string temp_name;    // empty when the output is written directly
  std::string target_name;  // the file that the temporary one replaces
  uint32_t serial;  // of this file among the conversion's save files
  size_t numbered = 0;  // symbols numbered so far

  explicit SaveWriter(Conversion& c) : cv(c), serial(++c.save_files) {}
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  // Any way out before the file is complete (a fatal error, an internal
  // error, exhausted memory) drops the temporary file.
  ~SaveWriter() { discard(); }

  void discard() {
    if (fd >= 0) close(fd);
    fd = -1;
    if (!temp_name.empty()) {
      unlink(temp_name.c_str());
      forget_temp_file(temp_name.c_str());
    }
    temp_name.clear();
  }
};

// One place of the write walk: a node, or an empty slot (node absent) that is
// written as the placeholder the parser builds for an empty part of its class.
struct Place {
  const Node* node;
  uint8_t syntactic_class;
  bool list_of;  // the slot holds a list of the class

  Place(const Node* n, uint8_t c, bool l) : node(n), syntactic_class(c), list_of(l) {}
};

// The reason is the system's, taken before the temporary file goes.
[[noreturn]] void write_failed(SaveWriter& w, int error) {
  w.discard();
  fatal_error(w.cv, "Error while writing save file: %s", std::strerror(error));
}
[[noreturn]] void write_failed(SaveWriter& w) { write_failed(w, errno ? errno : EIO); }

// ---- Opening and finishing the output ----

// The folder of a file name, for the temporary file ("." when there is none).
std::string folder_of(const std::string& name) {
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// Creates a new temporary file in the folder, with the permissions that any
// newly created file gets (0666 less the umask). Answers -1 on failure.
int create_temp_file(SaveWriter& w, const std::string& folder) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long seed = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(now.tv_sec) << 20) ^
                       (static_cast<unsigned long>(getpid()) << 8) ^ reinterpret_cast<uintptr_t>(&w);
  for (int attempt = 0; attempt < 100; attempt++) {
    std::string name = folder + (folder == "/" ? "" : "/") + ".portel-";
    for (int i = 0; i < 8; i++) {
      seed = seed * 6364136223846793005UL + 1442695040888963407UL;
      name += letters[(seed >> 33) % (sizeof letters - 1)];
    }
    name += ".tmp";
    SignalsHeld held;
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      w.temp_name = name;
      remember_temp_file(name.c_str());
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The file that a name leads to: the name itself, or where its symbolic
// links lead, followed to the end even when the last one dangles, so that
// the file is made there and every link stays a link. False, with errno
// ELOOP, for links that go round (as many as the system follows).
bool link_target(const char* name, std::string& target) {
  target = name;
  for (int links = 0; links < 40; links++) {
    struct stat st{};
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char to[PATH_MAX];
    ssize_t n = readlink(target.c_str(), to, sizeof to);
    if (n < 0) return false;
    if (n == static_cast<ssize_t>(sizeof to)) {
      errno = ENAMETOOLONG;
      return false;
    }
    std::string next(to, static_cast<size_t>(n));
    if (next.empty() || next[0] != '/') {
      std::string folder = folder_of(target);
      next = (folder == "/" ? "/" : folder + "/") + next;
    }
    target = next;
  }
  errno = ELOOP;
  return false;
}

// Opens the output. A name that leads to an existing file that is not a
// regular one (a device, a pipe) is written directly; anything else is
// written through a temporary file in the folder of the file it leads to,
// which takes the mode of the file it replaces. Answers false, with errno
// telling why, when the file cannot be created.
bool open_output(SaveWriter& w, const char* name) {
  if (name[0] == '\0') {
    errno = ENOENT;
    return false;
  }
  std::string target;
  if (!link_target(name, target)) return false;
  struct stat st{};
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    w.fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return w.fd >= 0;
  }
  // A read-only file is not replaced, just as it could not be overwritten.
  if (exists && access(target.c_str(), W_OK) != 0) return false;
  w.target_name = target;
  w.fd = create_temp_file(w, folder_of(target));
  if (w.fd < 0) return false;
  return !exists || fchmod(w.fd, st.st_mode & 07777) == 0;
}

// Hands the buffered bytes to the system.
[[gnu::noinline]] void flush_buffer(SaveWriter& w) {
  for (size_t done = 0; done < w.used;) {
    ssize_t n = write(w.fd, w.buffer.data() + done, w.used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) write_failed(w);
    done += static_cast<size_t>(n);
  }
  w.flushed += static_cast<off_t>(w.used);
  w.used = 0;
}

// Writes a word at an offset that was written before (the buffer is empty).
void rewrite_word(SaveWriter& w, off_t offset, int value) {
  char word[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  if (pwrite(w.fd, word, 2, offset) != 2) write_failed(w);
}

// The folder's entry of a file renamed into it reaches the disk. A file
// system that cannot sync a folder has nothing more to do for it.
void sync_folder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Writes out and closes the output and renames the temporary file into
// place. A full disk may show only when the file is synced or closed, so
// every step is checked. The file's bytes reach the disk before it takes the
// old file's place, so that a crash of the machine cannot leave an empty file
// there; and whether the file is kept at all is settled before the rename:
// a run that has counted an error keeps none, unless told to (on_errors).
void finish_output(SaveWriter& w, OnErrors on_errors) {
  flush_buffer(w);
  if (!w.temp_name.empty() && fsync(w.fd) != 0) write_failed(w);
  int closed = close(w.fd);
  w.fd = -1;
  if (closed != 0) write_failed(w);
  if (on_errors == OnErrors::discard && w.cv.diag.error_count != 0) {
    // A device or a pipe has had its bytes; the node itself stays.
    w.discard();
    fatal_error(w.cv, "%s", "");  // the position prefix alone, then the abort text
  }
  if (w.temp_name.empty()) return;
  if (rename(w.temp_name.c_str(), w.target_name.c_str()) != 0) write_failed(w);
  forget_temp_file(w.temp_name.c_str());
  w.temp_name.clear();
  sync_folder(folder_of(w.target_name));
}

// ---- Output primitives ----

// The bytes of one record go through a cursor of their own, in a register,
// once the buffer has room for them all: the buffer's position is read and
// written once a record rather than once a byte.
struct Bytes {
  char* at;
  void byte(int value) { *at++ = static_cast<char>(value); }
  // A word: low byte first; the high byte is the value shifted right by 8,
  // so negative values come out in two's complement.
  void word(int value) {
    byte(value & 0xFF);
    byte(value >> 8);
  }
};

// A cursor with room for n bytes (n at most the buffer's size).
[[gnu::always_inline]] inline Bytes begin_bytes(SaveWriter& w, size_t n) {
  if (w.buffer.size() - w.used < n) flush_buffer(w);
  return {w.buffer.data() + w.used};
}
[[gnu::always_inline]] inline void end_bytes(SaveWriter& w, Bytes b) {
  w.used = static_cast<size_t>(b.at - w.buffer.data());
}
// Where in the file the cursor stands.
off_t file_offset(const SaveWriter& w, Bytes b) {
  return w.flushed + static_cast<off_t>(b.at - w.buffer.data());
}

void put_bytes(SaveWriter& w, const char* bytes, size_t n) {
  while (n > 0) {
    if (w.used == w.buffer.size()) flush_buffer(w);
    size_t part = std::min(n, w.buffer.size() - w.used);
    std::memcpy(w.buffer.data() + w.used, bytes, part);
    w.used += part;
    bytes += part;
    n -= part;
  }
}

void put_byte(SaveWriter& w, int value) {
  Bytes b = begin_bytes(w, 1);
  b.byte(value);
  end_bytes(w, b);
}

void put_word(SaveWriter& w, int value) {
  Bytes b = begin_bytes(w, 2);
  b.word(value);
  end_bytes(w, b);
}

// A text and its line feed. A line feed inside the text would end the line
// early and shift every later byte of the file, so it is refused.
void put_line(SaveWriter& w, const char* text) {
  if (!text) text = "";
  size_t n = std::strcspn(text, "\n");
  if (text[n]) internal_error(w.cv, "text with a line feed can't be saved: %s", printable(text).c_str());
  if (w.buffer.size() - w.used > n) {
    std::memcpy(w.buffer.data() + w.used, text, n);
    w.buffer[w.used + n] = '\n';
    w.used += n + 1;
    return;
  }
  put_bytes(w, text, n);
  put_byte(w, '\n');
}

void write_header(SaveWriter& w, int16_t format_flags) {
  Bytes b = begin_bytes(w, 8);
  b.byte(save_magic[0]);
  b.byte(save_magic[1]);
  b.word(save_format_version);
  b.word(format_flags);
  b.word(save_integer_size);
  end_bytes(w, b);
}

// ---- Numbering ----

void number_symbol(SaveWriter& w, Symbol* symbol) {
  if (w.numbered == save_max_symbols)
    fatal_error(w.cv, "Program has too many symbols for a save file (at most %d)", save_max_symbols);
  symbol->number = static_cast<int16_t>(w.numbered++);
  symbol->numbered_for = w.serial;
}

// Gives the symbols of one table the next serial numbers, in chain order. The
// walk stops where the write walk reports a corrupt chain, so that the n-th
// symbol record of the file is still the symbol with serial number n.
void number_table(SaveWriter& w, const Node* table) {
  if (!table || table->type != N_SYMTAB) return;  // the write walk reports it
  for (Node* member = table->slot(0).node; member && member->type == N_SYMBOL; member = as_symbol(member)->next)
    number_symbol(w, as_symbol(member));
}

bool is_saved_scope(const Node* node) { return node->type < save_file_type_count && is_scope_type(node->type); }

// Numbers the symbols of every scope node, visiting the tree in pre-order.
void number_symbols(SaveWriter& w, const Node* root) {
  std::vector<const Node*> stack{root};
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    if (is_saved_scope(node)) number_table(w, node_scope(node));
    for (int i = kid_count(node); i-- > 0;)
      if (const Node* kid = node->kid(i)) stack.push_back(kid);
  }
}

// ---- Writing ----

bool is_numbered(const SaveWriter& w, const Symbol* symbol) {
  return symbol->number >= 0 && symbol->numbered_for == w.serial;
}

// A symbol that was not numbered for this file would make a reference point
// at whatever symbol holds that number in the file, so it is refused.
[[noreturn]] void not_in_tree(SaveWriter& w, const Symbol* symbol) {
  internal_error(w.cv, "symbol %s is in no scope of the saved tree", symbol->name ? symbol->name : "");
}

// The serial number that a reference to the symbol writes: a built-in's
// fixed negative number, or the symbol's serial number. While symbols are
// numbered as the file is written, a symbol not numbered yet may belong to a
// scope further on: the reference is filled in at the end.
// The reference is written at the given offset of the file.
int reference_number(SaveWriter& w, const Node* target, off_t offset) {
  if (!target || target->type != N_SYMBOL) internal_error(w.cv, "reference to something that is not a symbol");
  const Symbol* symbol = static_cast<const Symbol*>(target);
  if (symbol->number < 0 || is_numbered(w, symbol)) return symbol->number;
  if (!w.number_while_writing) not_in_tree(w, symbol);
  w.later_references.push_back({offset, symbol});
  return 0;
}

// Fills in the references left open and the header's symbol count.
void fill_in_numbers(SaveWriter& w) {
  flush_buffer(w);
  for (const SaveWriter::Reference& r : w.later_references) {
    if (!is_numbered(w, r.symbol)) not_in_tree(w, r.symbol);
    rewrite_word(w, r.offset, r.symbol->number);
  }
  rewrite_word(w, symbol_count_offset, static_cast<int>(w.numbered));
}

void write_symbol_table(SaveWriter& w, const Node* table) {
  if (!table || table->type != N_SYMTAB) internal_error(w.cv, "not a symbol table!");
  Bytes b = begin_bytes(w, 3);
  b.byte(N_SYMTAB);
  b.byte(table->flags1);
  b.byte(table->flags2);
  end_bytes(w, b);
  for (Node* member = table->slot(0).node; member; member = as_symbol(member)->next) {
    if (member->type != N_SYMBOL) {
      report_error(w.cv, "Corrupt symbol table");
      break;
    }
    Symbol* symbol = as_symbol(member);
    if (w.number_while_writing) number_symbol(w, symbol);
    b = begin_bytes(w, 5);
    b.byte(N_SYMBOL);
    b.byte(symbol->flags1);
    b.byte(symbol->flags2 & ~EXTENSION_FLAG2);
    b.word(symbol->kind);
    end_bytes(w, b);
    put_line(w, symbol->name);
    put_word(w, symbol->value & 0xFFFF);
  }
  put_byte(w, 0x00);
}

// One node record without its kids: the type, the flag bytes, the payload.
void write_record(SaveWriter& w, const Node* node) {
  int type = node->type;
  if (type >= save_file_type_count) internal_error(w.cv, "node type %d can't be saved", type);
  Bytes b = begin_bytes(w, 5);
  b.byte(type);
  if (type >= 1 && type <= 98) {
    b.byte(node->flags1 & ~unsaved_flags1);
    b.byte(node->flags2 & ~EXTENSION_FLAG2);
  }
  switch (type) {
    case N_TEXT:
    case N_INT_CONST:
    case N_REAL_CONST:
    case N_STRING_CONST:
    case N_RAW_TEXT:
      end_bytes(w, b);
      put_line(w, node->slot(0).text);
      return;
    case N_CHAR_CONST:
    case N_PLACEHOLDER: b.word(static_cast<int>(node->slot(0).number & 0xFFFF)); break;
    case N_WITH_FIELD:
    case N_NAME: b.word(reference_number(w, node->slot(0).node, file_offset(w, b))); break;
    case N_LIST: b.word(list_count(node)); break;
    case N_SYMBOL: b.word(reference_number(w, node, file_offset(w, b))); break;
    default:
      end_bytes(w, b);
      if (is_scope_type(type)) write_symbol_table(w, node_scope(node));
      return;
  }
  end_bytes(w, b);
}

// The format cannot say "empty": an empty slot is saved as the placeholder of
// its class, and an empty "list of" slot as a list holding that placeholder.
void write_empty_slot(SaveWriter& w, uint8_t syntactic_class, bool list_of) {
  Bytes b = begin_bytes(w, 8);
  if (list_of) {
    b.byte(N_LIST);
    b.word(1);
  }
  b.byte(N_PLACEHOLDER);
  b.byte(0);
  b.byte(0);
  b.word(syntactic_class);
  end_bytes(w, b);
}

// Writes the tree in pre-order: each node's record, then its kids in order.
void write_tree(SaveWriter& w, const Node* root) {
  std::vector<Place> stack{{root, CL_CODE_ROOT, false}};
  while (!stack.empty()) {
    // The top place is read a part at a time, as it was stored: read whole,
    // it would wait until the parts just stored reach the cache.
    const Place& top = stack.back();
    const Node* node = top.node;
    uint8_t syntactic_class = top.syntactic_class;
    bool list_of = top.list_of;
    stack.pop_back();
    if (!node) {
      write_empty_slot(w, syntactic_class, list_of);
      continue;
    }
    write_record(w, node);
    // The kids go on the stack last first. A list's entries share the class
    // of the slot that holds the list.
    int kids = kid_count(node);
    if (kids == 0) continue;
    // (Each place is built where it stands on the stack: one built apart and
    // copied there costs a stalled load of the parts just stored.)
    const Slot* slots = node->slots();
    if (node->type == N_LIST) {
      for (int i = kids; i-- > 0;) stack.emplace_back(slots[i].node, syntactic_class, false);
    } else {
      const KidClass* classes = node_types[node->type].kid_class;
      for (int i = kids; i-- > 0;) stack.emplace_back(slots[i].node, classes[i].syntactic_class, classes[i].list_of);
    }
  }
}

}  // namespace

int16_t write_save_file(Conversion& cv, int16_t format_flags, OnErrors on_errors) {
  const char* name = cv.output_name ? cv.output_name : "";
  SaveWriter w(cv);
  if (!open_output(w, name)) {
    report_file_error(cv, "Can't open %s: %s\n", name, std::strerror(errno));
    return -1;
  }
  if (!cv.parse.program_root) internal_error(cv, "no program tree to save");
  write_header(w, format_flags);
  put_word(w, save_builtin_count);
  // A temporary file can be rewritten in place.
  w.number_while_writing = !w.temp_name.empty();
  if (!w.number_while_writing) number_symbols(w, cv.parse.program_root);
  put_word(w, static_cast<int>(w.numbered));
  write_tree(w, cv.parse.program_root);
  if (w.number_while_writing) fill_in_numbers(w);
  finish_output(w, on_errors);
  return 0;
}

// The library reader. A library is outside input: every fault of the file
// ends the run with a message that names it, and no reference, count or
// nesting in the file can make the reader go outside its tables or deep
// into the native stack.
#include "savefile/reader.h"

#include <algorithm>
#include <new>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "savefile/writer.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"
#include "tree/node.h"

static constexpr int unknown_symbol_number = 98;  // UnknownSymbol, what unfilled serial numbers resolve to

// Ends the run with "Bad library save format (reason)" unless the condition holds.
static void require_format(Conversion& cv, bool condition, const char* reason) {
  if (!condition) fatal_error(cv, "Bad library save format (%s)", reason);
}

static int get_byte(Conversion& cv) {
  int c = std::getc(cv.library.stream);
  require_format(cv, c != EOF, "premature end of file");
  return c;
}

// A little-endian word, signed.
static int get_word(Conversion& cv) {
  int low = get_byte(cv);
  int high = get_byte(cv);
  return static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
}

// The bytes up to the next line feed, of any length, as a heap text; the line
// feed is consumed and not kept (a carriage return before it is).
static char* get_line(Conversion& cv) {
  std::string text;
  for (int c; (c = get_byte(cv)) != '\n';) text.push_back(static_cast<char>(c));
  return copy_string(cv, text.data(), text.size());
}

// An extension block: a count byte (0 to 255) and that many bytes, dropped.
static void skip_extension_block(Conversion& cv) {
  int n = get_byte(cv);
  while (n-- > 0) get_byte(cv);
}

static void read_flags(Conversion& cv, Node* node) {
  node->flags1 = static_cast<uint8_t>(get_byte(cv));
  node->flags2 = static_cast<uint8_t>(get_byte(cv));
}

// An extension block announced by bit 0 of flags2 is dropped, and with it the
// bit, so that nothing written later claims a block that is no longer there.
static void drop_extension_block(Conversion& cv, Node* node) {
  if (!(node->flags2 & EXTENSION_FLAG2)) return;
  skip_extension_block(cv);
  node->flags2 &= ~EXTENSION_FLAG2;
}

static bool is_library_symbol(const Symbol* s) { return !(s->sym_flags & SF_BUILTIN); }

// The library symbol with serial number n (n >= 0); an unfilled entry is UnknownSymbol.
static Symbol* library_symbol(Conversion& cv, int n) {
  const std::vector<Symbol*>& index = cv.library.symbol_index;
  require_format(cv, n >= 0 && n < static_cast<int>(index.size()), "symbol reference out of range");
  return index[n];
}

// A reference from library code to a library symbol marks it; built-ins get no mark.
static Symbol* referenced_library_symbol(Conversion& cv, int n) {
  Symbol* s = library_symbol(cv, n);
  if (is_library_symbol(s)) s->sym_flags |= SF_LIBRARY_REFERENCED;
  return s;
}

static Symbol* builtin_symbol(Conversion& cv, int n) {
  const std::vector<Symbol*>& index = cv.library.builtin_index;
  int i = -n;
  require_format(cv, i < static_cast<int>(index.size()), "built-in reference out of range");
  return index[i];
}

// Files the built-ins by number: the chain of the built-in table, then the
// chain of the generic parameter types and Generic's fields. A later
// built-in with the same number replaces an earlier one.
static void file_builtins(Conversion& cv, int limit) {
  std::vector<Symbol*>& index = cv.library.builtin_index;
  auto file_chain = [&](Symbol* s) {
    for (; s; s = s->next) {
      int i = -s->number;
      if (i >= 0 && i < limit) index[i] = s;
    }
  };
  file_chain(table_first(cv.builtins.builtin_table));
  file_chain(cv.builtins.generic_parameter_types);
}

void read_header(Conversion& cv) {
  require_format(cv, get_byte(cv) == save_magic[0], "not an ORVEL Pascal save file");
  require_format(cv, get_byte(cv) == save_magic[1], "not an ORVEL Pascal save file");
  int version = get_word(cv);
  require_format(cv, version >= save_format_version, "unsupported version");
  if (version > save_format_version) report_error(cv, "badformat`Save format %d is a later release, load at own risk", version);
  get_word(cv);  // format flags
  require_format(cv, get_word(cv) == save_integer_size, "wrong sized integers");
}

void read_symbol_table(Conversion& cv, Node* table, Node* owner) {
  LibraryState& lib = cv.library;
  require_format(cv, get_byte(cv) == N_SYMTAB, "bad symbol table");
  table->parent = owner;
  read_flags(cv, table);
  Symbol* last = nullptr;
  while (get_byte(cv) == N_SYMBOL) {
    require_format(cv, lib.library_counter < static_cast<int>(lib.symbol_index.size()),
                   "more symbols than the header counts");
    Symbol* s = allocate_symbol(cv);
    s->type = N_SYMBOL;
    read_flags(cv, s);
    s->kind = static_cast<uint8_t>(get_word(cv));
    s->name = get_line(cv);
    s->hash = name_hash(s->name);
    s->value = get_word(cv);
    s->number = static_cast<int16_t>(lib.library_counter);
    s->next = last;
    drop_extension_block(cv, s);
    lib.symbol_index[lib.library_counter++] = s;
    last = s;
  }
  // The chain runs from the last symbol read back to the first.
  table->slot(0).node = last;
}

// One node record and, except for the program node, its kids; depth counts
// the nodes above it.
static Node* read_node_at(Conversion& cv, Node* parent, int kid_index, int depth) {
  require_format(cv, depth < library_max_depth, "tree nested too deep");
  int t = get_byte(cv);
  if (t >= save_file_type_count) fatal_error(cv, "strange type %d in library", t);
  if (!parent) require_format(cv, t == N_PROGRAM, "root is not a program");
  else require_format(cv, t != N_PROGRAM, "program node inside the tree");
  int k = node_types[t].kids;
  Node* node;
  if (t >= 1 && t <= 98) {
    node = make_node(cv, t);
    read_flags(cv, node);
    drop_extension_block(cv, node);
    if (is_scope_type(t)) {
      Node* table = make_node(cv, N_SYMTAB);
      node->slot(k).node = table;
      read_symbol_table(cv, table, node);
    }
    switch (t) {
      case N_TEXT: case N_INT_CONST: case N_REAL_CONST: case N_STRING_CONST: case N_RAW_TEXT:
        node->slot(0).text = get_line(cv);
        break;
      case N_CHAR_CONST: case N_PLACEHOLDER:
        node->slot(0).number = get_word(cv);
        break;
      case N_WITH_FIELD: {
        int n = get_word(cv);
        require_format(cv, n >= 0, "negative field reference");
        node->slot(0).node = referenced_library_symbol(cv, n);
        break;
      }
      case N_HIDDEN_BLOCK:
        k = 2;  // the contents list is read as a second kid
        break;
      default:
        break;
    }
  } else if (t == N_CODE_ROOT) {
    node = make_node(cv, N_CODE_ROOT);
  } else if (t == N_NAME) {
    int n = get_word(cv);
    node = make_node(cv, N_NAME, {n >= 0 ? referenced_library_symbol(cv, n) : builtin_symbol(cv, n)});
  } else if (t == N_LIST) {
    int n = get_word(cv);
    require_format(cv, n >= 0 && n <= 255, "bad list length");
    node = new_list(cv, n);
    k = n;
  } else if (t == N_SYMBOL) {
    Symbol* s = library_symbol(cv, get_word(cv));
    require_format(cv, is_library_symbol(s), "declared name in no symbol table");
    require_format(cv, !s->parent, "name declared twice");
    node = s;
  } else {
    fatal_error(cv, "strange type %d in library", t);  // N_FIELD_NAME, N_SYMTAB
  }
  if (parent) set_kid(parent, kid_index, node);
  if (t == N_PROGRAM) return node;  // its kids wait for the second phase
  for (int j = 0; j < k; j++) read_node_at(cv, node, j, depth + 1);
  return node;
}

Node* read_node(Conversion& cv, Node* parent, int kid_index) { return read_node_at(cv, parent, kid_index, 0); }

void load_library(Conversion& cv, std::FILE* stream) {
  LibraryState& lib = cv.library;
  lib.stream = stream;
  read_header(cv);

  int limit = std::max(get_word(cv), save_builtin_count);
  Symbol* unknown = find_builtin(cv, unknown_symbol_number);
  lib.builtin_index.assign(limit + 1, unknown);
  file_builtins(cv, limit);

  int n = get_word(cv);
  require_format(cv, n >= 0, "negative symbol count");
  lib.symbol_index.assign(n, unknown);

  lib.library_counter = 0;
  cv.library.program = read_node(cv, nullptr, 0);
  cv.library.scope = node_scope(cv.library.program);
}

void read_library_declarations(Conversion& cv) {
  for (int j = 0; j < node_types[N_PROGRAM].kids; j++) read_node_at(cv, cv.library.program, j, 1);
  close_library(cv);
}

void close_library(Conversion& cv) {
  LibraryState& lib = cv.library;
  if (lib.stream) std::fclose(lib.stream);
  lib.stream = nullptr;
  std::vector<Symbol*>().swap(lib.builtin_index);
  std::vector<Symbol*>().swap(lib.symbol_index);
}

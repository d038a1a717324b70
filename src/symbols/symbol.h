// Symbols, symbol tables and the scope stack.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "conversion/symbol_tables.h"
#include "names/name_hash.h"
#include "tree/node.h"

struct Conversion;

// A symbol is a node (N_SYMBOL) without slots; a declared name stands in the
// tree as a kid.
struct Symbol : Node {
  char* name = nullptr;
  uint8_t kind = 0;
  uint8_t hash = 0;
  // Which save file of the conversion gave the symbol its number (0 for
  // none): a reference proves with it that its symbol was numbered for the
  // file being written.
  uint32_t numbered_for = 0;
  Symbol* next = nullptr;
  Node* sym_type = nullptr;  // a type node or a type symbol
  int32_t value = 0;
  int16_t size = 0;
  uint8_t sym_flags = 0;
  int16_t number = 0;
  // The number of its name (name_table.h), 0 until first needed; whatever
  // gives the symbol another name clears it.
  uint32_t name_number = 0;
};

inline Symbol* as_symbol(Node* n) { return static_cast<Symbol*>(n); }
// The first symbol of a symbol table (N_SYMTAB).
inline Symbol* table_first(const Node* table) { return as_symbol(table->slot(0).node); }

// Symbol kinds.
enum SymbolKind : uint8_t {
  K_UNSETTLED = 0, K_LABEL = 1, K_CONST = 2, K_ENUM_CONST = 3, K_TYPE = 4, K_VAR = 5,
  K_BASE_TYPE = 6, K_STRUCT_TYPE = 7, K_UNDECLARED = 8, K_FIELD = 9, K_FILE_VAR = 10,
  K_VALUE_PARAM = 11, K_VAR_PARAM = 12, K_PROC_PARAM = 13, K_FUNC_PARAM = 14, K_PROCEDURE = 15,
  K_FUNCTION = 16, K_BUILTIN_FUNC = 17, K_BUILTIN_PROC = 18, K_BUILTIN_PROC2 = 19,
  K_BUILTIN_FUNC2 = 20, K_WRITE_PROC = 21, K_READ_PROC = 22, K_HIDDEN = 23, K_BUILTIN_CONST = 24,
  K_ABSOLUTE_VAR = 25, K_BUILTIN_ENUM = 27, K_MEM_ARRAY = 28, K_PORT_ARRAY = 29,
};
// Gives the symbol the kind; a placeholder standing for the name keeps none.
inline void set_kind(Node* name, int kind) {
  if (name && name->type == N_SYMBOL) as_symbol(name)->kind = static_cast<uint8_t>(kind);
}

// sym_flags bits.
constexpr uint8_t SF_MERGE_MARK = 0x01;
constexpr uint8_t SF_FOUND_IN_LIBRARY = 0x02;
constexpr uint8_t SF_LIBRARY_REFERENCED = 0x04;
constexpr uint8_t SF_PRIVATE = 0x10;  // declared only in a unit's implementation
constexpr uint8_t SF_BUILTIN = 0x20;
constexpr uint8_t SF_NOTED = 0x40;  // its first use was told what note_first_use tells
constexpr uint8_t SF_LARGE_MODEL = 0x80;

// flags1 bits of a symbol.
constexpr uint8_t SYM_NOT_FOUND = 0x08;  // never found by name
constexpr uint8_t SYM_DECLARED = 0x20;

Symbol* declare_symbol(Conversion& cv, const char* name, int kind, Node* table);
// declare_symbol for the text of an identifier token, whose word
// (name_table.h) the declaration uses.
Symbol* declare_identifier(Conversion& cv, char* identifier, int kind, Node* table);
Symbol* find_symbol(Conversion& cv, Node* entry, const char* name, uint8_t hash);
// Whether any symbol of the table spells the name, hidden ones too.
bool table_declares(const Node* table, const char* name);
// Takes the symbols out of the table's chain, the others keeping their
// order; the table's index is made anew at its next use, since a chain
// changed in its middle is one the index cannot see changed.
void remove_symbols(Node* table, const std::unordered_set<const Symbol*>& symbols);
// Puts the symbols, in order, into the table's chain after `before`, or at
// its head when `before` is null; the index is made anew as above.
void insert_symbols(Node* table, Symbol* before, const std::vector<Symbol*>& symbols);
Node* scope_table(Conversion& cv, Node* entry);
Node* next_symtab(Conversion& cv, Node* entry);
// Whether a lookup may answer the symbol once its name is found.
bool lookup_accepts(const Conversion& cv, const Symbol* s);
Symbol* lookup_symbol(Conversion& cv, const char* name, int declare, Node* scope, int report);
// The symbol that lookup_symbol(name, 0, nullptr, 0) answers, but a
// library's or a unit's is not marked as used by this, nor given its note.
Symbol* visible_symbol(Conversion& cv, const char* name);
// A name found in the library's table or a unit's: the program's own lookups
// mark it and set `used`, the flag of its library or unit. A unit's lookups
// mark nothing, since the merge copies what the program uses and then what
// the copies use in turn. Every source's first use of the symbol gets the
// note that note_first_use (turbo_names.h) has for it.
void found_in_library(Conversion& cv, Symbol* s, bool& used);
Node* make_name_ref(Conversion& cv, const char* name);
// make_name_ref for the text of an identifier token, whose word (name_table.h)
// the lookup uses.
Node* make_identifier_ref(Conversion& cv, char* identifier);
Node* make_field_ref(Conversion& cv, Node* variable, const char* field_name);
Node* push_scope(Conversion& cv, Node* entry, bool is_block);
void set_scope(Conversion& cv, Node* entry, bool is_block);
void pop_scope(Conversion& cv);
// Builds this conversion's built-in symbols, their type structures and the
// undefined symbol.
void init_symbols(Conversion& cv);
// The scope stack at the start of a parse: the built-in table alone, at level 0.
void reset_scopes(Conversion& cv);
// A new, empty symbol table.
Node* new_symtab(Conversion& cv);
// A zero-filled symbol, allocated with the conversion's other symbols.
Symbol* allocate_symbol(Conversion& cv);
// A new symbol in no table: type N_SYMBOL, the conversion's copy of the name
// (shared by every symbol and token of that spelling), its hash and the
// kind; every other field zero.
Symbol* new_symbol(Conversion& cv, const char* name, int kind);
// The built-in with that (positive) number, the last of the built-in chain
// where two share it (MemW, LongFilePosition, AnyFile); absent when none has it.
Symbol* find_builtin(Conversion& cv, int number);

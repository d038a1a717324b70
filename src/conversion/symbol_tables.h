// The state of the symbol tables: the scope stack of one parse, the
// built-in scope of the run, the index of the larger tables, and what the
// diagnosis of undeclared Turbo Pascal names has told already.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct Node;
struct Symbol;

struct ScopeLevel {
  Node* entry = nullptr;  // a symbol table, or an N_WITH node
  bool is_block = false;
};

// The scope stack and the lookup state of one parse.
struct Scopes {
  std::vector<ScopeLevel> stack = std::vector<ScopeLevel>(20);  // grows past 20 levels
  int scope_level = 0;
  Node* current_scope = nullptr;
  Node* block_scope = nullptr;
  Node* undeclared_scope = nullptr;
  Node* with_context = nullptr;
};

// The built-in symbols of the run, which every parse's stack has at level 0.
struct BuiltinScope {
  Node* builtin_table = nullptr;
  Symbol* builtin_integer = nullptr;  // found in builtin_table when first needed
  Symbol* undefined_symbol = nullptr;
  // The second chain of built-ins, in no scope: the generic parameter types
  // Number, Ordinal, Variable and String, then the fields of Generic (whose
  // field table starts at TypeCode, inside this chain).
  Symbol* generic_parameter_types = nullptr;
  // The type of every built-in procedure but three; a kind-6 symbol in no table.
  Symbol* procedure_type = nullptr;
  // The sym_type of functions whose result type follows their argument (succ,
  // abs, random, ...): a node that is no type node; nothing inspects it.
  Node* same_as_argument = nullptr;
  // Turbo Pascal's System names that portel rewrites (Inc, High, Break, ...):
  // each a symbol in no table, made when first met, that a reference stands
  // for until its statement or call is rewritten.
  Symbol* rewritten_names[10] = {};
};

// The symbols of one name in one table, in chain order.
struct NameEntry {
  Symbol* first = nullptr;
  Symbol* last = nullptr;
  // The first symbol's name: a probe compares it without visiting the
  // symbol, and most often finds the very text it looks for, since symbols
  // and tokens share one copy of each spelling.
  const char* name = nullptr;
};

struct TableIndex {
  uint32_t build = 0;      // numbers every build of any index of the conversion
  Node* first = nullptr;   // the chain's first symbol when it was indexed
  Symbol* last = nullptr;  // the last symbol indexed
  size_t symbols = 0;      // in the chain up to last
  size_t names = 0;        // entries in use
  // Open addressing by folded name hash, its size a power of two; empty
  // while the chain is short enough to walk. `marks` holds each entry's hash
  // with its top bit set (0 for a free entry), so that a probe reads only
  // this compact array until a hash matches.
  std::vector<uint32_t> marks;
  std::vector<NameEntry> entries;
  // The next symbol of the same name, for the few names that stand twice
  // in a table (a redeclaration, a library name that clashes).
  std::unordered_map<const Symbol*, Symbol*> next_same_name;
};

// The indexes of one conversion's tables, each found from its table's
// index_number. A table's names are indexed once its chain is longer than a
// walk that costs next to nothing.
struct SymbolIndex {
  std::vector<std::unique_ptr<TableIndex>> tables;
  uint32_t builds = 0;
};

// Whether the long explanations for undeclared Turbo Pascal names were printed.
struct TurboNames {
  bool turbo_library_told = false;
  bool unsupported_told = false;
  bool turbo_size_told = false;  // SizeOf folded to Turbo Pascal's size
};

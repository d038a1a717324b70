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
  // While the level is open: the table its names are found in (the entry,
  // or the fields of a with statement's record), and the first of the
  // sightings made at the level.
  Node* table = nullptr;
  uint32_t sightings = 0;
};

// A name that the table of an open inner level declares. Each name's
// sightings form a stack, innermost level first, so that a lookup visits
// only the inner levels that declare the name, however deep the scopes are
// nested.
struct Sighting {
  int level = 0;
  uint32_t name = 0;           // its number (names/name_table.h)
  uint32_t below = 0;          // the name's sighting at the next lower level
  uint32_t next_at_level = 0;  // the next sighting made at the same level
};

// The scope stack and the lookup state of one parse.
struct Scopes {
  std::vector<ScopeLevel> stack = std::vector<ScopeLevel>(20);  // grows past 20 levels
  int scope_level = 0;
  Node* current_scope = nullptr;
  Node* block_scope = nullptr;
  Node* undeclared_scope = nullptr;
  Node* with_context = nullptr;

  // The sightings of every open level (0 stands for none; freed ones are
  // chained through `below`), and each name's innermost one, by number.
  std::vector<Sighting> sightings = std::vector<Sighting>(1);
  uint32_t free_sightings = 0;
  std::vector<uint32_t> innermost;
  // The open levels, each open entry's level, and how many open with
  // statements show each record's fields.
  std::vector<int> with_levels;  // ascending
  std::unordered_map<const Node*, int> entry_levels;
  std::unordered_map<const Node*, int> with_tables;
  // With statements on a variable whose type may still change (an
  // undeclared name, which a declaration may take over): their levels, and
  // the count of take-overs when they were opened.
  struct UnsettledWith {
    int level;
    uint32_t takeovers;
  };
  std::vector<UnsettledWith> unsettled_withs;
  uint32_t takeovers = 0;
  // The outer levels: the built-ins, the library's and the units' tables
  // and the source's own global table, a few however deep the scopes, which
  // a lookup searches themselves after the sightings of the inner ones: the
  // largest tables need no sightings, and the reader and the merge may link
  // symbols into them directly. The run of outer levels is closed once the
  // source's own table stands on it; the levels above it are inner ones.
  int outer_levels = 0;
  bool outer_closed = false;
  // Set for the rest of the parse when the sightings cannot answer as the
  // walk down the stack does: an entry open at two levels, or a name
  // declared into a record's fields while a with statement shows them.
  bool walk_always = false;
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

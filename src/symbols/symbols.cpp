// Symbol tables and the scope stack: declaring names, looking them up from the
// innermost scope outward (through each name's sightings, symbols/sightings.h,
// so that the depth of the scopes costs nothing), and the reference nodes
// built from them.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "names/name_table.h"
#include "symbols/symbol.h"
#include "symbols/sightings.h"
#include "symbols/symbol_index.h"
#include "symbols/turbo_names.h"
#include "symbols/types.h"
#include "symbols/units.h"

Node* new_symtab(Conversion& cv) { return make_node(cv, N_SYMTAB); }

Symbol* allocate_symbol(Conversion& cv) { return new (must_alloc(cv, cv.symbol_arena, sizeof(Symbol))) Symbol(); }

static Symbol* new_symbol(Conversion& cv, Word& word, int kind) {
  Symbol* s = allocate_symbol(cv);
  s->type = N_SYMBOL;
  s->name = word.text();
  s->hash = word.name_hash;
  s->name_number = word.name_number;
  s->kind = static_cast<uint8_t>(kind);
  return s;
}

Symbol* new_symbol(Conversion& cv, const char* name, int kind) { return new_symbol(cv, intern_word(cv, name), kind); }

// What a lookup or a declaration looks for: the name, its hashes, worked out
// once for all the tables a lookup walks through, and its word when the name
// is an identifier token.
struct NameKey {
  const char* name;
  uint8_t hash;
  uint32_t folded;
  Word* word;
};

static NameKey key_of(const char* name) {
  NameHashes hashes = name_hashes(name);
  return {name, hashes.sum, hashes.folded, nullptr};
}

static NameKey key_of(Word& word) { return {word.text(), word.name_hash, word.folded, &word}; }


// In checking builds every use of an index is compared with a walk of the
// chain: the symbols of the name, in order, and the chain's last symbol.
static void check_index(Conversion& cv, Node* table, const TableIndex& index, const char* name) {
#ifdef PORTEL_CHECK_SYMBOL_INDEX
  std::vector<const Symbol*> walked, indexed;
  const Symbol* last = nullptr;
  for (const Symbol* s = table_first(table); s; s = s->next) {
    last = s;
    if (names_equal(s->name, name)) walked.push_back(s);
  }
  if (const NameEntry* e = find_name(index, name, folded_hash(name)))
    for (const Symbol* s = e->first; s; s = next_of_name(index, *e, s)) indexed.push_back(s);
  if (walked != indexed || last != index.last) internal_error(cv, "symbol index out of step with its table (%s)\n", name);
#else
  (void)cv, (void)table, (void)index, (void)name;
#endif
}

// A routine known so far by its heading: its declarations kid is still empty.
static bool is_bodyless_routine(const Node* parent) {
  if (!parent || (parent->type != N_PROCEDURE && parent->type != N_FUNCTION)) return false;
  return node_declarations(parent) == nullptr;
}

// What an earlier symbol of the same name in the table makes of a new
// declaration: that symbol, when it answers the declaration (an undeclared
// entry taken over, a body-less routine, a file variable); otherwise the
// redeclaration is reported and the answer is null.
static Symbol* earlier_declaration(Conversion& cv, Symbol* s, int kind, const char* name) {
  if (s->kind == K_UNDECLARED) {
    cv.parse.scopes.takeovers++;
    s->kind = static_cast<uint8_t>(kind);
    return s;
  }
  if (is_bodyless_routine(s->parent)) return s;
  if (s->kind == K_FILE_VAR) return s;
  report_error(cv, "redeclared`Symbol %s redeclared\n", name);
  return nullptr;
}

// A symbol new in a table: while the table is open at an inner level, its
// name is seen there (an outer level's table is searched itself).
static void note_declared(Conversion& cv, Node* table, Symbol* s) {
  Scopes& sc = cv.parse.scopes;
  if (!sc.with_tables.empty() && sc.with_tables.count(table)) sc.walk_always = true;
  int level = sc.scope_level;
  if (sc.stack[level].entry != table) {
    auto open = sc.entry_levels.find(table);
    if (open == sc.entry_levels.end()) return;
    level = open->second;
  }
  if (level >= sc.outer_levels) see_symbol(cv, level, s);
}

// Answers the symbol that stands for the name in the table: an earlier one
// of the same name, or a new one appended to the chain. An absent table (no
// scope open yet) yields a symbol in no table, and so does a with statement's
// entry, which a syntax error inside the with can leave as the current scope.
static Symbol* declare_key(Conversion& cv, const NameKey& key, int kind, Node* table) {
  const char* name = key.name;
  if (table && table->type != N_SYMTAB) table = nullptr;
  Symbol* last = nullptr;
  if (TableIndex* index = table ? table_index(cv.symbol_index, table) : nullptr) {
    check_index(cv, table, *index, name);
    if (const NameEntry* e = find_name(*index, name, key.folded))
      for (Symbol* s = e->first; s; s = next_of_name(*index, *e, s))
        if (Symbol* answer = earlier_declaration(cv, s, kind, name)) return answer;
    last = index->last;
  } else if (table) {
    for (Symbol* s = table_first(table); s; s = s->next) {
      last = s;
      if (!names_equal(s->name, name)) continue;
      if (Symbol* answer = earlier_declaration(cv, s, kind, name)) return answer;
    }
  }
  Symbol* s = key.word ? new_symbol(cv, *key.word, kind) : new_symbol(cv, name, kind);
  s->flags1 = SYM_DECLARED;
  if (last)
    last->next = s;
  else if (table)
    table->slot(0).node = s;
  if (table) note_declared(cv, table, s);
  return s;
}

Symbol* declare_symbol(Conversion& cv, const char* name, int kind, Node* table) {
  return declare_key(cv, key_of(name), kind, table);
}

Symbol* declare_identifier(Conversion& cv, char* identifier, int kind, Node* table) {
  return declare_key(cv, key_of(word_of(identifier)), kind, table);
}

Node* scope_table(Conversion& cv, Node* entry) {
  if (!entry) return nullptr;
  if (entry->type != N_WITH) return entry;
  // A with statement on something that is not a record opens no fields.
  Node* record = variable_type(cv, entry->kid(0));
  if (!record || record->type != N_RECORD_TYPE) return nullptr;
  return node_scope(record);
}

// A symbol of the right name that find_symbol may answer: its hash is the
// one asked for and it is not marked as never found.
static bool findable(const Symbol* s, uint8_t hash) { return s->hash == hash && !(s->flags1 & SYM_NOT_FOUND); }

// In an indexed table. The word remembers the first symbol of its name in
// the table, which found_before takes at the next lookup.
static Symbol* find_indexed(const TableIndex& index, const NameKey& key) {
  Word* word = key.word;
  const NameEntry* e = find_name(index, key.name, key.folded);
  if (!e) return nullptr;
  if (word) {
    word->found_build = index.build;
    word->found = e->first;
  }
  for (Symbol* s = e->first; s; s = next_of_name(index, *e, s))
    if (findable(s, key.hash)) return s;
  return nullptr;
}

static Symbol* find_in_table(Conversion& cv, Node* table, const NameKey& key) {
  if (TableIndex* index = table_index(cv.symbol_index, table)) {
    check_index(cv, table, *index, key.name);
    return find_indexed(*index, key);
  }
  for (Symbol* s = table_first(table); s; s = s->next)
    if (findable(s, key.hash) && (s->name == key.name || names_equal(s->name, key.name))) return s;
  return nullptr;
}

// The symbol the word found last in this table, while the table's index
// still holds it as the first of its name: symbols added to the chain since
// stand after it, so a lookup still finds it, and the chain's end need not
// be visited to bring the index up to date.
static Symbol* found_before(const Conversion& cv, const Node* table, const NameKey& key) {
  const Word* word = key.word;
  uint32_t n = table->index_number;
  if (!word || !n) return nullptr;
  const TableIndex& index = *cv.symbol_index.tables[n - 1];
  if (word->found_build != index.build || table->slot(0).node != index.first) return nullptr;
  return findable(word->found, key.hash) ? word->found : nullptr;
}

static Symbol* find_in_scope_table(Conversion& cv, Node* table, const NameKey& key) {
  if (Symbol* s = found_before(cv, table, key)) {
#ifdef PORTEL_CHECK_SYMBOL_INDEX
    if (find_in_table(cv, table, key) != s) internal_error(cv, "word out of step with its table (%s)\n", key.name);
#endif
    return s;
  }
  return find_in_table(cv, table, key);
}

static Symbol* find_in_entry(Conversion& cv, Node* entry, const NameKey& key) {
  Node* table = scope_table(cv, entry);
  return table ? find_in_scope_table(cv, table, key) : nullptr;
}

bool table_declares(const Node* table, const char* name) {
  for (const Symbol* s = table_first(table); s; s = s->next)
    if (names_equal(s->name, name)) return true;
  return false;
}

void remove_symbols(Node* table, const std::unordered_set<const Symbol*>& symbols) {
  Symbol* kept = nullptr;  // the last symbol of the chain that stays
  for (Symbol* s = table_first(table); s; s = s->next) {
    if (symbols.count(s)) continue;
    if (kept)
      kept->next = s;
    else
      table->slot(0).node = s;
    kept = s;
  }
  if (kept)
    kept->next = nullptr;
  else
    table->slot(0).node = nullptr;
  table->index_number = 0;
}

void insert_symbols(Node* table, Symbol* before, const std::vector<Symbol*>& symbols) {
  Symbol* after = before ? before->next : table_first(table);
  for (Symbol* s : symbols) {
    if (before)
      before->next = s;
    else
      table->slot(0).node = s;
    before = s;
  }
  if (before) before->next = after;
  table->index_number = 0;
}

Symbol* find_symbol(Conversion& cv, Node* entry, const char* name, uint8_t hash) {
  NameKey key = key_of(name);
  key.hash = hash;
  return find_in_entry(cv, entry, key);
}

// The entry below the given one on the stack. Levels above scope_level still
// count: they hold the scopes closed since, until a new scope replaces them.
Node* next_symtab(Conversion& cv, Node* entry) {
  Scopes& sc = cv.parse.scopes;
  Node* next = nullptr;
  if (!entry) {
    next = sc.current_scope;
  } else if (entry == cv.builtins.builtin_table) {
    return nullptr;
  } else {
    size_t level = 1;
    while (level < sc.stack.size() && sc.stack[level].entry != entry) level++;
    if (level == sc.stack.size()) {
      report_error(cv, "bug`next_symtab can't find next symbol\n");
      return nullptr;
    }
    next = sc.stack[level - 1].entry;
  }
  if (next && next->type == N_WITH) sc.with_context = next;
  return next;
}

// Never kind 23, and large-model-only built-ins only when converting for the
// large model.
bool lookup_accepts(const Conversion& cv, const Symbol* s) {
  if (s->kind == K_HIDDEN) return false;
  return !(cv.small_model && (s->sym_flags & SF_LARGE_MODEL));
}

void found_in_library(Conversion& cv, Symbol* s, bool& used) {
  if (!(s->sym_flags & SF_NOTED)) note_first_use(cv, s);
  if (cv.parse.unit) return;
  used = true;
  s->sym_flags |= SF_FOUND_IN_LIBRARY;
}

// Whether a lookup that found s in the entry answers it: a unit's name
// that only its implementation declares is not the using source's.
static bool answers(Conversion& cv, const Symbol* s, const Node* entry) {
  if (!lookup_accepts(cv, s)) return false;
  if (cv.library.scope && entry == cv.library.scope) return true;
  if (cv.parse.used_units.empty()) return true;
  return !unit_of_table(cv, entry) || !(s->sym_flags & SF_PRIVATE);
}

// What answering a symbol of the library or of a unit marks.
static void note_answer(Conversion& cv, Symbol* s, const Node* entry) {
  if (cv.library.scope && entry == cv.library.scope) {
    // A unit that uses the library needs its declarations read.
    if (cv.parse.unit) cv.library.needed = true;
    found_in_library(cv, s, cv.library.used);
    return;
  }
  if (cv.parse.used_units.empty()) return;
  if (Unit* unit = unit_of_table(cv, entry)) found_in_library(cv, s, unit->used);
}

// What a walk found: the symbol (null for none), the entry it stands in,
// and the with statement of the last with scope the walk came into.
struct Found {
  Symbol* symbol = nullptr;
  Node* entry = nullptr;
  Node* with = nullptr;
};

// The walk from an entry down the stack, level by level, as next_symtab
// leads it; it goes from the current scope when none is given.
static Found walk_down(Conversion& cv, const NameKey& key, Node* scope) {
  Node* saved_with = cv.parse.scopes.with_context;
  cv.parse.scopes.with_context = nullptr;
  Found found;
  Node* entry = scope ? scope : next_symtab(cv, nullptr);
  for (; entry; entry = next_symtab(cv, entry)) {
    Symbol* s = find_in_entry(cv, entry, key);
    if (s && answers(cv, s, entry)) {
      found = {s, entry, nullptr};
      break;
    }
  }
  found.with = cv.parse.scopes.with_context;
  cv.parse.scopes.with_context = found.with ? found.with : saved_with;
  return found;
}

// The same answer from the name's sightings, the inner levels that declare
// the name, innermost first, and then from the outer levels' tables. The
// with statement is the innermost one at or above the level the name was
// found at (any open one when none was).
static Found find_sighted(Conversion& cv, const NameKey& key) {
  Scopes& sc = cv.parse.scopes;
  uint32_t name = key.word ? key.word->name_number : known_name_number(cv.names, key.name, key.folded);
  Found found;
  int level = -1;
  for (uint32_t i = innermost_sighting(sc, name); i; i = sc.sightings[i].below) {
    const ScopeLevel& l = sc.stack[sc.sightings[i].level];
    Symbol* s = l.table ? find_in_scope_table(cv, l.table, key) : nullptr;
    if (s && answers(cv, s, l.entry)) {
      found = {s, l.entry, nullptr};
      level = sc.sightings[i].level;
      break;
    }
  }
  for (int outer = sc.outer_levels - 1; level < 0 && outer >= 0; outer--) {
    const ScopeLevel& l = sc.stack[outer];
    Symbol* s = l.table ? find_in_scope_table(cv, l.table, key) : nullptr;
    if (s && answers(cv, s, l.entry)) {
      found = {s, l.entry, nullptr};
      level = outer;
    }
  }
  auto with = std::lower_bound(sc.with_levels.begin(), sc.with_levels.end(), std::max(level, 0));
  if (with != sc.with_levels.end()) found.with = sc.stack[*with].entry;
  return found;
}

// Whether the sightings answer as the walk down the stack would.
static bool sightings_hold(const Scopes& sc) {
  if (sc.walk_always) return false;
  return sc.unsettled_withs.empty() || sc.unsettled_withs.front().takeovers == sc.takeovers;
}

// With mark false, a symbol of the library or a unit is answered as it is,
// without being marked as used.
static Symbol* lookup_key(Conversion& cv, const NameKey& key, int declare, Node* scope, int report, bool mark = true) {
  Found found;
  if (scope || !sightings_hold(cv.parse.scopes)) {
    found = walk_down(cv, key, scope);
  } else {
    found = find_sighted(cv, key);
#ifdef PORTEL_CHECK_SYMBOL_INDEX
    // The walk costs the square of the depth; deep stacks go unchecked, so
    // that deep inputs take the checking builds no longer than the others.
    if (cv.parse.scopes.scope_level <= 64) {
      Found walked = walk_down(cv, key, nullptr);
      if (walked.symbol != found.symbol || walked.entry != found.entry || walked.with != found.with)
        internal_error(cv, "the sightings of %s answer otherwise than the walk\n", key.name);
    }
#endif
    if (found.with) cv.parse.scopes.with_context = found.with;
  }
  if (Symbol* s = found.symbol) {
    if (mark) note_answer(cv, s, found.entry);
    return s;
  }
  if (!declare) return cv.builtins.undefined_symbol;
  if (report) report_undeclared(cv, key.name);
  return declare_key(cv, key, K_UNDECLARED, cv.parse.scopes.undeclared_scope);
}

Symbol* lookup_symbol(Conversion& cv, const char* name, int declare, Node* scope, int report) {
  return lookup_key(cv, key_of(name), declare, scope, report);
}

Symbol* visible_symbol(Conversion& cv, const char* name) { return lookup_key(cv, key_of(name), 0, nullptr, 0, false); }

static Node* name_ref(Conversion& cv, const NameKey& key) {
  cv.parse.scopes.with_context = nullptr;
  Symbol* s = lookup_key(cv, key, 1, nullptr, 1);
  if (cv.parse.scopes.with_context && s->kind == K_FIELD) return make_node(cv, N_WITH_FIELD, {s, cv.parse.scopes.with_context});
  return make_node(cv, N_NAME, {s});
}

Node* make_name_ref(Conversion& cv, const char* name) { return name_ref(cv, key_of(name)); }

Node* make_identifier_ref(Conversion& cv, char* identifier) { return name_ref(cv, key_of(word_of(identifier))); }

// The name a record type goes by in messages: "Record type T" for one that a
// type declaration names, "The record type of v" for one written in place in
// the declaration of v (a variable, a field, an array's element type).
static std::string record_type_name(Node* record) {
  for (Node* n = record->parent; n; n = n->parent) {
    switch (n->type) {
      case N_TYPE_DECL: case N_VAR_DECL: case N_FIELD_DECL: case N_TYPED_CONST: case N_ABSOLUTE_VAR:
        break;
      default:
        continue;
    }
    Node* names = n->kid(0);
    if (is_list(names) && list_count(names) > 0) names = names->kid(0);
    if (!names || names->type != N_SYMBOL) break;
    const char* name = as_symbol(names)->name;
    return (n->type == N_TYPE_DECL ? "Record type " : "The record type of ") + std::string(name);
  }
  return "The record type";
}

// A field is looked for in its record's table alone: a name that the record
// does not declare is an error, never a symbol of the scopes around it.
Node* make_field_ref(Conversion& cv, Node* variable, const char* field_name) {
  Node* record = variable_type(cv, variable);
  if (!record || record->type != N_RECORD_TYPE) fatal_error(cv, "left hand side of '.' is not a record");
  Node* fields = node_scope(record);
  Symbol* s = fields ? find_symbol(cv, fields, field_name, name_hash(field_name)) : nullptr;
  if (!s) {
    report_error(cv, "%s declares no field %s\n", record_type_name(record).c_str(), field_name);
    s = cv.builtins.undefined_symbol;
  }
  return make_node(cv, N_FIELD, {variable, make_node(cv, N_NAME, {s})});
}

// Whether the type of a with statement's variable may still change: a name
// undeclared so far, at its base, may be taken over by a declaration.
static bool may_change(const Node* variable) {
  while (variable && (variable->type == N_INDEX || variable->type == N_DEREF || variable->type == N_FIELD))
    variable = variable->kid(0);
  if (!variable || (variable->type != N_NAME && variable->type != N_WITH_FIELD)) return false;
  const Node* s = variable->kid(0);
  return s && s->type == N_SYMBOL && static_cast<const Symbol*>(s)->kind == K_UNDECLARED;
}

// The level's entry opens: it joins the run of outer levels, whose tables
// lookups search themselves, or its table's names are seen.
static void open_level(Conversion& cv, int level) {
  Scopes& sc = cv.parse.scopes;
  ScopeLevel& l = sc.stack[level];
  l.table = l.entry;
  if (l.entry && !sc.entry_levels.try_emplace(l.entry, level).second) sc.walk_always = true;
  if (l.entry && l.entry->type == N_WITH) {
    l.table = scope_table(cv, l.entry);
    sc.with_levels.push_back(level);
    if (l.table) sc.with_tables[l.table]++;
    if (may_change(l.entry->kid(0))) sc.unsettled_withs.push_back({level, sc.takeovers});
  }
  if (level == sc.outer_levels && !sc.outer_closed && l.table == l.entry) {
    sc.outer_levels = level + 1;
    sc.outer_closed = level > 0 && l.is_block;
    return;
  }
  see_level(cv, level);
}

// The level's entry closes (the level is the innermost one).
static void close_level(Scopes& sc, int level) {
  ScopeLevel& l = sc.stack[level];
  forget_level(sc, level);
  auto open = sc.entry_levels.find(l.entry);
  if (open != sc.entry_levels.end() && open->second == level) sc.entry_levels.erase(open);
  if (!sc.with_levels.empty() && sc.with_levels.back() == level) {
    sc.with_levels.pop_back();
    if (l.table && --sc.with_tables[l.table] == 0) sc.with_tables.erase(l.table);
    if (!sc.unsettled_withs.empty() && sc.unsettled_withs.back().level == level) sc.unsettled_withs.pop_back();
  }
  l.table = nullptr;
  if (level < sc.outer_levels) {
    sc.outer_levels = level;
    sc.outer_closed = false;
  }
}

Node* push_scope(Conversion& cv, Node* entry, bool is_block) {
  Scopes& sc = cv.parse.scopes;
  sc.scope_level++;
  if (static_cast<size_t>(sc.scope_level) >= sc.stack.size()) sc.stack.resize(sc.scope_level + 1);
  // The level may hold a scope closed before: it stays until replaced.
  sc.stack[sc.scope_level] = ScopeLevel{entry, is_block};
  sc.current_scope = entry;
  if (is_block) sc.block_scope = entry;
  open_level(cv, sc.scope_level);
  return entry;
}

void set_scope(Conversion& cv, Node* entry, bool is_block) {
  Scopes& sc = cv.parse.scopes;
  close_level(sc, sc.scope_level);
  sc.stack[sc.scope_level] = ScopeLevel{entry, is_block};
  sc.current_scope = entry;
  if (is_block) sc.block_scope = entry;
  open_level(cv, sc.scope_level);
}

void pop_scope(Conversion& cv) {
  Scopes& sc = cv.parse.scopes;
  if (sc.scope_level <= 0) internal_error(cv, "pop_scope: no scope open\n");
  if (sc.stack[sc.scope_level].is_block) {
    for (int level = sc.scope_level - 1; level >= 0; level--) {
      if (sc.stack[level].is_block) {
        sc.block_scope = sc.stack[level].entry;
        break;
      }
    }
  }
  close_level(sc, sc.scope_level);
  sc.scope_level--;
  sc.current_scope = sc.stack[sc.scope_level].entry;
}

void reset_scopes(Conversion& cv) {
  Scopes& sc = cv.parse.scopes;
  for (; sc.scope_level > 0; sc.scope_level--) close_level(sc, sc.scope_level);
  close_level(sc, 0);
  sc.walk_always = false;
  Node* builtins = cv.builtins.builtin_table;
  sc.stack[0] = ScopeLevel{builtins, true};
  sc.current_scope = builtins;
  sc.block_scope = builtins;
  open_level(cv, 0);
}


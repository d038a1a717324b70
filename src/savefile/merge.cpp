// The library merge. The unit of copying is a whole element of the library's
// declarations list (a section or a routine): the elements that declare a
// used name are marked, then everything they refer to, and the marked ones
// move, in library order, into a hidden block of the program. Their global
// names join the program's global scope, ahead of the program's own.
//
// Units (Turbo Pascal 4 to 7) are libraries too, each with a hidden block of
// its own after the library's, in the order the units are initialized; what
// one copies may refer to another's declarations, which are then copied
// as well.
#include "savefile/merge.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"
#include "names/name_table.h"
#include "savefile/reader.h"
#include "symbols/symbol.h"
#include "symbols/units.h"

static constexpr uint8_t COPY_MARK = 0x40;  // flags1 of a library declaration chosen for copying
static char loaded_library_text[] = "portel-loaded library";

// A unit's declarations list and the lists of the continuation blocks it
// ends in. (A library file keeps no mark of a continuation block: there the
// block is a declaration like any other.)
static std::vector<Node*> candidate_lists(Node* list, bool continued) {
  std::vector<Node*> lists{list};
  while (continued && has_continuation(lists.back())) lists.push_back(lists.back()->kid(LIST_LIMIT - 1)->kid(1));
  return lists;
}

// One library the merge copies from: the library, or a unit.
struct Source {
  Source(Node* s, Node* d, Unit* u) : scope(s), lists(candidate_lists(d, u != nullptr)), unit(u) {}
  Node* scope;  // its global table
  // The candidates for copying: the declarations list, then for a unit the
  // list of each block that continues it past a save file's limit.
  std::vector<Node*> lists;
  Unit* unit;   // null for the library
  int marked_count = 0;
  Node* copy_list = nullptr;
  // A unit's interface headings: the forward declaration standing for each
  // routine whose body the implementation holds, copied along with it.
  std::unordered_map<const Symbol*, Node*> forwards;
};

struct Merge {
  explicit Merge(Conversion& c) : cv(c) {}
  Conversion& cv;
  std::vector<Source> sources;
  std::unordered_map<const Node*, size_t> source_of;  // a candidates list: its source
  std::vector<Node*> to_follow;    // marked declarations whose references are not yet followed
  std::vector<Symbol*> unlocated;  // symbols whose declaration is no candidate
  std::unordered_set<const Symbol*> globals;  // the sources' global tables
  std::unordered_map<Symbol*, const Unit*> unit_copies;  // the global names the units' copies entered
  Node* program_scope = nullptr;   // the program's global symbol table
  Symbol* clash_library = nullptr; // during one redirection: the library symbol
  Symbol* clash_program = nullptr; // and the program symbol of the same name
};

// The library's declarations list, or the contents of the single hidden block it holds.
static Node* library_declarations(Node* library_program) {
  Node* list = library_program->kid(3);
  if (is_list(list) && list_count(list) == 1 && list->kid(0)->type == N_HIDDEN_BLOCK) return list->kid(0)->kid(1);
  return list;
}

// Only an element with flag bytes of its own can be a declaration and carry
// the copy mark: a list keeps its count in flags1, and a symbol or a name is
// no declaration. A name placed under any other element counts as placed
// nowhere.
static bool is_candidate(const Node* e) { return e && e->type >= 1 && e->type <= 98; }

// Calls visit for each candidate of the source, in order; a block that
// continues a list is none, its entries are.
template <typename Visit>
static void for_each_candidate(const Source& source, Visit visit) {
  for (size_t k = 0; k < source.lists.size(); k++) {
    Node* list = source.lists[k];
    int n = kid_count(list) - (k + 1 < source.lists.size() ? 1 : 0);
    for (int i = 0; i < n; i++)
      if (is_candidate(list->kid(i))) visit(list->kid(i));
  }
}

static void mark_element(Merge& m, Source& source, Node* element) {
  if (element->flags1 & COPY_MARK) return;
  element->flags1 |= COPY_MARK;
  source.marked_count++;
  m.to_follow.push_back(element);
}

// Marks the library declaration that declares the symbol. What it refers to
// is followed later (follow_marked), so that a chain of declarations each
// using the next does not nest on the native stack.
static void mark_declaration(Merge& m, Symbol* symbol) {
  if (symbol->number < 0 || symbol->kind == K_UNDECLARED || (symbol->sym_flags & SF_MERGE_MARK)) return;
  symbol->sym_flags |= SF_MERGE_MARK;
  Node* n = symbol;
  auto source = m.source_of.end();
  while (n->parent && (source = m.source_of.find(n->parent)) == m.source_of.end()) n = n->parent;
  if (source == m.source_of.end() || !is_candidate(n)) {
    m.unlocated.push_back(symbol);
    return;
  }
  Source& s = m.sources[source->second];
  mark_element(m, s, n);
  if ((n->type == N_PROCEDURE || n->type == N_FUNCTION) && !s.forwards.empty()) {
    auto forward = s.forwards.find(as_symbol(n->kid(0)));
    if (forward != s.forwards.end()) mark_element(m, s, forward->second);
  }
}

static void mark_references(Merge& m, Node* node) {
  walk_tree(node, [&](Node* n) {
    if (n->type != N_NAME) return true;
    Symbol* s = as_symbol(n->slot(0).node);
    if (!(s->sym_flags & SF_MERGE_MARK)) mark_declaration(m, s);
    return false;
  });
}

static void follow_marked(Merge& m) {
  while (!m.to_follow.empty()) {
    Node* n = m.to_follow.back();
    m.to_follow.pop_back();
    mark_references(m, n);
  }
}

// Walks the copies of every source, in the order of their blocks.
template <typename Visit>
static void walk_copies(const Merge& m, Visit visit) {
  for (const Source& source : m.sources)
    if (source.copy_list) walk_tree(source.copy_list, visit);
}

static void redirect_references(Merge& m) {
  walk_copies(m, [&](Node* n) {
    if (n->type != N_NAME) return true;
    if (n->slot(0).node == m.clash_library) n->slot(0).node = m.clash_program;
    return false;
  });
}

// A unit's copy that clashes gets a name of its own: the unit's name, an
// underscore and its name, with a number after it when needed, so that it
// equals no name that any source of the run spells and none of the scope.
static void rename_copy(Merge& m, const Unit& unit, Symbol* symbol) {
  std::string name = unspelled_name(m.cv.names, std::string(unit.name) + "_" + symbol->name,
                                    [&](const char* n) { return table_declares(m.program_scope, n); });
  Word& word = intern_word(m.cv, name);
  symbol->name = word.text();
  symbol->name_number = word.name_number;
  symbol->hash = word.name_hash;
}

// Puts the symbol at the head of the program's global scope. A program
// symbol of the same name keeps answering lookups: the library's copies are
// made to refer to it, and the library symbol is hidden. A unit's copy is
// renamed instead, whoever declares the name already: in Turbo Pascal a
// unit's own code keeps meaning its own declaration, and the program reaches
// it by Unit.Name past one of its own.
static void declare_library_symbol(Merge& m, const Source& source, Symbol* symbol) {
  Node* scope = m.program_scope;
  Symbol* first = table_first(scope);
  if (source.unit) m.unit_copies[symbol] = source.unit;
  for (Symbol* member = first; member; member = member->next) {
    if (!names_equal(member->name, symbol->name)) continue;
    if (source.unit) {
      rename_copy(m, *source.unit, symbol);
      break;
    }
    m.clash_library = symbol;
    m.clash_program = member;
    redirect_references(m);
    symbol->flags1 = static_cast<uint8_t>((symbol->flags1 | SYM_NOT_FOUND) & ~SYM_DECLARED);
    report_warning(m.cv, "redeclared`Symbol %s redeclared\n", symbol->name);
    break;
  }
  symbol->next = first;
  scope->slot(0).node = symbol;
}

// Which of a unit's global names a pass over its copies enters: first the
// public ones of every unit, then the private ones, so that a private name
// gives way to a public one.
enum class Names { all, public_only, private_only };

// Enters the names that copied declarations declare globally: not the
// parameters and locals of routines, not the fields of records, but the
// enumeration constants declared inside records.
static void redeclare_symbols(Merge& m, const Source& source, Names names, Node* node, bool in_record) {
  switch (node->type) {
    case N_PROCEDURE: case N_FUNCTION: case N_FUNC_PARAM: case N_PROC_PARAM:
      if (node->kid(0)) redeclare_symbols(m, source, names, node->kid(0), false);
      return;
    case N_RECORD_TYPE:
      in_record = true;
      break;
    case N_SYMBOL: {
      Symbol* s = as_symbol(node);
      if (in_record && s->kind != K_ENUM_CONST) return;
      bool is_private = s->sym_flags & SF_PRIVATE;
      if ((names == Names::public_only && is_private) || (names == Names::private_only && !is_private)) return;
      s->sym_flags &= ~(SF_MERGE_MARK | SF_FOUND_IN_LIBRARY);
      // A name of another table would take that table's chain along.
      if (!m.globals.count(s)) fatal_error(m.cv, "Bad library save format (%s)", "global name of another table");
      declare_library_symbol(m, source, s);
      return;
    }
    default:
      break;
  }
  if (!(node_types[node->type].flags & TF_CONTAINER)) return;
  int n = kid_count(node);
  for (int i = 0; i < n; i++)
    if (node->kid(i)) redeclare_symbols(m, source, names, node->kid(i), in_record);
}

// References to symbols that satisfy the test are looked up again from the
// program's global scope; a name found nowhere is reported and entered as
// undeclared.
template <typename Test>
static void resolve_again(Merge& m, Node* node, Test test) {
  walk_tree(node, [&](Node* n) {
    if (n->type != N_NAME) return true;
    Symbol* s = as_symbol(n->slot(0).node);
    if (s && test(s)) n->slot(0).node = lookup_symbol(m.cv, s->name, 1, m.program_scope, 1);
    return false;
  });
}

// Names that were already undeclared inside the library.
static void resolve_undeclared(Merge& m, Node* node) {
  resolve_again(m, node, [](const Symbol* s) { return s->kind == K_UNDECLARED; });
}


// Every name the copies declare or refer to is a built-in or stands in a
// table that the save file holds: the program's global table, or the table
// of a scope inside the copies. Only a broken library breaks this.
static void check_copies(Merge& m) {
  std::unordered_set<const Symbol*> saved;
  for (const Symbol* s = table_first(m.program_scope); s; s = s->next) saved.insert(s);
  walk_copies(m, [&](Node* n) {
    if (is_scope_type(n->type) && node_scope(n))
      for (const Symbol* s = table_first(node_scope(n)); s; s = s->next) saved.insert(s);
    return true;
  });
  walk_copies(m, [&](Node* n) {
    const Symbol* target = nullptr;
    if (n->type == N_NAME || n->type == N_WITH_FIELD) target = as_symbol(n->slot(0).node);
    if (n->type == N_SYMBOL) target = as_symbol(n);
    if (target && !(target->sym_flags & SF_BUILTIN) && !saved.count(target))
      fatal_error(m.cv, "Bad library save format (%s)", "name of a declaration that is not copied");
    return true;
  });
}

// The sources, the library's first (when the program or a unit used it),
// then the units in the order they are initialized.
static void gather_sources(Merge& m) {
  Conversion& cv = m.cv;
  if (cv.library.program && (cv.library.used || cv.library.needed))
    m.sources.emplace_back(cv.library.scope, library_declarations(cv.library.program), nullptr);
  for (Unit* u : initialization_order(cv)) {
    if (!u->program || !u->scope) continue;
    Source source(u->scope, node_declarations(u->program), u);
    for_each_candidate(source, [&](Node* e) {
      if (e->type == N_FORWARD && e->kid(0) && e->kid(0)->type == N_NAME)
        source.forwards[as_symbol(e->kid(0)->slot(0).node)] = e;
    });
    m.sources.push_back(std::move(source));
  }
  for (size_t i = 0; i < m.sources.size(); i++)
    for (Node* list : m.sources[i].lists) m.source_of[list] = i;
}

// The block of one source: the library's whenever the program used it (even
// when nothing could be copied), a unit's when something of it is copied.
static bool has_block(const Conversion& cv, const Source& source) {
  return source.unit ? source.marked_count > 0 : cv.library.used || source.marked_count > 0;
}

static char* block_text(Conversion& cv, const Source& source) {
  if (!source.unit) return loaded_library_text;
  return copy_string(cv, ("portel-loaded unit " + std::string(source.unit->name)).c_str());
}

// The empty Declarations slot of a program without declarations of its own
// gives way to the blocks. (With the library's block alone it stays beside
// it, as it always has: a harmless empty slot that ORVEL shows.)
static void drop_declarations_placeholder(Conversion& cv, Node* declarations) {
  int n = list_count(declarations);
  for (int i = 0; n > 1 && i < n; i++) {
    if (!is_placeholder(declarations->kid(i))) continue;
    for (int j = i; j + 1 < n; j++) set_kid(declarations, j, declarations->kid(j + 1));
    truncate_list(cv, declarations, n - 1);
    return;
  }
}

// Marks what the program uses of each source, and what that uses in turn;
// answers the symbols the program found in them.
static std::vector<Symbol*> mark_used(Merge& m) {
  std::vector<Symbol*> used;
  for (Source& source : m.sources) {
    // The copy mark is the merge's own, whatever the file held.
    for_each_candidate(source, [](Node* e) { e->flags1 &= ~COPY_MARK; });
    for (Symbol* s = table_first(source.scope); s; s = s->next) {
      m.globals.insert(s);
      if (s->sym_flags & SF_FOUND_IN_LIBRARY) used.push_back(s);
    }
  }
  for (Symbol* s : used) mark_declaration(m, s);
  follow_marked(m);
  return used;
}

// Moves each source's marked declarations, in its order, into a hidden
// block of its own at the head of the program's declarations.
static void build_blocks(Merge& m, Node* root) {
  Conversion& cv = m.cv;
  int blocks = 0;
  bool any_unit_block = false;
  for (Source& source : m.sources) {
    if (!has_block(cv, source)) continue;
    if (source.unit) any_unit_block = true;
    // More copies than a list holds continue in a block, like any
    // declarations list.
    Node* copies = new_list(cv, 0);
    for_each_candidate(source, [&](Node* e) {
      if (!(e->flags1 & COPY_MARK)) return;
      e->flags1 &= ~COPY_MARK;
      copies = list_append(cv, copies, e);
    });
    source.copy_list = copies;
    Node* text = make_node(cv, N_TEXT, {block_text(cv, source)});
    Node* block = make_node(cv, N_HIDDEN_BLOCK, {text, source.copy_list});
    block->flags2 |= HIDDEN_FLAG2;
    list_insert(cv, node_declarations(root), blocks++, block);
  }
  if (any_unit_block) drop_declarations_placeholder(cv, node_declarations(root));
}

// The copies' global names join the program's global scope: the library's,
// then the units' public names, then their private ones. The sources'
// tables are left empty, and names undeclared in a source are looked up
// again among the program's.
static void enter_copied_names(Merge& m) {
  for (const Source& source : m.sources)
    if (source.copy_list && !source.unit) redeclare_symbols(m, source, Names::all, source.copy_list, false);
  for (Names names : {Names::public_only, Names::private_only})
    for (const Source& source : m.sources)
      if (source.copy_list && source.unit) redeclare_symbols(m, source, names, source.copy_list, false);
  for (const Source& source : m.sources) source.scope->slot(0).node = nullptr;
  for (const Source& source : m.sources)
    if (source.copy_list) resolve_undeclared(m, source.copy_list);
}

// A unit's copy that something (the program by Unit.Name, or a copy)
// refers to where a declaration of its name hides it (a routine's parameter
// or local, a record's field, a field of the record a with statement opens)
// is renamed, as a clash is: the text could not name it there. The walk
// carries the scopes that enclose each node, innermost first, so that a
// reference deep in a long chain of operators costs no climb to the root.
static void rename_hidden_copies(Merge& m, Node* root) {
  if (m.unit_copies.empty()) return;
  struct Enclosing {
    Node* entry;  // a scope's table, or a with statement for the fields it opens
    int outer;    // the index of the enclosing one, -1 at the global level
  };
  std::vector<Enclosing> scopes;
  std::vector<std::pair<Node*, int>> stack{{root, -1}};
  auto hidden = [&](int inside, Symbol* s) {
    for (int i = inside; i >= 0; i = scopes[i].outer)
      if (find_symbol(m.cv, scopes[i].entry, s->name, s->hash)) return true;
    return false;
  };
  while (!stack.empty()) {
    auto [node, inside] = stack.back();
    stack.pop_back();
    if (!node) continue;
    if (node->type == N_NAME) {
      Symbol* s = as_symbol(node->slot(0).node);
      auto copy = m.unit_copies.find(s);
      if (copy != m.unit_copies.end() && hidden(inside, s)) rename_copy(m, *copy->second, s);
      continue;
    }
    if (node != root && is_scope_type(node->type) && node_scope(node)) {
      scopes.push_back({node_scope(node), inside});
      inside = static_cast<int>(scopes.size()) - 1;
    }
    int body = inside;  // a with's statements see its fields, its record does not
    if (node->type == N_WITH) {
      scopes.push_back({node, inside});
      body = static_cast<int>(scopes.size()) - 1;
    }
    for (int i = kid_count(node); i-- > 0;) stack.push_back({node->kid(i), i == 1 ? body : inside});
  }
}

// A library symbol whose declaration was not copied (none could be found,
// or the name was undeclared in the library too) would leave the program
// or the copies referring to a symbol that the save file does not contain:
// such references are resolved again like undeclared names.
static void resolve_strays(Merge& m, Node* root, const std::vector<Symbol*>& used) {
  std::unordered_set<const Symbol*> stray(m.unlocated.begin(), m.unlocated.end());
  for (Symbol* s : used)
    if (s->sym_flags & SF_FOUND_IN_LIBRARY) stray.insert(s);
  if (!stray.empty()) resolve_again(m, root, [&](const Symbol* s) { return stray.count(s) != 0; });
}

void merge_library(Conversion& cv) {
  if (!cv.library.program && cv.units.all.empty()) return;
  Node* root = cv.parse.program_root;
  bool into_program = root && root->type == N_PROGRAM && is_list(node_declarations(root)) && node_scope(root);
  bool library_wanted = cv.library.used || cv.library.needed;
  if (cv.library.program && (!library_wanted || !into_program)) close_library(cv);
  if (!into_program) return;
  if (cv.library.program && library_wanted && cv.library.stream) read_library_declarations(cv);

  Merge m(cv);
  gather_sources(m);
  if (m.sources.empty()) return;
  m.program_scope = node_scope(root);

  std::vector<Symbol*> used = mark_used(m);
  build_blocks(m, root);
  enter_copied_names(m);
  rename_hidden_copies(m, root);
  resolve_strays(m, root, used);
  check_copies(m);
}

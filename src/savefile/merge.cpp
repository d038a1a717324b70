// The library merge. The unit of copying is a whole element of the library's
// declarations list (a section or a routine): the elements that declare a
// used name are marked, then everything they refer to, and the marked ones
// move, in library order, into a hidden block of the program. Their global
// names join the program's global scope, ahead of the program's own.
#include "savefile/merge.h"

#include <unordered_set>
#include <vector>

#include "driver/conversion.h"
#include "parse/helpers.h"
#include "savefile/reader.h"

static constexpr uint8_t COPY_MARK = 0x40;  // flags1 of a library declaration chosen for copying
static char loaded_library_text[] = "portel-loaded library";

struct Merge {
  explicit Merge(Conversion& c) : cv(c) {}
  Conversion& cv;
  Node* declarations = nullptr;    // the candidates for copying
  int marked_count = 0;
  std::vector<Node*> to_follow;    // marked declarations whose references are not yet followed
  std::vector<Symbol*> unlocated;  // symbols whose declaration is no candidate
  std::unordered_set<const Symbol*> globals;  // the library's global table
  Node* copy_list = nullptr;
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

// Marks the library declaration that declares the symbol. What it refers to
// is followed later (follow_marked), so that a chain of declarations each
// using the next does not nest on the native stack.
static void mark_declaration(Merge& m, Symbol* symbol) {
  if (symbol->number < 0 || symbol->kind == K_UNDECLARED || (symbol->sym_flags & SF_MERGE_MARK)) return;
  symbol->sym_flags |= SF_MERGE_MARK;
  Node* n = symbol;
  while (n->parent && n->parent != m.declarations) n = n->parent;
  if (n->parent != m.declarations || !is_candidate(n)) {
    m.unlocated.push_back(symbol);
    return;
  }
  if (n->flags1 & COPY_MARK) return;
  n->flags1 |= COPY_MARK;
  m.marked_count++;
  m.to_follow.push_back(n);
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

static void redirect_references(Merge& m, Node* node) {
  walk_tree(node, [&](Node* n) {
    if (n->type != N_NAME) return true;
    if (n->slot(0).node == m.clash_library) n->slot(0).node = m.clash_program;
    return false;
  });
}

// Puts the symbol at the head of the program's global scope. A program
// symbol of the same name keeps answering lookups: the copies are made to
// refer to it, and the library symbol is hidden.
static void declare_library_symbol(Merge& m, Symbol* symbol) {
  Node* scope = m.program_scope;
  Symbol* first = table_first(scope);
  for (Symbol* member = first; member; member = member->next) {
    if (!names_equal(member->name, symbol->name)) continue;
    m.clash_library = symbol;
    m.clash_program = member;
    redirect_references(m, m.copy_list);
    symbol->flags1 = static_cast<uint8_t>((symbol->flags1 | SYM_NOT_FOUND) & ~SYM_DECLARED);
    report_warning(m.cv, "redeclared`Symbol %s redeclared\n", symbol->name);
    break;
  }
  symbol->next = first;
  scope->slot(0).node = symbol;
}

// Enters the names that copied declarations declare globally: not the
// parameters and locals of routines, not the fields of records, but the
// enumeration constants declared inside records.
static void redeclare_symbols(Merge& m, Node* node, bool in_record) {
  switch (node->type) {
    case N_PROCEDURE: case N_FUNCTION: case N_FUNC_PARAM: case N_PROC_PARAM:
      if (node->kid(0)) redeclare_symbols(m, node->kid(0), false);
      return;
    case N_RECORD_TYPE:
      in_record = true;
      break;
    case N_SYMBOL: {
      Symbol* s = as_symbol(node);
      s->sym_flags &= ~(SF_MERGE_MARK | SF_FOUND_IN_LIBRARY);
      if (in_record && s->kind != K_ENUM_CONST) return;
      // A name of another table would take that table's chain along.
      if (!m.globals.count(s)) fatal_error(m.cv, "Bad library save format (%s)", "global name of another table");
      declare_library_symbol(m, s);
      return;
    }
    default:
      break;
  }
  if (!(node_types[node->type].flags & TF_CONTAINER)) return;
  int n = kid_count(node);
  for (int i = 0; i < n; i++)
    if (node->kid(i)) redeclare_symbols(m, node->kid(i), in_record);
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
  walk_tree(m.copy_list, [&](Node* n) {
    if (is_scope_type(n->type) && node_scope(n))
      for (const Symbol* s = table_first(node_scope(n)); s; s = s->next) saved.insert(s);
    return true;
  });
  walk_tree(m.copy_list, [&](Node* n) {
    const Symbol* target = nullptr;
    if (n->type == N_NAME || n->type == N_WITH_FIELD) target = as_symbol(n->slot(0).node);
    if (n->type == N_SYMBOL) target = as_symbol(n);
    if (target && !(target->sym_flags & SF_BUILTIN) && !saved.count(target))
      fatal_error(m.cv, "Bad library save format (%s)", "name of a declaration that is not copied");
    return true;
  });
}

void merge_library(Conversion& cv) {
  if (!cv.library_program) return;
  Node* root = cv.program_root;
  bool into_program = root && root->type == N_PROGRAM && is_list(node_declarations(root)) && node_scope(root);
  if (!cv.library_used || !into_program) {
    close_library(cv);
    return;
  }
  if (cv.library.stream) read_library_declarations(cv);

  Merge m(cv);
  m.declarations = library_declarations(cv.library_program);
  m.program_scope = node_scope(root);
  int candidates = kid_count(m.declarations);
  for (int i = 0; i < candidates; i++)  // the copy mark is the merge's own, whatever the file held
    if (is_candidate(m.declarations->kid(i))) m.declarations->kid(i)->flags1 &= ~COPY_MARK;

  std::vector<Symbol*> used;
  for (Symbol* s = table_first(cv.library_scope); s; s = s->next) {
    m.globals.insert(s);
    if (s->sym_flags & SF_FOUND_IN_LIBRARY) used.push_back(s);
  }
  for (Symbol* s : used) mark_declaration(m, s);
  follow_marked(m);

  m.copy_list = new_list(cv, m.marked_count);
  Node* text = make_node(cv, N_TEXT, {loaded_library_text});
  Node* block = make_node(cv, N_HIDDEN_BLOCK, {text, m.copy_list});
  block->flags2 |= HIDDEN_FLAG2;
  list_insert(cv, node_declarations(root), 0, block);

  int copied = 0;
  for (int i = 0; i < candidates && copied < m.marked_count; i++) {
    Node* e = m.declarations->kid(i);
    if (!is_candidate(e) || !(e->flags1 & COPY_MARK)) continue;
    e->flags1 &= ~COPY_MARK;
    set_kid(m.copy_list, copied++, e);
  }

  redeclare_symbols(m, m.copy_list, false);
  cv.library_scope->slot(0).node = nullptr;
  resolve_undeclared(m, m.copy_list);

  // A library symbol whose declaration was not copied (none could be found,
  // or the name was undeclared in the library too) would leave the program
  // or the copies referring to a symbol that the save file does not contain:
  // such references are resolved again like undeclared names.
  std::unordered_set<const Symbol*> stray(m.unlocated.begin(), m.unlocated.end());
  for (Symbol* s : used)
    if (s->sym_flags & SF_FOUND_IN_LIBRARY) stray.insert(s);
  if (!stray.empty()) resolve_again(m, root, [&](const Symbol* s) { return stray.count(s) != 0; });
  check_copies(m);
}

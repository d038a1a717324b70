// Units (Turbo Pascal 4 to 7): finding a unit's source, reading it in the
// middle of the parse that uses it, finishing its tree, the qualified names
// Unit.Name and the calls of the units' initialization parts.
//
// A unit is parsed by the same conversion as the program, so that its nodes,
// symbols and words live as long as the program's and the merge can copy
// them; only the state of one parse (the input, the scanner's position, the
// comment queue, the tree-building state, the scope stack) is set aside
// while the unit's source is read.
#include "driver/units.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "driver/library_search.h"
#include "driver/run.h"
#include "names/name_table.h"
#include "lex/scanner.h"
#include "lex/source.h"
#include "names/tokens.h"
#include "memory/alloc.h"
#include "parse/helpers.h"
#include "parse/parse.h"
#include "symbols/symbol.h"
#include "symbols/turbo_names.h"

constexpr int max_unit_depth = 64;

// Units whose names are the built-ins' and the library's, as for any program.
static const char* const builtin_units[] = {"System", "Turbo3", "Graph3", nullptr};
// Units that ship with portel, in lib/ as Pascal, found like the library.
static const char* const standard_units[] = {"Crt", "Dos", "Printer", "Graph", nullptr};

static std::string lower_case(const char* name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- Finding a unit's source ----

// The folders where a unit of the program's own is looked for, each once.
static std::vector<std::string> unit_folders(const Conversion& cv) {
  std::vector<std::string> folders;
  auto add = [&](const std::string& f) {
    const std::string& folder = f.empty() ? std::string(".") : f;
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  };
  add(cv.units.program_folder);
  add(".");
  for (const char* f : cv.units.folders) add(f);
  return folders;
}

// The unit's file: its name with .pas, or, for a name longer than DOS's
// eight characters, the first eight with .pas, as Turbo Pascal looks for it.
static std::FILE* open_own_unit(Conversion& cv, Unit& u) {
  std::string name = lower_case(u.name);
  std::vector<std::string> files{name + ".pas"};
  if (name.size() > 8) files.push_back(name.substr(0, 8) + ".pas");
  std::vector<std::string> folders = unit_folders(cv);
  for (const std::string& folder : folders) {
    for (const std::string& file : files) {
      std::string path = folder == "." ? file : folder + "/" + file;
      std::string found = include_path(path.c_str());
      if (std::FILE* f = open_text_file(found.c_str())) {
        u.file_name = copy_string(cv, found.c_str());
        return f;
      }
    }
  }
  std::string tried;
  for (size_t i = 0; i < folders.size(); i++) tried += (i == 0 ? "" : ", ") + folders[i];
  std::string looked_for = files.size() == 1 ? files[0] : files[0] + " or " + files[1];
  fatal_error(cv, "Unit '%s' not found: no %s in the folders tried: %s", u.name, looked_for.c_str(), tried.c_str());
}

static std::FILE* open_standard_unit(Conversion& cv, Unit& u) {
  std::string file = lower_case(u.name) + ".pas";
  std::FILE* f = open_library_file(cv, ("?:\\" + file).c_str(), "rb");
  if (!f)
    fatal_error(cv, "Unit '%s' not found: %s is in none of the places where portel looks for its library",
                u.name, file.c_str());
  u.file_name = copy_string(cv, file.c_str());
  return f;
}

// ---- Reading a unit ----

// The units being read, from the one named again to the one whose clause
// names it: "A -> B -> A".
static std::string cycle_text(const Conversion& cv, const Unit& named) {
  std::string text = named.name;
  for (const Unit* u = cv.parse.unit; u && u != &named; u = u->reader) text = std::string(u->name) + " -> " + text;
  return std::string(named.name) + " -> " + text;
}

static void finish_unit(Conversion& cv, Unit& u);

// Parses the unit's source within the current parse, which then goes on:
// the unit's parse state replaces the program's whole, and the run's state
// (arenas, words, symbol index, library, counts of diagnostics) stays.
static void read_unit(Conversion& cv, Unit& u, std::FILE* file) {
  ParseState unit_parse;
  u.reader = cv.parse.unit;
  std::swap(cv.parse, unit_parse);
  cv.parse.unit = &u;
  cv.parse.program_root = make_node(cv, N_CODE_ROOT);
  int errors = cv.diag.error_count;
  open_source(cv, file, u.file_name, true);
  reset_scopes(cv);
  if (cv.library.scope) push_scope(cv, cv.library.scope, false);
  parse_program(cv);
  if (!u.program) {
    if (cv.diag.error_count == errors)
      report_error(cv, "%s holds no unit: a uses clause names a unit, not a program", u.file_name);
  } else if (cv.diag.error_count == errors) {
    finish_unit(cv, u);
  }
  u.interface_read = true;  // even when its parse broke off: naming it again closes no cycle
  std::swap(cv.parse, unit_parse);
}

static Unit* find_unit(Conversion& cv, const char* name) {
  for (const auto& u : cv.units.all)
    if (names_equal(u->name, name)) return u.get();
  return nullptr;
}

// The unit of that name, read when first named; null for System and kin.
static Unit* unit_named(Conversion& cv, const char* name) {
  if (name_in_list(name, builtin_units)) return nullptr;
  if (Unit* u = find_unit(cv, name)) {
    if (!u->interface_read)
      fatal_error(cv, "Units that use each other through their interfaces: %s", cycle_text(cv, *u).c_str());
    return u;
  }
  // Each unit read inside another holds a parse on the native stack.
  int depth = 0;
  for (const Unit* u = cv.parse.unit; u; u = u->reader) depth++;
  if (depth == max_unit_depth)
    fatal_error(cv, "Unit '%s' is read inside %d others, each naming the next: portel reads at most %d so", name,
                depth, max_unit_depth);
  cv.units.all.push_back(std::make_unique<Unit>());
  Unit& u = *cv.units.all.back();
  u.name = name;
  u.standard = name_in_list(name, standard_units);
  std::FILE* file = u.standard ? open_standard_unit(cv, u) : open_own_unit(cv, u);
  read_unit(cv, u, file);
  return &u;
}

void use_units(Conversion& cv, size_t first) {
  std::vector<Node*> tables;
  for (size_t i = first; i < cv.parse.used_units.size(); i++) {
    ReportingAt at(cv, cv.parse.current_file_name, cv.parse.used_units[i].line);
    Unit* u = unit_named(cv, cv.parse.used_units[i].name);
    cv.parse.used_units[i].unit = u;
    if (!u) continue;
    if (Unit* reading = cv.parse.unit) reading->uses.push_back(u);
    if (u->scope) tables.push_back(u->scope);
  }
  if (tables.empty()) return;
  // The source's own table stands on top, alone: the clause comes before
  // any declaration, so no pointer type waits for its target yet. The
  // units' tables go below it, the last named nearest.
  ScopeLevel own = cv.parse.scopes.stack[cv.parse.scopes.scope_level];
  pop_scope(cv);
  for (Node* table : tables) push_scope(cv, table, false);
  push_scope(cv, own.entry, own.is_block);
}

Unit* unit_of_table(const Conversion& cv, const Node* entry) {
  for (const UsedUnit& used : cv.parse.used_units)
    if (used.unit && used.unit->scope == entry) return used.unit;
  return nullptr;
}

// ---- The unit's rules ----

void unit_heading_name(Conversion& cv, const char* name) {
  Unit* u = cv.parse.unit;
  if (!u) fatal_error(cv, "%s is a unit: portel converts programs, and ORVEL has no units", name);
  if (!names_equal(name, u->name))
    report_error(cv, "%s holds unit %s, not unit %s", u->file_name, name, u->name);
  u->name = name;
}

void interface_heading(Conversion& cv, Node* routine) {
  if (Unit* u = cv.parse.unit) u->headings.push_back({routine, cv.parse.line_number});
}

void implementation_begins(Conversion& cv) {
  Unit* u = cv.parse.unit;
  if (!u) return;
  u->interface_read = true;
  Node* table = cv.parse.scopes.current_scope;
  for (Symbol* s = table ? table_first(table) : nullptr; s; s = s->next) u->last_public = s;
}

// Only a unit being read gets here: the heading ended any other run.
Node* unit_tree(Conversion& cv, Node* comments, Node* scope, Node* declarations, Node* initialization) {
  Unit& u = *cv.parse.unit;
  Node* program = make_node(cv, N_PROGRAM, {make_node(cv, N_TEXT, {copy_string(cv, u.name)}), make_list(cv, nullptr),
                                            as_list(cv, comments), declarations,
                                            make_list(cv, make_placeholder(cv, CL_STATEMENT)), scope});
  u.program = program;
  u.scope = scope;
  u.initialization_part = initialization;
  return set_program_root(cv, program);
}

// ---- Finishing a unit ----

// The initialization part becomes a procedure, the last declaration of the unit.
static void make_initialization_routine(Conversion& cv, Unit& u) {
  Node* statements = u.initialization_part;
  if (!statements) return;
  std::string name = unspelled_name(cv.names, std::string(u.name) + "_Initialization");
  Symbol* symbol = declare_symbol(cv, name.c_str(), K_PROCEDURE, u.scope);
  std::string remark = std::string("the initialization part of unit ") + u.name;
  Node* comments = make_list(cv, comment_element(cv, copy_string(cv, remark.c_str())));
  Node* routine = make_node(cv, N_PROCEDURE, {symbol, make_list(cv, nullptr), comments,
                                              make_list(cv, make_placeholder(cv, CL_DECLARATIONS)), statements,
                                              new_symtab(cv)});
  set_kid(u.program, 3, join_lists(cv, node_declarations(u.program), routine));
  u.initialization = symbol;
}

// An interface heading whose routine the implementation does not declare
// is an error, as in Turbo Pascal: the copy would be a routine without a body.
static void check_bodies(Conversion& cv, const Unit& u) {
  for (auto [routine, line] : u.headings) {
    if (node_declarations(routine) || !routine->kid(0) || routine->kid(0)->type != N_SYMBOL) continue;
    ReportingAt at(cv, cv.parse.current_file_name, line);
    report_error(cv, "Unit %s declares %s in its interface, but its implementation has no body for it", u.name,
                 as_symbol(routine->kid(0))->name);
  }
}

// What the program's finish does for its tree, done for the unit's while
// its parse state stands; then its implementation's names become private.
static void finish_unit(Conversion& cv, Unit& u) {
  check_bodies(cv, u);
  finish_parsed_tree(cv);
  make_initialization_routine(cv, u);
  Symbol* s = u.last_public ? u.last_public->next : table_first(u.scope);
  for (; s; s = s->next) s->sym_flags |= SF_PRIVATE;
  // A name the unit uses without declaring it is no name of its interface.
  for (s = table_first(u.scope); s; s = s->next)
    if (s->kind == K_UNDECLARED) s->sym_flags |= SF_PRIVATE;
}

// ---- Qualified names ----

// The unit that a name of the current source's clauses (or the unit's own
// name, or System) is, and whether the name is one at all.
static bool qualifier(Conversion& cv, const char* name, Unit** unit) {
  if (Unit* u = cv.parse.unit; u && names_equal(u->name, name)) {
    *unit = u;
    return true;
  }
  for (const UsedUnit& used : cv.parse.used_units) {
    if (names_equal(used.name, name)) {
      *unit = used.unit;
      return true;
    }
  }
  // Every Turbo Pascal 4 to 7 source uses System without naming it.
  *unit = nullptr;
  return names_equal(name, "System");
}

// The symbol Unit.Name names. A standard unit, and System and its kin, leave
// many of Turbo Pascal's names to ORVEL's built-ins and the library: those
// are looked up there.
static Symbol* qualified_symbol(Conversion& cv, Unit* unit, const char* unit_name, const char* name) {
  Symbol* s = unit && unit->scope ? find_symbol(cv, unit->scope, name, name_hash(name)) : nullptr;
  if (s && lookup_accepts(cv, s)) {
    if (unit == cv.parse.unit) return s;
    if (!(s->sym_flags & SF_PRIVATE)) {
      found_in_library(cv, s, unit->used);
      return s;
    }
  }
  if (unit && !unit->standard) {
    report_error(cv, "Unit %s declares no %s in its interface", unit_name, name);
    return cv.builtins.undefined_symbol;
  }
  Node* outer = cv.library.scope ? cv.library.scope : cv.builtins.builtin_table;
  return lookup_symbol(cv, name, 1, outer, 1);
}

// Whether the source itself declares the name, in a scope above its units
// (its own table, a routine's, a record's of a with statement): the
// declaration then hides the unit's name, as in Turbo Pascal, and the '.'
// after it selects a field.
static bool declared_above_units(Conversion& cv, const char* name) {
  const Scopes& sc = cv.parse.scopes;
  uint8_t hash = name_hash(name);
  for (int level = sc.scope_level; level > 0; level--) {
    Node* entry = sc.stack[level].entry;
    if (entry == cv.library.scope || unit_of_table(cv, entry)) return false;
    if (find_symbol(cv, entry, name, hash)) return true;
  }
  return false;
}

int qualified_name(Conversion& cv) {
  Unit* unit = nullptr;
  if (!qualifier(cv, cv.parse.token_text, &unit) || declared_above_units(cv, cv.parse.token_text)) return IDENT;
  int c = take_char(cv);
  if (c != '.' || !(std::isalpha(peek_char(cv)) || peek_char(cv) == '_')) {
    push_back_char(cv, c);
    return IDENT;
  }
  std::string unit_name = cv.parse.token_text;
  // The name may end its line: messages about it name the line it stands on.
  const char* file = cv.parse.current_file_name;
  int line = cv.parse.line_number;
  int token = scan_identifier(cv);
  if (token != IDENT) {
    syntax_error(cv, "syntax error: a name must follow the unit's name and '.'");
    return token;
  }
  std::string name = cv.parse.token_text;
  {
    ReportingAt at(cv, file, line);
    cv.parse.token_value = qualified_symbol(cv, unit, unit_name.c_str(), name.c_str());
  }
  cv.parse.scanner.text = unit_name + "." + name;
  cv.parse.token_text = cv.parse.scanner.text.c_str();
  return QUALIFIED_NAME;
}

// ---- Initialization ----

static void visit(Unit* u, std::vector<Unit*>& seen, std::vector<Unit*>& order) {
  if (std::find(seen.begin(), seen.end(), u) != seen.end()) return;
  seen.push_back(u);
  for (Unit* used : u->uses) visit(used, seen, order);
  order.push_back(u);
}

std::vector<Unit*> initialization_order(Conversion& cv) {
  std::vector<Unit*> seen, order;
  for (const UsedUnit& used : cv.parse.used_units)
    if (used.unit) visit(used.unit, seen, order);
  return order;
}

void call_initializations(Conversion& cv) {
  Node* root = cv.parse.program_root;
  if (root->type != N_PROGRAM) return;
  Node* body = root->kid(4);
  int at = 0;
  for (Unit* u : initialization_order(cv)) {
    Symbol* routine = u->initialization;
    if (!routine) continue;
    routine->sym_flags |= SF_FOUND_IN_LIBRARY;
    u->used = true;
    Node* call = make_node(cv, N_PROC_CALL, {make_node(cv, N_NAME, {routine}), make_list(cv, nullptr)});
    insert_or_fill(cv, body, at++, call);
  }
}

// The uses clause and what a unit's source declares of itself (Turbo Pascal
// 4 to 7): the units a clause names, read through the driver's hook and
// stacked below the source's own table; the unit heading, interface and
// implementation; and the qualified names Unit.Name.
#include "parse/uses.h"

#include <cctype>
#include <memory>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "lex/scanner.h"
#include "lex/source.h"
#include "memory/alloc.h"
#include "names/name_hash.h"
#include "names/tokens.h"
#include "parse/helpers.h"
#include "symbols/symbol.h"
#include "symbols/turbo_names.h"
#include "symbols/units.h"

constexpr int max_unit_depth = 64;

// Units whose names are the built-ins' and the library's, as for any program.
static const char* const builtin_units[] = {"System", "Turbo3", "Graph3", nullptr};
// Units that ship with portel, in lib/ as Pascal, found like the library.
static const char* const standard_units[] = {"Crt", "Dos", "Printer", "Graph", "Overlay", nullptr};

// ---- The uses clause ----

// The units being read, from the one named again to the one whose clause
// names it: "A -> B -> A".
static std::string cycle_text(const Conversion& cv, const Unit& named) {
  std::string text = named.name;
  for (const Unit* u = cv.parse.unit; u && u != &named; u = u->reader) text = std::string(u->name) + " -> " + text;
  return std::string(named.name) + " -> " + text;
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
  u.reader = cv.parse.unit;
  if (!cv.read_unit) fatal_error(cv, "Unit '%s' not found: this run reads no units", name);
  cv.read_unit(cv, u);
  return &u;
}

void use_units(Conversion& cv, size_t first) {
  std::vector<Node*> tables;
  for (size_t i = first; i < cv.parse.used_units.size(); i++) {
    ReportingAt at(cv, cv.parse.current_file_name, cv.parse.used_units[i].line, cv.parse.used_units[i].column);
    Unit* u = unit_named(cv, cv.parse.used_units[i].name);
    cv.parse.used_units[i].unit = u;
    if (!u) continue;
    // The names of a unit whose parse failed would be missing or wrong:
    // the run says so once and ends, before any message about them.
    if (u->broken)
      fatal_error(cv, "Unit '%s' could not be read: the parse of %s failed", u->name, u->file_name);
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

// ---- The unit's own rules ----

void unit_heading_name(Conversion& cv, const char* name) {
  Unit* u = cv.parse.unit;
  if (!u) fatal_error(cv, "%s is a unit: portel converts programs, and ORVEL has no units", name);
  if (!names_equal(name, u->name))
    report_error(cv, "%s holds unit %s, not unit %s", u->file_name, name, u->name);
  u->name = name;
}

void interface_heading(Conversion& cv, Node* routine) {
  if (Unit* u = cv.parse.unit) u->headings.push_back({routine, cv.parse.tree.heading_line});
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

// Reading a unit (Turbo Pascal 4 to 7) for the parser, which asks for it
// through the conversion's read_unit hook: finding the unit's source,
// parsing it in the middle of the parse that uses it, and finishing its tree
// (its bodies checked, its initialization part made a routine).
//
// A unit is parsed by the same conversion as the program, so that its nodes,
// symbols and words live as long as the program's and the merge can copy
// them; only the state of one parse is replaced while the unit's source is
// read.
#include "driver/units.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <utility>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/library_search.h"
#include "lex/source.h"
#include "memory/alloc.h"
#include "names/name_table.h"
#include "parse/parse.h"
#include "symbols/symbol.h"
#include "symbols/turbo_names.h"

static std::string lower_case(const char* name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- Finding a unit's source ----

// Units of the object libraries that come with Turbo Pascal 6 and 7, and of
// Delphi: a program that names one is built on objects or classes.
static const char* const turbo_vision_units[] = {"Objects", "Drivers", "Views",   "Dialogs",  "Menus",
                                                 "App",     "StdDlg",  "Memory",  "Editors",  "Validate",
                                                 "Outline", "ColorSel", "HistList", nullptr};
static const char* const delphi_units[] = {"SysUtils", "Classes", "Windows",  "Messages", "Forms",   "Controls",
                                           "Graphics", "StdCtrls", "ExtCtrls", "Variants", "StrUtils", "DateUtils",
                                           "Math",     "Types",    "ComCtrls", "ShellAPI", nullptr};

// The object library that the unit belongs to, or nullptr.
static const char* object_library_of(const char* name) {
  if (name_in_list(name, turbo_vision_units)) return "Turbo Pascal's object libraries";
  if (name_in_list(name, delphi_units)) return "Delphi's class libraries";
  return nullptr;
}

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
      struct stat st{};
      if (stat(found.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) continue;
      // What has the name decides: a folder, a pipe, a device or a file that
      // may not be read is refused with the reason, as the input is.
      const char* reason = nullptr;
      std::FILE* f = open_input_file(found.c_str(), &reason);
      if (!f) fatal_error(cv, "Unit '%s' exists but cannot be read: %s: %s", u.name, found.c_str(), reason);
      u.file_name = copy_string(cv, found.c_str());
      return f;
    }
  }
  std::string tried;
  for (size_t i = 0; i < folders.size(); i++) tried += (i == 0 ? "" : ", ") + folders[i];
  std::string looked_for = files.size() == 1 ? files[0] : files[0] + " or " + files[1];
  if (const char* library = object_library_of(u.name))
    fatal_error(cv, "Unit '%s' not found: no %s in the folders tried: %s; %s is a unit of %s, which ORVEL cannot hold",
                u.name, looked_for.c_str(), tried.c_str(), u.name, library);
  fatal_error(cv, "Unit '%s' not found: no %s in the folders tried: %s", u.name, looked_for.c_str(), tried.c_str());
}

static std::FILE* open_standard_unit(Conversion& cv, Unit& u) {
  std::string file = lower_case(u.name) + ".pas";
  std::string failure;
  std::FILE* f = open_library_file(cv, ("?:\\" + file).c_str(), failure);
  if (!f && !failure.empty()) fatal_error(cv, "Unit '%s' exists but cannot be read: %s", u.name, failure.c_str());
  if (!f)
    fatal_error(cv, "Unit '%s' not found: %s is in none of the places where portel looks for its library",
                u.name, file.c_str());
  u.file_name = copy_string(cv, file.c_str());
  return f;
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

// ---- Reading a unit ----

// Parses the unit's source within the current parse, which then goes on:
// the unit's parse state replaces the program's whole, and the run's state
// (arenas, words, symbol index, library, counts of diagnostics) stays.
static void parse_unit(Conversion& cv, Unit& u, std::FILE* file) {
  ParseState unit_parse;
  std::swap(cv.parse, unit_parse);
  cv.parse.unit = &u;
  cv.parse.program_root = make_node(cv, N_CODE_ROOT);
  int errors = cv.diag.error_count;
  int syntax_errors = cv.diag.syntax_error_count;
  open_source(cv, file, u.file_name, true);
  reset_scopes(cv);
  if (cv.library.scope) push_scope(cv, cv.library.scope, false);
  // A syntax error, even one the parse recovered from, leaves the unit's
  // declarations incomplete.
  u.broken = parse_program(cv) != 0 || cv.diag.syntax_error_count != syntax_errors;
  end_of_tokens(cv);
  if (!u.program) {
    if (cv.diag.error_count == errors)
      report_error(cv, "%s holds no unit: a uses clause names a unit, not a program", u.file_name);
  } else if (cv.diag.error_count == errors) {
    finish_unit(cv, u);
  }
  u.interface_read = true;  // even when its parse broke off: naming it again closes no cycle
  std::swap(cv.parse, unit_parse);
}

void read_unit(Conversion& cv, Unit& u) {
  std::FILE* file = u.standard ? open_standard_unit(cv, u) : open_own_unit(cv, u);
  parse_unit(cv, u, file);
}

// Argument scanning: only the first two characters of an option count.
//
// Extensions of the original command line, for users of today's shells:
// every option counts wherever it stands (the x= options too, which the
// original took only before the input), "--" ends the options, a usage
// error says why (a third name, two inputs or two outputs), an invalid
// option is named whole, and the derived output name lands in the input's
// folder.
#include "driver/args.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"

const char usage_text[] = "use: portel [+silent] [+listing] [-turbo] [l=library] [+Large] [u=folder] [d=symbol] [--messages=gnu] [i=]textfile [[o=]file.zq]\n";
const char version_text[] = "PORTEL Version 1.3.1";
const char default_library_name[] = "?:\\turbolib.zq";
const char default_large_library_name[] = "?:\\turbolarge.zq";

const char help_text[] =
    "\n"
    "Converts a Turbo Pascal program into a save file of the ORVEL Pascal\n"
    "structure editor.\n"
    "\n"
    "Options (only the first two characters of +x and -x count, and every\n"
    "option counts wherever it stands; after -- every argument is a name):\n"
    "  +s, +silent      no banner\n"
    "  +l, +listing     list the source on standard output\n"
    "  +L, +Large       convert for the LARGE model of ORVEL\n"
    "  -L               convert for the small model (the default)\n"
    "  -t, -turbo       plain Pascal: no Turbo keywords, rewrites or default library\n"
    "  i=FILE           the input (FILE or i=FILE; i=- or i= reads standard input)\n"
    "  o=FILE           the output (the second name, or o=FILE)\n"
    "  l=FILE           use that library, opened as named; l= alone uses none\n"
    "  u=FOLDER         look for the program's units in FOLDER too (repeatable)\n"
    "  d=SYMBOL         define SYMBOL for {$IFDEF} in every source (repeatable)\n"
    "  --messages=gnu   diagnostics as file:line:column: error: text\n"
    "  --help           this page\n"
    "  --version        the version\n"
    "\n"
    "Without an output name, the output is the input's file name up to its\n"
    "first '.', then .zq, in the input's folder: src/prog.pas gives src/prog.zq.\n"
    "An output that is the input, or an existing file that is not a save file,\n"
    "is refused.\n"
    "\n"
    "The default library ?:\\turbolib.zq (with +L ?:\\turbolarge.zq) is searched\n"
    "for in /, the current folder, $ORVDIR, portel's own folder, ../share/portel\n"
    "beside it and the configured data folder. Units are searched for in the\n"
    "program's folder, the current folder and each u= folder; include files in\n"
    "the folder of the file that includes them, the current folder and each u=\n"
    "folder.\n"
    "\n"
    "Exit status: 0 the save file was written; 1 an error in the program, a\n"
    "usage error or a fatal condition; 2 the input cannot be opened, or two\n"
    "inputs or two outputs were named; 255 the save file cannot be created.\n"
    "\n"
    "See portel(1).\n";

// The input's file name (after its last '/') up to its first '.', then
// ".zq", in the input's folder: "v1.2/count.pas" gives "v1.2/count.zq".
static const char* derive_output_name(Conversion& cv, const char* input) {
  size_t n = std::strlen(input);
  char* name = static_cast<char*>(must_alloc(cv, n + 4));
  std::memcpy(name, input, n);
  char* slash = std::strrchr(name, '/');
  char* file = slash ? slash + 1 : name;
  char* dot = std::strchr(file, '.');
  std::strcpy(dot ? dot : name + n, ".zq");
  return name;
}

static const char messages_option[] = "--messages=";

// Applies the argument when it is one of portel's options that begin with
// '+' or '-' (by its first two characters, or a long option whole);
// answers false when it is none of them. A --messages= option with a layout
// that portel lacks is an invalid option.
static bool apply_option(Conversion& cv, Arguments& a, const char* arg, std::vector<const char*>& invalid) {
  if (std::strcmp(arg, "--help") == 0) return a.help = true;
  if (std::strcmp(arg, "--version") == 0) return a.version = true;
  if (std::strncmp(arg, messages_option, sizeof messages_option - 1) == 0) {
    if (std::strcmp(arg + sizeof messages_option - 1, "gnu") == 0)
      cv.diag.gnu_layout = true;
    else
      invalid.push_back(arg);
    return true;
  }
  if (arg[0] == '+') {
    switch (arg[1]) {
      case 'L': cv.small_model = false; return true;
      case 'l': cv.parse.listing_enabled = true; return true;
      case 's': a.silent = true; return true;
    }
  } else if (arg[0] == '-') {
    switch (arg[1]) {
      case 'L': cv.small_model = true; return true;
      case 't':
        cv.turbo_mode = false;
        a.library_name = nullptr;
        return true;
    }
  }
  return false;
}

// d=NAME defines a conditional symbol for every source, as {$DEFINE NAME}
// at its start would (Turbo Pascal 4 and later).
static void define_symbol(Conversion& cv, const char* name) {
  std::string symbol;
  for (const char* p = name; *p; p++) symbol += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  if (symbol.empty())
    report_error(cv, "Invalid option d=: it names no conditional symbol\n");
  else
    cv.defines.push_back(symbol);
}

// The arguments that named the input and the output, as written, so that a
// second one can be reported beside the first.
struct Naming {
  const char* input = nullptr;
  const char* output = nullptr;
  int positional = 0;  // names that stand on their own
};

// A second input or output is a usage error (status 2) that names both.
static void name_file(Arguments& a, const char*& by, const char*& name, const char* arg, const char* text,
                      const char* what) {
  if (by && a.usage_error.empty()) {
    a.usage_error = std::string("Two ") + what + " files: " + by + " and " + arg;
    a.usage_status = 2;
  }
  by = arg;
  name = text;
}

// An "x=" argument: its first character selects what the text after the
// '=' names; other characters are ignored.
static void apply_named(Conversion& cv, Arguments& a, Naming& n, const char* arg) {
  const char* text = arg + 2;
  switch (arg[0]) {
    case 'i': name_file(a, n.input, a.input_name, arg, text, "input"); break;
    case 'o': name_file(a, n.output, a.output_name, arg, text, "output"); break;
    case 'l':
      a.library_name = *text ? text : nullptr;
      a.library_named = true;
      break;
    case 'u': cv.units.folders.push_back(text); break;
    case 'd': define_symbol(cv, text); break;
    default: break;
  }
}

// A name on its own: the input, then the output; a third is a usage error.
static void apply_positional(Arguments& a, Naming& n, const char* arg) {
  if (++n.positional == 1)
    name_file(a, n.input, a.input_name, arg, arg, "input");
  else if (n.positional == 2)
    name_file(a, n.output, a.output_name, arg, arg, "output");
  else if (a.usage_error.empty())
    a.usage_error = std::string("A third name: ") + arg + " (after the input and the output)";
}

Arguments scan_arguments(Conversion& cv, int argc, const char* const* argv) {
  Arguments a;
  Naming n;
  bool options_ended = false;
  // Reported once all options are in, so in the layout that they choose.
  std::vector<const char*> invalid;
  for (int i = 1; i < argc && !a.help && !a.version; i++) {
    const char* arg = argv[i];
    if (options_ended)
      apply_positional(a, n, arg);
    else if (std::strcmp(arg, "--") == 0)
      options_ended = true;
    else if (apply_option(cv, a, arg, invalid))
      continue;
    else if (arg[0] && arg[1] == '=')
      apply_named(cv, a, n, arg);
    else if (arg[0] == '+' || arg[0] == '-')
      invalid.push_back(arg);
    else
      apply_positional(a, n, arg);
  }
  for (const char* arg : invalid) report_error(cv, "Invalid option %s\n", printable(arg).c_str());
  if (a.input_name && !a.output_name) a.output_name = derive_output_name(cv, a.input_name);
  if (a.usage_error.empty() && !a.input_name) a.usage_error = "No input file";
  // -t keeps the default library from loading: with Turbo mode off a library
  // is loaded only when named with l= after the -t. The LARGE model has a
  // library of its own, which declares the System names it lacks.
  if (!a.library_named && cv.turbo_mode) a.library_name = cv.small_model ? default_library_name : default_large_library_name;
  return a;
}

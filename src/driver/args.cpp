// Argument scanning: only the first two characters of an option count, and the
// positional names are taken exactly as written.
//
// Extensions of the original command line, for users of today's shells:
// portel's own options count wherever they stand, "--" ends the options, a
// third name is a usage error, and the derived output name lands in the
// input's folder.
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

// An "x=" argument where an option may stand: its first character selects
// what the text after the '=' names; other characters are ignored.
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

static void apply_named(Conversion& cv, Arguments& a, const char* arg) {
  const char* text = arg + 2;
  switch (arg[0]) {
    case 'i': a.input_name = text; break;
    case 'o': a.output_name = text; break;
    case 'l':
      a.library_name = *text ? text : nullptr;
      a.library_named = true;
      break;
    case 'u': cv.units.folders.push_back(text); break;
    case 'd': define_symbol(cv, text); break;
    default: break;
  }
}

Arguments scan_arguments(Conversion& cv, int argc, const char* const* argv) {
  Arguments a;
  int names = 0;  // positional names so far
  bool options_ended = false;
  // Reported once all options are in, so in the layout that they choose.
  std::vector<const char*> invalid;
  for (int i = 1; i < argc && !a.help && !a.version; i++) {
    const char* arg = argv[i];
    if (!options_ended && std::strcmp(arg, "--") == 0) {
      options_ended = true;
    } else if (!options_ended && apply_option(cv, a, arg, invalid)) {
      // an option, wherever it stands
    } else if (!options_ended && names == 0 && arg[0] && arg[1] == '=') {
      apply_named(cv, a, arg);
    } else if (!options_ended && names == 0 && (arg[0] == '+' || arg[0] == '-')) {
      invalid.push_back(arg);
    } else {
      // Positional names replace names that i= or o= gave; after the first
      // one, everything but an option of portel's is a name as written.
      if (names == 0) a.input_name = arg;
      else if (names == 1) a.output_name = arg;
      names++;
    }
  }
  for (const char* arg : invalid) {
    if (std::strncmp(arg, messages_option, sizeof messages_option - 1) == 0)
      report_error(cv, "Invalid option %s\n", arg);
    else
      report_error(cv, arg[0] == '+' ? "Invalid option +%c\n" : "Invalid option -%c\n", arg[1]);
  }
  if (a.input_name && !a.output_name) a.output_name = derive_output_name(cv, a.input_name);
  a.usage_error = !a.input_name || !a.output_name || names > 2;
  // -t keeps the default library from loading: with Turbo mode off a library
  // is loaded only when named with l= after the -t.
  if (!a.library_named && cv.small_model && cv.turbo_mode) a.library_name = default_library_name;
  return a;
}

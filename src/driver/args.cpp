// Argument scanning: only the first two characters of an option count, and the
// positional names are taken exactly as written.
#include "driver/args.h"

#include <cctype>
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "memory/alloc.h"

const char usage_text[] = "use: portel [+silent] [+listing] [-turbo] [l=library] [+Large] [u=folder] [d=symbol] [i=]textfile [[o=]file.zq]\n";
const char version_text[] = "PORTEL Version 1.3.1";
const char default_library_name[] = "?:\\turbolib.zq";

// The input name up to its first '.' (even in a directory part), then ".zq".
static const char* derive_output_name(Conversion& cv, const char* input) {
  size_t n = std::strlen(input);
  char* name = static_cast<char*>(must_alloc(cv, n + 4));
  std::memcpy(name, input, n);
  char* dot = std::strchr(name, '.');
  std::strcpy(dot ? dot : name + n, ".zq");
  return name;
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

Arguments scan_arguments(Conversion& cv, int argc, const char* const* argv) {
  Arguments a;
  int i = 1;
  for (; i < argc; i++) {
    const char* arg = argv[i];
    if (arg[0] && arg[1] == '=') {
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
    } else if (arg[0] == '+') {
      switch (arg[1]) {
        case 'L': cv.small_model = false; break;
        case 'l': cv.parse.listing_enabled = true; break;
        case 's': a.silent = true; break;
        default: report_error(cv, "Invalid option +%c\n", arg[1]);
      }
    } else if (std::strcmp(arg, "--help") == 0) {
      a.help = true;
      return a;
    } else if (std::strcmp(arg, "--version") == 0) {
      a.version = true;
      return a;
    } else if (arg[0] == '-') {
      switch (arg[1]) {
        case 'L': cv.small_model = true; break;
        case 't':
          cv.turbo_mode = false;
          a.library_name = nullptr;
          break;
        default: report_error(cv, "Invalid option -%c\n", arg[1]);
      }
    } else {
      break;
    }
  }
  if (i < argc) {
    a.input_name = argv[i];
    if (i + 1 < argc) a.output_name = argv[i + 1];
  }
  if (a.input_name && !a.output_name) a.output_name = derive_output_name(cv, a.input_name);
  a.usage_error = !a.input_name || !a.output_name;
  // -t keeps the default library from loading: with Turbo mode off a library
  // is loaded only when named with l= after the -t.
  if (!a.library_named && cv.small_model && cv.turbo_mode) a.library_name = default_library_name;
  return a;
}

// The run order of a conversion, from the command line to the save file.
#include "driver/run.h"

#include <new>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "driver/args.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/library_search.h"
#include "driver/units.h"
#include "lex/source.h"
#include "parse/parse.h"
#include "savefile/merge.h"
#include "savefile/writer.h"
#include "symbols/symbol.h"
#include "tree/node.h"

// Opens the input: the empty name and "-" select standard input, named
// "(stdin)" in messages. Answers nullptr and the reason when the file cannot
// be opened.
static std::FILE* open_input(Conversion& cv, const char* name, const char** file_name, const char** reason) {
  if (name[0] == '\0' || (name[0] == '-' && name[1] == '\0')) {
    *file_name = "(stdin)";
    return cv.in;
  }
  *file_name = name;
  return open_input_file(name, reason);
}

// The rewrites after a parse without errors, then the units' initializations
// and the merge, which runs whenever a library was loaded, so that the save
// file never refers to declarations it lacks.
static void finish_tree(Conversion& cv) {
  if (cv.parse.program_root->type == N_PROGRAM) {
    finish_parsed_tree(cv);
    call_initializations(cv);
  }
  merge_library(cv);
}

static int convert(Conversion& cv, int argc, const char* const* argv) {
  cv.parse.program_root = make_node(cv, N_CODE_ROOT);
  cv.read_unit = read_unit;
  init_symbols(cv);

  Arguments args = scan_arguments(cv, argc, argv);
  if (args.help || args.version) {
    if (args.help) {
      std::fputs(usage_text, cv.out);
      std::fputs(help_text, cv.out);
    } else
      std::fprintf(cv.out, "%s\n", version_text);
    return 0;
  }
  if (!args.usage_error.empty()) {
    report_usage_error(cv, "%s", args.usage_error.c_str());
    std::fputs(usage_text, cv.diag.err);
    return args.usage_status;
  }
  if (!args.silent) {
    std::fprintf(cv.out, "%s (%s)\n", version_text, cv.small_model ? "Small" : "Large");
    std::fprintf(cv.out, "input file '%s', output file '%s'\n", args.input_name, args.output_name);
    std::fflush(cv.out);
  }

  if (args.library_name) open_library(cv, args.library_name);

  const char* file_name = nullptr;
  const char* reason = nullptr;
  std::FILE* input = open_input(cv, args.input_name, &file_name, &reason);
  if (!input) {
    report_file_error(cv, "Can't open %s: %s\n", args.input_name, reason);
    return 2;
  }
  open_source(cv, input, file_name, input != cv.in);
  if (const char* refusal = output_refusal(args.output_name, input)) {
    report_file_error(cv, "Can't write %s: %s\n", args.output_name, refusal);
    return 1;
  }
  // The program's own units are looked for first in its folder.
  if (input != cv.in) {
    std::string name = args.input_name;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) cv.units.program_folder = slash == 0 ? "/" : name.substr(0, slash);
  }
  cv.output_name = args.output_name;

  reset_scopes(cv);
  if (cv.library.scope) push_scope(cv, cv.library.scope, false);

  // The parse replaces cv.parse.program_root, the root that the writer saves. Its
  // result is not looked at: an abandoned parse has counted an error.
  parse_program(cv);
  end_of_tokens(cv);
  if (cv.diag.error_count != 0) fatal_error(cv, "%s", "");  // the position prefix alone, then the abort text
  print_end_notes(cv);

  finish_tree(cv);
  // An error found after the parse ends the run like one found during it,
  // without a save file.
  if (cv.diag.error_count != 0) fatal_error(cv, "%s", "");
  // A save file that cannot be created ends the run with status 255; an
  // error the writer counts ends it before the file replaces anything.
  if (write_save_file(cv, 0, OnErrors::discard) != 0) return 255;
  return 0;
}

int run_portel(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err) {
  Conversion cv;
  cv.in = in;
  cv.out = out;
  cv.diag.err = err;
  int status;
  try {
    status = convert(cv, argc, argv);
  } catch (const ConversionAbort& abort) {
    status = abort.status;
  } catch (const std::bad_alloc&) {
    try {
      fatal_error(cv, "Not enough memory to convert program");
    } catch (const ConversionAbort& abort) {
      status = abort.status;
    }
  }
  std::fflush(out);
  std::fflush(err);
  return status;
}

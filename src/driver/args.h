// The command line: switches, the input, output and library names.
#pragma once

#include <string>

struct Conversion;

struct Arguments {
  bool silent = false;
  const char* input_name = nullptr;
  const char* output_name = nullptr;
  const char* library_name = nullptr;
  bool library_named = false;
  // Why the names do not make a run (no input, two inputs or outputs, a
  // third name): empty when they do. The run then prints it before the
  // usage line and ends with usage_status.
  std::string usage_error;
  int usage_status = 1;
  // --help or --version in the place of an option: that text on standard
  // output is the whole run.
  bool help = false;
  bool version = false;
};

// Scans the arguments after the program's own name, sets the run-wide
// switches of the conversion, derives the output name and settles the
// default library. Invalid options are reported (and counted) here.
Arguments scan_arguments(Conversion& cv, int argc, const char* const* argv);

extern const char usage_text[];
// The page of --help: the usage line, then help_text.
extern const char help_text[];
extern const char version_text[];
extern const char default_library_name[];
extern const char default_large_library_name[];

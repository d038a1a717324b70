// Message printers: the common layout, the counting rules and the abort text.
#include "diag/diag.h"

#include <cstdarg>
#include <cstring>

#include "conversion/conversion.h"

const char* printed_text(const char* format) {
  const char* tick = std::strchr(format, '`');
  return tick ? tick + 1 : format;
}

// The common layout: position prefix when a file is open, the text, and a
// newline unless the format itself ends with one.
static void print_message(Conversion& cv, const char* format, va_list args) {
  std::FILE* err = cv.diag.err;
  const char* text = printed_text(format);
  if (cv.parse.current_file_name)
    std::fprintf(err, "(%s)%d: ", cv.parse.current_file_name, cv.parse.line_number);
  std::vfprintf(err, text, args);
  size_t n = std::strlen(text);
  if (n == 0 || text[n - 1] != '\n') std::fputc('\n', err);
}

#define PRINT_WITH(cv, format)        \
  do {                                \
    va_list args;                     \
    va_start(args, format);           \
    print_message(cv, format, args);  \
    va_end(args);                     \
  } while (0)

void report_error(Conversion& cv, const char* format, ...) {
  PRINT_WITH(cv, format);
  cv.diag.error_count++;
}

void report_warning(Conversion& cv, const char* format, ...) { PRINT_WITH(cv, format); }

void report_unsupported(Conversion& cv, const char* format, ...) {
  PRINT_WITH(cv, format);
  cv.diag.unsupported_seen = true;
}

void report_small_model_error(Conversion& cv, const char* format, ...) {
  if (!cv.small_model) return;
  PRINT_WITH(cv, format);
  cv.diag.unsupported_seen = true;
  std::fputs("Try the +L option if using LARGE model ORVEL\n", cv.diag.err);
}

static void print_abort_text(Conversion& cv) {
  std::FILE* err = cv.diag.err;
  std::fputs("Input aborted due to errors\n", err);
  std::fputs("The PORTEL program is intended for Pascal programs that are already\n", err);
  std::fputs("correct.  It was not designed to properly handle syntax errors in your program.\n", err);
  std::fflush(err);
}

void fatal_error(Conversion& cv, const char* format, ...) {
  PRINT_WITH(cv, format);
  cv.diag.error_count++;
  print_abort_text(cv);
  throw ConversionAbort{1};
}

void internal_error(Conversion& cv, const char* format, ...) {
  std::fputs("Internal error:", cv.diag.err);
  PRINT_WITH(cv, format);
  cv.diag.error_count++;
  print_abort_text(cv);
  throw ConversionAbort{1};
}

void syntax_error(Conversion& cv, const char* message) {
  report_error(cv, "%s at or near %s\n", message, cv.parse.token_text ? cv.parse.token_text : "");
}

void print_end_notes(Conversion& cv) {
  if (!cv.diag.unsupported_seen) return;
  std::fputs("\nProgram converted despite use of unsupported Turbo Pascal features.\n", cv.diag.err);
  std::fputs("It may be necessary to modify the program before use.\n", cv.diag.err);
}

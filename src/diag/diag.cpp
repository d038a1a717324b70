// Message printers: the common layout, the counting rules and the abort text.
#include "diag/diag.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "conversion/conversion.h"

std::string printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 32 || c == 127)
      out += '#' + std::to_string(c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

std::string printable(const char* text) { return printable(std::string(text ? text : "")); }

const char* printed_text(const char* format) {
  const char* tick = std::strchr(format, '`');
  return tick ? tick + 1 : format;
}

enum class Kind { error, warning, note };

static const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::error: return "error";
    case Kind::warning: return "warning";
    default: return "note";
  }
}

// The common layout: position prefix when a file is open, the text, and a
// newline unless the format itself ends with one. A lead text (the internal
// error's) comes first.
static void print_original(Conversion& cv, const char* lead, const char* text, va_list args) {
  std::FILE* err = cv.diag.err;
  if (lead) std::fputs(lead, err);
  if (cv.parse.current_file_name)
    std::fprintf(err, "(%s)%d: ", cv.parse.current_file_name, cv.parse.line_number);
  std::vfprintf(err, text, args);
  size_t n = std::strlen(text);
  if (n == 0 || text[n - 1] != '\n') std::fputc('\n', err);
}

// Where a message of the gnu layout stands: at the place a ReportingAt
// names, else where the current token begins; no place before a file is
// open (file null).
static SourcePlace gnu_place(const Conversion& cv) {
  const ParseState& p = cv.parse;
  if (!p.current_file_name) return {};
  if (p.reported_column < 0 && p.token_place.file) return p.token_place;
  SourcePlace place{p.current_file_name, p.line_number, p.reported_column > 0 ? p.reported_column : 1};
  auto on_the_line = [&place](const SourcePlace& token) {
    return token.file && token.line == place.line && std::strcmp(token.file, place.file) == 0;
  };
  if (p.reported_column == 0) {
    if (on_the_line(p.token_place))
      place.column = p.token_place.column;
    else if (on_the_line(p.previous_token_place))
      place.column = p.previous_token_place.column;
  }
  return place;
}

static void print_gnu_line(Conversion& cv, Kind kind, const SourcePlace& place, const std::string& text) {
  std::FILE* err = cv.diag.err;
  if (place.file)
    std::fprintf(err, "%s:%d:%d: ", place.file, place.line, place.column);
  else
    std::fputs("portel: ", err);
  std::fprintf(err, "%s: %s\n", kind_name(kind), text.c_str());
}

// The layout of --messages=gnu: "file:line:column: kind: text" on one line,
// or "portel: kind: text" before a file is open. A message that is empty
// once formatted (the position alone before the abort text) says nothing to
// an error list and is left out. Exists only for that option.
static void print_gnu(Conversion& cv, Kind kind, const char* lead, const char* text, va_list args) {
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, text, again);
  va_end(again);
  std::string message(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(message.data(), message.size() + 1, text, args);
  while (!message.empty() && message.back() == '\n') message.pop_back();
  if (message.empty()) return;
  cv.diag.last_place = gnu_place(cv);
  print_gnu_line(cv, kind, cv.diag.last_place, (lead ? lead : "") + message);
}

static void print_message(Conversion& cv, Kind kind, const char* lead, const char* format, va_list args) {
  const char* text = printed_text(format);
  if (cv.diag.gnu_layout)
    print_gnu(cv, kind, lead, text, args);
  else
    print_original(cv, lead, text, args);
}

#define PRINT_WITH(cv, kind, lead, format)       \
  do {                                           \
    va_list args;                                \
    va_start(args, format);                      \
    print_message(cv, kind, lead, format, args); \
    va_end(args);                                \
  } while (0)

void report_error(Conversion& cv, const char* format, ...) {
  PRINT_WITH(cv, Kind::error, nullptr, format);
  cv.diag.error_count++;
}

void report_warning(Conversion& cv, const char* format, ...) { PRINT_WITH(cv, Kind::warning, nullptr, format); }

void report_unsupported(Conversion& cv, const char* format, ...) {
  PRINT_WITH(cv, Kind::warning, nullptr, format);
  cv.diag.unsupported_seen = true;
}

void report_small_model_error(Conversion& cv, const char* format, ...) {
  if (!cv.small_model) return;
  PRINT_WITH(cv, Kind::warning, nullptr, format);
  cv.diag.unsupported_seen = true;
  report_note(cv, "Try the +L option if using LARGE model ORVEL\n");
}

void report_note(Conversion& cv, const char* text) {
  if (!cv.diag.gnu_layout) {
    std::fputs(text, cv.diag.err);
    return;
  }
  std::string line = text;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  size_t start = line.find_first_not_of('\n');  // the empty line before the closing note
  if (start != std::string::npos) print_gnu_line(cv, Kind::note, cv.diag.last_place, line.substr(start));
}

// Lines of no place: "portel: note: text" in the gnu layout.
static void report_placeless_note(Conversion& cv, const char* text) {
  cv.diag.last_place = {};
  report_note(cv, text);
}

static void print_abort_text(Conversion& cv) {
  report_placeless_note(cv, "Input aborted due to errors\n");
  report_note(cv, "The PORTEL program is intended for Pascal programs that are already\n");
  report_note(cv, "correct.  It was not designed to properly handle syntax errors in your program.\n");
  std::fflush(cv.diag.err);
}

void fatal_error(Conversion& cv, const char* format, ...) {
  PRINT_WITH(cv, Kind::error, nullptr, format);
  cv.diag.error_count++;
  print_abort_text(cv);
  throw ConversionAbort{1};
}

void internal_error(Conversion& cv, const char* format, ...) {
  // "Internal error:" stands before the position; in the gnu layout, after it.
  PRINT_WITH(cv, Kind::error, cv.diag.gnu_layout ? "Internal error: " : "Internal error:", format);
  cv.diag.error_count++;
  print_abort_text(cv);
  throw ConversionAbort{1};
}

void syntax_error(Conversion& cv, const char* message) {
  cv.diag.syntax_error_count++;
  report_error(cv, "%s at or near %s\n", message, printable(cv.parse.token_text).c_str());
}

void report_file_error(Conversion& cv, const char* format, ...) {
  ReportingAt no_position(cv, nullptr, 0);
  PRINT_WITH(cv, Kind::error, nullptr, format);
}

void report_usage_error(Conversion& cv, const char* format, ...) {
  ReportingAt no_position(cv, nullptr, 0);
  PRINT_WITH(cv, Kind::error, nullptr, format);
}

void print_end_notes(Conversion& cv) {
  if (!cv.diag.unsupported_seen) return;
  report_placeless_note(cv, "\nProgram converted despite use of unsupported Turbo Pascal features.\n");
  report_note(cv, "It may be necessary to modify the program before use.\n");
}

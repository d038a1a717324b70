// Message printers with their counting rules, and the single path by which a
// fatal condition ends a conversion.
#pragma once

#include <string>

#include "conversion/conversion.h"

// Thrown by fatal_error; the entry point turns it into the exit status.
struct ConversionAbort {
  int status;
};

// Messages about a place that the parse has gone past carry its position;
// the position read so far is back once the message is out. Without a
// column, the gnu layout takes that of the current or the previous token
// when it stands on that line, else the line's first.
struct ReportingAt {
  ParseState& parse;
  const char* file;
  int line;
  int column;
  ReportingAt(Conversion& cv, const char* at_file, int at_line, int at_column = 0)
      : parse(cv.parse), file(parse.current_file_name), line(parse.line_number), column(parse.reported_column) {
    parse.current_file_name = at_file;
    parse.line_number = at_line;
    parse.reported_column = at_column;
  }
  ~ReportingAt() {
    parse.current_file_name = file;
    parse.line_number = line;
    parse.reported_column = column;
  }
  ReportingAt(const ReportingAt&) = delete;
  ReportingAt& operator=(const ReportingAt&) = delete;
};

#define PORTEL_PRINTF(f, a) __attribute__((format(printf, f, a)))

void report_error(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
void report_warning(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
void report_unsupported(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
void report_small_model_error(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
[[noreturn]] void fatal_error(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
[[noreturn]] void internal_error(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
// "%s at or near %s\n" with the message and the text of the current token.
void syntax_error(Conversion& cv, const char* message);
// A file of the run that cannot be read or written ("Can't open NAME:
// reason"): printed without a position, since the place is the command line,
// and not counted, since the run ends with a status of its own.
void report_file_error(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
// A command line that makes no run (two inputs, say): printed as a file's
// error is, before the usage line.
void report_usage_error(Conversion& cv, const char* format, ...) PORTEL_PRINTF(2, 3);
void print_end_notes(Conversion& cv);
// A line that goes on from the message before it: as written in the common
// layout; a note at that message's place in the gnu layout.
void report_note(Conversion& cv, const char* text);

// Text after the first backquote of a message format (the message key is never printed).
const char* printed_text(const char* format);

// Source text as a message quotes it: a byte below 32 or of 127, which
// would drive the terminal, is written #n (#27); every other byte stays.
std::string printable(const char* text);
std::string printable(const std::string& text);

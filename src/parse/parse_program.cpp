// The parser's entry point for a conversion: the parse loop fed by the scanner.
#include "parse/parse.h"

#include "driver/conversion.h"

int next_token(Conversion& cv);  // the scanner

int parse_program(Conversion& cv) { return parse_with(cv, next_token); }

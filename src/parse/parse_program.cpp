// The parser's entry point for a conversion: the parse loop fed by the scanner.
#include "parse/parse.h"

#include "driver/conversion.h"
#include "lex/scanner.h"

int parse_program(Conversion& cv) { return parse_with(cv, next_token); }

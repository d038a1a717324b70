// Conditional compilation, as in Turbo Pascal 4 and later: {$DEFINE},
// {$UNDEF}, {$IFDEF}, {$IFNDEF}, {$IFOPT}, {$ELSE} and {$ENDIF}, with the
// symbols Turbo Pascal 7 predefines and those of the command line.
#pragma once

#include <string>

struct Conversion;

// The name a directive's text begins with (its letters, digits and '_'), in
// upper case: "I" for {$I-} and {$I name}, "IFDEF" for {$IFDEF X}.
std::string directive_name(const std::string& text);
bool is_conditional_directive(const std::string& name);
// Carries out the conditional directive of that name and text (without the
// "$"), whose text has been queued as a comment. A branch not taken is read
// up to the directive that ends it, without a token, and its lines stay in
// the tree as comments, followed by that directive's text.
void conditional_directive(Conversion& cv, const std::string& name, const std::string& text);
// Notes the switches that a directive such as R- or R-,I+,S- sets, which
// {$IFOPT} tests.
void note_switches(Conversion& cv, const std::string& text);
// At the end of the source: a conditional still open is an error at its line.
void close_conditionals(Conversion& cv);

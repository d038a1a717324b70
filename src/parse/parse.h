// The parser's entry points: the parse loop over a token source, and the
// figures of the generated automaton that the grammar's tests check.
#pragma once

#include <functional>

#include "tree/node.h"

struct Conversion;

// Where the parse loop takes its tokens from: answers the next token code
// (a negative code ends the input) and leaves the token's value in
// cv.parse.token_value and its text in cv.parse.token_text.
using TokenSource = std::function<int(Conversion& cv)>;

// Runs the action of a reduction by rule `rule`: v[1] .. v[n] are the right
// side's values, v[0] the value just below them, and result ($$) holds $1
// (an empty Slot for an empty rule) when it starts.
using ReduceAction = std::function<void(Conversion& cv, int rule, Slot* v, Slot& result)>;

// Runs the action that rule_table binds to `rule`, if there is one.
void run_rule_action(Conversion& cv, int rule, Slot* v, Slot& result);

// Parses one program read from `source`, reporting syntax errors through
// syntax_error. Answers 0 when the program was accepted and 1 when the parse
// was abandoned (no way to recover from an error).
int parse_with(Conversion& cv, const TokenSource& source, const ReduceAction& reduce = run_rule_action);

// Parses the program that the scanner delivers.
int parse_program(Conversion& cv);

// Figures of the automaton, for the grammar's tests. Rules are numbered as in
// rule_table (0 is the start rule).
int automaton_state_count();
int automaton_rule_count();
const char* rule_left_side(int rule);
int rule_length(int rule);
// The name of the grammar symbol that token code `code` stands for.
const char* token_symbol_name(int code);

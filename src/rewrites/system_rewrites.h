// Turbo Pascal 4 to 7's System routines that ORVEL lacks, rewritten into the
// Pascal that means the same: Inc and Dec into assignments, Include and
// Exclude into set assignments, High and Low into the bounds' constants,
// Break and Continue into gotos to labels portel declares. Exists for an
// extension of the original dialect.
#pragma once

struct Conversion;
struct Node;

// A reference to one of those names, where the source and the library
// declare none of that name; nullptr for any other identifier.
Node* system_name_ref(Conversion& cv, char* identifier);

// The statement that a call of one of those names becomes: name(args), or
// name alone with args null. Answers nullptr when name is none of them.
Node* rewritten_call_statement(Conversion& cv, Node* name, Node* args);
// The value that a function call of one of those names becomes (High(x),
// Low(x)); nullptr when name is none of them.
Node* rewritten_function_call(Conversion& cv, Node* name, Node* args);

// Whether the name is Turbo Pascal's MaxLongInt, which a constant
// expression folds; it is taken, no longer waiting for a rewrite.
bool take_max_longint(Conversion& cv, const Node* name);

// A loop's body begins: Break and Continue in it go to this loop.
void loop_begins(Conversion& cv);
// The loop is complete: its body gains the Continue label at its end, and
// the answer is the loop followed by the Break label (or the loop alone).
Node* loop_ends(Conversion& cv, Node* loop);

// After the parse: each label portel declared joins its routine's label
// section.
void finish_system_rewrites(Conversion& cv);
// Once the constant expressions are folded (which take MaxLongInt): a name
// still standing unrewritten is an error at its line.
void report_unrewritten_names(Conversion& cv);

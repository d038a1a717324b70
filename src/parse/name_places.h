// The kind of symbol each place of a name admits (a type where a type
// stands, a variable where one is assigned, ...), and the one error for a
// name of a kind that does not fit its place, which Turbo Pascal refuses too.
#pragma once

struct Conversion;
struct Node;

enum class NamePlace { value, argument, assigned, accessed, loop_variable, absolute_target, procedure, function, type, constant, label };

// Reports "x is a constant, where a variable must stand" when the node (or
// an entry of a list) is a name whose symbol does not fit the place;
// undeclared names fit anywhere. Answers the node.
Node* name_in_place(Conversion& cv, Node* node, NamePlace place);
const Node* name_in_place(Conversion& cv, const Node* node, NamePlace place);

// Each element of a call's argument list (a list or one argument): a name
// may also be a routine passed on, or a type where the callee takes one.
void arguments_in_place(Conversion& cv, Node* callee, Node* args);

// The Pascal text of an expression, as the comment beside a folded constant
// and the messages about it show it. Exists for an extension of the original
// dialect: the constant expressions of Turbo Pascal 4 and later.
#pragma once

#include <string>

struct Node;

// The expression written out as Pascal text.
std::string expression_text(Node* expression);

// The names of ORVEL's built-in symbols by their fixed numbers, for printing
// references to them.
#pragma once

#include <string>

// The name of the built-in with the number (1 to 215); two names share a
// number in three cases and are joined with '|'. Empty for unused numbers.
std::string builtin_name(int number);

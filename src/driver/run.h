// The conversion run: the command line in, the exit status out.
#pragma once

#include <cstdio>

// Runs one conversion with the given arguments (argv[0] is the program's
// name) and streams, and answers the exit status: 0 save file written,
// 1 usage or fatal error, 2 input not openable, 255 save file not creatable.
int run_portel(int argc, const char* const* argv, std::FILE* in, std::FILE* out, std::FILE* err);

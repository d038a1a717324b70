// The files of a run that the command line names: the main input, which must
// be a file or standard input, and the output, which must not destroy a
// source.
#pragma once

#include <cstdio>

// Opens the main input, a regular file, for reading. Answers nullptr and the
// reason (the system's, or what the name is instead of a file) when it
// cannot be read as one: a device or a pipe would have the conversion read
// forever (/dev/zero) or wait for a writer.
std::FILE* open_input_file(const char* name, const char** reason);

// Why the output must not be written, or nullptr when it may: it is the
// input (the open stream, when that is a file) or an existing file that is
// not a save file, such as a source named by mistake (an empty file is
// replaced).
const char* output_refusal(const char* output_name, std::FILE* input);

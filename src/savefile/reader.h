// The library reader: loads a save file whose root is a program, in two
// phases over one open file. The first phase reads the header, the index of
// built-ins and the program node with its global scope; the second, run only
// when the program used a library name, reads the program node's kids.
#pragma once

#include <cstdio>

struct Conversion;
struct Node;

// Phase 1, from the library's file, which the reader then owns. Sets the
// library's program and scope; a broken file ends the run.
void load_library(Conversion& cv, std::FILE* stream);
// Phase 2: the five kids of the library's program node, then close_library.
void read_library_declarations(Conversion& cv);
// Closes the file and releases both index tables; what was read stays.
void close_library(Conversion& cv);

// The parts of a library file, in the order they follow each other.
void read_header(Conversion& cv);
Node* read_node(Conversion& cv, Node* parent, int kid_index);
void read_symbol_table(Conversion& cv, Node* table, Node* owner);

// The deepest nesting of nodes a library may have. The parser's stacks keep
// converted programs far below it; the bound keeps every later walk of the
// tree (marking, copying, writing) shallow too.
constexpr int library_max_depth = 1000;

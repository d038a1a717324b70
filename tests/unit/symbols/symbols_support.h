// A conversion with its built-in symbols ready and the program's global table
// open at level 1, as the parser leaves it after the program heading.
#pragma once

#include "support.h"
#include "symbols/symbol.h"

struct SymbolConversion : TestConversion {
  Node* program_table;
  explicit SymbolConversion(bool small_model = true) {
    cv.small_model = small_model;
    init_symbols(cv);
    reset_scopes(cv);
    program_table = new_symtab(cv);
    push_scope(cv, program_table, true);
    cv.parse.scopes.undeclared_scope = program_table;
    cv.parse.current_file_name = "t.pas";
    cv.parse.line_number = 4;
  }
  Symbol* quiet_lookup(const char* name) { return lookup_symbol(cv, name, 0, nullptr, 0); }
  Symbol* use(const char* name) { return lookup_symbol(cv, name, 1, nullptr, 1); }
};

inline int chain_length(const Node* table) {
  int n = 0;
  for (Symbol* s = table_first(table); s; s = s->next) n++;
  return n;
}

// Finishing a parsed tree: the rewrites after a parse without errors, for
// the program and for each unit, and the calls that begin the program with
// its units' initialization parts.
#include "driver/finish.h"

#include "conversion/conversion.h"
#include "parse/extensions.h"
#include "savefile/named_types.h"
#include "savefile/reader.h"
#include "symbols/symbol.h"
#include "symbols/units.h"
#include "tree/node.h"

// Anonymous types of typed constants and absolute variables are named, with
// Turbo mode off too: a typed constant's type is a type name in the save
// file, which has no form for a type written in place.
void finish_parsed_tree(Conversion& cv) {
  Node* root = cv.parse.program_root;
  // The library's declarations, when a name of it was used, are read
  // before the post-pass, so that a typed constant of a library record
  // type is matched against that type's fields.
  if (cv.library.program && cv.library.stream && (cv.library.used || cv.library.needed))
    read_library_declarations(cv);
  finish_extensions(cv);
  // The post-pass points line_number at each structured constant it
  // reports about; the messages after it name the last line read again.
  int last_line = cv.parse.line_number;
  name_anonymous_types(cv, node_declarations(root), node_scope(root));
  cv.parse.line_number = last_line;
}


void call_initializations(Conversion& cv) {
  Node* root = cv.parse.program_root;
  if (root->type != N_PROGRAM) return;
  Node* body = root->kid(4);
  int at = 0;
  for (Unit* u : initialization_order(cv)) {
    Symbol* routine = u->initialization;
    if (!routine) continue;
    routine->sym_flags |= SF_FOUND_IN_LIBRARY;
    u->used = true;
    Node* call = make_node(cv, N_PROC_CALL, {make_node(cv, N_NAME, {routine}), make_list(cv, nullptr)});
    insert_or_fill(cv, body, at++, call);
  }
}

// State of the tree-building routines during one parse: the pointer targets
// that wait for their declaration, one queue per scope level.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "conversion/slot.h"

struct Node;
struct Symbol;

// A pointer type's target name that is not yet declared where the pointer
// type stands; the N_NAME is repointed once the name is declared.
struct PendingPointer {
  Node* name_node;
  const char* name;
  PendingPointer* next;
};

// A constant expression (Turbo Pascal 4 and later) that stands in the tree
// until it is folded after the parse, with its text and line for messages.
struct PendingFold {
  Node* expression;
  const char* text;
  const char* file;
  int line;
  bool ordinal;  // a bound, a case label or a set's element: no real, no string
};

// An untyped set constant (Turbo Pascal 4 and later), declared as a typed
// constant whose set type is known once its elements are folded after the
// parse; its line for the messages about it.
struct SetConstant {
  Node* declaration;  // the N_TYPED_CONST
  const char* file;
  int line;
};

// A string constant with control characters (const CrLf = #13#10), which
// portel makes a variable: the concatenation it is assigned, and the block
// whose body begins with that assignment, until the body is read.
struct ControlStringConstant {
  Symbol* symbol;
  Node* value;
  Node* block;
};

// A node that a rule made, with its line, for a message about it after the
// parse: a reference to a name that portel rewrites, a procedural type.
struct NodeAtLine {
  Node* node;
  const char* file;
  int line;
};

// A loop being parsed, with the block whose label section takes the labels
// that Break and Continue in its body go to, made when first needed.
struct LoopLabels {
  Node* block;
  Symbol* break_label = nullptr;
  Symbol* continue_label = nullptr;
};

// A label that portel declared, and a goto to it, through which the label
// finds its routine once the tree stands.
struct PortelLabel {
  Symbol* label;
  Node* jump;
};

// A procedural type's declaration (Turbo Pascal 5 and later), which leaves
// the tree: its symbol, the table it was declared in and its text, which
// becomes a comment of the routine (or program) that declares it.
struct DeclaredProceduralType {
  Symbol* symbol;
  Node* table;
  char* text;
  Node* slot;  // the empty declaration slot that took the declaration's place
};

// A label that a goto names or a labelled statement places: a goto to a
// label placed nowhere and a label placed twice are errors.
struct LabelUse {
  const char* goto_file = nullptr;  // where the first goto to it stands, while it is placed nowhere
  int goto_line = 0;
  bool placed = false;
};

struct TreeState {
  std::vector<PendingPointer*> pending_pointers = std::vector<PendingPointer*>(20);  // by scope level
  PendingPointer* free_entries = nullptr;  // resolved entries, reused
  // Entry arrays that lists outgrew, by room (1, 2, 4 ... 256 entries),
  // reused by lists made or grown later; each links to the next through
  // its first entry.
  Slot* outgrown_entries[9] = {};
  // The I/O-checking switches met between declarations, in order, waiting
  // for the next statement part to begin with them; nullptr when none.
  Node* pending_switches = nullptr;
  // Constant expressions in source order, folded once the parse is over.
  std::vector<PendingFold> pending_folds;
  // The untyped set constants, and whether the elements of one are being
  // read: the constant's text is their comment, so theirs are not kept.
  std::vector<SetConstant> set_constants;
  // The string constants with control characters made variables: those whose
  // assignment waits for their block's body, and every one made, for the
  // errors where Pascal needs a constant.
  std::vector<ControlStringConstant> control_strings_waiting;
  std::vector<const Symbol*> control_string_variables;
  bool reading_set_constant = false;
  // The string type of the last `string` written without a length, which a
  // function's result type then replaces by the program's string type; the
  // references to that type, made to one stand-in symbol and pointed at
  // the type once it is declared after the parse.
  Node* bare_string_type = nullptr;
  Symbol* string_type_stand_in = nullptr;
  std::vector<Node*> string_type_refs;
  // The last full list that passed an entry on to its continuations, and
  // the list that took it: the next entry starts there rather than at the
  // head, so that a long list costs linear time. Cutting a list short
  // (truncate_list) forgets them.
  Node* continued_head = nullptr;
  Node* continued_tail = nullptr;
  // Turbo Pascal's System names that portel rewrites: the references not
  // yet rewritten, the loops around the statement being parsed, innermost
  // last, and the labels that Break and Continue became.
  std::vector<NodeAtLine> rewrite_refs;
  std::vector<LoopLabels> loops;
  std::vector<PortelLabel> portel_labels;
  // High(x) and Low(x) in constant expressions, each with its bound's
  // constant, which replaces the call when the expressions are folded (the
  // expression's text keeps the call).
  std::vector<std::pair<Node*, Node*>> bound_calls;
  // The comments ("const a, b") that keep the word of const parameters
  // (Turbo Pascal 7), for the heading whose parameter list is being read.
  Node* const_param_comments = nullptr;
  // The line where the last routine heading's ';' stands: the messages about
  // an interface's heading point there, not at a far or near after it.
  int heading_line = 0;
  // Procedural types (Turbo Pascal 5 and later): each one written and each
  // reference to a declared one, and the declared ones' symbols with their
  // tables.
  std::vector<NodeAtLine> procedural_uses;
  std::vector<DeclaredProceduralType> procedural_types;
  // The labels' uses by their symbols.
  std::unordered_map<const Symbol*, LabelUse> label_uses;
};

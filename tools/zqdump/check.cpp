// zqdump --check: reads a save file's records a second time, as ORVEL's rules
// for a tree describe it, without any of portel's tree building: each kid of
// the class its node type gives it, each name reference to a symbol of a kind
// that fits its place and a table it can see, each declared name in the table
// of its scope with the kind its declaration gives, labels placed once, the
// tables free of clashing names. Only the catalogue's data (kid counts and
// classes) and the built-ins' numbers and kinds are shared with portel.
#include "check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "conversion/conversion.h"
#include "own_stack.h"
#include "savefile/writer.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"

namespace {

// The node types that may fill a slot of each syntactic class; an empty row
// is a class that only a placeholder fills. A statement may also be the "do"
// special comment's N_DO_IF_SET, which has a statement's attributes and
// stands among statements.
const std::vector<uint8_t> class_members[syntactic_class_count] = {
    /*  0 */ {N_PROGRAM, N_PROCEDURE, N_FUNCTION},
    /*  1 */ {N_TEXT},
    /*  2 */ {N_NAME, N_INT_CONST, N_CHAR_CONST, N_STRING_CONST, N_REAL_CONST, N_PLUS_CONST, N_MINUS_CONST,
              N_STRUCT_CONST, N_RECORD_CONST_FIELD, N_SET},
    /*  3 */ {N_NAME},
    /*  4 */ {N_NAME},
    /*  5 */ {N_NAME},
    /*  6 */ {N_PROGRAM},
    /*  7 */ {N_VAR_SECTION, N_TYPE_SECTION, N_CONST_SECTION, N_LABEL_SECTION, N_PROCEDURE, N_HIDDEN_BLOCK,
              N_SHOWN_BLOCK, N_FUNCTION, N_FORWARD, N_COMMENT, N_SPARE_COMMENT},
    /*  8 */ {N_SYMBOL},
    /*  9 */ {N_TYPED_CONST, N_CONST_DECL, N_HIDDEN_BLOCK, N_SHOWN_BLOCK, N_COMMENT, N_SPARE_COMMENT},
    /* 10 */ {N_TYPE_DECL, N_HIDDEN_BLOCK, N_SHOWN_BLOCK, N_COMMENT, N_SPARE_COMMENT},
    /* 11 */ {N_VAR_DECL, N_ABSOLUTE_VAR, N_HIDDEN_BLOCK, N_SHOWN_BLOCK, N_COMMENT, N_SPARE_COMMENT},
    /* 12 */ {N_NAME, N_INT_CONST, N_CHAR_CONST, N_STRING_CONST, N_REAL_CONST, N_PLUS_CONST, N_MINUS_CONST},
    /* 13 */ {N_ARRAY_TYPE, N_NAME, N_SET_TYPE, N_FILE_TYPE, N_POINTER_TYPE, N_STRING_TYPE, N_RECORD_TYPE,
              N_ENUM_TYPE, N_SUBRANGE, N_PACKED},
    /* 14 */ {N_NAME},
    /* 15 */ {N_NAME, N_ENUM_TYPE, N_SUBRANGE},
    /* 16 */ {N_ARRAY_TYPE, N_SET_TYPE, N_FILE_TYPE, N_RECORD_TYPE},
    /* 17 */ {N_FIELD_DECL, N_HIDDEN_BLOCK, N_SHOWN_BLOCK, N_VARIANT_PART, N_COMMENT, N_SPARE_COMMENT},
    /* 18 */ {N_VAR_PARAM, N_VALUE_PARAM, N_FUNC_PARAM, N_PROC_PARAM},
    /* 19 */ {N_ASSIGN, N_IF, N_IF_ELSE, N_COMMENT, N_SPARE_COMMENT, N_WHILE, N_FOR_TO, N_HIDDEN_BLOCK,
              N_SHOWN_BLOCK, N_CASE, N_FOR_DOWNTO, N_REPEAT, N_PROC_CALL, N_GOTO, N_WITH, N_COMPOUND,
              N_LABEL_STMT, N_DO_IF_SET},
    /* 20 */ {N_CASE_ELEMENT, N_HIDDEN_BLOCK, N_SHOWN_BLOCK, N_CASE_ELSE, N_COMMENT, N_SPARE_COMMENT},
    /* 21 */ {},
    /* 22 */ {N_NAME, N_INDEX, N_FIELD, N_DEREF, N_WITH_FIELD},
    /* 23 */ {N_INDEX, N_FUNC_CALL, N_PAREN,  N_ADD,    N_SUB,        N_MUL,        N_SLASH,   N_DIV,
              N_MOD,   N_EQ,        N_NE,     N_LT,     N_LE,         N_GT,         N_GE,      N_NOT,
              N_AND,   N_OR,        N_IN,     N_UPLUS,  N_UMINUS,     N_COLON2,     N_COLON,   N_SET,
              N_NIL,   N_RANGE,     N_FIELD,  N_DEREF,  N_WITH_FIELD, N_NAME,       N_XOR,     N_SHL,
              N_SHR,   N_INT_CONST, N_REAL_CONST, N_STRING_CONST, N_CHAR_CONST},
    /* 24 */ {N_CHAR_CONST, N_INT_CONST, N_NAME, N_PLUS_CONST, N_SUBRANGE, N_MINUS_CONST},
    /* 25 */ {N_SYMBOL},
    /* 26 */ {N_SYMBOL},
    /* 27 */ {N_COMMENT, N_HIDDEN_BLOCK, N_SHOWN_BLOCK},
    /* 28 */ {N_VARIANT, N_COMMENT, N_SPARE_COMMENT},
    /* 29 */ {N_NAME},
    /* 30 */ {},  // Anything: any node type
    /* 31 */ {N_CHAR_CONST, N_INT_CONST, N_NAME, N_PLUS_CONST, N_MINUS_CONST},
    /* 32 */ {N_TEXT},
    /* 33 */ {},
    /* 34 */ {N_NAME},
    /* 35 */ {N_NAME, N_COLON},
    /* 36 */ {},
};

// What a symbol of each kind is, for the fault lines.
const char* const kind_texts[] = {
    "a name of no settled kind", "a label", "a constant", "an enumeration constant", "a type", "a variable",
    "a built-in type", "a built-in type", "an undeclared name", "a record field", "a built-in file variable",
    "a value parameter", "a var parameter", "a procedure parameter", "a function parameter", "a procedure",
    "a function", "a built-in function", "a built-in procedure", "a built-in procedure", "a built-in function",
    "a built-in write procedure", "a built-in read procedure", "a name never to be found", "a built-in constant",
    "an absolute variable", "kind 26", "a built-in enumeration constant", "a built-in memory array",
    "a built-in port array",
};
constexpr int kind_count = sizeof kind_texts / sizeof kind_texts[0];

// Kinds as bit masks. A typed constant shares the constant's kind but is a
// variable: it counts as a kind of its own here.
using Kinds = uint32_t;
constexpr int typed_constant = 30;
// A kind the file gives outside the known ones fits no place.
constexpr Kinds bit(int kind) { return kind >= 0 && kind < 32 ? Kinds{1} << kind : 0; }
constexpr Kinds type_kinds = bit(K_TYPE) | bit(K_BASE_TYPE) | bit(K_STRUCT_TYPE);
constexpr Kinds constant_kinds = bit(K_CONST) | bit(K_ENUM_CONST) | bit(K_BUILTIN_CONST) | bit(K_BUILTIN_ENUM);
constexpr Kinds storage_kinds = bit(K_VAR) | bit(K_VALUE_PARAM) | bit(K_VAR_PARAM) | bit(K_ABSOLUTE_VAR) |
                                bit(K_FILE_VAR) | bit(K_MEM_ARRAY) | bit(K_PORT_ARRAY) | bit(typed_constant);
constexpr Kinds procedure_kinds = bit(K_PROCEDURE) | bit(K_PROC_PARAM) | bit(K_BUILTIN_PROC) |
                                  bit(K_BUILTIN_PROC2) | bit(K_WRITE_PROC) | bit(K_READ_PROC);
constexpr Kinds function_kinds = bit(K_FUNCTION) | bit(K_FUNC_PARAM) | bit(K_BUILTIN_FUNC) | bit(K_BUILTIN_FUNC2);
// A program's routine or procedural parameter passed as an argument.
constexpr Kinds routine_kinds = bit(K_PROCEDURE) | bit(K_FUNCTION) | bit(K_PROC_PARAM) | bit(K_FUNC_PARAM);

// The kind of the names each declaring node type declares.
struct DeclaredKind {
  uint8_t type, kind;
};
constexpr DeclaredKind declared_kinds[] = {
    {N_LABEL_SECTION, K_LABEL},    {N_CONST_DECL, K_CONST},        {N_TYPED_CONST, K_CONST},
    {N_TYPE_DECL, K_TYPE},         {N_VAR_DECL, K_VAR},            {N_ABSOLUTE_VAR, K_ABSOLUTE_VAR},
    {N_ENUM_TYPE, K_ENUM_CONST},   {N_FIELD_DECL, K_FIELD},        {N_VARIANT_PART, K_FIELD},
    {N_VALUE_PARAM, K_VALUE_PARAM}, {N_VAR_PARAM, K_VAR_PARAM},    {N_PROC_PARAM, K_PROC_PARAM},
    {N_FUNC_PARAM, K_FUNC_PARAM},  {N_PROCEDURE, K_PROCEDURE},     {N_FUNCTION, K_FUNCTION},
};

int declared_kind(int type) {
  for (const DeclaredKind& d : declared_kinds)
    if (d.type == type) return d.kind;
  return -1;
}

// A built-in number's kinds (two numbers are shared by names of different
// kinds) and its names, joined by '|' as zqdump prints them.
struct Builtin {
  Kinds kinds = 0;
  std::string name;
};

// The built-ins by number, from the converter's built-in table.
std::vector<Builtin> builtin_table() {
  Conversion cv;
  init_symbols(cv);
  std::vector<Builtin> builtins(save_builtin_count);
  for (const Symbol* s = table_first(cv.builtins.builtin_table); s; s = s->next) {
    if (-s->number <= 0 || -s->number >= save_builtin_count) continue;
    Builtin& b = builtins[-s->number];
    b.kinds |= bit(s->kind);
    b.name += (b.name.empty() ? "" : "|") + std::string(s->name);
  }
  return builtins;
}

std::string lowered(const std::string& name) {
  std::string l;
  for (unsigned char c : name) l += static_cast<char>(c | 0x20);
  return l;
}

bool is_statement_class(int cls) { return cls == CL_STATEMENT; }
bool is_declaration_class(int cls) {
  return cls == CL_DECLARATIONS || cls == CL_CONST_DECLARATION || cls == CL_TYPE_DECLARATION ||
         cls == CL_VAR_DECLARATION || cls == CL_FIELD_DECLARATION || cls == CL_PARAMETER;
}

class Checker {
 public:
  // No program nests this deep (a chain of thousands of operators does not);
  // a file that does is refused unwalked.
  static constexpr int max_depth = 20000;
  explicit Checker(const SaveFile& file)
      : f_(file), n_(file.nodes.size()), kids_(n_), parent_(n_, -1), end_(n_), role_(n_, 0), ordinal_(n_, 0),
        table_of_(file.symbols.size(), -1), declared_by_(file.symbols.size(), -1),
        declared_(file.symbols.size(), 0), placed_(file.symbols.size(), 0), builtins_(builtin_table()) {}

  std::vector<std::string> run() {
    check_header();
    if (n_ == 0) return std::move(faults_);
    link();
    if (too_deep_) {
      faults_.push_back("tree: nests deeper than " + std::to_string(max_depth) + " levels");
      return std::move(faults_);
    }
    const SaveNode& root = f_.nodes[0];
    path_.push_back(0);
    if (root.type == N_CODE_ROOT || root.type == N_PROGRAM) walk_node(0, root.type == N_PROGRAM ? 6 : -1);
    else fault(std::string(node_types[root.type].name) + " is the root, not a program");
    path_.pop_back();
    check_tables();
    check_gotos();
    return std::move(faults_);
  }

 private:
  // What a node's place in the walk makes it, for the fault lines.
  enum Role : uint8_t { R_NONE, R_STATEMENT, R_DECLARATION };

  const SaveFile& f_;
  size_t n_;
  std::vector<std::vector<int>> kids_;
  std::vector<int> parent_;  // -1 for the root
  std::vector<int> end_;     // one past the last node of each node's subtree
  std::vector<uint8_t> role_;
  std::vector<int> ordinal_;  // a statement's number in its routine, from 1
  std::vector<int> table_of_;
  std::vector<int> declared_by_;  // the node holding the first N_SYMBOL that declares each symbol
  std::vector<int> declared_;     // N_SYMBOL records met so far of each symbol
  std::vector<int> placed_;       // label statements of each label
  std::vector<Builtin> builtins_;
  std::vector<int> table_owner_;
  bool too_deep_ = false;

  std::vector<int> path_;              // the nodes from the root to the one being checked
  std::vector<int> scopes_;            // tables of the enclosing scope nodes, innermost last
  std::vector<int> statement_counts_;  // per enclosing routine
  std::vector<std::string> faults_;

  // ---- structure

  void check_header() {
    if (f_.version != 4) faults_.push_back("header: format version " + std::to_string(f_.version) + ", not 4");
    if (f_.integer_size != 2)
      faults_.push_back("header: integer size " + std::to_string(f_.integer_size) + ", not 2");
    if (f_.builtin_count != save_builtin_count)
      faults_.push_back("header: built-in count " + std::to_string(f_.builtin_count) + ", not " +
                        std::to_string(save_builtin_count));
  }

  // Each node's kids and subtree end, each symbol's table and declaration.
  void link() {
    std::vector<int> open;
    for (size_t i = 0; i < n_; i++) {
      const SaveNode& node = f_.nodes[i];
      while (!open.empty() && static_cast<int>(kids_[open.back()].size()) == f_.nodes[open.back()].kids) {
        end_[open.back()] = static_cast<int>(i);
        open.pop_back();
      }
      if (!open.empty()) {
        kids_[open.back()].push_back(static_cast<int>(i));
        parent_[i] = open.back();
      }
      if (node.depth > max_depth) too_deep_ = true;
      // A declared name's declaration: the node that holds it, or its list.
      if (node.type == N_SYMBOL && parent_[i] >= 0 && declared_by_[node.number] < 0) {
        int declaring = parent_[i];
        if (f_.nodes[declaring].type == N_LIST && parent_[declaring] >= 0) declaring = parent_[declaring];
        declared_by_[node.number] = declaring;
      }
      if (node.kids > 0) open.push_back(static_cast<int>(i));
      else end_[i] = static_cast<int>(i) + 1;
      if (node.table >= 0) {
        if (table_owner_.size() <= static_cast<size_t>(node.table)) table_owner_.resize(node.table + 1, -1);
        table_owner_[node.table] = static_cast<int>(i);
        const SaveTable& t = f_.tables[node.table];
        for (int s = t.first_symbol; s < t.first_symbol + t.symbol_count; s++) table_of_[s] = node.table;
      }
    }
    for (int i : open) end_[i] = static_cast<int>(n_);
  }

  // ---- where a fault stands

  std::string routine_title(int node) const {
    const SaveNode& r = f_.nodes[node];
    const char* word = r.type == N_PROGRAM ? "program" : r.type == N_PROCEDURE ? "procedure" : "function";
    std::string name = "?";
    if (!kids_[node].empty()) {
      const SaveNode& k = f_.nodes[kids_[node][0]];
      if (k.type == N_TEXT) name = k.text;
      if (k.type == N_SYMBOL) name = f_.symbols[k.number].name;
    }
    return std::string(word) + " " + name;
  }

  // The first name a declaration declares.
  std::string first_declared(int node) const {
    for (int i = node; i < end_[node]; i++)
      if (f_.nodes[i].type == N_SYMBOL) return f_.symbols[f_.nodes[i].number].name;
    return "";
  }

  std::string where() const {
    std::string routines, inner;
    for (int node : path_) {
      int type = f_.nodes[node].type;
      if (type == N_PROGRAM || type == N_PROCEDURE || type == N_FUNCTION) {
        routines += (routines.empty() ? "" : ", ") + routine_title(node);
        inner.clear();
      } else if (role_[node] == R_STATEMENT) {
        inner = "statement " + std::to_string(ordinal_[node]) + " (" + node_types[type].name + ")";
      } else if (role_[node] == R_DECLARATION && inner.rfind("statement", 0) != 0) {
        std::string name = first_declared(node);
        inner = std::string("declaration ") + (name.empty() ? "" : "of " + name + " ") + "(" +
                node_types[type].name + ")";
      }
    }
    if (routines.empty()) routines = "tree";
    return inner.empty() ? routines : routines + ", " + inner;
  }

  void fault(const std::string& what) { faults_.push_back(where() + ": " + what); }

  std::string symbol_text(int ref) const {
    std::string name = ref >= 0                        ? f_.symbols[ref].name
                       : -ref < save_builtin_count ? builtins_[-ref].name
                                                   : "";
    if (ref < 0 && name.empty()) return "the built-in number " + std::to_string(-ref);
    return name.empty() ? "(a symbol without a name)" : name;
  }

  Kinds kinds_of(int ref) const {
    if (ref < 0) return -ref < save_builtin_count ? builtins_[-ref].kinds : 0;
    int kind = f_.symbols[ref].kind;
    if (kind == K_CONST && declared_by_[ref] >= 0 && f_.nodes[declared_by_[ref]].type == N_TYPED_CONST)
      return bit(typed_constant);
    return kind < kind_count ? bit(kind) : 0;
  }

  std::string kind_text(int ref) const {
    Kinds k = kinds_of(ref);
    if (k == bit(typed_constant)) return "a typed constant";
    for (int kind = 0; kind < kind_count; kind++)
      if (k & bit(kind)) return kind_texts[kind];
    return "of kind " + std::to_string(ref >= 0 ? f_.symbols[ref].kind : 0);
  }

  // ---- the walk

  bool in_class(int type, int cls) const {
    if (cls == CL_ANYTHING) return true;
    for (uint8_t t : class_members[cls])
      if (t == type) return true;
    return false;
  }

  static bool same_class(int a, int b) {
    return a == b || (class_names[a] && class_names[b] && std::string(class_names[a]) == class_names[b]);
  }

  // A kid slot: one node of the class, or a list of nodes of the class.
  void walk_slot(int node, KidClass slot) {
    path_.push_back(node);
    const SaveNode& k = f_.nodes[node];
    if (!slot.list_of) {
      walk_member(node, slot.syntactic_class);
    } else if (k.type == N_LIST) {
      for (int entry : kids_[node]) walk_entry(entry, slot.syntactic_class);
    } else if (k.type == N_SYMBOL && f_.nodes[parent_of(1)].type == N_ABSOLUTE_VAR) {
      walk_member(node, CL_NAME);  // an absolute variable's one name, which may stand alone
    } else {
      fault(std::string("a list of ") + class_name(slot.syntactic_class) + " expected, " + node_types[k.type].name +
            " found");
    }
    path_.pop_back();
  }

  static std::string class_name(int cls) {
    return class_names[cls] ? class_names[cls] : "class " + std::to_string(cls);
  }

  // "a Value", "an initializer": a class's name as a place is named.
  static std::string a_class(int cls) {
    std::string name = class_name(cls);
    bool vowel = std::string("aeiouAEIOU").find(name[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
  }

  // One entry of a list of the class; a hidden or shown block holds entries
  // of the same class.
  void walk_entry(int node, int cls) {
    path_.push_back(node);
    const SaveNode& e = f_.nodes[node];
    bool block = e.type == N_HIDDEN_BLOCK || e.type == N_SHOWN_BLOCK;
    if (block && in_class(e.type, cls) && cls != CL_ANYTHING) {
      if (e.type == N_SHOWN_BLOCK && (e.flags2 & 0x02)) fault("a shown block carries the hidden mark");
      walk_slot(kids_[node][0], KidClass{CL_COMMENT, false});
      int contents = kids_[node][1];
      path_.push_back(contents);
      if (f_.nodes[contents].type != N_LIST)
        fault(std::string("a block's contents are ") + node_types[f_.nodes[contents].type].name + ", not a list");
      else
        for (int entry : kids_[contents]) walk_entry(entry, cls);
      path_.pop_back();
    } else {
      walk_member(node, cls);
    }
    path_.pop_back();
  }

  // A statement is numbered in its routine; a declaration is named by the
  // first name it declares.
  void mark_role(int node, int cls) {
    int type = f_.nodes[node].type;
    if (type == N_COMMENT || type == N_SPARE_COMMENT || type == N_PLACEHOLDER) return;
    if (is_statement_class(cls) && !statement_counts_.empty()) {
      role_[node] = R_STATEMENT;
      ordinal_[node] = ++statement_counts_.back();
    } else if (is_declaration_class(cls)) {
      role_[node] = R_DECLARATION;
    }
  }

  // A node standing in a place of the class (already on the path).
  void walk_member(int node, int cls) {
    const SaveNode& m = f_.nodes[node];
    mark_role(node, cls);
    if (m.type == N_PLACEHOLDER) {
      if (m.number < 0 || m.number >= syntactic_class_count || !class_names[m.number])
        fault("a placeholder of class " + std::to_string(m.number) + ", which has no name");
      else if (cls != CL_ANYTHING && !same_class(m.number, cls))
        fault(std::string("a placeholder of ") + class_names[m.number] + " where " + a_class(cls) + " stands");
      return;
    }
    if (!in_class(m.type, cls)) {
      fault(std::string(node_types[m.type].name) + " cannot stand where " + a_class(cls) + " stands");
      if (m.type == N_LIST || m.type == N_SYMBOL || m.type >= N_FIELD_NAME) return;
    }
    walk_node(node, cls);
  }

  void walk_node(int node, int cls) {
    const SaveNode& m = f_.nodes[node];
    const NodeTypeInfo& info = node_types[m.type];
    bool routine = m.type == N_PROGRAM || m.type == N_PROCEDURE || m.type == N_FUNCTION;
    if (routine) statement_counts_.push_back(0);
    if (m.table >= 0) scopes_.push_back(m.table);

    switch (m.type) {
      case N_NAME: check_reference(node, cls); break;
      case N_WITH_FIELD: check_with_field(node); break;
      case N_SYMBOL: check_declared(node); break;
      case N_CHAR_CONST:
        // A quoted character of 128 to 255 is saved sign-extended, as -128 to -1.
        if (m.number < -128 || m.number > 255)
          fault("character code " + std::to_string(m.number) + " out of range");
        break;
      case N_LABEL_STMT: place_label(node); break;
      case N_CODE_ROOT:
        if (node != 0) fault("N_CODE_ROOT below the root");
        break;
      default: break;
    }
    if (m.type == N_HIDDEN_BLOCK || m.type == N_SHOWN_BLOCK) {
      // A block outside a list of a class: its contents are anything.
      walk_slot(kids_[node][0], KidClass{CL_COMMENT, false});
      walk_slot(kids_[node][1], KidClass{CL_ANYTHING, true});
    } else {
      for (size_t k = 0; k < kids_[node].size() && k < 6; k++) walk_slot(kids_[node][k], info.kid_class[k]);
    }

    if (m.table >= 0) scopes_.pop_back();
    if (routine) statement_counts_.pop_back();
  }

  // ---- names

  int parent_of(int depth_up) const {
    int i = static_cast<int>(path_.size()) - 1 - depth_up;
    return i >= 0 ? path_[i] : -1;
  }

  // A call's argument: the call node, else -1.
  int call_of_argument() const {
    int list = parent_of(1), call = parent_of(2);
    if (list < 0 || call < 0 || f_.nodes[list].type != N_LIST) return -1;
    int t = f_.nodes[call].type;
    return (t == N_FUNC_CALL || t == N_PROC_CALL) && kids_[call][1] == list ? call : -1;
  }

  bool is_sizeof_call(int call) const {
    const SaveNode& callee = f_.nodes[kids_[call][0]];
    return callee.type == N_NAME && callee.number == -sizeof_number;
  }
  static constexpr int sizeof_number = 66;  // the built-in SizeOf, whose argument may be a type

  // The function whose own name the symbol is, when the walk is inside it.
  bool inside_own_function(int ref) const {
    if (ref < 0 || declared_by_[ref] < 0) return false;
    for (int node : path_)
      if (node == declared_by_[ref] && f_.nodes[node].type == N_FUNCTION) return true;
    return false;
  }

  void check_reference(int node, int cls) {
    int ref = f_.nodes[node].number;
    if (ref < 0 && (-ref >= save_builtin_count || builtins_[-ref].kinds == 0)) {
      fault("a reference to the unused built-in number " + std::to_string(-ref));
      return;
    }
    Kinds kinds = kinds_of(ref);
    if (ref >= 0 && f_.symbols[ref].kind == K_UNDECLARED) return;  // shown by ORVEL as undeclared
    if (ref >= 0) check_visible(ref);
    Kinds allowed = 0;
    const char* wanted = "";
    switch (cls) {
      case CL_LABEL_NUMBER: allowed = bit(K_LABEL), wanted = "a label"; break;
      case CL_PROCEDURE_NAME: allowed = procedure_kinds, wanted = "a procedure"; break;
      case CL_FUNCTION_NAME: allowed = function_kinds, wanted = "a function"; break;
      case CL_INITIALIZER:
      case CL_CONSTANT:
      case CL_SHORT_CONSTANT:
      case CL_CASE_CONSTANT: allowed = constant_kinds, wanted = "a constant"; break;
      case CL_TYPE:
      case CL_TYPE_NAME:
      case CL_SIMPLE_TYPE: allowed = type_kinds, wanted = "a type"; break;
      case CL_FIELD: allowed = bit(K_FIELD), wanted = "a record field"; break;
      case CL_ROUTINE_NAME_REF: allowed = bit(K_PROCEDURE) | bit(K_FUNCTION), wanted = "a procedure or function"; break;
      case CL_ABSOLUTE_ADDRESS: allowed = storage_kinds, wanted = "a variable"; break;
      case CL_VARIABLE: {
        allowed = storage_kinds, wanted = "a variable";
        int parent = parent_of(1);
        int pt = parent >= 0 ? f_.nodes[parent].type : -1;
        bool assigned = (pt == N_ASSIGN || pt == N_FOR_TO || pt == N_FOR_DOWNTO) && kids_[parent][0] == node;
        if (assigned && pt == N_ASSIGN && inside_own_function(ref)) return;
        break;
      }
      case CL_VALUE: {
        allowed = storage_kinds | constant_kinds, wanted = "a value";
        int call = call_of_argument();
        if (call >= 0) {
          allowed |= routine_kinds;
          if (is_sizeof_call(call)) allowed |= type_kinds;
        }
        break;
      }
      default: return;  // the slot's class has already been found wrong
    }
    if (!(kinds & allowed)) fault(symbol_text(ref) + " is " + kind_text(ref) + ", where " + wanted + " stands");
  }

  // A program symbol outside the tables of the enclosing scopes belongs to
  // another routine (a field to its record, which is any record's table).
  void check_visible(int ref) {
    int table = table_of_[ref];
    if (table < 0) return;
    if (f_.symbols[ref].kind == K_FIELD && f_.nodes[table_owner_[table]].type == N_RECORD_TYPE) return;
    for (int open : scopes_)
      if (open == table) return;
    fault(symbol_text(ref) + " is declared in a scope that does not enclose its use (" +
          where_declared(table) + ")");
  }

  std::string where_declared(int table) const {
    int owner = table_owner_[table];
    int type = f_.nodes[owner].type;
    if (type == N_PROGRAM || type == N_PROCEDURE || type == N_FUNCTION) return routine_title(owner);
    return node_types[type].name;
  }

  void check_with_field(int node) {
    int ref = f_.nodes[node].number;
    if (ref >= 0 && f_.symbols[ref].kind == K_UNDECLARED) return;
    if (!(kinds_of(ref) & bit(K_FIELD))) fault(symbol_text(ref) + " is " + kind_text(ref) + ", not a record field");
    bool with = false;
    for (int n : path_) with = with || f_.nodes[n].type == N_WITH;
    if (!with) fault("a field reached through with (" + symbol_text(ref) + ") outside any with statement");
  }

  // A declared name: the kind its declaration gives, in the table of the
  // scope it is declared in, declared once.
  void check_declared(int node) {
    int serial = f_.nodes[node].number;
    int declaring = parent_of(1);
    if (declaring >= 0 && f_.nodes[declaring].type == N_LIST) declaring = parent_of(2);
    if (declaring < 0) return;
    if (declared_[serial]++) {
      fault(symbol_text(serial) + " is declared twice");
      return;
    }
    int dtype = f_.nodes[declaring].type;
    int expected = declared_kind(dtype);
    const SaveSymbol& s = f_.symbols[serial];
    // An absolute variable at another variable has that variable's kind.
    bool fits = dtype == N_ABSOLUTE_VAR ? (bit(s.kind) & storage_kinds) != 0 : s.kind == expected;
    if (expected >= 0 && !fits)
      fault(symbol_text(serial) + " is declared by " + node_types[dtype].name + " but is " +
            (s.kind < kind_count ? kind_texts[s.kind] : "of kind " + std::to_string(s.kind)));
    // The routine's or procedural parameter's own name stands in the scope
    // around it; an enumeration constant in the nearest scope not a record.
    int scope_index = static_cast<int>(scopes_.size()) - 1;
    if (is_scope_type(dtype) && dtype != N_RECORD_TYPE && kids_[declaring][0] == node) scope_index--;
    if (dtype == N_ENUM_TYPE)
      while (scope_index > 0 && f_.nodes[table_owner_[scopes_[scope_index]]].type == N_RECORD_TYPE) scope_index--;
    if (scope_index < 0) return;
    int expected_table = scopes_[scope_index];
    if (table_of_[serial] != expected_table)
      fault(symbol_text(serial) + " stands in the table of " + where_declared(table_of_[serial]) + ", not of " +
            where_declared(expected_table) + " where it is declared");
  }

  void place_label(int node) {
    int name = kids_[node][0];
    const SaveNode& n = f_.nodes[name];
    if (n.type != N_NAME || n.number < 0 || f_.symbols[n.number].kind != K_LABEL) return;
    if (++placed_[n.number] == 2) {
      path_.push_back(name);
      fault("the label " + symbol_text(n.number) + " is placed a second time");
      path_.pop_back();
    }
  }

  // ---- after the walk

  void check_gotos() {
    for (size_t i = 0; i < n_; i++) {
      const SaveNode& g = f_.nodes[i];
      if (g.type != N_GOTO) continue;
      const SaveNode& n = f_.nodes[kids_[i][0]];
      if (n.type == N_NAME && n.number >= 0 && f_.symbols[n.number].kind == K_LABEL && placed_[n.number] == 0)
        faults_.push_back(statement_where(static_cast<int>(i)) + ": goto " + symbol_text(n.number) +
                          ", a label placed nowhere");
    }
  }

  // Where a node stands, its path rebuilt from its parents (for the checks
  // after the walk).
  std::string statement_where(int node) {
    std::vector<int> saved = std::move(path_);
    path_.clear();
    for (int i = node; i >= 0; i = parent_[i]) path_.push_back(i);
    std::reverse(path_.begin(), path_.end());
    std::string w = where();
    path_ = std::move(saved);
    return w;
  }

  void check_tables() {
    for (size_t t = 0; t < f_.tables.size(); t++) {
      const SaveTable& table = f_.tables[t];
      std::unordered_set<std::string> names;
      std::string place = statement_where(table_owner_[t]) + ", symbol table";
      if (f_.nodes[table_owner_[t]].type == N_RECORD_TYPE) place = statement_where(table_owner_[t]) + ", record fields";
      for (int s = table.first_symbol; s < table.first_symbol + table.symbol_count; s++) {
        const SaveSymbol& sym = f_.symbols[s];
        if (sym.name.empty()) faults_.push_back(place + ": symbol #" + std::to_string(s) + " has no name");
        if (sym.kind >= kind_count || sym.kind == 26)
          faults_.push_back(place + ": " + symbol_text(s) + " has the unknown kind " + std::to_string(sym.kind));
        else if (sym.kind == K_UNSETTLED)
          faults_.push_back(place + ": " + symbol_text(s) + " has no settled kind");
        else if (declared_by_[s] < 0 && sym.kind != K_UNDECLARED && !(sym.flags1 & SYM_NOT_FOUND))
          faults_.push_back(place + ": " + symbol_text(s) + " (" + kind_text(s) + ") is declared nowhere");
        if (sym.flags1 & SYM_NOT_FOUND) continue;
        if (!names.insert(lowered(sym.name)).second)
          faults_.push_back(place + ": " + symbol_text(s) + " stands twice");
      }
    }
  }
};

}  // namespace

// The walk follows the tree's depth; a stack that cannot be had ends the
// check with a message, never a crash on a smaller stack.
std::vector<std::string> check_save_file(const SaveFile& file) {
  int depth;
  size_t stack_size = stack_for_tree(file, Checker::max_depth, depth);  // deeper is a fault, not walked
  std::vector<std::string> faults;
  if (int error = run_on_own_stack(stack_size, [&] { faults = Checker(file).run(); }))
    throw CheckError{"no stack of " + std::to_string(stack_size >> 20) + " MiB can be had for checking a tree " +
                     std::to_string(depth) + " levels deep: " + std::strerror(error)};
  return faults;
}

// The writer's class, shared by the files that write each kind of construct:
// its state, the helpers that every file uses, and its members by file.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dump.h"
#include "text.h"
#include "tree/catalogue.h"
#include "tree/node.h"

namespace text_writer {

// The value that a hidden block's second flag byte holds when the block is
// hidden ({+Hide} with a word after it); {+Hide} alone leaves it clear.
constexpr int hidden_flag2 = 0x02;
// A special comment's text holds at most this many characters.
constexpr size_t special_text_limit = 100;

// An expression's text, with what decides how it joins a larger one: the
// lowest look-ahead precedence among the operators on its left edge (each
// must be shifted by an operator rule to its left) and the lowest precedence
// among the rules on its right edge (each must be reduced before an operator
// to its right); none_level when there is none.
constexpr int none_level = 99;

struct Expr {
  std::string text;
  int left_token = none_level;
  int right_rule = none_level;
};

class TextWriter {
 public:
  TextWriter(const SaveFile& file, const TextOptions& options);
  ProgramText write();

 private:
  const SaveFile& f_;
  const TextOptions options_;
  std::vector<std::vector<size_t>> kids_;
  std::vector<std::string> builtin_;  // the name to write for each built-in number
  std::unordered_map<int, size_t> routines_;  // routine node by its symbol's serial number
  std::unordered_set<int> forwarded_;         // symbols of routines declared forward
  std::unordered_set<int> declared_;          // symbols that stand in the tree
  // Absolute variables written with the one before them, "a, b: T absolute x"
  // (see join_absolute_variables), and the names each first one takes on.
  std::unordered_set<size_t> joined_absolutes_;
  std::unordered_map<size_t, std::string> joined_names_;
  // The types that portel named itself (NamedTypeN), outside the library's
  // hidden block, by their symbol's serial number: the declaration node.
  std::unordered_map<int, size_t> generated_;
  // For a Turbo Pascal source: the blocks that the library and the units
  // were loaded into, the initialization routines of the units, the unit of
  // each name of the program's table that a unit's block declares and the
  // program's own declarations hide, and the comment that keeps the uses
  // clause (0 when there is none).
  std::unordered_set<size_t> loaded_blocks_;
  std::unordered_set<int> initializations_;
  std::unordered_map<int, std::string> hidden_unit_names_;  // serial: Unit.Name
  struct ProceduralType {
    std::string signature;  // function(x: real): real
    std::string name;
    bool pending;  // its type section is still to be written
    int place;     // it stands before the symbol of this serial; -1: first
  };
  std::vector<ProceduralType> procedural_types_;  // those in scope, innermost last
  size_t scope_types_ = 0;  // where the types of the scope being written begin
  size_t uses_clause_ = 0;
  std::string out_;
  bool at_line_start_ = true;
  int indent_ = 0;
  int paren_depth_ = 0;  // open parentheses around the text being written
  std::vector<std::string> warnings_;
  std::set<std::string> warned_;

  // ---- Helpers of every file ----

  const SaveNode& node(size_t n) const { return f_.nodes[n]; }
  int type(size_t n) const { return f_.nodes[n].type; }
  size_t kid(size_t n, size_t i) const { return kids_[n][i]; }
  int kid_type(size_t n, size_t i) const { return i < kids_[n].size() ? type(kids_[n][i]) : -1; }
  bool is_placeholder(size_t n, int cls) const { return type(n) == N_PLACEHOLDER && node(n).number == cls; }
  // A shown block that continues a full list: the save file keeps no mark
  // of it but its text, so one that the program wrote with that text is
  // taken for one as well, where the list's class has no blocks of its own.
  bool is_continuation(size_t n) const {
    return type(n) == N_SHOWN_BLOCK && kid_type(n, 0) == N_TEXT && node(kid(n, 0)).text == continuation_text &&
           kid_type(n, 1) == N_LIST;
  }

  // Ends the line and writes what the inner part writes one level deeper.
  template <typename Inner>
  void nested(Inner inner) {
    newline();
    indent_++;
    inner();
    indent_--;
  }

  // Where a comment must stand to be read where it belongs: taken by the
  // comment placement that reads ahead, waiting for the next token, or
  // either (between two separators).
  enum Placement { READ_AHEAD, WAITING, EITHER };

  template <typename Contents>
  void block(size_t n, const char* class_name, Contents contents) {
    const SaveNode& b = node(n);
    bool hidden = type(n) == N_HIDDEN_BLOCK;
    if (b.flags1 != 0 || (b.flags2 & ~hidden_flag2) != 0 || (!hidden && b.flags2 != 0))
      warn("a block's flags other than the hidden one have no text");
    std::string text;
    if (kid_type(n, 0) == N_TEXT) {
      text = node(kid(n, 0)).text;
      if (text.find('}') != std::string::npos || text.find("*)") != std::string::npos)
        warn("a block's revealed text holds a comment's closer");
      if (text.size() + 9 > special_text_limit) warn("a block's revealed text is longer than a special comment holds");
    } else {
      unexpected(kid(n, 0), "a block's revealed text");
    }
    std::string head = std::string("{+Class ") + class_name + "}";
    if (hidden) head += b.flags2 & hidden_flag2 ? "{+Hide hidden}" : "{+Hide}";
    line(head + "{+Revealed " + text + "}");
    indent_++;
    if (kids_[n].size() > 1) contents(kid(n, 1));
    line_start();
    indent_--;
    line("{+Hide end}");
  }

  // A block holds statements (or arms); a separator (a placeholder, or the
  // I/O-checking block written as its directive) holds nothing that a
  // compiler reads.
  enum ElementKind { STATEMENT, LABEL, COMMENT, BLOCK, SEPARATOR };

  // ---- The tree, the output, names, placeholders and comments, the program (text.cpp) ----

  void build_tree();
  void choose_builtin_names();
  std::vector<size_t> items(size_t n);
  void warn(const std::string& message);
  std::string unexpected(size_t n, const char* where);
  void emit(const std::string& text);
  void newline();
  void end_line_with(const std::string& text);
  void line(const std::string& text);
  std::string checked_ident(const std::string& name);
  std::string reference_name(int number);
  std::string label_name(const std::string& name);
  std::string placeholder(size_t n);
  std::string declared_name(size_t n);
  std::string declared_names(size_t list);
  std::string used_name(size_t n);
  bool special_text(const std::string& text) const;
  std::string brace_form(const std::string& text) const;
  std::string waiting_form(const std::string& text) const;
  std::string comment(const std::string& text, Placement placement = READ_AHEAD);
  std::string comment_element(size_t n, Placement placement = READ_AHEAD);
  void line_start();
  void check_not_empty(size_t list, const char* what);
  std::string program_name(size_t n);
  void write_root(size_t n);

  // ---- Types and record fields (text_types.cpp) ----

  void find_generated_types();
  bool is_generated_type(size_t decl) const;
  size_t generated_type(size_t n) const;
  bool is_bare_string(size_t t) const;
  std::string parameter_type(size_t n);
  std::string type_name(size_t n);
  void write_type(size_t n);
  void simple_type(size_t n);
  void field_list(size_t list);
  void variant_part(size_t n);
  void variant_list(size_t list);
  bool simple_fields(size_t list);
  bool single_line_type(size_t n);

  // ---- Constants, values and expressions (text_expressions.cpp) ----

  std::string string_constant(const std::string& text);
  std::string char_constant(int code);
  std::string constant(size_t n);
  std::string typed_value(size_t n);
  Expr primary(std::string text);
  Expr grouped(size_t n);
  std::string variable(size_t n);
  std::string expression_list(size_t list, bool widths);
  Expr expr(size_t n);

  // ---- Statements (text_statements.cpp) ----

  static int directive_switch(const std::string& text);
  bool is_iochecking_block(size_t n);
  ElementKind statement_kind(size_t n);
  template <typename Kind, typename Write>
  void element_list(const std::vector<size_t>& elements, Kind kind, Write write_element, bool guard_head,
                    bool arms = false);
  std::string used_name_text(size_t n);
  void statement_list(size_t list, bool guard_head = false);
  bool ends_in_open_if(size_t n);
  bool single_body(size_t list);
  bool body(size_t list, bool before_else = false);
  void statement(size_t n);
  ElementKind arm_kind(size_t n);
  void case_arms(size_t list);

  // ---- Declarations (text_declarations.cpp) ----

  void end_declaration(size_t n);
  std::string parameters(size_t list);
  void heading(size_t n, bool full);
  static bool procedural_type_comment(const std::string& text, std::string& name, std::string& signature);
  void routine_comments(size_t list, size_t scope, bool far_before = false);
  int procedural_type_place(const std::string& signature, size_t scope);
  int first_declared_symbol(size_t n) const;
  void procedural_type_section(int before);
  bool procedural_types_pending() const {
    for (size_t i = scope_types_; i < procedural_types_.size(); i++)
      if (procedural_types_[i].pending) return true;
    return false;
  }
  std::string procedural_type_of(const std::string& signature);
  void routine(size_t n);
  void forward(size_t n);
  template <typename Write>
  void section(const char* keyword, size_t list, int cls, Write write_declaration);
  template <typename Write>
  void declarations(size_t list, int cls, Write write_declaration);
  void constant_declaration(size_t e);
  void type_declaration(size_t e);
  void variable_declaration(size_t e);
  std::string absolute_extra_names(size_t variable);
  void join_absolute_variables(size_t list);
  bool only_generated_types(size_t list);
  bool is_generated_declaration(size_t e) const;
  bool comments_only(size_t list);
  bool holds_declaration(size_t list);
  size_t procedural_types_home(const std::vector<size_t>& entries);
  void declaration_part(size_t list);

  // ---- The Turbo Pascal form (text_turbo.cpp) ----

  void find_loaded_blocks();
  static bool is_uses_clause(const std::string& text);
  bool is_initialization(size_t routine);
  static std::string lower(std::string text);
  template <typename Visit>
  void for_each_node(size_t n, Visit visit, const std::unordered_set<size_t>* skip = nullptr);
  bool is_initialization_call(size_t e);
  static bool is_kept_switch(const std::string& text);
  static bool turns_far_calls_on(const std::string& text);
  bool is_switch_element(size_t e) const;
  std::vector<size_t> switches_in_front(const std::vector<size_t>& elements, bool in_section);
};

}  // namespace text_writer

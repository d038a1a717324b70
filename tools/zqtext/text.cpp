// zqtext's writer: walks the tree of a save file and writes the program as
// Turbo Pascal, with special comments where the tree holds what Pascal has
// no text for. Every choice of layout serves one aim: portel reads the text
// back into the same tree. Comments go where portel's comment placement
// attaches them (a declaration's own comment right after it, a comment
// element of a list before the separator that follows its predecessor), no
// parentheses are added to an expression (they would be nodes of their own),
// and a statement list is written as a single statement only when it holds
// exactly one.
#include "symbols/symbol.h"
#include "text.h"

#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "conversion/conversion.h"
#include "lex/comments.h"
#include "lex/scanner.h"
#include "savefile/named_types.h"
#include "savefile/writer.h"
#include "tree/catalogue.h"

namespace {

// The value that a hidden block's second flag byte holds when the block is
// hidden ({+Hide} with a word after it); {+Hide} alone leaves it clear.
constexpr int hidden_flag2 = 0x02;
// The number of the built-in iochecking, which {$I-} and {$I+} call.
constexpr int iochecking_number = -121;
// The number of the built-in Concat, which portel turns into additions.
constexpr int concat_number = -126;
// The number of the untyped file type (BlockFile, AnyFile), which the word
// file gives and a compiler knows by that word only.
constexpr int untyped_file_number = -188;
// Room for the recursion over the deepest tree taken (max_text_depth
// levels), with the larger frames of a sanitized build; only the pages used
// are ever touched.
constexpr size_t writer_stack_size = size_t{1} << 30;
// A special comment's text holds at most this many characters.
constexpr size_t special_text_limit = 100;

// Operator levels as the grammar resolves them: relational (non-associative),
// adding and the signs (left), xor (as a look-ahead only: its rule is an
// adding rule), multiplying (left), not.
enum Level { REL = OL_RELATIONAL, ADD = OL_ADDING, XOR_TOKEN = 3, MUL = OL_MULTIPLYING, NOT_LEVEL = 5 };

// The precedence of an operator as a look-ahead; that of the rule that
// builds its node is its level.
int token_level(const BinaryOperator& op) { return op.type == N_XOR ? static_cast<int>(XOR_TOKEN) : op.level; }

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

bool reduces_before(int rule, int token) { return token < rule || (token == rule && (token == ADD || token == MUL)); }
bool shifted_after(int rule, int token) { return token > rule; }

// The placeholder classes that have a special comment of their own.
const std::set<int> placeholder_classes = {0,  1,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14,
                                           15, 16, 17, 18, 19, 20, 22, 23, 25, 26, 28, 29, 32};

class TextWriter {
 public:
  TextWriter(const SaveFile& file, const TextOptions& options) : f_(file), options_(options) {
    build_tree();
    choose_builtin_names();
    std::unordered_set<int> referenced;  // symbols that a name of the tree refers to
    for (size_t n = 0; n < f_.nodes.size(); n++) {
      int t = type(n);
      if ((t == N_PROCEDURE || t == N_FUNCTION) && kid_type(n, 0) == N_SYMBOL) routines_[node(kid(n, 0)).number] = n;
      if (t == N_FORWARD && kid_type(n, 0) == N_NAME) forwarded_.insert(node(kid(n, 0)).number);
      if (t == N_SYMBOL) declared_.insert(node(n).number);
      if ((t == N_NAME || t == N_WITH_FIELD) && node(n).number >= 0) referenced.insert(node(n).number);
      const SaveNode& d = node(n);
      if (t >= 1 && t <= 98 && t != N_HIDDEN_BLOCK && t != N_SHOWN_BLOCK && (d.flags1 || d.flags2))
        warn(std::string("the flags of ") + node_types[t].name + " have no text");
    }
    find_generated_types();
    if (options_.turbo_source) find_loaded_blocks();
    for (const SaveTable& table : f_.tables)
      if (table.flags1 || table.flags2) warn("the flags of a symbol table have no text");
    for (size_t serial = 0; serial < f_.symbols.size(); serial++) {
      const SaveSymbol& symbol = f_.symbols[serial];
      // A text enters an undeclared name where it uses it; one that nothing
      // uses (the name of a buffer size, which the conversion drops) has no
      // place in it.
      if (symbol.kind == K_UNDECLARED && !referenced.count(static_cast<int>(serial)))
        warn("the undeclared name " + symbol.name + " is used nowhere in the tree, so no text enters it");
      if (symbol.flags1 & SYM_NOT_FOUND) {
        if (!options_.turbo_source)  // which leaves out the library's and the units' blocks
          warn("the library declaration of " + symbol.name +
               " is hidden by the program's own, and the text declares the name twice");
      } else if (symbol.flags1 != SYM_DECLARED || symbol.flags2) {
        warn("the flags of the symbol " + symbol.name + " have no text");
      }
    }
  }

  ProgramText write() {
    write_root(0);
    if (!at_line_start_) newline();
    return {std::move(out_), std::move(warnings_)};
  }

 private:
  const SaveFile& f_;
  const TextOptions options_;
  std::vector<std::vector<size_t>> kids_;
  std::vector<std::string> builtin_;  // the name to write for each built-in number
  std::unordered_map<int, size_t> routines_;  // routine node by its symbol's serial number
  std::unordered_set<int> forwarded_;         // symbols of routines declared forward
  std::unordered_set<int> declared_;          // symbols that stand in the tree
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
  };
  std::vector<ProceduralType> procedural_types_;  // those in scope, innermost last
  size_t uses_clause_ = 0;
  std::string out_;
  bool at_line_start_ = true;
  int indent_ = 0;
  int paren_depth_ = 0;  // open parentheses around the text being written
  std::vector<std::string> warnings_;
  std::set<std::string> warned_;

  // ---- The tree ----

  void build_tree() {
    kids_.resize(f_.nodes.size());
    std::vector<std::pair<size_t, int>> open;  // node, kids still to come
    for (size_t n = 0; n < f_.nodes.size(); n++) {
      if (f_.nodes[n].depth > max_text_depth)
        throw TextError{"the tree is nested deeper than " + std::to_string(max_text_depth) + " levels"};
      while (!open.empty() && open.back().second == 0) open.pop_back();
      if (!open.empty()) {
        kids_[open.back().first].push_back(n);
        open.back().second--;
      }
      if (f_.nodes[n].kids > 0) open.push_back({n, f_.nodes[n].kids});
    }
  }

  // A type that portel names itself (an anonymous type of a typed constant
  // or an absolute variable, or string without a length where a type name is
  // needed) is written as the program wrote it, in place, and its declaration
  // is left out: reading the text names it again, in the same place, under
  // the same name and at the same place in its symbol table, which a
  // declaration in the text could not give. The library's hidden block keeps
  // the declarations it copied, which are the library's own.
  void find_generated_types() {
    std::vector<std::pair<size_t, size_t>> stack{{0, 0}};  // node, hidden blocks above it
    while (!stack.empty()) {
      auto [n, above] = stack.back();
      stack.pop_back();
      if (type(n) == N_HIDDEN_BLOCK) above++;
      if (type(n) == N_TYPE_DECL && above == 0 && is_generated_type(n)) generated_[node(kid(n, 0)).number] = n;
      for (size_t k : kids_[n]) stack.push_back({k, above});
    }
  }

  bool is_generated_type(size_t decl) const {
    if (kid_type(decl, 0) != N_SYMBOL || kid_type(decl, 2) != N_TEXT) return false;
    const std::string& name = f_.symbols[node(kid(decl, 0)).number].name;
    return name.size() > 9 && name.compare(0, 9, "NamedType") == 0 &&
           name.find_first_not_of("0123456789", 9) == std::string::npos &&
           node(kid(decl, 2)).text == generated_type_comment;
  }

  // The blocks at the head of the program's declarations that the merge
  // made for the library ("portel-loaded library") and for each unit
  // ("portel-loaded unit Name"), which a Turbo Pascal compiler takes from
  // the library's and units' own sources; and the uses clause's comment.
  void find_loaded_blocks() {
    size_t root = 0;
    if (type(root) == N_CODE_ROOT && !kids_[root].empty()) root = kid(root, 0);
    if (type(root) != N_PROGRAM) return;
    for (size_t e : kids_[kid(root, 2)])
      if (!uses_clause_ && type(e) == N_COMMENT && kid_type(e, 0) == N_TEXT && is_uses_clause(node(kid(e, 0)).text))
        uses_clause_ = e;
    const std::string unit_prefix = "portel-loaded unit ";
    std::unordered_map<int, std::string> unit_of;  // symbols of the program's table declared in a unit's block
    const SaveTable& table = f_.tables[node(root).table];
    for (size_t e : kids_[kid(root, 3)]) {
      if (type(e) != N_HIDDEN_BLOCK || kid_type(e, 0) != N_TEXT) continue;
      const std::string& text = node(kid(e, 0)).text;
      bool unit = text.compare(0, unit_prefix.size(), unit_prefix) == 0;
      if (!unit && text != "portel-loaded library") continue;
      loaded_blocks_.insert(e);
      for_each_node(e, [&](size_t n) {
        int serial = node(n).number;
        if (unit && type(n) == N_SYMBOL && serial >= table.first_symbol &&
            serial < table.first_symbol + table.symbol_count)
          unit_of[serial] = text.substr(unit_prefix.size());
        if (unit && type(n) == N_PROCEDURE && kid_type(n, 0) == N_SYMBOL && is_initialization(n))
          initializations_.insert(node(kid(n, 0)).number);
      });
    }
    std::unordered_set<std::string> own;  // the names that the program declares itself, in lower case
    for_each_node(root, [&](size_t n) {
      if (type(n) == N_SYMBOL) own.insert(lower(f_.symbols[node(n).number].name));
    }, &loaded_blocks_);
    // A unit's name that the program's own declarations hide: the copy kept
    // it, or the merge renamed the copy Unit_Name; either is Unit.Name.
    for (const auto& [serial, unit] : unit_of) {
      const std::string& name = f_.symbols[serial].name;
      std::string prefix = lower(unit) + "_";
      if (own.count(lower(name)))
        hidden_unit_names_[serial] = unit + "." + checked_ident(name);
      else if (lower(name).compare(0, prefix.size(), prefix) == 0 && own.count(lower(name.substr(prefix.size()))))
        hidden_unit_names_[serial] = unit + "." + checked_ident(name.substr(prefix.size()));
    }
  }

  // The comment that keeps a uses clause: the word uses as written and the
  // units' names ("uses Crt, Dos").
  static bool is_uses_clause(const std::string& text) {
    if (text.size() < 6 || lower(text.substr(0, 5)) != "uses ") return false;
    for (size_t start = 5;;) {
      size_t end = std::min(text.find(", ", start), text.size());
      std::string name = text.substr(start, end - start);
      bool ok = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
      for (unsigned char c : name) ok = ok && (std::isalnum(c) || c == '_');
      if (!ok) return false;
      if (end == text.size()) return true;
      start = end + 2;
    }
  }

  // A unit's initialization part, which portel made a procedure of.
  bool is_initialization(size_t routine) {
    for (size_t c : kids_[kid(routine, 2)])
      if (type(c) == N_COMMENT && kid_type(c, 0) == N_TEXT &&
          node(kid(c, 0)).text.compare(0, 32, "the initialization part of unit ") == 0)
        return true;
    return false;
  }

  static std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  // Visits the subtree of n in pre-order, without the subtrees of skip.
  template <typename Visit>
  void for_each_node(size_t n, Visit visit, const std::unordered_set<size_t>* skip = nullptr) {
    std::vector<size_t> stack{n};
    while (!stack.empty()) {
      size_t m = stack.back();
      stack.pop_back();
      if (skip && skip->count(m)) continue;
      visit(m);
      for (size_t k = kids_[m].size(); k-- > 0;) stack.push_back(kids_[m][k]);
    }
  }

  // The declaration of the type that portel named itself and n refers to, or 0.
  size_t generated_type(size_t n) const {
    if (type(n) != N_NAME) return 0;
    auto found = generated_.find(node(n).number);
    return found == generated_.end() ? 0 : found->second;
  }

  // string[255] is what string without a length became.
  bool is_bare_string(size_t t) const {
    return type(t) == N_STRING_TYPE && kid_type(t, 0) == N_INT_CONST && node(kid(t, 0)).text == "255";
  }

  // The type name of a parameter: string where portel declared the type for it.
  std::string parameter_type(size_t n) {
    if (size_t decl = generated_type(n); decl && is_bare_string(kid(decl, 1))) return "string";
    return type_name(n);
  }

  // A type's name; the untyped file type is the word file.
  std::string type_name(size_t n) {
    return type(n) == N_NAME && node(n).number == untyped_file_number ? "file" : used_name(n);
  }

  // A built-in is written by a name that finds it in both models when it
  // has one (numbers shared by two built-ins, such as Concat and MemW).
  void choose_builtin_names() {
    Conversion cv;
    init_symbols(cv);
    builtin_.resize(save_builtin_count);
    std::vector<bool> large(save_builtin_count);
    auto add = [&](const Symbol* s) {
      int n = -s->number;
      if (n <= 0 || n >= save_builtin_count) return;
      bool only_large = s->sym_flags & SF_LARGE_MODEL;
      if (builtin_[n].empty() || (large[n] && !only_large)) {
        builtin_[n] = s->name;
        large[n] = only_large;
      }
    };
    for (const Symbol* s = table_first(cv.builtins.builtin_table); s; s = s->next) add(s);
    for (const Symbol* s = cv.builtins.generic_parameter_types; s; s = s->next) add(s);
  }

  const SaveNode& node(size_t n) const { return f_.nodes[n]; }
  int type(size_t n) const { return f_.nodes[n].type; }
  size_t kid(size_t n, size_t i) const { return kids_[n][i]; }
  int kid_type(size_t n, size_t i) const { return i < kids_[n].size() ? type(kids_[n][i]) : -1; }
  bool is_placeholder(size_t n, int cls) const { return type(n) == N_PLACEHOLDER && node(n).number == cls; }

  // The entries of a list; any other node stands for a list of itself.
  std::vector<size_t> items(size_t n) {
    if (type(n) == N_LIST) {
      // Reading a text drops a placeholder as soon as an entry joins it; the
      // library merge leaves the one of a program's empty declaration part
      // after the block it puts in front.
      if (kids_[n].size() > 1)
        for (size_t k : kids_[n])
          if (type(k) == N_PLACEHOLDER) {
            warn("a placeholder beside other entries of a list has no text");
            break;
          }
      return kids_[n];
    }
    warn(std::string(node_types[type(n)].name) + " where a list belongs");
    return {n};
  }

  void warn(const std::string& message) {
    if (warned_.insert(message).second) warnings_.push_back(message);
  }

  // A node of a type that does not belong where it stands.
  std::string unexpected(size_t n, const char* where) {
    warn(std::string(node_types[type(n)].name) + " in " + where + " has no text there; it is left out");
    return "";
  }

  // ---- Output ----

  void emit(const std::string& text) {
    if (text.empty()) return;
    if (at_line_start_) out_.append(2 * indent_, ' ');
    at_line_start_ = false;
    out_ += text;
  }

  void newline() {
    out_ += '\n';
    at_line_start_ = true;
  }

  // Ends the line and writes what the inner part writes one level deeper.
  template <typename Inner>
  void nested(Inner inner) {
    newline();
    indent_++;
    inner();
    indent_--;
  }

  // Adds the text to the line last written, even one already ended.
  void end_line_with(const std::string& text) {
    if (at_line_start_ && !out_.empty()) {
      out_.insert(out_.size() - 1, text);
      return;
    }
    emit(text);
  }

  void line(const std::string& text) {
    if (!at_line_start_) newline();
    emit(text);
    newline();
  }

  // ---- Names, texts and placeholders ----

  std::string checked_ident(const std::string& name) {
    bool ok = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (unsigned char c : name) ok = ok && c < 128 && (std::isalnum(c) || c == '_');
    if (!ok) {
      warn("the name \"" + name + "\" is no identifier");
    } else {
      KeywordMatch k = match_keyword(name.c_str());
      if (k.token && !(options_.plain && k.turbo_only)) warn("the name \"" + name + "\" is a keyword");
    }
    return name;
  }

  std::string reference_name(int number) {
    if (auto qualified = hidden_unit_names_.find(number); qualified != hidden_unit_names_.end())
      return qualified->second;
    if (number >= 0) return checked_ident(f_.symbols[number].name);
    if (-number < save_builtin_count && !builtin_[-number].empty()) return builtin_[-number];
    warn("built-in number " + std::to_string(number) + " has no name");
    return "UnknownSymbol";
  }

  // A label's name: its digits, or an identifier.
  std::string label_name(const std::string& name) {
    bool digits = !name.empty();
    for (unsigned char c : name) digits = digits && std::isdigit(c);
    return digits ? name : checked_ident(name);
  }

  std::string placeholder(size_t n) {
    int c = node(n).number;
    if (placeholder_classes.count(c)) return std::string("{+") + class_names[c] + "}";
    warn("a placeholder of class " + std::to_string(c) + " has no special comment");
    return "";
  }

  // A declared name: the symbol itself, or a placeholder.
  std::string declared_name(size_t n) {
    if (type(n) == N_SYMBOL) return checked_ident(f_.symbols[node(n).number].name);
    if (type(n) == N_PLACEHOLDER) return placeholder(n);
    return unexpected(n, "a declared name");
  }

  std::string declared_names(size_t list) {
    std::string text;
    for (size_t e : items(list)) text += (text.empty() ? "" : ", ") + declared_name(e);
    return text;
  }

  // A used name: a reference, or a placeholder.
  std::string used_name(size_t n) {
    if (type(n) == N_NAME || type(n) == N_WITH_FIELD) return reference_name(node(n).number);
    if (type(n) == N_PLACEHOLDER) return placeholder(n);
    return unexpected(n, "a name");
  }

  // Where a comment must stand to be read where it belongs: taken by the
  // comment placement that reads ahead, waiting for the next token, or
  // either (between two separators).
  enum Placement { READ_AHEAD, WAITING, EITHER };

  bool special_text(const std::string& text) const {
    return !text.empty() && (text[0] == '+' || (text[0] == '$' && !options_.plain));
  }

  // A "{" comment of the text, which the placement that reads ahead takes;
  // empty when it has none.
  std::string brace_form(const std::string& text) const {
    return special_text(text) || text.find('}') != std::string::npos ? "" : "{" + text + "}";
  }

  // A comment of the text that waits for the next token; empty when it has
  // none. A text that begins with "+" or "$" (a special comment, a
  // directive) is written after a "+": portel reads a special comment that
  // it does not know as a comment of its text, and never reads one ahead.
  std::string waiting_form(const std::string& text) const {
    if (!special_text(text)) return text.find("*)") == std::string::npos ? "(*" + text + "*)" : "";
    bool fits = text.find('}') == std::string::npos && text.find("*)") == std::string::npos &&
                text.size() <= special_text_limit;
    return fits ? "{+" + text + "}" : "";
  }

  std::string comment(const std::string& text, Placement placement = READ_AHEAD) {
    if (paren_depth_ > 0 && !text.empty() && text.back() == '=')
      warn("a comment ending in \"=\" inside parentheses is dropped when read");
    std::string brace = brace_form(text), waiting = waiting_form(text);
    std::string wanted = placement == WAITING ? waiting : brace;
    if (wanted.empty() && placement == EITHER) wanted = waiting;
    if (!wanted.empty()) return wanted;
    if (!brace.empty() || !waiting.empty()) {
      warn("the comment \"" + text + "\" needs the other kind of comment, which may place it elsewhere");
      return brace.empty() ? waiting : brace;
    }
    warn("the comment \"" + text + "\" has no text form");
    std::string safe = text;
    for (char& c : safe)
      if (c == '}') c = ')';
    if (special_text(text)) safe.insert(0, " ");
    return "{" + safe + "}";
  }

  // The comment of an N_COMMENT element.
  std::string comment_element(size_t n, Placement placement = READ_AHEAD) {
    if (kid_type(n, 0) == N_TEXT) return comment(node(kid(n, 0)).text, placement);
    if (kid_type(n, 0) == N_PLACEHOLDER) return "";
    return unexpected(kid(n, 0), "a comment");
  }

  // The ";" that ends a declaration, and the declaration's own comment on
  // the line after it, one level deeper. A comment that only waits for the
  // next token stands before the ";": reading that token takes it, just
  // before the declaration is complete.
  void end_declaration(size_t n) {
    if (type(n) == N_TEXT && brace_form(node(n).text).empty() && !waiting_form(node(n).text).empty()) {
      emit(" " + waiting_form(node(n).text) + ";");
      newline();
      return;
    }
    emit(";");
    newline();
    if (type(n) == N_PLACEHOLDER && node(n).number == CL_COMMENT) return;
    if (type(n) != N_TEXT) {
      unexpected(n, "a declaration's comment");
      return;
    }
    indent_++;
    line(comment(node(n).text));
    indent_--;
  }

  // ---- Constants and values ----

  std::string string_constant(const std::string& text) {
    char quote = text.empty() ? '\'' : text[0];
    if (quote != '\'' && quote != '"') {
      warn("a string constant without its opening quote");
      quote = '\'';
    }
    std::string contents = text.empty() ? "" : text.substr(1);
    if (quote == '\'' && contents.size() == 1) warn("a one-character string in single quotes reads as a character");
    std::string q(1, quote);
    for (char c : contents) q += c == quote ? std::string(2, quote) : std::string(1, c);
    return q + quote;
  }

  // A character code reads back as the same word: a printable character in
  // quotes, a byte of 128 and above in quotes (read sign-extended), any other
  // code as # and the number of its 16 bits.
  std::string char_constant(int code) {
    if (code == '\'') return "''''";
    if (code >= 32 && code <= 126) return std::string("'") + static_cast<char>(code) + "'";
    if (code >= -128 && code < 0) return std::string("'") + static_cast<char>(code & 0xFF) + "'";
    return "#" + std::to_string(code & 0xFFFF);
  }

  // An unsigned constant or a name, or any constant with its sign.
  std::string constant(size_t n) {
    switch (type(n)) {
      case N_INT_CONST:
      case N_REAL_CONST: return node(n).text;
      case N_STRING_CONST: return string_constant(node(n).text);
      case N_CHAR_CONST: return char_constant(node(n).number);
      case N_NAME:
      case N_WITH_FIELD: return used_name(n);
      case N_PLACEHOLDER: return placeholder(n);
      case N_PLUS_CONST:
      case N_MINUS_CONST: {
        size_t k = kid(n, 0);
        int t = type(k);
        if (t != N_INT_CONST && t != N_REAL_CONST && t != N_NAME && t != N_WITH_FIELD && t != N_PLACEHOLDER)
          warn("a signed constant whose constant takes no sign");
        return (type(n) == N_PLUS_CONST ? "+" : "-") + constant(k);
      }
      default: return unexpected(n, "a constant");
    }
  }

  std::string typed_value(size_t n) {
    if (type(n) == N_STRUCT_CONST) {
      std::vector<size_t> values = items(kid(n, 0));
      if (values.empty()) warn("an empty structured constant");
      bool record = !values.empty() && type(values[0]) == N_RECORD_CONST_FIELD;
      std::string text;
      for (size_t v : values) {
        if ((type(v) == N_RECORD_CONST_FIELD) != record) warn("a structured constant mixes fields and values");
        text += text.empty() ? "" : (record ? "; " : ", ");
        if (type(v) == N_RECORD_CONST_FIELD) {
          size_t field = kid(v, 0);
          if (type(field) == N_FIELD_NAME) {
            warn("a record constant's field whose name the save file does not keep");
            text += "unknown_field";
          } else {
            text += used_name(field);
          }
          text += ": " + typed_value(kid(v, 1));
        } else {
          text += typed_value(v);
        }
      }
      return "(" + text + ")";
    }
    if (type(n) == N_SET) {
      std::string text;
      for (size_t e : items(kid(n, 0))) {
        text += text.empty() ? "" : ", ";
        text += type(e) == N_RANGE ? constant(kid(e, 0)) + ".." + constant(kid(e, 1)) : constant(e);
      }
      return "[" + text + "]";
    }
    // A typed pointer constant's value (Turbo Pascal 4 and later).
    if (type(n) == N_NIL) return "nil";
    return constant(n);
  }

  // ---- Expressions ----

  Expr primary(std::string text) { return {std::move(text)}; }

  // An expression that breaks the grammar's grouping without parentheses of
  // its own: an addition, which portel builds from concat(a, b), is written
  // so; anything else gets parentheses, which add a node.
  Expr grouped(size_t n) {
    if (type(n) == N_ADD)
      return primary("concat(" + expr(kid(n, 0)).text + ", " + expr(kid(n, 1)).text + ")");
    warn("parentheses had to be added around an expression");
    return primary("(" + expr(n).text + ")");
  }

  std::string variable(size_t n) {
    switch (type(n)) {
      case N_NAME:
      case N_WITH_FIELD: return used_name(n);
      case N_PLACEHOLDER: return placeholder(n);
      case N_INDEX: {
        size_t i = kid(n, 1);
        std::string index = type(i) == N_COLON ? expr(kid(i, 0)).text + ":" + expr(kid(i, 1)).text : expr(i).text;
        return variable(kid(n, 0)) + "[" + index + "]";
      }
      case N_FIELD: return variable(kid(n, 0)) + "." + used_name(kid(n, 1));
      case N_DEREF: return variable(kid(n, 0)) + "^";
      default: warn(std::string(node_types[type(n)].name) + " where a variable belongs"); return expr(n).text;
    }
  }

  std::string expression_list(size_t list, bool widths) {
    std::string text;
    for (size_t e : items(list)) {
      text += text.empty() ? "" : ", ";
      if (widths && type(e) == N_COLON) {
        text += expr(kid(e, 0)).text + ":" + expr(kid(e, 1)).text;
      } else if (widths && type(e) == N_COLON2) {
        text += expr(kid(e, 0)).text + ":" + expr(kid(e, 1)).text + ":" + expr(kid(e, 2)).text;
      } else {
        text += expr(e).text;
      }
    }
    return text;
  }

  Expr expr(size_t n) {
    int t = type(n);
    if (const BinaryOperator* op = binary_operator(t)) {
      int rule = op->level, token = token_level(*op);
      Expr left = expr(kid(n, 0));
      if (!reduces_before(left.right_rule, token)) left = grouped(kid(n, 0));
      Expr right = expr(kid(n, 1));
      if (!shifted_after(rule, right.left_token)) right = grouped(kid(n, 1));
      return {left.text + " " + op->text + " " + right.text, std::min(token, left.left_token),
              std::min(rule, right.right_rule)};
    }
    switch (t) {
      case N_UPLUS:
      case N_UMINUS:
      case N_NOT: {
        int rule = t == N_NOT ? NOT_LEVEL : ADD;
        Expr operand = expr(kid(n, 0));
        if (!shifted_after(rule, operand.left_token)) operand = grouped(kid(n, 0));
        std::string sign = t == N_NOT ? "not " : t == N_UPLUS ? "+" : "-";
        if (t != N_NOT && (operand.text[0] == '+' || operand.text[0] == '-')) sign += ' ';
        return {sign + operand.text, none_level, std::min(rule, operand.right_rule)};
      }
      case N_INT_CONST:
      case N_REAL_CONST:
      case N_STRING_CONST:
      case N_CHAR_CONST: return primary(constant(n));
      case N_NIL: return primary("nil");
      case N_PAREN: return primary("(" + expr(kid(n, 0)).text + ")");
      case N_SET: {
        std::string text;
        for (size_t e : items(kid(n, 0))) {
          text += text.empty() ? "" : ", ";
          text += type(e) == N_RANGE ? expr(kid(e, 0)).text + ".." + expr(kid(e, 1)).text : expr(e).text;
        }
        return primary("[" + text + "]");
      }
      case N_FUNC_CALL: {
        size_t name = kid(n, 0);
        if (type(name) == N_NAME && node(name).number == concat_number)
          warn("a call of concat, which portel reads as additions");
        std::vector<size_t> args = items(kid(n, 1));
        std::string text = used_name(name);
        if (!args.empty()) text += "(" + expression_list(kid(n, 1), false) + ")";
        return primary(text);
      }
      case N_NAME:
      case N_WITH_FIELD:
      case N_INDEX:
      case N_FIELD:
      case N_DEREF: return primary(variable(n));
      case N_PLACEHOLDER: return primary(placeholder(n));
      default: return primary(unexpected(n, "an expression"));
    }
  }

  // ---- Types ----

  void write_type(size_t n) {
    if (size_t decl = generated_type(n)) {
      if (is_bare_string(kid(decl, 1)))
        emit("string");
      else
        write_type(kid(decl, 1));
      return;
    }
    switch (type(n)) {
      case N_NAME:
      case N_WITH_FIELD:
      case N_PLACEHOLDER: emit(type_name(n)); break;
      case N_POINTER_TYPE: emit("^" + used_name(kid(n, 0))); break;
      case N_ENUM_TYPE: emit("(" + declared_names(kid(n, 0)) + ")"); break;
      case N_SUBRANGE: emit(constant(kid(n, 0)) + ".." + constant(kid(n, 1))); break;
      case N_ARRAY_TYPE:
        emit("array [");
        simple_type(kid(n, 0));
        emit("] of ");
        write_type(kid(n, 1));
        break;
      case N_PACKED: {
        size_t t = kid(n, 0);
        if (type(t) == N_ARRAY_TYPE && kid_type(t, 1) == N_ARRAY_TYPE)
          warn("a packed array of an array that is not packed");
        emit("packed ");
        write_type(t);
        break;
      }
      case N_STRING_TYPE:
        if (options_.plain) warn("string[n] is not plain Pascal");
        emit("string[" + constant(kid(n, 0)) + "]");
        break;
      case N_FILE_TYPE:
        emit("file of ");
        write_type(kid(n, 0));
        break;
      case N_SET_TYPE:
        emit("set of ");
        simple_type(kid(n, 0));
        break;
      case N_RECORD_TYPE:
        emit("record");
        nested([&] { field_list(kid(n, 0)); });
        emit("end");
        break;
      default: unexpected(n, "a type"); break;
    }
  }

  void simple_type(size_t n) {
    int t = type(n);
    if (t != N_NAME && t != N_ENUM_TYPE && t != N_SUBRANGE && t != N_PLACEHOLDER)
      warn(std::string(node_types[t].name) + " where a simple type belongs");
    write_type(n);
  }

  // ---- Record fields ----

  void field_list(size_t list) {
    check_not_empty(list, "field list");
    std::vector<size_t> fields = items(list);
    for (size_t i = 0; i < fields.size(); i++) {
      size_t e = fields[i];
      switch (type(e)) {
        case N_FIELD_DECL:
          line_start();
          emit(declared_names(kid(e, 0)) + ": ");
          write_type(kid(e, 1));
          end_declaration(kid(e, 2));
          break;
        case N_VARIANT_PART:
          if (i + 1 < fields.size()) warn("fields after a record's variant part");
          variant_part(e);
          break;
        case N_COMMENT: line(comment_element(e)); break;
        case N_SHOWN_BLOCK:
        case N_HIDDEN_BLOCK:
          if (kids_[e].size() > 1 && type(kid(e, 1)) == N_VARIANT_PART) {
            block(e, "Variant", [&](size_t contents) { variant_part(contents); });
          } else {
            block(e, "Field-Declaration", [&](size_t contents) { field_list(contents); });
          }
          // A comment after a block is taken by the empty field after a ";".
          if (i + 1 < fields.size() && type(fields[i + 1]) == N_COMMENT) line(";");
          break;
        case N_PLACEHOLDER: line(placeholder(e)); break;
        default: unexpected(e, "a record"); break;
      }
    }
  }

  void line_start() {
    if (!at_line_start_) newline();
  }

  void variant_part(size_t n) {
    line_start();
    emit("case ");
    if (type(kid(n, 0)) == N_SYMBOL) emit(declared_name(kid(n, 0)) + ": ");
    else if (!is_placeholder(kid(n, 0), CL_NAME)) unexpected(kid(n, 0), "a variant part's tag");
    emit(used_name(kid(n, 1)) + " of");
    nested([&] { variant_list(kid(n, 2)); });
  }

  void variant_list(size_t list) {
    std::vector<size_t> variants = items(list);
    for (size_t i = 0; i < variants.size(); i++) {
      size_t e = variants[i];
      switch (type(e)) {
        case N_VARIANT: {
          std::string labels;
          for (size_t c : items(kid(e, 0))) labels += (labels.empty() ? "" : ", ") + constant(c);
          line_start();
          emit(labels + ": (");
          paren_depth_++;
          if (simple_fields(kid(e, 1))) {
            std::string text;
            for (size_t d : items(kid(e, 1))) {
              std::string fields = declared_names(kid(d, 0)) + ": ";
              size_t mark = out_.size();
              bool start = at_line_start_;
              write_type(kid(d, 1));
              std::string type_text = out_.substr(mark);
              out_.resize(mark);
              at_line_start_ = start;
              text += (text.empty() ? "" : "; ") + fields + type_text;
            }
            emit(text + ");");
          } else {
            nested([&] { field_list(kid(e, 1)); });
            emit(");");
          }
          paren_depth_--;
          newline();
          break;
        }
        case N_COMMENT: line(comment_element(e)); break;
        case N_SHOWN_BLOCK:
        case N_HIDDEN_BLOCK:
          block(e, "Variant", [&](size_t contents) { variant_list(contents); });
          if (i + 1 < variants.size() && type(variants[i + 1]) == N_COMMENT) line(";");
          break;
        case N_PLACEHOLDER: line(placeholder(e)); break;
        default: unexpected(e, "a variant part"); break;
      }
    }
  }

  // Fields that fit on one line: plain declarations without comments whose
  // types are written on one line.
  bool simple_fields(size_t list) {
    if (type(list) != N_LIST) return false;
    for (size_t d : kids_[list]) {
      if (type(d) != N_FIELD_DECL || !is_placeholder(kid(d, 2), CL_COMMENT)) return false;
      if (!single_line_type(kid(d, 1))) return false;
    }
    return true;
  }

  bool single_line_type(size_t n) {
    if (type(n) == N_RECORD_TYPE) return false;
    for (size_t k : kids_[n])
      if (!single_line_type(k)) return false;
    return true;
  }

  // ---- Blocks ----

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

  // The I switch that a block's text makes when it is read as a directive:
  // 1 for I-, 0 for I+, -1 for none. A compound directive ({$R-,I-}) reads
  // as written, up to a closer or a text that begins with "do", after the
  // blanks behind its "$"; its first letter must not be I, which would make
  // it an include or a plain switch.
  static int directive_switch(const std::string& text) {
    if (text == "$I-" || text == "$I+") return text[2] == '-';
    if (text.size() < 2 || text[0] != '$' || text[1] == ' ' || (text[1] & ~0x20) == 'I' ||
        text.size() - 1 > special_text_limit || text.find('}') != std::string::npos ||
        text.find("*)") != std::string::npos || text.compare(1, 2, "do") == 0)
      return -1;
    return compound_io_switch(text.substr(1));
  }

  // The hidden block that {$I-} and {$I+} stand for, or a compound directive
  // that switches I.
  bool is_iochecking_block(size_t n) {
    if (options_.plain || type(n) != N_HIDDEN_BLOCK || node(n).flags1 != 0 || node(n).flags2 != hidden_flag2)
      return false;
    if (kid_type(n, 0) != N_TEXT || kid_type(n, 1) != N_LIST || kids_[kid(n, 1)].size() != 1) return false;
    int off = directive_switch(node(kid(n, 0)).text);
    if (off < 0) return false;
    size_t call = kids_[kid(n, 1)][0];
    if (type(call) != N_PROC_CALL || node(call).flags1 || node(call).flags2) return false;
    if (kid_type(call, 0) != N_NAME || node(kid(call, 0)).number != iochecking_number) return false;
    if (kid_type(call, 1) != N_LIST || kids_[kid(call, 1)].size() != 1) return false;
    size_t value = kids_[kid(call, 1)][0];
    const SaveNode& v = node(value);
    return v.type == N_INT_CONST && !v.flags1 && !v.flags2 && v.text == (off ? "1" : "0");
  }

  // ---- Statements ----

  // A block holds statements (or arms); a separator (a placeholder, or the
  // I/O-checking block written as its directive) holds nothing that a
  // compiler reads.
  enum ElementKind { STATEMENT, LABEL, COMMENT, BLOCK, SEPARATOR };

  ElementKind statement_kind(size_t n) {
    switch (type(n)) {
      case N_COMMENT: return COMMENT;
      case N_LABEL_STMT: return LABEL;
      case N_HIDDEN_BLOCK:
      case N_SHOWN_BLOCK: return is_iochecking_block(n) ? SEPARATOR : BLOCK;
      case N_PLACEHOLDER: return SEPARATOR;
      default: return STATEMENT;
    }
  }

  // The elements of a statement list (or of a case statement's arms), one a
  // line. portel gives the comments after an element to that element's list
  // when they follow the ";" after it: either it reads them right after the
  // ";" it looked ahead at, or, when it did not look ahead, they precede the
  // empty statement that a second ";" makes. A comment written before the
  // ";" could instead go into the list of an inner statement that ends with
  // "end". So a comment element stands between two ";" (the second left out
  // at the end of the list); a block or a placeholder is a separator itself.
  // With guard_head, a comment at the head of the list is put after a ";"
  // too, since the "begin" of a routine's body is read ahead while its
  // declarations end, and the comments behind it would go there.
  //
  // A compiler reads the text without the special comments and directives,
  // so it also needs a ";" between a statement and a block or a directive
  // after it, and between a block and a statement after it; portel reads the
  // empty statement that this ";" may add as nothing. Pascal has no empty
  // arm, so among arms the second separator after a comment is
  // {+Case-Instance}, which portel reads as a separator and a compiler as a
  // comment, and comments at the head of the arms need none.
  template <typename Kind, typename Write>
  void element_list(const std::vector<size_t>& elements, Kind kind, Write write_element, bool guard_head,
                    bool arms = false) {
    int previous = guard_head ? SEPARATOR : -1;  // the kind of the element before
    bool open = false;          // a statement or a block stands since the last separator
    bool only_comments = true;  // nothing but comments stands before
    for (size_t i = 0; i < elements.size(); i++) {
      size_t e = elements[i];
      ElementKind k = kind(e);
      std::string separator;
      if (k == COMMENT) {
        if (previous != COMMENT && previous != -1) separator = ";";
      } else if (previous == COMMENT && (k == STATEMENT || k == LABEL)) {
        if (!arms) separator = ";";
        else if (!only_comments) separator = "{+" + std::string(class_names[CL_CASE_INSTANCE]) + "}";
      } else if (open) {
        separator = ";";
      }
      if (separator == ";") {
        end_line_with(";");
      } else if (!separator.empty()) {
        line(separator);
      }
      if (!separator.empty()) open = false;
      line_start();
      if (k == LABEL) {
        emit(label_name(used_name_text(kid(e, 0))) + ":");
        if (i + 1 < elements.size() && kind(elements[i + 1]) == STATEMENT) {
          emit(" ");
          write_element(elements[++i]);
        }
      } else if (k == COMMENT) {
        emit(comment_element(e, EITHER));
      } else {
        write_element(e);
      }
      previous = k;
      open = open || k == STATEMENT || k == LABEL || k == BLOCK;
      only_comments = only_comments && k == COMMENT;
    }
    line_start();
  }

  std::string used_name_text(size_t n) {
    if (type(n) == N_NAME) {
      int number = node(n).number;
      return number >= 0 ? f_.symbols[number].name : reference_name(number);
    }
    return unexpected(n, "a label");
  }

  // A list that portel never leaves empty: an empty part holds a placeholder.
  void check_not_empty(size_t list, const char* what) {
    if (type(list) == N_LIST && kids_[list].empty()) warn(std::string("an empty ") + what + " reads back as a placeholder");
  }

  void statement_list(size_t list, bool guard_head = false) {
    check_not_empty(list, "statement list");
    std::vector<size_t> elements = items(list);
    std::erase_if(elements, [&](size_t e) { return is_initialization_call(e); });
    element_list(
        elements, [&](size_t e) { return statement_kind(e); },
        [&](size_t e) {
          if (type(e) == N_PLACEHOLDER) {
            if (!options_.turbo_source) emit(placeholder(e));
          } else if (is_iochecking_block(e)) {
            emit("{" + node(kid(e, 0)).text + "}");
          } else if (type(e) == N_HIDDEN_BLOCK || type(e) == N_SHOWN_BLOCK) {
            block(e, "Statement", [&](size_t contents) { statement_list(contents); });
          } else {
            statement(e);
          }
        },
        guard_head);
  }

  // A call that portel added for a unit's initialization part, which a
  // compiler makes itself.
  bool is_initialization_call(size_t e) {
    return type(e) == N_PROC_CALL && kid_type(e, 0) == N_NAME && initializations_.count(node(kid(e, 0)).number);
  }


  // A statement whose last part is an if without else, which would take an
  // else written after it.
  bool ends_in_open_if(size_t n) {
    switch (type(n)) {
      case N_IF: return true;
      case N_IF_ELSE: return single_body(kid(n, 2)) && ends_in_open_if(kids_[kid(n, 2)][0]);
      case N_WHILE:
      case N_WITH: return single_body(kid(n, 1)) && ends_in_open_if(kids_[kid(n, 1)][0]);
      case N_FOR_TO:
      case N_FOR_DOWNTO: return single_body(kid(n, 3)) && ends_in_open_if(kids_[kid(n, 3)][0]);
      default: return false;
    }
  }

  bool single_body(size_t list) {
    return type(list) == N_LIST && kids_[list].size() == 1 && statement_kind(kids_[list][0]) == STATEMENT;
  }

  // The statement list of a place that takes one statement: that statement
  // on the next line, or begin ... end. Answers whether begin ... end it was.
  bool body(size_t list, bool before_else = false) {
    if (single_body(list) && !(before_else && ends_in_open_if(kids_[list][0]))) {
      newline();
      indent_++;
      statement(kids_[list][0]);
      indent_--;
      return false;
    }
    emit(" begin");
    nested([&] { statement_list(list); });
    emit("end");
    return true;
  }

  void statement(size_t n) {
    switch (type(n)) {
      case N_ASSIGN: emit(variable(kid(n, 0)) + " := " + expr(kid(n, 1)).text); break;
      case N_PROC_CALL: {
        std::string text = used_name(kid(n, 0));
        if (!items(kid(n, 1)).empty()) text += "(" + expression_list(kid(n, 1), true) + ")";
        emit(text);
        break;
      }
      case N_GOTO: emit("goto " + label_name(used_name_text(kid(n, 0)))); break;
      case N_IF:
        emit("if " + expr(kid(n, 0)).text + " then");
        body(kid(n, 1));
        break;
      case N_IF_ELSE:
        emit("if " + expr(kid(n, 0)).text + " then");
        if (body(kid(n, 1), true)) {
          emit(" else");
        } else {
          line_start();
          emit("else");
        }
        body(kid(n, 2));
        break;
      case N_WHILE:
        emit("while " + expr(kid(n, 0)).text + " do");
        body(kid(n, 1));
        break;
      case N_REPEAT:
        emit("repeat");
        nested([&] { statement_list(kid(n, 0)); });
        emit("until " + expr(kid(n, 1)).text);
        break;
      case N_FOR_TO:
      case N_FOR_DOWNTO:
        emit("for " + variable(kid(n, 0)) + " := " + expr(kid(n, 1)).text +
             (type(n) == N_FOR_TO ? " to " : " downto ") + expr(kid(n, 2)).text + " do");
        body(kid(n, 3));
        break;
      case N_WITH:
        emit("with " + variable(kid(n, 0)) + " do");
        body(kid(n, 1));
        break;
      case N_CASE:
        emit("case " + expr(kid(n, 0)).text + " of");
        nested([&] { case_arms(kid(n, 1)); });
        emit("end");
        break;
      case N_DO_IF_SET:
        emit("{+do if " + variable(kid(n, 0)) + " set");
        body(kid(n, 1));
        emit("; }");
        break;
      default: unexpected(n, "a statement list"); break;
    }
  }

  ElementKind arm_kind(size_t n) {
    switch (type(n)) {
      case N_COMMENT: return COMMENT;
      case N_HIDDEN_BLOCK:
      case N_SHOWN_BLOCK: return BLOCK;
      case N_PLACEHOLDER: return SEPARATOR;
      default: return STATEMENT;
    }
  }

  void case_arms(size_t list) {
    check_not_empty(list, "case statement");
    std::vector<size_t> arms = items(list);
    element_list(
        arms, [&](size_t e) { return arm_kind(e); },
        [&](size_t e) {
          switch (type(e)) {
            case N_CASE_ELEMENT: {
              std::string labels;
              for (size_t c : items(kid(e, 0))) {
                labels += labels.empty() ? "" : ", ";
                labels += type(c) == N_SUBRANGE ? constant(kid(c, 0)) + ".." + constant(kid(c, 1)) : constant(c);
              }
              emit(labels + ":");
              body(kid(e, 1));
              break;
            }
            case N_CASE_ELSE:
              // else takes every statement up to the end, so an else arm
              // with anything after it is written with otherwise.
              if (e == arms.back() || options_.plain) {
                if (e != arms.back()) warn("an else arm before other arms of a case");
                emit("else");
                nested([&] { statement_list(kid(e, 0)); });
              } else {
                emit("otherwise");
                body(kid(e, 0));
              }
              break;
            case N_HIDDEN_BLOCK:
            case N_SHOWN_BLOCK: block(e, "Case-Instance", [&](size_t contents) { case_arms(contents); }); break;
            case N_PLACEHOLDER: emit(placeholder(e)); break;
            default: unexpected(e, "a case statement"); break;
          }
        },
        false, true);
  }

  // ---- Declarations ----

  std::string parameters(size_t list) {
    std::vector<size_t> params = items(list);
    if (params.empty()) return "";
    std::string text;
    for (size_t p : params) {
      text += text.empty() ? "" : "; ";
      switch (type(p)) {
        case N_VALUE_PARAM: text += declared_names(kid(p, 0)) + ": " + parameter_type(kid(p, 1)); break;
        case N_VAR_PARAM:
          text += "var " + declared_names(kid(p, 0));
          if (!is_placeholder(kid(p, 1), CL_TYPE_NAME)) text += ": " + parameter_type(kid(p, 1));
          break;
        case N_FUNC_PARAM: case N_PROC_PARAM: {
          bool function = type(p) == N_FUNC_PARAM;
          std::string signature = (function ? "function" : "procedure") + parameters(kid(p, 1)) +
                                  (function ? ": " + used_name(kid(p, 2)) : "");
          std::string procedural = procedural_type_of(signature);
          if (!procedural.empty())
            text += declared_name(kid(p, 0)) + ": " + procedural;
          else
            text += (function ? "function " : "procedure ") + declared_name(kid(p, 0)) + signature.substr(function ? 8 : 9);
          break;
        }
        case N_PLACEHOLDER: text += placeholder(p); break;
        default: text += unexpected(p, "a parameter list"); break;
      }
    }
    return "(" + text + ")";
  }

  // A routine's heading; a function's result type may be any type.
  void heading(size_t n, bool full) {
    bool function = type(n) == N_FUNCTION;
    emit((function ? "function " : "procedure ") + declared_name(kid(n, 0)));
    if (!full) return;
    emit(parameters(kid(n, 1)));
    if (function) {
      emit(": ");
      write_type(kid(n, 2));
    }
  }

  // A procedural type (Turbo Pascal 5 and later) that portel made
  // procedural parameters of keeps its declaration as a comment of the
  // routine that declared it: "type Fn = function(x: real): real". The text
  // declares the type again, first in that routine's declarations, and
  // writes each parameter of that signature with the type's name, which
  // portel reads back into the same tree and a compiler takes.
  static bool procedural_type_comment(const std::string& text, std::string& name, std::string& signature) {
    if (text.compare(0, 5, "type ") != 0) return false;
    size_t equals = text.find(" = ", 5);
    if (equals == std::string::npos) return false;
    name = text.substr(5, equals - 5);
    signature = text.substr(equals + 3);
    bool ident = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (unsigned char c : name) ident = ident && (std::isalnum(c) || c == '_');
    return ident && (signature.compare(0, 8, "function") == 0 || signature.compare(0, 9, "procedure") == 0);
  }

  void routine_comments(size_t list) {
    check_not_empty(list, "list of a heading's comments");
    for (size_t e : items(list)) {
      std::string name, signature;
      if (e == uses_clause_) line(node(kid(e, 0)).text + ";");
      else if (type(e) == N_COMMENT && kid_type(e, 0) == N_TEXT &&
               procedural_type_comment(node(kid(e, 0)).text, name, signature))
        procedural_types_.push_back({signature, name, true});
      else if (type(e) == N_COMMENT) line(comment_element(e));
      else if (!is_placeholder(e, CL_ROUTINE_COMMENT)) unexpected(e, "a routine's comments");
    }
  }

  // The procedural types that the routine's comments declared, as a type section.
  void procedural_type_section() {
    bool first = true;
    for (ProceduralType& t : procedural_types_) {
      if (!t.pending) continue;
      if (first) line("type");
      first = false;
      line("  " + t.name + " = " + t.signature + ";");
      t.pending = false;
    }
  }

  // The name of the procedural type whose signature the parameter has, or "".
  std::string procedural_type_of(const std::string& signature) {
    for (size_t i = procedural_types_.size(); i-- > 0;)
      if (procedural_types_[i].signature == signature) return procedural_types_[i].name;
    return "";
  }

  void routine(size_t n) {
    size_t visible_types = procedural_types_.size();
    bool function = type(n) == N_FUNCTION;
    bool forward = type(kid(n, 0)) == N_SYMBOL && forwarded_.count(node(kid(n, 0)).number);
    line_start();
    // The body of a routine declared forward takes the forward heading's
    // parameters; its own heading names the routine only.
    heading(n, !forward);
    emit(";");
    newline();
    routine_comments(kid(n, function ? 3 : 2));
    indent_++;
    declaration_part(kid(n, function ? 4 : 3));
    indent_--;
    line("begin");
    indent_++;
    statement_list(kid(n, function ? 5 : 4), true);
    indent_--;
    line("end;");
    procedural_types_.resize(visible_types);
  }

  void forward(size_t n) {
    size_t name = kid(n, 0);
    auto found = type(name) == N_NAME ? routines_.find(node(name).number) : routines_.end();
    line_start();
    if (found == routines_.end()) {
      warn("a forward declaration of a routine that the file does not hold");
      emit("procedure " + used_name(name));
    } else {
      heading(found->second, true);
    }
    emit("; forward;");
    newline();
  }

  // A section whose list holds comments only (the empty declaration that
  // portel dropped once a comment joined it) begins with that declaration's
  // placeholder: a section of comments alone is no Pascal.
  template <typename Write>
  void section(const char* keyword, size_t list, int cls, Write write_declaration) {
    line(keyword);
    indent_++;
    bool comments_only = true;
    for (size_t e : items(list)) comments_only = comments_only && type(e) == N_COMMENT;
    if (comments_only) line(std::string("{+") + class_names[cls] + "}");
    declarations(list, cls, write_declaration);
    indent_--;
  }

  // The declarations of a constant, type or variable section; cls is their class.
  template <typename Write>
  void declarations(size_t list, int cls, Write write_declaration) {
    for (size_t e : items(list)) {
      switch (type(e)) {
        case N_COMMENT: line(comment_element(e)); break;
        case N_SHOWN_BLOCK:
        case N_HIDDEN_BLOCK:
          block(e, class_names[cls], [&](size_t contents) { declarations(contents, cls, write_declaration); });
          break;
        case N_PLACEHOLDER: line(placeholder(e)); break;
        default: write_declaration(e); break;
      }
    }
  }

  void constant_declaration(size_t e) {
    line_start();
    if (type(e) == N_CONST_DECL) {
      emit(declared_name(kid(e, 0)) + " = " + constant(kid(e, 1)));
      end_declaration(kid(e, 2));
    } else if (type(e) == N_TYPED_CONST) {
      emit(declared_name(kid(e, 0)) + ": ");
      write_type(kid(e, 1));
      emit(" = " + typed_value(kid(e, 2)));
      end_declaration(kid(e, 3));
    } else {
      unexpected(e, "a constant section");
    }
  }

  void type_declaration(size_t e) {
    if (type(e) != N_TYPE_DECL) {
      unexpected(e, "a type section");
      return;
    }
    if (type(kid(e, 0)) == N_SYMBOL && generated_.count(node(kid(e, 0)).number)) return;
    line_start();
    emit(declared_name(kid(e, 0)) + " = ");
    write_type(kid(e, 1));
    end_declaration(kid(e, 2));
  }

  void variable_declaration(size_t e) {
    line_start();
    if (type(e) == N_VAR_DECL) {
      emit(declared_names(kid(e, 0)) + ": ");
      write_type(kid(e, 1));
      end_declaration(kid(e, 2));
    } else if (type(e) == N_ABSOLUTE_VAR) {
      emit(declared_name(kid(e, 0)) + absolute_extra_names(kid(e, 0)) + ": ");
      write_type(kid(e, 1));
      size_t target = kid(e, 2);
      std::string at = type(target) == N_COLON ? expr(kid(target, 0)).text + ":" + expr(kid(target, 1)).text
                                               : used_name(target);
      emit(" absolute " + at);
      end_declaration(kid(e, 3));
    } else {
      unexpected(e, "a variable section");
    }
  }

  // The names after the first of an absolute declaration are declared (and
  // warned about) but not placed in the tree: the symbols that follow the
  // variable's in its table with the kind of a name whose declaration never
  // finished, which no declaration of the tree holds.
  std::string absolute_extra_names(size_t variable) {
    if (type(variable) != N_SYMBOL) return "";
    int serial = node(variable).number;
    const SaveTable* table = nullptr;
    for (const SaveTable& t : f_.tables)
      if (serial >= t.first_symbol && serial < t.first_symbol + t.symbol_count) table = &t;
    std::string names;
    for (int s = serial + 1; table && s < table->first_symbol + table->symbol_count; s++) {
      if (f_.symbols[s].kind != 0 || declared_.count(s)) break;
      names += ", " + checked_ident(f_.symbols[s].name);
    }
    return names;
  }

  bool only_generated_types(size_t list) {
    for (size_t d : items(list))
      if (type(d) != N_TYPE_DECL || type(kid(d, 0)) != N_SYMBOL || !generated_.count(node(kid(d, 0)).number))
        return false;
    return true;
  }

  // A declaration part. A comment after a constant, type or variable section
  // would be taken by the section's last declaration if portel could read it
  // before the next token; a "(*" comment waits for that token.
  void declaration_part(size_t list) {
    check_not_empty(list, "declaration part");
    procedural_type_section();
    int previous = -1;
    for (size_t e : items(list)) {
      switch (type(e)) {
        case N_LABEL_SECTION: {
          std::string labels;
          for (size_t l : items(kid(e, 0)))
            labels += (labels.empty() ? "" : ", ") +
                      (type(l) == N_SYMBOL ? label_name(f_.symbols[node(l).number].name) : declared_name(l));
          line("label " + labels + ";");
          break;
        }
        case N_CONST_SECTION:
          section("const", kid(e, 0), CL_CONST_DECLARATION, [&](size_t d) { constant_declaration(d); });
          break;
        case N_TYPE_SECTION:
          if (only_generated_types(kid(e, 0))) continue;  // portel made the section for them
          section("type", kid(e, 0), CL_TYPE_DECLARATION, [&](size_t d) { type_declaration(d); });
          break;
        case N_VAR_SECTION:
          section("var", kid(e, 0), CL_VAR_DECLARATION, [&](size_t d) { variable_declaration(d); });
          break;
        case N_PROCEDURE:
        case N_FUNCTION: routine(e); break;
        case N_FORWARD: forward(e); break;
        case N_COMMENT: {
          bool after_section = previous == N_CONST_SECTION || previous == N_TYPE_SECTION || previous == N_VAR_SECTION;
          line(comment_element(e, after_section ? WAITING : READ_AHEAD));
          continue;  // the comments after a section all wait for the next token
        }
        case N_SHOWN_BLOCK:
        case N_HIDDEN_BLOCK:
          if (loaded_blocks_.count(e)) continue;
          block(e, "Declarations", [&](size_t contents) { declaration_part(contents); });
          break;
        case N_PLACEHOLDER:
          if (!options_.turbo_source) line(placeholder(e));
          break;
        default: unexpected(e, "a declaration part"); break;
      }
      previous = type(e);
    }
  }

  // ---- The program ----

  std::string program_name(size_t n) {
    if (type(n) == N_TEXT) return checked_ident(node(n).text);
    if (type(n) == N_PLACEHOLDER) return placeholder(n);
    return unexpected(n, "a program heading");
  }

  void write_root(size_t n) {
    switch (type(n)) {
      case N_PROGRAM: {
        std::string params;
        for (size_t p : items(kid(n, 1))) params += (params.empty() ? "" : ", ") + program_name(p);
        // A program without a name had no heading, and a compiler takes
        // none without a name: portel names the text from its file again.
        if (!is_placeholder(kid(n, 0), CL_IGNORED_NAME) || !params.empty())
          line("program " + program_name(kid(n, 0)) + (params.empty() ? "" : "(" + params + ")") + ";");
        routine_comments(kid(n, 2));
        declaration_part(kid(n, 3));
        line("begin");
        indent_++;
        statement_list(kid(n, 4), true);
        indent_--;
        line("end.");
        break;
      }
      case N_CODE_ROOT:
        if (!kids_[n].empty()) write_root(kid(n, 0));
        else line("{+Code-Root}");
        break;
      case N_PLACEHOLDER: line(placeholder(n)); break;
      default:
        warn(std::string(node_types[type(n)].name) + " as the root; a program is written for its kids");
        line("program p;");
        line("begin");
        line("end.");
        break;
    }
  }
};

}  // namespace

// The writer recurses once a level of the tree, and a chain of operators or
// of index, field and pointer selections nests as deep as it is long, so it
// runs on a stack of its own, large enough for the deepest tree it takes.
ProgramText program_text(const SaveFile& file, const TextOptions& options) {
  struct Job {
    const SaveFile& file;
    const TextOptions& options;
    ProgramText result;
    std::exception_ptr error;
  } job{file, options, {}, nullptr};
  auto run = [](void* p) -> void* {
    Job& j = *static_cast<Job*>(p);
    try {
      j.result = TextWriter(j.file, j.options).write();
    } catch (...) {
      j.error = std::current_exception();
    }
    return nullptr;
  };
  pthread_attr_t attributes;
  pthread_t thread;
  bool started = pthread_attr_init(&attributes) == 0 && pthread_attr_setstacksize(&attributes, writer_stack_size) == 0 &&
                 pthread_create(&thread, &attributes, run, &job) == 0;
  if (started) pthread_join(thread, nullptr);
  else run(&job);
  pthread_attr_destroy(&attributes);
  if (job.error) std::rethrow_exception(job.error);
  return std::move(job.result);
}

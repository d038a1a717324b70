// zqtext's writer: walks the tree of a save file and writes the program as
// Turbo Pascal, with special comments where the tree holds what Pascal has
// no text for. Every choice of layout serves one aim: portel reads the text
// back into the same tree. Comments go where portel's comment placement
// attaches them (a declaration's own comment right after it, a comment
// element of a list before the separator that follows its predecessor), no
// parentheses are added to an expression (they would be nodes of their own),
// and a statement list is written as a single statement only when it holds
// exactly one.
#include "text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "conversion/conversion.h"
#include "lex/scanner.h"
#include "own_stack.h"
#include "savefile/writer.h"
#include "symbols/symbol.h"
#include "text_writer.h"
#include "tree/catalogue.h"

namespace text_writer {

// The placeholder classes that have a special comment of their own.
const std::set<int> placeholder_classes = {0,  1,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14,
                                           15, 16, 17, 18, 19, 20, 22, 23, 25, 26, 28, 29, 32};

TextWriter::TextWriter(const SaveFile& file, const TextOptions& options) : f_(file), options_(options) {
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

ProgramText TextWriter::write() {
  write_root(0);
  if (!at_line_start_) newline();
  return {std::move(out_), std::move(warnings_)};
}

// ---- The tree ----

void TextWriter::build_tree() {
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

// A built-in is written by a name that finds it in both models when it
// has one (numbers shared by two built-ins, such as Concat and MemW).
void TextWriter::choose_builtin_names() {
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

// The entries of a list; any other node stands for a list of itself.
std::vector<size_t> TextWriter::items(size_t n) {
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

void TextWriter::warn(const std::string& message) {
  if (warned_.insert(message).second) warnings_.push_back(message);
}

// A node of a type that does not belong where it stands.
std::string TextWriter::unexpected(size_t n, const char* where) {
  warn(std::string(node_types[type(n)].name) + " in " + where + " has no text there; it is left out");
  return "";
}

// ---- Output ----

// Lines deeper than this many levels are indented as deep as it, so that
// the text grows with the tree and not with the square of its depth; portel
// reads no meaning into a line's indentation.
constexpr int max_indent = 40;

void TextWriter::emit(const std::string& text) {
  if (text.empty()) return;
  if (at_line_start_) out_.append(2 * std::min(indent_, max_indent), ' ');
  at_line_start_ = false;
  out_ += text;
}

void TextWriter::newline() {
  out_ += '\n';
  at_line_start_ = true;
}

// Adds the text to the line last written, even one already ended.
void TextWriter::end_line_with(const std::string& text) {
  if (at_line_start_ && !out_.empty()) {
    out_.insert(out_.size() - 1, text);
    return;
  }
  emit(text);
}

void TextWriter::line(const std::string& text) {
  if (!at_line_start_) newline();
  emit(text);
  newline();
}

// ---- Names, texts and placeholders ----

std::string TextWriter::checked_ident(const std::string& name) {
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

std::string TextWriter::reference_name(int number) {
  if (auto qualified = hidden_unit_names_.find(number); qualified != hidden_unit_names_.end())
    return qualified->second;
  if (number >= 0) return checked_ident(f_.symbols[number].name);
  if (-number < save_builtin_count && !builtin_[-number].empty()) return builtin_[-number];
  warn("built-in number " + std::to_string(number) + " has no name");
  return "UnknownSymbol";
}

// A label's name: its digits, or an identifier.
std::string TextWriter::label_name(const std::string& name) {
  bool digits = !name.empty();
  for (unsigned char c : name) digits = digits && std::isdigit(c);
  return digits ? name : checked_ident(name);
}

std::string TextWriter::placeholder(size_t n) {
  int c = node(n).number;
  if (placeholder_classes.count(c)) return std::string("{+") + class_names[c] + "}";
  warn("a placeholder of class " + std::to_string(c) + " has no special comment");
  return "";
}

// A declared name: the symbol itself, or a placeholder.
std::string TextWriter::declared_name(size_t n) {
  if (type(n) == N_SYMBOL) return checked_ident(f_.symbols[node(n).number].name);
  if (type(n) == N_PLACEHOLDER) return placeholder(n);
  return unexpected(n, "a declared name");
}

std::string TextWriter::declared_names(size_t list) {
  std::string text;
  for (size_t e : items(list)) text += (text.empty() ? "" : ", ") + declared_name(e);
  return text;
}

// A used name: a reference, or a placeholder.
std::string TextWriter::used_name(size_t n) {
  if (type(n) == N_NAME || type(n) == N_WITH_FIELD) return reference_name(node(n).number);
  if (type(n) == N_PLACEHOLDER) return placeholder(n);
  return unexpected(n, "a name");
}

bool TextWriter::special_text(const std::string& text) const {
  return !text.empty() && (text[0] == '+' || (text[0] == '$' && !options_.plain));
}

// A "{" comment of the text, which the placement that reads ahead takes;
// empty when it has none.
std::string TextWriter::brace_form(const std::string& text) const {
  return special_text(text) || text.find('}') != std::string::npos ? "" : "{" + text + "}";
}

// A comment of the text that waits for the next token; empty when it has
// none. A text that begins with "+" or "$" (a special comment, a
// directive) is written after a "+": portel reads a special comment that
// it does not know as a comment of its text, and never reads one ahead.
std::string TextWriter::waiting_form(const std::string& text) const {
  if (!special_text(text)) return text.find("*)") == std::string::npos ? "(*" + text + "*)" : "";
  bool fits = text.find('}') == std::string::npos && text.find("*)") == std::string::npos &&
              text.size() <= special_text_limit;
  return fits ? "{+" + text + "}" : "";
}

std::string TextWriter::comment(const std::string& text, Placement placement) {
  // A compiler takes the switches back from the Turbo Pascal source.
  if (options_.turbo_source && is_kept_switch(text)) return "{$" + text + "}";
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
std::string TextWriter::comment_element(size_t n, Placement placement) {
  if (kid_type(n, 0) == N_TEXT) return comment(node(kid(n, 0)).text, placement);
  if (kid_type(n, 0) == N_PLACEHOLDER) return "";
  return unexpected(kid(n, 0), "a comment");
}

void TextWriter::line_start() {
  if (!at_line_start_) newline();
}

// A list that portel never leaves empty: an empty part holds a placeholder.
void TextWriter::check_not_empty(size_t list, const char* what) {
  if (type(list) == N_LIST && kids_[list].empty()) warn(std::string("an empty ") + what + " reads back as a placeholder");
}

// ---- The program ----

std::string TextWriter::program_name(size_t n) {
  if (type(n) == N_TEXT) return checked_ident(node(n).text);
  if (type(n) == N_PLACEHOLDER) return placeholder(n);
  return unexpected(n, "a program heading");
}

void TextWriter::write_root(size_t n) {
  switch (type(n)) {
    case N_PROGRAM: {
      std::string params;
      for (size_t p : items(kid(n, 1))) params += (params.empty() ? "" : ", ") + program_name(p);
      // A program without a name had no heading, and a compiler takes
      // none without a name: portel names the text from its file again.
      if (!is_placeholder(kid(n, 0), CL_IGNORED_NAME) || !params.empty())
        line("program " + program_name(kid(n, 0)) + (params.empty() ? "" : "(" + params + ")") + ";");
      routine_comments(kid(n, 2), n);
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

}  // namespace text_writer

using text_writer::TextWriter;

// The writer follows the tree's depth; a stack that cannot be had (a limit
// on the process's memory) ends the writing with a message rather than a
// crash on a smaller one.
ProgramText program_text(const SaveFile& file, const TextOptions& options) {
  int depth;
  size_t stack_size = stack_for_tree(file, max_text_depth, depth);
  ProgramText result;
  if (int error = run_on_own_stack(stack_size, [&] { result = TextWriter(file, options).write(); }))
    throw TextError{"no stack of " + std::to_string(stack_size >> 20) + " MiB can be had for writing a tree " +
                    std::to_string(depth) + " levels deep: " + std::strerror(error)};
  return result;
}

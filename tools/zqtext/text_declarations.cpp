// zqtext's writer of declaration parts: labels, constant, type and variable
// sections, routines and their headings, and procedural types.
#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <unordered_set>

#include "symbols/symbol.h"
#include "text_writer.h"
#include "tree/catalogue.h"

namespace text_writer {

// The ";" that ends a declaration, and the declaration's own comment on
// the line after it, one level deeper. A comment that only waits for the
// next token stands before the ";": reading that token takes it, just
// before the declaration is complete.
void TextWriter::end_declaration(size_t n) {
  if (options_.turbo_source && type(n) == N_TEXT && is_kept_switch(node(n).text)) {  // written in front
    emit(";");
    newline();
    return;
  }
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

// ---- Declarations ----

std::string TextWriter::parameters(size_t list) {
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
void TextWriter::heading(size_t n, bool full) {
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
bool TextWriter::procedural_type_comment(const std::string& text, std::string& name, std::string& signature) {
  if (text.compare(0, 5, "type ") != 0) return false;
  size_t equals = text.find(" = ", 5);
  if (equals == std::string::npos) return false;
  name = text.substr(5, equals - 5);
  signature = text.substr(equals + 3);
  bool ident = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
  for (unsigned char c : name) ident = ident && (std::isalnum(c) || c == '_');
  return ident && (signature.compare(0, 8, "function") == 0 || signature.compare(0, 9, "procedure") == 0);
}

// The comments of a heading, after it. Those past a list's room continue in
// a shown block at the list's last place, which portel made and makes again
// when it reads them: its comments are written on as the list's, followed in
// a loop. With far_before, the switches that turn F on were written before
// the heading and are left out here.
void TextWriter::routine_comments(size_t list, size_t scope, bool far_before) {
  check_not_empty(list, "list of a heading's comments");
  for (bool more = true; more;) {
    std::vector<size_t> entries = items(list);
    more = false;
    for (size_t i = 0; i < entries.size(); i++) {
      size_t e = entries[i];
      std::string name, signature;
      if (e == uses_clause_) {
        line(node(kid(e, 0)).text + ";");
      } else if (far_before && type(e) == N_COMMENT && kid_type(e, 0) == N_TEXT &&
                 turns_far_calls_on(node(kid(e, 0)).text)) {
        continue;
      } else if (type(e) == N_COMMENT && kid_type(e, 0) == N_TEXT &&
                 procedural_type_comment(node(kid(e, 0)).text, name, signature)) {
        procedural_types_.push_back({signature, name, true, procedural_type_place(signature, scope)});
      } else if (type(e) == N_COMMENT) {
        line(comment_element(e));
      } else if (i + 1 == LIST_LIMIT && is_continuation(e)) {
        list = kid(e, 1);
        more = true;
      } else if (!is_placeholder(e, CL_ROUTINE_COMMENT)) {
        unexpected(e, "a routine's comments");
      }
    }
  }
}

// Where a procedural type's declaration stands among the scope's: a name
// that its signature uses undeclared enters the scope's table where the
// declaration is read, so the serial of the first such name places it; -1
// when it enters none, and the declaration may stand anywhere.
int TextWriter::procedural_type_place(const std::string& signature, size_t scope) {
  if (node(scope).table < 0) return -1;
  // The words that name types: a parameter's name is followed by ':' or ','.
  std::unordered_set<std::string> words;  // in lower case
  std::string text = signature + " ";
  for (size_t i = 0; i < text.size();) {
    if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '_') {
      i++;
      continue;
    }
    size_t end = i;
    while (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_') end++;
    size_t next = text.find_first_not_of(' ', end);
    bool parameter = next != std::string::npos && (text[next] == ':' || text[next] == ',');
    if (!parameter) words.insert(lower(text.substr(i, end - i)));
    i = end;
  }
  const SaveTable& table = f_.tables[node(scope).table];
  for (int s = table.first_symbol; s < table.first_symbol + table.symbol_count; s++)
    if (f_.symbols[s].kind == K_UNDECLARED && words.count(lower(f_.symbols[s].name))) return s;
  return -1;
}

// The serial of the first symbol that a declaration declares, or -1.
int TextWriter::first_declared_symbol(size_t n) const {
  for (size_t m = n; m < f_.nodes.size() && (m == n || node(m).depth > node(n).depth); m++)
    if (type(m) == N_SYMBOL) return node(m).number;
  return -1;
}

// The pending procedural types that the routine's comments declared, in
// their comments' order, up to the first that stands after the symbol of
// serial `before`, as a type section.
void TextWriter::procedural_type_section(int before) {
  bool first = true;
  for (size_t i = scope_types_; i < procedural_types_.size(); i++) {
    ProceduralType& t = procedural_types_[i];
    if (!t.pending) continue;
    if (t.place >= before) break;
    if (first) line("type");
    first = false;
    line("  " + t.name + " = " + t.signature + ";");
    t.pending = false;
  }
}

// The name of the procedural type whose signature the parameter has, or "".
std::string TextWriter::procedural_type_of(const std::string& signature) {
  for (size_t i = procedural_types_.size(); i-- > 0;)
    if (procedural_types_[i].signature == signature) return procedural_types_[i].name;
  return "";
}

void TextWriter::routine(size_t n) {
  size_t visible_types = procedural_types_.size();
  bool function = type(n) == N_FUNCTION;
  bool forward = type(kid(n, 0)) == N_SYMBOL && forwarded_.count(node(kid(n, 0)).number);
  line_start();
  // A switch directive among a heading's comments stood before the heading
  // or after it. Turbo Pascal makes a routine far by the F switch at its
  // heading, so one that turns F on is written before: the routine is far,
  // as it was under one of the two readings, which the source needed if it
  // passed the routine as a parameter. Every other switch takes effect from
  // the routine's declarations on, wherever it stands.
  size_t comments = kid(n, function ? 3 : 2);
  if (options_.turbo_source)
    for (size_t e : items(comments))
      if (type(e) == N_COMMENT && kid_type(e, 0) == N_TEXT && turns_far_calls_on(node(kid(e, 0)).text))
        line(comment_element(e));
  // The body of a routine declared forward takes the forward heading's
  // parameters; its own heading names the routine only.
  heading(n, !forward);
  emit(";");
  newline();
  routine_comments(comments, n, options_.turbo_source);
  size_t outer_types = scope_types_;
  scope_types_ = visible_types;
  indent_++;
  declaration_part(kid(n, function ? 4 : 3));
  indent_--;
  scope_types_ = outer_types;
  line("begin");
  indent_++;
  statement_list(kid(n, function ? 5 : 4), true);
  indent_--;
  line("end;");
  procedural_types_.resize(visible_types);
}

void TextWriter::forward(size_t n) {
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

// A section that holds no declaration is no Pascal. The Turbo Pascal source
// writes its comments where it stood, without it. The text for portel keeps
// it, beginning with the placeholder of the empty declaration that portel
// dropped once a comment joined it, which reads back into the same section.
template <typename Write>
void TextWriter::section(const char* keyword, size_t list, int cls, Write write_declaration) {
  if (options_.turbo_source && !holds_declaration(list)) {
    declarations(list, cls, write_declaration);
    return;
  }
  line(keyword);
  indent_++;
  if (comments_only(list)) line(std::string("{+") + class_names[cls] + "}");
  declarations(list, cls, write_declaration);
  indent_--;
}

// The declaration of a type that portel named itself, which the text writes
// where it is used instead.
bool TextWriter::is_generated_declaration(size_t e) const {
  return type(e) == N_TYPE_DECL && kid_type(e, 0) == N_SYMBOL && generated_.count(node(kid(e, 0)).number);
}

// Whether a section's list holds comments and nothing else that the text
// writes.
bool TextWriter::comments_only(size_t list) {
  bool comment = false;
  for (size_t e : items(list)) {
    if (type(e) != N_COMMENT && !is_generated_declaration(e)) return false;
    comment = comment || type(e) == N_COMMENT;
  }
  return comment;
}

// Whether a section's list holds a declaration that the text writes, of its
// own or in a block.
bool TextWriter::holds_declaration(size_t list) {
  for (size_t e : items(list)) {
    switch (type(e)) {
      case N_COMMENT:
      case N_PLACEHOLDER: break;
      case N_SHOWN_BLOCK:
      case N_HIDDEN_BLOCK:
        if (kids_[e].size() > 1 && holds_declaration(kid(e, 1))) return true;
        break;
      default:
        if (!is_generated_declaration(e)) return true;
        break;
    }
  }
  return false;
}

// The type section that held the procedural types that the heading's
// comments keep, when nothing but comments stands in it now: declared again
// there, ahead of those comments, the types read back into the same section,
// which is Pascal again. It must come before the routines, whose parameters
// name the types, and before the program's blocks; 0 when there is none,
// and the types are declared at the head of the declaration part.
size_t TextWriter::procedural_types_home(const std::vector<size_t>& entries) {
  if (!procedural_types_pending()) return 0;
  for (size_t e : entries) {
    switch (type(e)) {
      case N_TYPE_SECTION:
        if (comments_only(kid(e, 0))) return e;
        break;
      case N_SHOWN_BLOCK:
      case N_HIDDEN_BLOCK:
        if (loaded_blocks_.count(e)) break;
        return 0;
      case N_PROCEDURE:
      case N_FUNCTION:
      case N_FORWARD: return 0;
      default: break;
    }
  }
  return 0;
}

// The declarations of a constant, type or variable section; cls is their class.
template <typename Write>
void TextWriter::declarations(size_t list, int cls, Write write_declaration) {
  for (size_t e : switches_in_front(items(list), true)) {
    switch (type(e)) {
      case N_COMMENT: line(comment_element(e)); break;
      case N_SHOWN_BLOCK:
      case N_HIDDEN_BLOCK:
        block(e, class_names[cls], [&](size_t contents) { declarations(contents, cls, write_declaration); });
        break;
      case N_PLACEHOLDER:
        if (!options_.turbo_source) line(placeholder(e));
        break;
      case N_TEXT:  // a declaration's own switch, in front of it in the Turbo Pascal source
        if (options_.turbo_source) {
          line(comment(node(e).text));
          break;
        }
        [[fallthrough]];
      default: write_declaration(e); break;
    }
  }
}

void TextWriter::constant_declaration(size_t e) {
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

void TextWriter::type_declaration(size_t e) {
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

void TextWriter::variable_declaration(size_t e) {
  if (joined_absolutes_.count(e)) return;
  line_start();
  if (type(e) == N_VAR_DECL) {
    emit(declared_names(kid(e, 0)) + ": ");
    write_type(kid(e, 1));
    end_declaration(kid(e, 2));
  } else if (type(e) == N_ABSOLUTE_VAR) {
    auto joined = joined_names_.find(e);
    emit(declared_name(kid(e, 0)) + absolute_extra_names(kid(e, 0)) +
         (joined == joined_names_.end() ? "" : joined->second) + ": ");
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

// portel reads "a, b: T absolute x" as one absolute variable a name: its
// names enter the table before the type's, so a type name that is first
// used there (undeclared) follows them all. Written one a declaration, the
// type's name would enter between them: such a run of variables, of one type
// name and one target, without comments between, is written as one.
void TextWriter::join_absolute_variables(size_t list) {
  std::vector<size_t> entries = items(list);
  for (size_t i = 0; i + 1 < entries.size();) {
    size_t first = entries[i], j = i + 1;
    auto serial = [&](size_t d) { return type(kid(d, 0)) == N_SYMBOL ? node(kid(d, 0)).number : -1; };
    auto joinable = [&](size_t d) {
      return type(d) == N_ABSOLUTE_VAR && serial(d) >= 0 && kid_type(d, 1) == N_NAME && kid_type(d, 2) == N_NAME &&
             !(kid_type(d, 3) == N_TEXT);
    };
    if (joinable(first)) {
      int type_name = node(kid(first, 1)).number;
      bool undeclared_type = type_name >= 0 && f_.symbols[type_name].kind == K_UNDECLARED;
      std::string names;
      while (j < entries.size() && undeclared_type && joinable(entries[j]) &&
             serial(entries[j]) == serial(entries[j - 1]) + 1 && type_name > serial(entries[j]) &&
             node(kid(entries[j], 1)).number == type_name &&
             node(kid(entries[j], 2)).number == node(kid(first, 2)).number) {
        names += ", " + declared_name(kid(entries[j], 0));
        joined_absolutes_.insert(entries[j]);
        j++;
      }
      if (!names.empty()) joined_names_[first] = names;
    }
    i = j;
  }
}

// The names after the first of an absolute declaration are declared (and
// warned about) but not placed in the tree: the symbols that follow the
// variable's in its table with the kind of a name whose declaration never
// finished, which no declaration of the tree holds.
std::string TextWriter::absolute_extra_names(size_t variable) {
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

bool TextWriter::only_generated_types(size_t list) {
  for (size_t d : items(list))
    if (type(d) != N_TYPE_DECL || type(kid(d, 0)) != N_SYMBOL || !generated_.count(node(kid(d, 0)).number))
      return false;
  return true;
}

// A declaration part. A comment after a constant, type or variable section
// would be taken by the section's last declaration if portel could read it
// before the next token; a "(*" comment waits for that token.
void TextWriter::declaration_part(size_t list) {
  check_not_empty(list, "declaration part");
  std::vector<size_t> entries = items(list);
  // The types go back into the section that held them when there is one;
  // else each before the first declaration that follows it in the table.
  size_t procedural_home = procedural_types_home(entries);
  if (!procedural_home) procedural_type_section(0);
  int previous = -1;
  for (size_t e : entries) {
    if (!procedural_home && procedural_types_pending()) {
      int serial = first_declared_symbol(e);
      if (serial >= 0) procedural_type_section(serial);
    }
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
        if (e == procedural_home) {
          procedural_type_section(INT_MAX);
          indent_++;
          declarations(kid(e, 0), CL_TYPE_DECLARATION, [&](size_t d) { type_declaration(d); });
          indent_--;
          break;
        }
        if (only_generated_types(kid(e, 0))) continue;  // portel made the section for them
        section("type", kid(e, 0), CL_TYPE_DECLARATION, [&](size_t d) { type_declaration(d); });
        break;
      case N_VAR_SECTION:
        join_absolute_variables(kid(e, 0));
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
  procedural_type_section(INT_MAX);
}

}  // namespace text_writer

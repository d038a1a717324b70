// Conditional compilation (Turbo Pascal 4 and later), which the original
// dialect lacks. A branch not taken is read past without a token, as
// Turbo Pascal reads past it, and its text stays in the tree as comments,
// one a line.
#include "lex/conditionals.h"

#include <algorithm>
#include <string_view>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "lex/comments.h"
#include "lex/read_char.h"
#include "lex/scanner.h"
#include "memory/alloc.h"

namespace {

// Turbo Pascal 7 defines these in every source.
const char* const predefined_symbols[] = {"VER70", "MSDOS", "CPU86"};

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_name_char(int c) { return is_letter(c) || (c >= '0' && c <= '9'); }

std::string upper_case(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// The word after the directive's name, up to a blank.
std::string argument(const std::string& text, size_t name_size) {
  size_t start = text.find_first_not_of(" \t", name_size);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_first_of(" \t", start) - start);
}

bool is_identifier(const std::string& s) {
  if (s.empty() || !is_letter(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!is_name_char(static_cast<unsigned char>(c))) return false;
  return true;
}

// The symbol of {$DEFINE}, {$UNDEF}, {$IFDEF} or {$IFNDEF}, upper case; empty,
// with an error, when the directive names none.
std::string symbol_of(Conversion& cv, const std::string& text, const std::string& name) {
  std::string symbol = argument(text, name.size());
  if (is_identifier(symbol)) return upper_case(symbol);
  report_error(cv, "{$%s} needs a conditional symbol, an identifier", printable(text).c_str());
  return "";
}

// A source's own {$DEFINE} and {$UNDEF} count first, then d=NAME, then
// Turbo Pascal 7's.
bool is_defined(const Conversion& cv, const std::string& symbol) {
  for (const auto& [name, defined] : cv.parse.conditionals.symbols)
    if (name == symbol) return defined;
  for (const std::string& name : cv.defines)
    if (name == symbol) return true;
  for (const char* name : predefined_symbols)
    if (symbol == name) return true;
  return false;
}

void set_symbol(Conversion& cv, const std::string& symbol, bool defined) {
  for (auto& entry : cv.parse.conditionals.symbols)
    if (entry.first == symbol) {
      entry.second = defined;
      return;
    }
  cv.parse.conditionals.symbols.emplace_back(symbol, defined);
}

// {$IFOPT R+}: whether the switch stands as the sign says.
bool switch_test(Conversion& cv, const std::string& text) {
  std::string test = upper_case(argument(text, 5));
  if (test.size() != 2 || test[0] < 'A' || test[0] > 'Z' || (test[1] != '+' && test[1] != '-')) {
    report_error(cv, "{$%s} needs a switch: a letter and + or -", printable(text).c_str());
    return false;
  }
  bool on = (cv.parse.conditionals.switches & switch_bit(test[0])) != 0;
  return on == (test[1] == '+');
}

enum class BranchEnd { else_part, endif, end_of_source };

struct Branch {
  std::string text;       // what was read past
  BranchEnd end;
  std::string directive;  // the text of the {$ELSE} or {$ENDIF} that ends it
};

// Reads a comment whose opener has been read up to its closer, the text
// between them into body; false when the source ends first.
bool read_past_comment(Conversion& cv, bool paren, std::string& body) {
  int c = read_char(cv);
  for (;;) {
    if (c == -1) return false;
    if (!paren && c == '}') return true;
    if (paren && c == '*') {
      c = read_char(cv);
      if (c == ')') return true;
      body += '*';
      continue;  // c may be a "*" that begins the closer
    }
    body += static_cast<char>(c);
    c = read_char(cv);
  }
}

// Reads the branch not taken up to the {$ENDIF} that ends it, or its
// {$ELSE} when else_ends; the conditionals nested in it are read past
// whole. Comments, strings and "//" comments are read as such, so that a
// "{" in a string or a "}" in a (* *) comment opens and closes nothing, and
// a directive in them is none.
Branch read_past_branch(Conversion& cv, bool else_ends) {
  Branch b{"", BranchEnd::end_of_source, ""};
  int depth = 0;
  int c = take_char(cv);
  while (c != -1) {
    // The character after c, when c needs it to tell what it begins.
    constexpr int unread = -2;
    int next = c == '(' || c == '/' ? read_char(cv) : unread;
    if (c == '{' || (c == '(' && next == '*')) {
      bool paren = c == '(';
      std::string body;
      if (!read_past_comment(cv, paren, body)) return b;
      if (!body.empty() && body[0] == '$') {
        std::string text = body.substr(std::min(body.find_first_not_of(' ', 1), body.size()));
        std::string name = directive_name(text);
        if (name == "IFDEF" || name == "IFNDEF" || name == "IFOPT") depth++;
        if (depth == 0 && (name == "ENDIF" || (name == "ELSE" && else_ends))) {
          b.end = name == "ELSE" ? BranchEnd::else_part : BranchEnd::endif;
          b.directive = text;
          return b;
        }
        if (name == "ENDIF") depth--;
        if (name == "ELSE" && depth == 0)
          report_error(cv, "{$%s} after the {$ELSE} of {$%s}", printable(text).c_str(),
                       printable(cv.parse.conditionals.open.back().directive).c_str());
      }
      b.text += (paren ? "(*" : "{") + body + (paren ? "*)" : "}");
      c = read_char(cv);
      continue;
    }
    b.text += static_cast<char>(c);
    if (c == '\'' || (c == '/' && next == '/')) {
      // A string ends at its quote, a "//" comment at the end of the line,
      // and a string too at the latest.
      if (c == '/') b.text += '/';
      int close = c == '\'' ? '\'' : '\n';
      for (next = read_char(cv); next != -1 && next != '\n' && next != close; next = read_char(cv))
        b.text += static_cast<char>(next);
      if (next == '\'') {
        b.text += '\'';
        next = read_char(cv);
      }
    }
    c = next != unread ? next : read_char(cv);
  }
  return b;
}

// The lines of the text read past that hold more than blanks.
void queue_lines(Conversion& cv, const std::string& text) {
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t\f") != std::string::npos) queue_comment(cv, line.c_str());
    start = end + 1;
  }
}

// Reads past the branch not taken and goes on after the directive that ends it.
void skip_branch(Conversion& cv, bool else_ends) {
  Branch b = read_past_branch(cv, else_ends);
  queue_lines(cv, b.text);
  Conditionals& cond = cv.parse.conditionals;
  switch (b.end) {
    case BranchEnd::else_part:
      queue_comment(cv, b.directive.c_str());
      cond.open.back().else_read = true;
      break;
    case BranchEnd::endif:
      queue_comment(cv, b.directive.c_str());
      cond.open.pop_back();
      break;
    case BranchEnd::end_of_source:
      close_conditionals(cv);
      break;
  }
}

}  // namespace

std::string directive_name(const std::string& text) {
  size_t n = 0;
  while (n < text.size() && is_name_char(static_cast<unsigned char>(text[n]))) n++;
  return upper_case(std::string_view(text).substr(0, n));
}

bool is_conditional_directive(const std::string& name) {
  for (const char* d : {"DEFINE", "UNDEF", "IFDEF", "IFNDEF", "IFOPT", "ELSE", "ENDIF"})
    if (name == d) return true;
  return false;
}

void conditional_directive(Conversion& cv, const std::string& name, const std::string& text) {
  Conditionals& cond = cv.parse.conditionals;
  if (name == "DEFINE" || name == "UNDEF") {
    std::string symbol = symbol_of(cv, text, name);
    if (!symbol.empty()) set_symbol(cv, symbol, name == "DEFINE");
    return;
  }
  if (name == "ELSE" || name == "ENDIF") {
    if (cond.open.empty()) {
      report_error(cv, "{$%s} with no {$IFDEF}, {$IFNDEF} or {$IFOPT} open", printable(text).c_str());
    } else if (name == "ENDIF") {
      cond.open.pop_back();
    } else if (cond.open.back().else_read) {
      report_error(cv, "{$%s} after the {$ELSE} of {$%s}", printable(text).c_str(),
                   printable(cond.open.back().directive).c_str());
    } else {
      // The branch taken ends here: the else part is not taken.
      cond.open.back().else_read = true;
      skip_branch(cv, false);
    }
    return;
  }
  bool taken;
  if (name == "IFOPT") {
    taken = switch_test(cv, text);
  } else {
    std::string symbol = symbol_of(cv, text, name);
    taken = !symbol.empty() && is_defined(cv, symbol) == (name == "IFDEF");
  }
  cond.open.push_back({cv.parse.current_file_name, cv.parse.line_number, copy_string(cv, text.c_str()), false});
  if (!taken) skip_branch(cv, true);
}

void note_switches(Conversion& cv, const std::string& text) {
  for (Switch item : switch_items(text)) {
    if (item.on)
      cv.parse.conditionals.switches |= switch_bit(item.letter);
    else
      cv.parse.conditionals.switches &= ~switch_bit(item.letter);
  }
}

void close_conditionals(Conversion& cv) {
  for (const OpenConditional& open : cv.parse.conditionals.open) {
    ReportingAt at(cv, open.file, open.line);
    report_error(cv, "{$%s} has no {$ENDIF}", printable(open.directive).c_str());
  }
  cv.parse.conditionals.open.clear();
}

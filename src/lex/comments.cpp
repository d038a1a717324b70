// Comments: plain comments queued line by line for the tree, special
// comments ("+") that carry placeholders, class markers and hidden blocks,
// and the Turbo Pascal directives ("$"): I and V, and those of conditional
// compilation (lex/conditionals.cpp).
#include "lex/comments.h"

#include <algorithm>
#include <cstring>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "lex/conditionals.h"
#include "lex/read_char.h"
#include "lex/scanner.h"
#include "lex/source.h"
#include "memory/alloc.h"
#include "symbols/symbol.h"
#include "tree/node.h"

namespace {

// A special comment that names a syntactic class (by its placeholder text)
// and the token it becomes.
struct ClassToken {
  int syntactic_class;
  int token;
};

// "Class <name>" opens a block of one syntactic class.
const ClassToken class_markers[] = {
    {CL_DECLARATIONS, CLASS_DECLARATIONS},
    {CL_CONST_DECLARATION, CLASS_CONST_DECL},
    {CL_TYPE_DECLARATION, CLASS_TYPE_DECL},
    {CL_VAR_DECLARATION, CLASS_VAR_DECL},
    {CL_FIELD_DECLARATION, CLASS_FIELD_DECL},
    {CL_VARIANT, CLASS_VARIANT},
    {CL_STATEMENT, CLASS_STATEMENT},
    {CL_CASE_INSTANCE, CLASS_CASE_INSTANCE},
};

// Exactly a class's placeholder text stands for an empty slot of that class.
const ClassToken placeholder_comments[] = {
    {CL_CODE_ROOT, PH_CODE_ROOT},
    {CL_COMMENT, PH_COMMENT},
    {CL_LABEL_NUMBER, PH_LABEL_NUMBER},
    {CL_PROCEDURE_NAME, PH_PROCEDURE_NAME},
    {CL_FUNCTION_NAME, PH_FUNCTION_NAME},
    {CL_PASCAL_PROGRAM, PH_PASCAL_PROGRAM},
    {CL_DECLARATIONS, PH_DECLARATIONS},
    {CL_CONST_DECLARATION, PH_CONST_DECL},
    {CL_TYPE_DECLARATION, PH_TYPE_DECL},
    {CL_VAR_DECLARATION, PH_VAR_DECL},
    {CL_CONSTANT, PH_CONSTANT},
    {CL_TYPE, PH_TYPE},
    {CL_TYPE_NAME, PH_TYPE_NAME},
    {CL_SIMPLE_TYPE, PH_SIMPLE_TYPE},
    {CL_STRUCTURED_TYPE, PH_STRUCTURED_TYPE},
    {CL_FIELD_DECLARATION, PH_FIELD_DECL},
    {CL_PARAMETER, PH_PARAMETER},
    {CL_STATEMENT, PH_STATEMENT},
    {CL_CASE_INSTANCE, PH_CASE_INSTANCE},
    {CL_VARIABLE, PH_VARIABLE},
    {CL_VALUE, PH_VALUE},
    {CL_NAME, PH_NAME},
    {CL_ROUTINE_NAME, PH_ROUTINE_NAME},
    {CL_VARIANT, PH_VARIANT},
    {CL_FIELD, PH_FIELD},
    {CL_IGNORED_NAME, PH_IGNORED_NAME},
};

constexpr size_t special_text_limit = 100;

bool starts_with(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

void queue_comment(Conversion& cv, const char* text) {
  CommentQueue& q = cv.parse.comments;
  char* copy = copy_string(cv, text);
  if (q.count == static_cast<int>(q.texts.size()))
    q.texts.push_back(copy);
  else
    q.texts[q.count] = copy;
  q.count++;
}

bool comments_pending(Conversion& cv) { return cv.parse.comments.next < cv.parse.comments.count; }

// The queue starts over once its last text is taken.
char* take_comment(Conversion& cv) {
  CommentQueue& q = cv.parse.comments;
  char* text = q.texts[q.next++];
  if (q.next == q.count) q.next = q.count = 0;
  return text;
}

// Inside parentheses a last line ending in "=" is dropped (f(a {x=}) keeps nothing).
static void queue_last_line(Conversion& cv, const std::string& line) {
  if (cv.parse.scanner.paren_depth > 0 && !line.empty() && line.back() == '=') return;
  queue_comment(cv, line.c_str());
}

// A comment's character; a NUL byte, which no text of the tree can hold,
// is written #0, as messages write it.
static void add_comment_char(Conversion& cv, int c) {
  if (c == '\0') {
    token_text_add(cv, '#');
    c = '0';
  }
  token_text_add(cv, c);
}

// A plain comment from its first character c on: one text per line, held in
// token_text while it is read. "}" closes a "{" comment only, "*)" a "(*" one.
// One that the input ends in is reported where it opens.
static void read_plain_comment(Conversion& cv, bool paren, int c, const char* opened_file, int opened_line) {
  token_text_clear(cv);
  for (;;) {
    if (c == -1) {
      ReportingAt at(cv, opened_file, opened_line);
      fatal_error(cv, "Bug - nonterm comment");
    }
    if (!paren && c == '}') break;
    if (paren && c == '*') {
      c = read_char(cv);
      if (c == ')') break;
      token_text_add(cv, '*');
      continue;
    }
    if (c == '\n') {
      queue_comment(cv, cv.parse.token_text);
      token_text_clear(cv);
    } else {
      add_comment_char(cv, c);
    }
    c = read_char(cv);
  }
  queue_last_line(cv, cv.parse.scanner.text);
  token_text_clear(cv);
}

// A "//" comment (Free Pascal, Delphi) is one line of text, the rest of
// the line after the "//"; no Turbo Pascal program has "//" outside a
// string or comment. The line end stays to be read as white space, and so
// does the text after the include directive when an include file ends in
// the comment's line.
void read_line_comment(Conversion& cv) {
  token_text_clear(cv);
  size_t file = cv.parse.source.includes.size();
  int c = read_char(cv);
  for (; c != '\n' && c != -1 && cv.parse.source.includes.size() == file; c = read_char(cv)) add_comment_char(cv, c);
  push_back_char(cv, c);
  queue_last_line(cv, cv.parse.scanner.text);
  token_text_clear(cv);
}

int read_comment(Conversion& cv, bool paren) {
  const char* file = cv.parse.current_file_name;
  int line = cv.parse.line_number;
  int c = read_char(cv);
  if (c == '$' && cv.turbo_mode) return directive(cv);
  if (c == '+') return special_comment(cv);
  read_plain_comment(cv, paren, c, file, line);
  return NO_TOKEN;
}

// Either closer ends the text, whichever opener began the comment. "do"
// stops the reading at once: the rest of the comment is program text, and
// so is the rest of a text that outgrows the limit.
std::string read_comment_text(Conversion& cv, size_t limit) {
  std::string text;
  int c = read_char(cv);
  while (c == ' ') c = read_char(cv);
  for (;;) {
    if (c == '}') break;
    int after = 0;  // the character after a "*", read to see whether it closes
    if (c == '*') {
      after = read_char(cv);
      if (after == ')') break;
    }
    if (c == -1 || text.size() == limit) {
      report_error(cv, "Comment too long");
      push_back_char(cv, c == '*' ? after : c);
      break;
    }
    text += c == '\0' ? std::string("#0") : std::string(1, static_cast<char>(c));
    if (text == "do") break;
    c = c == '*' ? after : read_char(cv);
  }
  return text;
}

// Where the comment that became PH_STATEMENT stands.
static void note_statement_comment(Conversion& cv) {
  cv.parse.comments.statement_comment_file = cv.parse.current_file_name;
  cv.parse.comments.statement_comment_line = cv.parse.line_number;
}

std::vector<Switch> switch_items(const std::string& text) {
  std::vector<Switch> items;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find(',', start), text.size());
    size_t first = text.find_first_not_of(' ', start);
    size_t last = end > start ? text.find_last_not_of(' ', end - 1) : std::string::npos;
    char letter = first < end ? static_cast<char>(text[first] & ~0x20) : 0;
    if (first < end && last != std::string::npos && last == first + 1 && letter >= 'A' && letter <= 'Z' &&
        (text[last] == '+' || text[last] == '-'))
      items.push_back({letter, text[last] == '+'});
    start = end + 1;
  }
  return items;
}

int compound_io_switch(const std::string& text) {
  if (text.find(',') == std::string::npos) return -1;
  int off = -1;
  for (Switch item : switch_items(text))
    if (item.letter == 'I') off = !item.on;
  return off;
}

// {$I+} and {$I-} become the hidden iochecking call, {$I name} an include;
// {$L name} ends the run; {$V...} is warned about; a conditional directive is carried out; every
// directive stays a comment but for the I directive. A longer name that
// begins with I, such as IFDEF or INCLUDE, is no I directive.
int directive(Conversion& cv) {
  std::string text = read_comment_text(cv, special_text_limit);
  std::string name = directive_name(text);
  if (is_conditional_directive(name)) {
    queue_last_line(cv, text);
    conditional_directive(cv, name, text);
    return NO_TOKEN;
  }
  note_switches(cv, text);
  int letter = text.empty() ? 0 : (static_cast<unsigned char>(text[0]) & ~0x20);
  if (letter == 'I' && name.size() <= 1) {
    if (text.size() > 1 && (text[1] == '+' || text[1] == '-')) {
      cv.parse.token_value = make_iochecking_statement(cv, text[1] == '-');
      note_statement_comment(cv);
      return PH_STATEMENT;
    }
    size_t start = 1;
    while (start < text.size() && text[start] != '\0' && std::strchr(" \t\n\v\f\r", text[start])) start++;
    open_include(cv, text.c_str() + start);
    return SCAN_ON;
  }
  // {$L name} links an object file (Turbo Pascal 4 and later), whose code
  // an external routine then declares: ORVEL has no form for either.
  if (letter == 'L' && name.size() <= 1 && text.size() > 1 && text[1] != '+' && text[1] != '-')
    fatal_error(cv, "{$%s} links object code, which ORVEL cannot hold", printable(text).c_str());
  if (letter == 'V')
    report_warning(cv,
                   "This program contains the Turbo Pascal {$V} option.\n"
                   "Be sure to use the -v option when running Orvel Pascal.");
  if (int off = compound_io_switch(text); off >= 0) {
    cv.parse.token_value = make_iochecking_statement(cv, off, ("$" + text).c_str());
    note_statement_comment(cv);
    return PH_STATEMENT;
  }
  queue_last_line(cv, text);
  return NO_TOKEN;
}

// The special comments that the editor writes into a program it exports as
// text. All comparisons are case-sensitive; anything unknown is a comment.
int special_comment(Conversion& cv) {
  std::string text = read_comment_text(cv, special_text_limit);
  if (starts_with(text, "I ")) {
    open_include(cv, text.c_str() + 2);
    return SCAN_ON;
  }
  if (starts_with(text, "Revealed ")) {
    cv.parse.token_value = make_node(cv, N_TEXT, {copy_string(cv, text.c_str() + 9)});
    return REVEALED;
  }
  if (starts_with(text, "Class ")) {
    for (const ClassToken& row : class_markers)
      if (text.compare(6, std::string::npos, class_names[row.syntactic_class]) == 0) return row.token;
  }
  if (text == "do") return DO;
  if (starts_with(text, "Hide")) {
    if (text == "Hide") {
      cv.parse.token_value = 0;
      return HIDE;
    }
    if (text.size() > 5 && text[5] == 'e') return HIDE_END;
    cv.parse.token_value = 1;
    return HIDE;
  }
  for (const ClassToken& row : placeholder_comments) {
    if (text == class_names[row.syntactic_class]) {
      cv.parse.token_value = make_placeholder(cv, row.syntactic_class);
      if (row.token == PH_STATEMENT) note_statement_comment(cv);
      return row.token;
    }
  }
  queue_last_line(cv, text);
  return NO_TOKEN;
}

Node* make_iochecking_statement(Conversion& cv, int off, const char* directive) {
  Node* value = make_node(cv, N_INT_CONST, {copy_string(cv, off ? "1" : "0"), off ? 1 : 0});
  Node* call = make_node(cv, N_PROC_CALL, {make_name_ref(cv, "iochecking"), make_list(cv, value)});
  if (!directive) directive = off ? "$I-" : "$I+";
  Node* text = make_node(cv, N_TEXT, {copy_string(cv, directive)});
  Node* block = make_node(cv, N_HIDDEN_BLOCK, {text, make_list(cv, call)});
  block->flags2 |= HIDDEN_FLAG2;
  return block;
}

// Looks past white space for a "{" comment that is neither special nor a
// directive, or a "//" comment; a "(*" comment is never absorbed.
bool plain_comment_follows(Conversion& cv) {
  int c = skip_blanks(cv);
  push_back_char(cv, c);
  if (c != '{' && c != '/') return false;
  int after = peek_char(cv);
  if (c == '/') return after == '/';
  return !(after == '+' || (after == '$' && cv.turbo_mode));
}

// The comments read here lie behind a look-ahead token that the parser may
// already hold; its text stays in token_text, so a syntax error reported at
// that token still quotes it.
void absorb_comments(Conversion& cv) {
  if (!plain_comment_follows(cv)) return;
  std::string lookahead_text = cv.parse.token_text ? cv.parse.token_text : "";
  cv.parse.comments.absorbing_comments = true;
  do next_token(cv);
  while (plain_comment_follows(cv));
  cv.parse.comments.absorbing_comments = false;
  cv.parse.scanner.text = lookahead_text;
  cv.parse.token_text = cv.parse.scanner.text.c_str();
}

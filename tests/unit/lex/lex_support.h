// Lexer test support: runs the scanner over a text to the end and renders
// the tokens, the queued comments and the messages as plain strings.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "lex/comments.h"
#include "lex/scanner.h"
#include "lex/source.h"
#include "support.h"
#include "symbols/symbol.h"
#include "tree/node.h"

// Gives "?" for a code that has no row, so a token missing from the table shows up as a failed
// comparison. Codes below 256 don't need rows, as describe_token renders them as characters before
// it asks for a name.
inline const char* token_name(int code) {
  struct Row {
    int code;
    const char* name;
  };
  static const Row rows[] = {
      {AND, "AND"}, {ARRAY, "ARRAY"}, {BEGIN, "BEGIN"}, {CASE, "CASE"}, {STRING, "STRING"},
      {SHL, "SHL"}, {SHR, "SHR"}, {XOR, "XOR"}, {CONST, "CONST"}, {DIV, "DIV"}, {DO, "DO"},
      {DOTDOT, "DOTDOT"}, {TO, "TO"}, {ELSE, "ELSE"}, {END, "END"}, {FILE_, "FILE"}, {FOR, "FOR"},
      {PROCEDURE, "PROCEDURE"}, {GOTO, "GOTO"}, {IF, "IF"}, {IN, "IN"}, {LABEL, "LABEL"},
      {MOD, "MOD"}, {NOT, "NOT"}, {OF, "OF"}, {OR, "OR"}, {PACKED, "PACKED"}, {NIL, "NIL"},
      {FUNCTION, "FUNCTION"}, {PROGRAM, "PROGRAM"}, {RECORD, "RECORD"}, {REPEAT, "REPEAT"},
      {SET, "SET"}, {THEN, "THEN"}, {DOWNTO, "DOWNTO"}, {TYPE, "TYPE"}, {UNTIL, "UNTIL"},
      {VAR, "VAR"}, {WHILE, "WHILE"}, {WITH, "WITH"}, {CHARCONST, "CHARCONST"},
      {ASSIGN, "ASSIGN"}, {POINTER, "POINTER"}, {BADTOKEN, "BADTOKEN"}, {OTHERWISE, "OTHERWISE"},
      {HIDE, "HIDE"}, {HIDE_END, "HIDE_END"}, {ABSOLUTE, "ABSOLUTE"}, {EXTERNAL, "EXTERNAL"},
      {INLINE, "INLINE"}, {OVERLAY, "OVERLAY"}, {CLASS_DECLARATIONS, "CLASS_DECLARATIONS"},
      {CLASS_CONST_DECL, "CLASS_CONST_DECL"}, {CLASS_TYPE_DECL, "CLASS_TYPE_DECL"},
      {CLASS_VAR_DECL, "CLASS_VAR_DECL"}, {CLASS_FIELD_DECL, "CLASS_FIELD_DECL"},
      {CLASS_VARIANT, "CLASS_VARIANT"}, {CLASS_STATEMENT, "CLASS_STATEMENT"},
      {CLASS_CASE_INSTANCE, "CLASS_CASE_INSTANCE"}, {IDENT, "IDENT"}, {INTCONST, "INTCONST"},
      {REALCONST, "REALCONST"}, {STRINGCONST, "STRINGCONST"}, {PH_CODE_ROOT, "PH_CODE_ROOT"},
      {PH_COMMENT, "PH_COMMENT"}, {PH_LABEL_NUMBER, "PH_LABEL_NUMBER"},
      {PH_PROCEDURE_NAME, "PH_PROCEDURE_NAME"}, {PH_FUNCTION_NAME, "PH_FUNCTION_NAME"},
      {PH_PASCAL_PROGRAM, "PH_PASCAL_PROGRAM"}, {PH_DECLARATIONS, "PH_DECLARATIONS"},
      {PH_CONST_DECL, "PH_CONST_DECL"}, {PH_TYPE_DECL, "PH_TYPE_DECL"},
      {PH_VAR_DECL, "PH_VAR_DECL"}, {PH_CONSTANT, "PH_CONSTANT"}, {PH_TYPE, "PH_TYPE"},
      {PH_TYPE_NAME, "PH_TYPE_NAME"}, {PH_SIMPLE_TYPE, "PH_SIMPLE_TYPE"},
      {PH_STRUCTURED_TYPE, "PH_STRUCTURED_TYPE"}, {PH_FIELD_DECL, "PH_FIELD_DECL"},
      {PH_PARAMETER, "PH_PARAMETER"}, {PH_STATEMENT, "PH_STATEMENT"},
      {PH_CASE_INSTANCE, "PH_CASE_INSTANCE"}, {PH_VARIABLE, "PH_VARIABLE"},
      {PH_VALUE, "PH_VALUE"}, {PH_NAME, "PH_NAME"}, {PH_ROUTINE_NAME, "PH_ROUTINE_NAME"},
      {PH_VARIANT, "PH_VARIANT"}, {PH_FIELD, "PH_FIELD"}, {PH_IGNORED_NAME, "PH_IGNORED_NAME"},
      {REVEALED, "REVEALED"},
  };
  for (const Row& row : rows)
    if (row.code == code) return row.name;
  return "?";
}

// The ready-made iochecking statement as "hidden($I-; iochecking(1=1))".
inline std::string describe_hidden_call(const Node* block) {
  // A null or foreign node is described without looking at its kids. The checks below follow the
  // same pattern: each shape is tested before it is entered, and a wrong one ends in a text that
  // no expected string matches.
  if (!block || block->type != N_HIDDEN_BLOCK) return "not a hidden block";
  std::string s = (block->flags2 & 0x02) ? "hidden(" : "shown(";
  const Node* text = block->kid(0);
  s += text && text->type == N_TEXT ? text->slot(0).text : "?";
  const Node* list = block->kid(1);
  if (!is_list(list) || list_count(list) != 1 || list->kid(0)->type != N_PROC_CALL) return s + "; ?)";
  const Node* call = list->kid(0);
  // Parent links are part of the description, so each table row with such a statement tests them
  // as well.
  if (call->kid(0)->parent != call || list->parent != block) return s + "; unlinked)";
  const Node* name = call->kid(0);
  s += "; ";
  s += name->type == N_NAME ? as_symbol(name->slot(0).node)->name : "?";
  const Node* args = call->kid(1);
  if (!is_list(args) || list_count(args) != 1 || args->kid(0)->type != N_INT_CONST) return s + "(?))";
  const Node* value = args->kid(0);
  // The constant stores its spelling in slot 0 and its number in slot 1. Both are shown, "1=1" for
  // {$I-} and "0=0" for {$I+}, so that a disagreement between them is visible.
  return s + "(" + value->slot(0).text + "=" + std::to_string(value->slot(1).number) + "))";
}

// One token as NAME(value), or the character itself for one-character tokens.
inline std::string describe_token(Conversion& cv, int code) {
  if (code > 0 && code < 256) return std::string(1, static_cast<char>(code));
  std::string name = token_name(code);
  // The token code decides which member of the slot may be read. Tokens without a value leave the
  // one before in place, so the default case must not look at it.
  const Slot& v = cv.parse.token_value;
  switch (code) {
    case IDENT: case INTCONST: case REALCONST: case STRINGCONST:
      return name + "(" + v.text + ")";
    case CHARCONST: case POINTER: case HIDE:
      return name + "(" + std::to_string(v.number) + ")";
    case REVEALED:
      return name + "(" + (v.node->type == N_TEXT ? v.node->slot(0).text : "?") + ")";
    default:
      break;
  }
  // Relies on the placeholder codes running without a gap from PH_CODE_ROOT to PH_IGNORED_NAME.
  if (code >= PH_CODE_ROOT && code <= PH_IGNORED_NAME) {
    // The same code can carry two kinds of node: {+Statement} gives PH_STATEMENT[19], a
    // placeholder with its number, while {$I-} gives PH_STATEMENT{...} with a finished statement
    // inside.
    if (is_placeholder(v.node)) return name + "[" + std::to_string(v.node->slot(0).number) + "]";
    return name + "{" + describe_hidden_call(v.node) + "}";
  }
  return name;
}

// A conversion with the built-in symbols ready, as the parse finds them.
struct LexConversion : TestConversion {
  // The mode given here isn't final: a test may set cv.turbo_mode again before it scans.
  explicit LexConversion(bool turbo = true) {
    cv.turbo_mode = turbo;
    init_symbols(cv);
    reset_scopes(cv);
  }
};

// What a scan produced, as strings of its own that outlive the conversion.
struct Lexed {
  std::string tokens;    // space-separated; "ABORT(n)" when the run ended
  std::string comments;  // the queued texts, each in brackets
  std::string errors;
  std::string out;
  // Kept beside the messages because some of them, such as the one on {$V}, aren't counted as
  // errors.
  int error_count = 0;
};

// Scans to the end of input, then takes every queued comment.
inline void scan_all(TestConversion& t, Lexed& r) {
  // An abort is caught here, so the comments, messages and output gathered before it still reach
  // the result.
  try {
    // The bound ends the loop even if the scanner never reports the end of input; the test then
    // fails instead of hanging.
    for (int n = 0; n < 100000; n++) {
      int code = next_token(t.cv);
      if (code == END_OF_INPUT) break;
      if (!r.tokens.empty()) r.tokens += ' ';
      r.tokens += describe_token(t.cv, code);
    }
  } catch (const ConversionAbort& abort) {
    // The abort takes the place of a last token, as in "IDENT(x) ABORT(1)".
    if (!r.tokens.empty()) r.tokens += ' ';
    r.tokens += "ABORT(" + std::to_string(abort.status) + ")";
  }
  while (comments_pending(t.cv)) r.comments += std::string("[") + take_comment(t.cv) + "]";
  // From here on fields are overwritten, whereas tokens and comments are appended to. Passing the
  // same Lexed twice therefore joins the tokens of both scans.
  r.errors = t.errors();
  r.out = t.out.text();
  r.error_count = t.cv.diag.error_count;
}

// Scans one source in a conversion of its own. The name "t.pas" given to it is the one expected
// messages begin with, as in "(t.pas)1:". Taking a std::string lets a source contain zero bytes.
inline Lexed lex(const std::string& source, bool turbo = true) {
  LexConversion t(turbo);
  open_source_text(t.cv, source, "t.pas");
  Lexed r;
  scan_all(t, r);
  return r;
}

// Follows the message of a fatal error, so tests append it to the message they expect.
inline const char abort_text[] =
    "Input aborted due to errors\n"
    "The PORTEL program is intended for Pascal programs that are already\n"
    "correct.  It was not designed to properly handle syntax errors in your program.\n";

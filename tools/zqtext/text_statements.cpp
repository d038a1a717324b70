// zqtext's writer of statement lists, statements and case arms, and of the
// I/O-checking block that a directive stands for.
#include <string>
#include <vector>

#include "lex/comments.h"
#include "text_writer.h"
#include "tree/catalogue.h"

namespace text_writer {

// The number of the built-in iochecking, which {$I-} and {$I+} call.
constexpr int iochecking_number = -121;

// The I switch that a block's text makes when it is read as a directive:
// 1 for I-, 0 for I+, -1 for none. A compound directive ({$R-,I-}) reads
// as written, up to a closer or a text that begins with "do", after the
// blanks behind its "$"; its first letter must not be I, which would make
// it an include or a plain switch.
int TextWriter::directive_switch(const std::string& text) {
  if (text == "$I-" || text == "$I+") return text[2] == '-';
  if (text.size() < 2 || text[0] != '$' || text[1] == ' ' || (text[1] & ~0x20) == 'I' ||
      text.size() - 1 > special_text_limit || text.find('}') != std::string::npos ||
      text.find("*)") != std::string::npos || text.compare(1, 2, "do") == 0)
    return -1;
  return compound_io_switch(text.substr(1));
}

// The hidden block that {$I-} and {$I+} stand for, or a compound directive
// that switches I.
bool TextWriter::is_iochecking_block(size_t n) {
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

TextWriter::ElementKind TextWriter::statement_kind(size_t n) {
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
void TextWriter::element_list(const std::vector<size_t>& elements, Kind kind, Write write_element, bool guard_head,
                  bool arms) {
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

std::string TextWriter::used_name_text(size_t n) {
  if (type(n) == N_NAME) {
    int number = node(n).number;
    return number >= 0 ? f_.symbols[number].name : reference_name(number);
  }
  return unexpected(n, "a label");
}

void TextWriter::statement_list(size_t list, bool guard_head) {
  check_not_empty(list, "statement list");
  std::vector<size_t> elements = switches_in_front(items(list), false);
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

// A statement whose last part is an if without else, which would take an
// else written after it.
bool TextWriter::ends_in_open_if(size_t n) {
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

bool TextWriter::single_body(size_t list) {
  return type(list) == N_LIST && kids_[list].size() == 1 && statement_kind(kids_[list][0]) == STATEMENT;
}

// The statement list of a place that takes one statement: that statement
// on the next line, or begin ... end. Answers whether begin ... end it was.
bool TextWriter::body(size_t list, bool before_else) {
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

void TextWriter::statement(size_t n) {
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

TextWriter::ElementKind TextWriter::arm_kind(size_t n) {
  switch (type(n)) {
    case N_COMMENT: return COMMENT;
    case N_HIDDEN_BLOCK:
    case N_SHOWN_BLOCK: return BLOCK;
    case N_PLACEHOLDER: return SEPARATOR;
    default: return STATEMENT;
  }
}

void TextWriter::case_arms(size_t list) {
  check_not_empty(list, "case statement");
  std::vector<size_t> arms = switches_in_front(items(list), false);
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

}  // namespace text_writer

// The generated automaton against the grammar: its size, every rule's shape
// against the rule table, the rule texts of grammar.y, and the token codes.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "names/tokens.h"
#include "parse/actions.h"
#include "parse/parse.h"

namespace {

// The left side and the right-side symbols of a rule_table text.
struct RuleShape {
  std::string left;
  // Only the size of this list is compared with the automaton; the symbols themselves are checked
  // through the full rule texts in the test against grammar.y.
  std::vector<std::string> right;
};

// Splits at the first colon, so a quoted ':' on the right side stays an ordinary symbol. The text
// "a: B ':' c" gives left "a" and three symbols, and "a:" gives an empty right side of length 0.
RuleShape shape_of(const std::string& text) {
  RuleShape shape;
  size_t colon = text.find(':');
  shape.left = text.substr(0, colon);
  std::istringstream words(text.substr(colon + 1));
  for (std::string w; words >> w;) shape.right.push_back(w);
  return shape;
}

// The words of grammar.y's rules section: names, quoted characters,
// directives and the punctuation ':', '|' and ';'; comments dropped.
std::vector<std::string> rule_section_words(const std::string& body) {
  std::vector<std::string> words;
  for (size_t i = 0; i < body.size();) {
    char c = body[i];
    // Starting one past the first character makes the punctuation words one character long without
    // further scanning, and lets a directive keep its '%' while the name scan takes the rest.
    size_t end = i + 1;
    if (std::isspace(static_cast<unsigned char>(c))) {
      i = end;
      continue;
    }
    // Tested before quotes and names, so that an apostrophe, ':' or '|' inside a comment is never
    // read as grammar.
    if (body.compare(i, 2, "/*") == 0) {
      i = body.find("*/", i) + 2;
      continue;
    }
    // A quoted character keeps its quotes, so the word ':' in quotes is three characters long and
    // differs from the bare colon that follows a left side. A backslash advances by two, so an
    // escaped apostrophe does not close the word.
    if (c == '\'') {
      while (body[end] != '\'') end += body[end] == '\\' ? 2 : 1;
      ++end;
    } else if (c != ':' && c != '|' && c != ';') {
      while (end < body.size() && (std::isalnum(static_cast<unsigned char>(body[end])) || body[end] == '_')) ++end;
    }
    words.push_back(body.substr(i, end - i));
    i = end;
  }
  return words;
}

// The rules of grammar.y in order, each written as rule_table writes it;
// `declarations` receives the part before the rules.
std::vector<std::string> grammar_file_rules(std::string* declarations) {
  // The macro has to expand to a string literal, since it is joined to the path at compile time.
  // If the file can't be opened the text is empty, no "%%" line is found, and an empty list is
  // returned with `declarations` untouched.
  std::ifstream in(PORTEL_SOURCE_DIR "/src/parse/grammar.y");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string all = buffer.str();
  size_t mark = all.find("\n%%\n");
  if (mark == std::string::npos) return {};
  *declarations = all.substr(0, mark);
  // The 4 skips the newline, the two percent signs and the second newline.
  std::vector<std::string> words = rule_section_words(all.substr(mark + 4));

  std::vector<std::string> rules;
  std::string left, rule;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // One word of lookahead tells a left side from a symbol of the current rule; the extra step
    // passes over the colon.
    if (i + 1 < words.size() && words[i + 1] == ":") {
      left = w;
      rule = left + ":";
      ++i;
    } else if (w == "|" || w == ";") {
      // Both marks finish an alternative, and the next one starts with the same left side: "a: B |
      // C ;" yields "a: B" and then "a: C". After ';' the restarted text is replaced when the next
      // left side is met.
      rules.push_back(rule);
      rule = left + ":";
    } else if (w == "%prec") {
      // Skips the token that %prec names as well, so neither becomes part of the rule text.
      ++i;
    } else if (w != "%empty") {
      // %empty adds nothing, so an empty alternative is stored as "a:" with no trailing space.
      rule += " " + w;
    }
  }
  return rules;
}

}  // namespace

TEST(Grammar, AutomatonHasTheExpectedStatesAndRules) {
  EXPECT_EQ(automaton_state_count(), 747);  // 567 states of the original grammar, 179 of its extensions, and Bison's final state
  EXPECT_EQ(automaton_rule_count(), rule_count);
}

TEST(Grammar, EveryRuleHasTheLeftSideAndLengthOfTheRuleTable) {
  for (int r = 0; r < rule_count; ++r) {
    // Stops at the first misnumbered entry, because the checks below use the table index as the
    // automaton's rule number.
    ASSERT_EQ(rule_table[r].number, r);
    RuleShape shape = shape_of(rule_table[r].text);
    EXPECT_EQ(rule_left_side(r), shape.left) << "rule " << r;
    EXPECT_EQ(rule_length(r), static_cast<int>(shape.right.size())) << "rule " << r;
  }
}

TEST(Grammar, GrammarFileHoldsTheRuleTableTextsInOrder) {
  std::string declarations;
  std::vector<std::string> rules = grammar_file_rules(&declarations);
  // Bison rejects the grammar when its shift/reduce conflicts differ from %expect, so a grammar
  // change that alters their number must change this line too.
  EXPECT_NE(declarations.find("\n%expect 32\n"), std::string::npos);
  // Rule 0 is the accept rule that Bison adds itself, so the file holds one rule fewer and
  // rules[0] pairs with rule_table[1]. A wrong size must stop the test before the loop indexes
  // `rules`.
  ASSERT_EQ(rules.size(), static_cast<size_t>(rule_count - 1));
  for (int r = 1; r < rule_count; ++r) EXPECT_EQ(rules[r - 1], rule_table[r].text) << "rule " << r;
}

TEST(Grammar, TokenCodesMapToTheirGrammarSymbols) {
// Uses one spelling for both the code and the expected symbol. ERROR_TOKEN and FILE_ are written
// out below because their symbols are spelled differently.
#define TOKEN(name) {name, #name}
  static const struct {
    int code;
    const char* symbol;
  } tokens[] = {
      {END_OF_INPUT, "END_OF_INPUT"}, {ERROR_TOKEN, "error"}, TOKEN(AND), TOKEN(ARRAY), TOKEN(BEGIN),
      TOKEN(CASE), TOKEN(STRING), TOKEN(SHL), TOKEN(SHR), TOKEN(XOR), TOKEN(CONST), TOKEN(DIV), TOKEN(DO),
      TOKEN(DOTDOT), TOKEN(TO), TOKEN(ELSE), TOKEN(END), {FILE_, "FILE"}, TOKEN(FOR), TOKEN(PROCEDURE),
      TOKEN(GOTO), TOKEN(IF), TOKEN(IN), TOKEN(LABEL), TOKEN(MOD), TOKEN(NOT), TOKEN(OF), TOKEN(OR),
      TOKEN(PACKED), TOKEN(NIL), TOKEN(FUNCTION), TOKEN(PROGRAM), TOKEN(RECORD), TOKEN(REPEAT), TOKEN(SET),
      TOKEN(THEN), TOKEN(DOWNTO), TOKEN(TYPE), TOKEN(UNTIL), TOKEN(VAR), TOKEN(WHILE), TOKEN(WITH),
      TOKEN(CHARCONST), TOKEN(ASSIGN), TOKEN(POINTER), TOKEN(BADTOKEN), TOKEN(OTHERWISE), TOKEN(HIDE),
      TOKEN(HIDE_END), TOKEN(ABSOLUTE), TOKEN(EXTERNAL), TOKEN(INLINE), TOKEN(OVERLAY),
      TOKEN(CLASS_DECLARATIONS), TOKEN(CLASS_CONST_DECL), TOKEN(CLASS_TYPE_DECL), TOKEN(CLASS_VAR_DECL),
      TOKEN(CLASS_FIELD_DECL), TOKEN(CLASS_VARIANT), TOKEN(CLASS_STATEMENT), TOKEN(CLASS_CASE_INSTANCE),
      TOKEN(IDENT), TOKEN(INTCONST), TOKEN(REALCONST), TOKEN(STRINGCONST), TOKEN(PH_CODE_ROOT),
      TOKEN(PH_COMMENT), TOKEN(PH_LABEL_NUMBER), TOKEN(PH_PROCEDURE_NAME), TOKEN(PH_FUNCTION_NAME),
      TOKEN(PH_PASCAL_PROGRAM), TOKEN(PH_DECLARATIONS), TOKEN(PH_CONST_DECL), TOKEN(PH_TYPE_DECL),
      TOKEN(PH_VAR_DECL), TOKEN(PH_CONSTANT), TOKEN(PH_TYPE), TOKEN(PH_TYPE_NAME), TOKEN(PH_SIMPLE_TYPE),
      TOKEN(PH_STRUCTURED_TYPE), TOKEN(PH_FIELD_DECL), TOKEN(PH_PARAMETER), TOKEN(PH_STATEMENT),
      TOKEN(PH_CASE_INSTANCE), TOKEN(PH_VARIABLE), TOKEN(PH_VALUE), TOKEN(PH_NAME), TOKEN(PH_ROUTINE_NAME),
      TOKEN(PH_VARIANT), TOKEN(PH_FIELD), TOKEN(PH_IGNORED_NAME), TOKEN(REVEALED), TOKEN(USES), TOKEN(UNIT),
      TOKEN(INTERFACE), TOKEN(IMPLEMENTATION), TOKEN(QUALIFIED_NAME), TOKEN(UNIT_END), TOKEN(FAR), TOKEN(NEAR),
      TOKEN(EXPORT), TOKEN(INTERRUPT),
  };
#undef TOKEN
  for (const auto& t : tokens) EXPECT_STREQ(token_symbol_name(t.code), t.symbol) << "code " << t.code;

  for (char c : std::string("()*+,-./:;<=>[\\]}")) {
    // A single-character token has its own character code, and its symbol is that character in
    // quotes. The backslash is expected in escaped form, as two backslashes between the quotes.
    std::string quoted = c == '\\' ? "'\\\\'" : std::string{'\'', c, '\''};
    EXPECT_EQ(token_symbol_name(c), quoted) << "character " << c;
  }
  // Codes that stand for no token.
  for (int code : {int('a'), int('!'), 327, 340, 347, 349, 361})
    EXPECT_STREQ(token_symbol_name(code), "\"invalid token\"") << "code " << code;
}

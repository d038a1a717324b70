// The parse loop driven by scripted tokens: acceptance and look-ahead timing,
// error reports and recovery, stack overflow, and operator grouping. The
// test's reduce action records every reduction and builds a text for the
// constructs it checks, so the grouping shows in the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "names/tokens.h"
#include "memory/alloc.h"
#include "parse/parse.h"
#include "support.h"

namespace {

const struct {
  const char* word;
  int code;
} script_words[] = {
    {"program", PROGRAM}, {"label", LABEL}, {"var", VAR},   {"begin", BEGIN}, {"end", END},
    {"if", IF},           {"then", THEN},   {"else", ELSE}, {"case", CASE},   {"of", OF},
    {"not", NOT},         {"and", AND},     {"or", OR},     {"xor", XOR},     {"div", DIV},
    {"in", IN},           {":=", ASSIGN},
};

// The code of one word of a script: a keyword, a number, a name or a character.
int code_of(const std::string& word) {
  for (const auto& w : script_words)
    if (word == w.word) return w.code;
  if (std::isdigit(static_cast<unsigned char>(word[0]))) return INTCONST;
  if (std::isalpha(static_cast<unsigned char>(word[0]))) return IDENT;
  return word[0];
}

std::string text(Slot s) { return s.text ? s.text : ""; }

// One parse of a script of space-separated tokens. After the last token the
// source answers END_OF_INPUT with an empty text.
struct ScriptedParse {
  TestConversion t;
  std::vector<std::string> words;
  size_t next = 0;
  std::vector<int> rules;  // every reduction, in order
  std::string trace;       // "rule@tokens read" for every reduction
  std::string body;        // the text of the program's compound statement
  int status = -1;

  explicit ScriptedParse(const std::string& script, bool turbo = true) {
    t.cv.turbo_mode = turbo;
    std::istringstream in(script);
    for (std::string w; in >> w;) words.push_back(w);
    status = parse_with(
        t.cv, [this](Conversion& cv) { return read(cv); },
        [this](Conversion& cv, int rule, Slot* v, Slot& result) { reduced(cv, rule, v, result); });
  }

  int read(Conversion& cv) {
    if (next == words.size()) {
      ++next;
      cv.parse.token_text = "";
      cv.parse.token_value = Slot();
      return END_OF_INPUT;
    }
    if (next > words.size()) ADD_FAILURE() << "token read after the end of input";
    const std::string& w = words[next++];
    cv.parse.token_text = copy_string(cv, w.c_str());
    cv.parse.token_value = copy_string(cv, w.c_str());
    return code_of(w);
  }

  void set(Conversion& cv, Slot& result, const std::string& s) { result = copy_string(cv, s.c_str()); }

  void reduced(Conversion& cv, int rule, Slot* v, Slot& result) {
    rules.push_back(rule);
    trace += (trace.empty() ? "" : " ") + std::to_string(rule) + "@" + std::to_string(next);
    switch (rule) {
      case 8:  // compound_body: BEGIN statement_list END
        body = text(v[2]);
        break;
      case 19:  // decl_list: decl_list error
        report_error(cv, "Malformed declaration");
        break;
      case 167: case 173: case 221:  // the middle symbol
        result = v[2];
        break;
      case 168: set(cv, result, text(v[1]) + "; " + text(v[3])); break;
      case 174: set(cv, result, text(v[1]) + " | " + text(v[3])); break;
      case 181: set(cv, result, text(v[1]) + ": " + text(v[3])); break;
      case 182: set(cv, result, "else [" + text(v[2]) + "]"); break;
      case 191: set(cv, result, text(v[1]) + " := " + text(v[3])); break;
      case 193: set(cv, result, "case " + text(v[2]) + " of " + text(v[4])); break;
      case 199: set(cv, result, "if " + text(v[2]) + " then [" + text(v[4]) + "]"); break;
      case 200:
        set(cv, result, "if " + text(v[2]) + " then [" + text(v[4]) + "] else [" + text(v[6]) + "]");
        break;
      case 209: case 212: case 213:
        set(cv, result, "(" + text(v[1]) + " " + text(v[2]) + " " + text(v[3]) + ")");
        break;
      case 210: case 211: case 222:
        set(cv, result, "(" + text(v[1]) + " " + text(v[2]) + ")");
        break;
      case 246: case 247: case 248:  // two-character relational operators
        set(cv, result, text(v[1]) + text(v[2]));
        break;
    }
  }

  int count(int rule) const { return static_cast<int>(std::count(rules.begin(), rules.end(), rule)); }
  std::string errors() { return t.errors(); }
};

std::string statement_program(const std::string& statement) {
  return "program p ; begin " + statement + " end .";
}

}  // namespace

TEST(ParseLoop, AcceptsAMinimalProgramReadingTokensOnlyWhenNeeded) {
  ScriptedParse p("program p ; begin end .");
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.errors(), "");
  // Consistent states reduce before the next token is read: the program name
  // before ';', the empty statement list's comments before the statement.
  EXPECT_EQ(p.trace, "281@1 280@1 4@2 13@2 7@3 281@3 15@4 12@4 281@4 184@5 281@5 167@5 8@5 11@6 1@6");
  EXPECT_EQ(p.next, p.words.size() + 1);  // END_OF_INPUT read once
}

TEST(ParseLoop, AbandonedParses) {
  struct Case {
    const char* script;
    const char* errors;
    bool turbo = true;
  } cases[] = {
      {"", "syntax error at or near \n"},                               // empty source
      {"program p ; begin end . x", "syntax error at or near x\n", false},  // a token after the final '.'
      {"program p ; begin end", "syntax error at or near \n"},          // no final '.'
  };
  for (const Case& c : cases) {
    ScriptedParse p(c.script, c.turbo);
    EXPECT_EQ(p.status, 1) << c.script;
    EXPECT_EQ(p.errors(), c.errors) << c.script;
    EXPECT_EQ(p.t.cv.diag.error_count, 1) << c.script;
  }
}

// Turbo Pascal reads no further than the final "end.": whatever follows,
// the parse ends there with one warning, and reads no other token.
TEST(ParseLoop, TextAfterTheFinalEndIsNotRead) {
  for (const char* script : {"program p ; begin end . x", "program p ; begin end . end . ( ; x y z"}) {
    ScriptedParse p(script);
    EXPECT_EQ(p.status, 0) << script;
    EXPECT_EQ(p.errors(), "Text after the final \"end.\" is not read\n") << script;
    EXPECT_EQ(p.t.cv.diag.error_count, 0) << script;
    EXPECT_EQ(p.next, 7u) << script;  // the first token after "." was the last one read
  }
}

TEST(ParseLoop, ErrorsWithinThreeShiftedTokensOfTheLastAreNotReported) {
  struct Case {
    const char* statements;
    const char* errors;
  } cases[] = {
      // One token (';') shifted before the next error: not reported.
      {"x := = ; = ", "syntax error at or near =\n"},
      // Two tokens (';' and y) shifted; the error shows in the state after y.
      {"x := = ; y = 1", "syntax error at or near =\n"},
      // Three tokens (';', y and ':=') shifted: reported again.
      {"x := = ; y := = 1", "syntax error at or near =\nsyntax error at or near =\n"},
  };
  for (const Case& c : cases) {
    ScriptedParse p(statement_program(c.statements));
    EXPECT_EQ(p.status, 0) << c.statements;
    EXPECT_EQ(p.errors(), c.errors) << c.statements;
  }
}

TEST(ParseLoop, ErrorRuleIsReducedOnceWhileTokensAreDropped) {
  ScriptedParse p("program p ; label 1 ; 2 3 4 begin end .");
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.errors(), "syntax error at or near 2\nMalformed declaration\n");
  EXPECT_EQ(p.count(19), 1);
  EXPECT_EQ(p.count(1), 1);
}

TEST(ParseLoop, RecoveryGivesUpAtTheEndOfInputWhileDroppingTokens) {
  ScriptedParse p("program p ; label 1 ; 2 3");
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.errors(), "syntax error at or near 2\nMalformed declaration\n");
}

// The stacks grow as the nesting needs: k parentheses around y take 14 +
// k + 2 entries when the innermost ')' is shifted (state 0, heading
// comments, PROGRAM, name, scope, parameters, ';', comments, declarations,
// pointers, BEGIN, comments, variable, ':=' up to the assignment), past the
// 256 entries they start with and past several doublings.
TEST(ParseLoop, StacksGrowAsTheNestingNeeds) {
  auto nested = [](int k) {
    std::string s = "x := ";
    for (int i = 0; i < k; ++i) s += "( ";
    s += "y";
    for (int i = 0; i < k; ++i) s += " )";
    return statement_program(s);
  };
  for (int k : {234, 235, 240, 241, 5000}) {
    ScriptedParse p(nested(k));
    EXPECT_EQ(p.status, 0) << k;
    EXPECT_EQ(p.errors(), "") << k;
  }
}

TEST(ParseLoop, OperatorsGroupByPrecedence) {
  struct Case {
    const char* expression;
    const char* grouped;
  } cases[] = {
      {"a + b * c", "(a + (b * c))"},
      {"a * b + c", "((a * b) + c)"},
      {"a - b - c", "((a - b) - c)"},
      {"- a * b", "(- (a * b))"},
      {"- a + b", "((- a) + b)"},
      {"- a xor b", "(- (a xor b))"},
      {"not a and b", "((not a) and b)"},
      {"not a = b", "((not a) = b)"},
      {"a or b xor c", "(a or (b xor c))"},
      {"a xor b xor c", "(a xor (b xor c))"},
      {"a xor b or c", "((a xor b) or c)"},
      {"a xor b * c", "(a xor (b * c))"},
      {"a < > b + c", "(a <> (b + c))"},
      {"a in b div c", "(a in (b div c))"},
      {"( a = b ) = c", "((a = b) = c)"},
  };
  for (const Case& c : cases) {
    ScriptedParse p(statement_program(std::string("x := ") + c.expression));
    EXPECT_EQ(p.status, 0) << c.expression;
    EXPECT_EQ(p.errors(), "") << c.expression;
    EXPECT_EQ(p.body, std::string("x := ") + c.grouped) << c.expression;
  }
}

TEST(ParseLoop, RelationalOperatorsDoNotChain) {
  ScriptedParse p(statement_program("a := b = c = d"));
  EXPECT_EQ(p.errors(), "syntax error at or near =\n");
  EXPECT_EQ(p.status, 0);  // recovery resumes at the statement
  EXPECT_EQ(p.count(205), 1);
  EXPECT_EQ(p.count(209), 0);
}

TEST(ParseLoop, ElseBelongsToTheInnermostIf) {
  ScriptedParse p(statement_program("if a then if b then x else y"));
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.body, "if a then [if b then [x] else [y]]");
}

TEST(ParseLoop, CaseElseArmTakesEveryStatementUpToEnd) {
  ScriptedParse p(statement_program("case i of 1 : x ; else y ; z end"));
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.errors(), "");
  EXPECT_EQ(p.body, "case i of 1: x | else [y; z]");
}

// Conditional compilation: which branches are read, what stays of the
// others (their lines, as comments, after the texts of the directives), the
// symbols and switches that decide, and the misplaced and missing directives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lex_support.h"

namespace {

struct ConditionalCase {
  const char* source;
  const char* tokens;
  const char* comments;
  const char* errors = "";
  std::vector<std::string> defines = {};  // d=NAME, upper case as the command line leaves them
  bool turbo = true;
};

Lexed lex_with(const ConditionalCase& c) {
  LexConversion t(c.turbo);
  t.cv.defines = c.defines;
  open_source_text(t.cv, c.source, "t.pas");
  Lexed r;
  scan_all(t, r);
  return r;
}

const ConditionalCase conditional_cases[] = {
    // DEFINE, UNDEF, IFDEF, IFNDEF and ELSE; names in any letter case.
    {"{$DEFINE X}{$IFDEF X} a {$ELSE} b {$ENDIF} c", "IDENT(a) IDENT(c)", "[DEFINE X][IFDEF X][ELSE][ b ][ENDIF]"},
    {"{$IFDEF X} a {$ELSE} b {$ENDIF} c", "IDENT(b) IDENT(c)", "[IFDEF X][ a ][ELSE][ENDIF]"},
    {"{$IFNDEF X} a {$ENDIF}", "IDENT(a)", "[IFNDEF X][ENDIF]"},
    {"{$DEFINE X}{$UNDEF X}{$IFDEF X} a {$ENDIF}", "", "[DEFINE X][UNDEF X][IFDEF X][ a ][ENDIF]"},
    {"{$define Debug}{$ifdef DEBUG} a {$endif}", "IDENT(a)", "[define Debug][ifdef DEBUG][endif]"},
    {"(*$IFDEF X*) a (*$ELSE*) b (*$ENDIF*)", "IDENT(b)", "[IFDEF X][ a ][ELSE][ENDIF]"},
    // Turbo Pascal 7's symbols, and those of d=NAME; a source may undefine both.
    {"{$IFDEF VER70}a{$ENDIF}{$IFDEF MSDOS}b{$ENDIF}{$IFDEF CPU86}c{$ENDIF}{$IFDEF VER60}d{$ENDIF}",
     "IDENT(a) IDENT(b) IDENT(c)", "[IFDEF VER70][ENDIF][IFDEF MSDOS][ENDIF][IFDEF CPU86][ENDIF][IFDEF VER60][d][ENDIF]"},
    {"{$UNDEF MSDOS}{$IFDEF MSDOS} a {$ENDIF}", "", "[UNDEF MSDOS][IFDEF MSDOS][ a ][ENDIF]"},
    {"{$IFDEF Debug} a {$ENDIF}", "IDENT(a)", "[IFDEF Debug][ENDIF]", "", {"DEBUG"}},
    {"{$UNDEF DEBUG}{$IFNDEF DEBUG} a {$ENDIF}", "IDENT(a)", "[UNDEF DEBUG][IFNDEF DEBUG][ENDIF]", "", {"DEBUG"}},
    // Nesting: a branch not taken is read past whole, with the conditionals
    // in it; in one taken, they decide again.
    {"{$IFDEF X} a {$IFDEF Y} b {$ELSE} c {$ENDIF} d {$ELSE} e {$IFNDEF Y} f {$ENDIF} {$ENDIF} g",
     "IDENT(e) IDENT(f) IDENT(g)", "[IFDEF X][ a {$IFDEF Y} b {$ELSE} c {$ENDIF} d ][ELSE][IFNDEF Y][ENDIF][ENDIF]"},
    {"{$IFDEF X} a {$IFDEF Y} b {$ELSE} c {$ENDIF} d {$ELSE} e {$IFNDEF Y} f {$ENDIF} {$ENDIF} g",
     "IDENT(a) IDENT(c) IDENT(d) IDENT(g)",
     "[IFDEF X][IFDEF Y][ b ][ELSE][ENDIF][ELSE][ e {$IFNDEF Y} f {$ENDIF} ][ENDIF]", "", {"X"}},
    // A branch's lines that hold more than blanks, each a comment.
    {"{$IFDEF X}\n  a;\n\n  b; { c }\n{$ENDIF}\nz", "IDENT(z)", "[IFDEF X][  a;][  b; { c }][ENDIF]"},
    // Strings and comments in a branch not taken hold no directive.
    {"{$IFDEF X} '{$ENDIF}' (* {$ENDIF} *) // {$ENDIF}\n{ a comment }{$ENDIF} y", "IDENT(y)",
     "[IFDEF X][ '{$ENDIF}' (* {$ENDIF} *) // {$ENDIF}][{ a comment }][ENDIF]"},
    // Nor is another directive there carried out.
    {"{$IFDEF X}{$I none.inc}{$DEFINE Y}{$I-}{$ENDIF}{$IFDEF Y} y {$ENDIF}", "",
     "[IFDEF X][{$I none.inc}{$DEFINE Y}{$I-}][ENDIF][IFDEF Y][ y ][ENDIF]"},
    // IFOPT tests the switches that directives set, lists of them too.
    {"{$IFOPT I+} a {$ENDIF}{$I-}{$IFOPT I-} b {$ENDIF}{$R+,S-}{$IFOPT R+} c {$ENDIF}{$IFOPT S+} d {$ELSE} e {$ENDIF}"
     "{$IFOPT r+} f {$ENDIF}",
     "IDENT(a) PH_STATEMENT{hidden($I-; iochecking(1=1))} IDENT(b) IDENT(c) IDENT(e) IDENT(f)",
     "[IFOPT I+][ENDIF][IFOPT I-][ENDIF][R+,S-][IFOPT R+][ENDIF][IFOPT S+][ d ][ELSE][ENDIF][IFOPT r+][ENDIF]"},
    // A directive whose name begins with I but is longer is no include.
    {"{$IFDEF X}{$ENDIF} {$INCLUDE x.inc} {$Ix.inc}", "", "[IFDEF X][ENDIF][INCLUDE x.inc][Ix.inc]"},
    // Without Turbo mode a directive is a plain comment.
    {"{$IFDEF X} a {$ENDIF}", "IDENT(a)", "[$IFDEF X][$ENDIF]", "", {}, false},

    // A missing ENDIF is an error at the line of its IF, in source order.
    {"a\n{$IFDEF X}\nb", "IDENT(a)", "[IFDEF X][b]", "(t.pas)2: {$IFDEF X} has no {$ENDIF}\n"},
    {"{$IFNDEF X}\na\n{$IFOPT I+} b", "IDENT(a) IDENT(b)", "[IFNDEF X][IFOPT I+]",
     "(t.pas)1: {$IFNDEF X} has no {$ENDIF}\n(t.pas)3: {$IFOPT I+} has no {$ENDIF}\n"},
    {"{$IFDEF X} (* {$ENDIF}", "", "[IFDEF X]", "(t.pas)1: {$IFDEF X} has no {$ENDIF}\n"},
    // Misplaced and malformed directives.
    {"{$ENDIF}\n{$ELSE}", "", "[ENDIF][ELSE]",
     "(t.pas)1: {$ENDIF} with no {$IFDEF}, {$IFNDEF} or {$IFOPT} open\n"
     "(t.pas)2: {$ELSE} with no {$IFDEF}, {$IFNDEF} or {$IFOPT} open\n"},
    {"{$IFNDEF X} a {$ELSE} b\n{$ELSE} c {$ENDIF} d", "IDENT(a) IDENT(d)", "[IFNDEF X][ELSE][ b][{$ELSE} c ][ENDIF]",
     "(t.pas)2: {$ELSE} after the {$ELSE} of {$IFNDEF X}\n"},
    {"{$IFDEF X} a {$ELSE} b {$ELSE} c {$ENDIF}", "IDENT(b) IDENT(c)", "[IFDEF X][ a ][ELSE][ELSE][ENDIF]",
     "(t.pas)1: {$ELSE} after the {$ELSE} of {$IFDEF X}\n"},
    {"{$DEFINE}{$IFDEF 9x} a {$ENDIF}{$IFOPT R}{$ENDIF}{$IFOPT RX+}{$ENDIF}", "",
     "[DEFINE][IFDEF 9x][ a ][ENDIF][IFOPT R][ENDIF][IFOPT RX+][ENDIF]",
     "(t.pas)1: {$DEFINE} needs a conditional symbol, an identifier\n"
     "(t.pas)1: {$IFDEF 9x} needs a conditional symbol, an identifier\n"
     "(t.pas)1: {$IFOPT R} needs a switch: a letter and + or -\n"
     "(t.pas)1: {$IFOPT RX+} needs a switch: a letter and + or -\n"},
};

}  // namespace

TEST(Conditionals, BranchesSymbolsSwitchesAndMessages) {
  for (const ConditionalCase& c : conditional_cases) {
    SCOPED_TRACE(c.source);
    Lexed r = lex_with(c);
    EXPECT_EQ(r.tokens, c.tokens);
    EXPECT_EQ(r.comments, c.comments);
    EXPECT_EQ(r.errors, c.errors);
  }
}

// Turbo Pascal 7 starts every source with A, D, E, I, L, S, V, X and Y on.
TEST(Conditionals, SwitchesStartAsInTurboPascal7) {
  std::string source, on;
  for (char letter = 'A'; letter <= 'Z'; letter++) {
    source += std::string("{$IFOPT ") + letter + "+}" + letter + "{$ENDIF}";
    if (std::string("ADEILSVXY").find(letter) != std::string::npos) on += std::string(on.empty() ? "" : " ") + "IDENT(" + letter + ")";
  }
  EXPECT_EQ(lex(source).tokens, on);
}

// A unit's source starts over with the run's symbols and switches, as a
// source of its own, whatever the program's source changed.
TEST(Conditionals, EachSourceHasItsOwnSymbolsAndSwitches) {
  LexConversion t;
  t.cv.defines = {"RUN"};
  open_source_text(t.cv, "{$DEFINE X}{$UNDEF RUN}{$R+}", "p.pas");
  Lexed program;
  scan_all(t, program);
  ParseState unit_parse;
  std::swap(t.cv.parse, unit_parse);
  open_source_text(t.cv, "{$IFDEF X}x{$ENDIF}{$IFDEF RUN}run{$ENDIF}{$IFOPT R-}r{$ENDIF}", "u.pas");
  Lexed unit;
  scan_all(t, unit);
  EXPECT_EQ(unit.tokens, "IDENT(run) IDENT(r)");
  EXPECT_EQ(unit.errors, "");
}

// The listing shows a branch not taken as every other line.
TEST(Conditionals, ListingShowsBranchesNotTaken) {
  LexConversion t;
  t.cv.parse.listing_enabled = true;
  open_source_text(t.cv, "a\n{$IFDEF X}\nb\n{$ENDIF}\n", "l.pas");
  Lexed r;
  scan_all(t, r);
  EXPECT_EQ(r.tokens, "IDENT(a)");
  EXPECT_EQ(r.out, "(l.pas)   1\ta\n(l.pas)   2\t{$IFDEF X}\n(l.pas)   3\tb\n(l.pas)   4\t{$ENDIF}\n");
}

// Comments, special comments and directives, and the pending comment queue.
#include <gtest/gtest.h>

#include "lex_support.h"
#include "symbols/symbol.h"
#include "tree/node.h"

namespace {

// One row of the table below: a source text, and the strings that lex() must render from it.
// Tokens are separated by single spaces, and each queued comment stands in brackets in the order
// it was queued, so "[a][b]" means two texts and "[]" one empty text.
struct CommentCase {
  const char* source;
  const char* tokens;
  const char* comments;
  // Left out, this demands silence: the row then fails on a message of any kind.
  const char* errors = "";
  // False reads the source as plain Pascal, where a directive such as {$R+} is an ordinary comment
  // that keeps its "$" in the text.
  bool turbo = true;
};

// The rows don't depend on each other, since each is scanned in a conversion of its own. Texts
// after "{+" follow rules unlike those of plain comments: "(*+Statement}" shows that either
// closing delimiter will do, and after "do" the rest is read as program text, so "{+donut}" gives
// DO, IDENT(nut) and the closing brace as a token. A text that matches no special form is queued
// as a comment without its "+" and the blanks after it.
const CommentCase comment_cases[] = {
    // Plain comments: one text per line, delimiters and newlines in none.
    {"{first\nsecond\n third }", "", "[first][second][ third ]"},
    {"{} (**)", "", "[][]"},
    {"(*\n*)", "", "[][]"},
    {"{ a *) b } (* c } d *) (* e ** f **)", "", "[ a *) b ][ c } d ][ e ** f *]"},
    {"x {a}{b} y", "IDENT(x) IDENT(y)", "[a][b]"},
    // A last line ending in "=" is dropped inside parentheses only.
    {"f(a {x=})", "IDENT(f) ( IDENT(a) )", ""},
    {"f(a {x})", "IDENT(f) ( IDENT(a) )", "[x]"},
    {"{x=}", "", "[x=]"},
    {"f({x=\ny=})", "IDENT(f) ( )", "[x=]"},
    {"f((*x=*))", "IDENT(f) ( )", ""},
    // "//" comments: the rest of the line, in either mode, as plain comments.
    {"a // x y\nb", "IDENT(a) IDENT(b)", "[ x y]"},
    {"a //\nb //", "IDENT(a) IDENT(b)", "[][]"},
    {"a // x", "IDENT(a)", "[ x]", "", false},
    {"// {$I-} {+Statement} 'x {\n{$V+}", "", "[ {$I-} {+Statement} 'x {][V+]",
     "(t.pas)2: This program contains the Turbo Pascal {$V} option.\n"
     "Be sure to use the -v option when running Orvel Pascal.\n"},
    {"f(a //x=\n)", "IDENT(f) ( IDENT(a) )", ""},
    {"a / b/ /c", "IDENT(a) / IDENT(b) / / IDENT(c)", ""},
    {"{ // } 'a//b' x", "STRINGCONST('a//b) IDENT(x)", "[ // ]"},

    // Directives.
    {"{$R+}", "", "[R+]"},
    {"{$R+}", "", "[$R+]", "", false},
    {"(*$R-*)", "", "[R-]"},
    {"{$}", "", "[]"},
    {"f({$B=})", "IDENT(f) ( )", ""},
    {"{$I-}", "PH_STATEMENT{hidden($I-; iochecking(1=1))}", ""},
    {"{$i+}", "PH_STATEMENT{hidden($I+; iochecking(0=0))}", ""},
    {"(*$I- ignored*) x", "PH_STATEMENT{hidden($I-; iochecking(1=1))} IDENT(x)", ""},
    // A compound directive: its I switch takes effect, the whole directive
    // the block's text; the last I switch counts; without one it is a comment.
    {"{$R-,I-,S+}", "PH_STATEMENT{hidden($R-,I-,S+; iochecking(1=1))}", ""},
    {"{$R-, i+ ,S+}", "PH_STATEMENT{hidden($R-, i+ ,S+; iochecking(0=0))}", ""},
    {"{$R-,I-,I+}", "PH_STATEMENT{hidden($R-,I-,I+; iochecking(0=0))}", ""},
    {"{$R-,S+}", "", "[R-,S+]"},
    {"{$R-,IX}", "", "[R-,IX]"},
    {"{$I-,R+}", "PH_STATEMENT{hidden($I-; iochecking(1=1))}", ""},
    {"{$R-,I-}", "", "[$R-,I-]", "", false},
    {"{$V+}", "", "[V+]",
     "(t.pas)1: This program contains the Turbo Pascal {$V} option.\n"
     "Be sure to use the -v option when running Orvel Pascal.\n"},
    {"{$v-}", "", "[v-]",
     "(t.pas)1: This program contains the Turbo Pascal {$V} option.\n"
     "Be sure to use the -v option when running Orvel Pascal.\n"},
    {"{$V+}", "", "[$V+]", "", false},

    // Special comments.
    {"{+Statement}", "PH_STATEMENT[19]", ""},
    {"{+Statement }", "", "[Statement ]"},
    {"{+   Statement}", "PH_STATEMENT[19]", ""},
    {"{+statement}", "", "[statement]"},
    {"(*+Statement}", "PH_STATEMENT[19]", ""},
    {"{+Code-Root}{+Comment}{+Label Number}{+Procedure Name}{+Function Name}{+Pascal Program}",
     "PH_CODE_ROOT[0] PH_COMMENT[1] PH_LABEL_NUMBER[3] PH_PROCEDURE_NAME[4] PH_FUNCTION_NAME[5] "
     "PH_PASCAL_PROGRAM[6]",
     ""},
    {"{+Declarations}{+Constant Declaration}{+Type Declaration}{+Variable Declaration}{+Constant}",
     "PH_DECLARATIONS[7] PH_CONST_DECL[9] PH_TYPE_DECL[10] PH_VAR_DECL[11] PH_CONSTANT[12]", ""},
    {"{+Type}{+Type-Name}{+Simple-Type}{+Structured-Type}{+Field-Declaration}{+Parameter}",
     "PH_TYPE[13] PH_TYPE_NAME[14] PH_SIMPLE_TYPE[15] PH_STRUCTURED_TYPE[16] PH_FIELD_DECL[17] "
     "PH_PARAMETER[18]",
     ""},
    {"{+Case-Instance}{+Variable}{+Value}{+Name}{+Routine Name}{+Variant}{+Field}{+Ignored Name}",
     "PH_CASE_INSTANCE[20] PH_VARIABLE[22] PH_VALUE[23] PH_NAME[25] PH_ROUTINE_NAME[26] PH_VARIANT[28] "
     "PH_FIELD[29] PH_IGNORED_NAME[32]",
     ""},
    // Class names that are no placeholder comment of their own.
    {"{+initializer}{+Label}{+Case Constant}{+Anything}", "", "[initializer][Label][Case Constant][Anything]"},
    {"{+Class Declarations}{+Class Constant Declaration}{+Class Type Declaration}"
     "{+Class Variable Declaration}",
     "CLASS_DECLARATIONS CLASS_CONST_DECL CLASS_TYPE_DECL CLASS_VAR_DECL", ""},
    {"{+Class Field-Declaration}{+Class Variant}{+Class Statement}{+Class Case-Instance}",
     "CLASS_FIELD_DECL CLASS_VARIANT CLASS_STATEMENT CLASS_CASE_INSTANCE", ""},
    {"{+Class Foo}{+Class Name}", "", "[Class Foo][Class Name]"},
    {"{+Hide}{+Hide end}{+Hide x}{+Hidee}{+Hideout}{+Hideme}", "HIDE(0) HIDE_END HIDE(1) HIDE(1) HIDE(1) HIDE_END", ""},
    {"{+Revealed Sort the table}", "REVEALED(Sort the table)", ""},
    {"{+Revealed}", "", "[Revealed]"},
    {"{+do if x set y; }", "DO IF IDENT(x) SET IDENT(y) ; }", ""},
    {"{+donut}", "DO IDENT(nut) }", ""},
    {"{+hello}", "", "[hello]"},
    {"{+}", "", "[]"},
    {"{+  a  b  }", "", "[a  b  ]"},
    {"f({+x=})", "IDENT(f) ( )", ""},
    {"{+line one\nline two}", "", "[line one\nline two]"},
};

// Tokens, comments and messages are compared separately, so a row fixes the order within each of
// them but not how comments fall between tokens.
TEST(Comments, TextsTokensAndMessages) {
  for (const CommentCase& c : comment_cases) {
    SCOPED_TRACE(c.source);
    // A new conversion for each row: switches, parenthesis depth and queued comments can't leak
    // from one row to the next.
    Lexed r = lex(c.source, c.turbo);
    EXPECT_EQ(r.tokens, c.tokens);
    EXPECT_EQ(r.comments, c.comments);
    EXPECT_EQ(r.errors, c.errors);
    // Holds for the {$V} rows too: their message is printed but not counted as an error.
    EXPECT_EQ(r.error_count, 0);
  }
}

// The comment is read on the way to the next token, and its characters must not remain in
// token_text. The first source has a token after the comment, the second has just the end of
// input, where the text must be empty.
TEST(Comments, TokenTextIsEmptyAfterAComment) {
  LexConversion t;
  open_source_text(t.cv, "{abc} ;", "t.pas");
  EXPECT_EQ(next_token(t.cv), ';');
  EXPECT_STREQ(t.cv.parse.token_text, ";");
  LexConversion u;
  open_source_text(u.cv, "{abc}", "t.pas");
  EXPECT_EQ(next_token(u.cv), END_OF_INPUT);
  EXPECT_STREQ(u.cv.parse.token_text, "");
}

// Each line of a plain comment is queued as its own text, so two lines of 300 characters must give
// two texts of 300. The limit of a hundred characters tested below is for special texts.
TEST(Comments, LongCommentLinesAreKeptWhole) {
  std::string line(300, 'c');
  EXPECT_EQ(lex("{" + line + "\n" + line + "}").comments, "[" + line + "][" + line + "]");
}

// The hundred characters are counted after the "{+" or "{$". A run of x's matches no special form,
// so what was read shows up as a comment and its length can be checked.
TEST(Comments, SpecialTextsHoldAHundredCharacters) {
  std::string hundred(100, 'x');
  Lexed fits = lex("{+" + hundred + "}");
  EXPECT_EQ(fits.comments, "[" + hundred + "]");
  EXPECT_EQ(fits.errors, "");

  // The rest of an overlong text is program text.
  Lexed over = lex("{+" + hundred + "yz}");
  // With 102 characters, the first 100 are queued, and scanning goes on at the 101st: "yz" becomes
  // a name and the brace that would have closed the comment a token.
  EXPECT_EQ(over.comments, "[" + hundred + "]");
  EXPECT_EQ(over.tokens, "IDENT(yz) }");
  EXPECT_EQ(over.errors, "(t.pas)1: Comment too long\n");
  EXPECT_EQ(over.error_count, 1);

  // The same limit for a directive: 100 characters are kept without the "$", and the one left
  // over, "a", is scanned as a name.
  Lexed directive = lex("{$" + hundred + "a}");
  EXPECT_EQ(directive.comments, "[" + hundred + "]");
  EXPECT_EQ(directive.tokens, "IDENT(a) }");
  EXPECT_EQ(directive.error_count, 1);
}

// A special text that the input cuts short gets the message of an overlong one, and what was read
// is still queued. The run isn't aborted: scan_all would have put ABORT into the tokens.
TEST(Comments, EndOfInputInsideASpecialText) {
  Lexed r = lex("{+Statem");
  EXPECT_EQ(r.errors, "(t.pas)1: Comment too long\n");
  EXPECT_EQ(r.comments, "[Statem]");
  EXPECT_EQ(r.tokens, "");
}

// Reported at the line where the comment opens, however far the input goes on.
TEST(Comments, UnterminatedPlainCommentIsFatal) {
  Lexed open = lex("x {abc\n");
  EXPECT_EQ(open.tokens, "IDENT(x) ABORT(1)");
  EXPECT_EQ(open.errors, std::string("(t.pas)1: Bug - nonterm comment\n") + abort_text);
  Lexed later = lex("x;\ny {\nabc\n\nend.\n");
  EXPECT_EQ(later.tokens, "IDENT(x) ; IDENT(y) ABORT(1)");
  EXPECT_EQ(later.errors, std::string("(t.pas)2: Bug - nonterm comment\n") + abort_text);
  EXPECT_EQ(lex("(* abc *").tokens, "ABORT(1)");
  EXPECT_EQ(lex("{a *)").tokens, "ABORT(1)");
  EXPECT_EQ(lex("(* a }").tokens, "ABORT(1)");
}

// A NUL byte is a character of the comment like any other, written #0 in
// its text, which holds no NUL; it ends neither the comment nor its line.
TEST(Comments, ANulByteIsACharacterOfTheComment) {
  using namespace std::string_literals;  // "..."s keeps the NUL bytes within
  struct Case {
    std::string source, comments, tokens;
  } cases[] = {
      {"{a\0b} x"s, "[a#0b]", "IDENT(x)"},
      {"(*\0*) x"s, "[#0]", "IDENT(x)"},
      {"{a\n\0\0\nb} x"s, "[a][#0#0][b]", "IDENT(x)"},
      {"// a\0b\nx"s, "[ a#0b]", "IDENT(x)"},
      {"{$X\0}"s, "[X#0]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comments);
    Lexed r = lex(c.source);
    EXPECT_EQ(r.comments, c.comments);
    EXPECT_EQ(r.tokens, c.tokens);
    EXPECT_EQ(r.errors, "");
  }
}

// "c" is queued while "b" still waits, so it must come out behind it: taking a text may not
// disturb those that remain.
TEST(CommentQueue, TakesOldestFirstAndStartsOverWhenEmpty) {
  LexConversion t;
  queue_comment(t.cv, "a");
  queue_comment(t.cv, "b");
  EXPECT_TRUE(comments_pending(t.cv));
  EXPECT_STREQ(take_comment(t.cv), "a");
  queue_comment(t.cv, "c");
  EXPECT_STREQ(take_comment(t.cv), "b");
  EXPECT_STREQ(take_comment(t.cv), "c");
  EXPECT_FALSE(comments_pending(t.cv));
  // Three texts have gone through, yet both counters are back at zero, which shows that emptying
  // the queue resets it.
  EXPECT_EQ(t.cv.parse.comments.count, 0);
  EXPECT_EQ(t.cv.parse.comments.next, 0);
}

TEST(CommentQueue, QueuedTextsAreCopies) {
  LexConversion t;
  char text[] = "abc";
  queue_comment(t.cv, text);
  // Changes the caller's buffer after queueing. A queue that kept the pointer would now return
  // "Xbc".
  text[0] = 'X';
  EXPECT_STREQ(take_comment(t.cv), "abc");
}

// The queue has no limit of its own: 251 comments in a row, and one comment
// of 400 lines, are all queued, in order.
TEST(CommentQueue, ManyCommentsInARowAreAllQueued) {
  struct Case {
    const char* what;
    std::string source, comments;
  } cases[] = {{"251 comments", "", ""}, {"a comment of 400 lines", "{", ""}};
  for (int i = 0; i < 251; i++) {
    cases[0].source += "{c" + std::to_string(i) + "}";
    cases[0].comments += "[c" + std::to_string(i) + "]";
  }
  for (int i = 0; i < 400; i++) {
    cases[1].source += (i ? "\nline " : "line ") + std::to_string(i);
    cases[1].comments += "[line " + std::to_string(i) + "]";
  }
  cases[1].source += "}";
  for (const Case& c : cases) {
    // The name at the end makes the scanner pass every comment on the way to a single token.
    Lexed r = lex(c.source + " x");
    EXPECT_EQ(r.tokens, "IDENT(x)") << c.what;
    EXPECT_EQ(r.errors, "") << c.what;
    EXPECT_EQ(r.comments, c.comments) << c.what;
  }
}

// Once emptied, the queue starts over and keeps the room it grew to.
TEST(CommentQueue, StartsOverAfterManyTexts) {
  LexConversion t;
  for (int i = 0; i < 300; i++) queue_comment(t.cv, "c");
  take_comment(t.cv);
  queue_comment(t.cv, "last");
  // Counts the text taken just above. Of the 300 queued, 299 are left, and "last" makes 300 for
  // the loop, so the total is 301.
  int taken = 1;
  const char* text = nullptr;
  while (comments_pending(t.cv)) {
    text = take_comment(t.cv);
    taken++;
  }
  EXPECT_EQ(taken, 301);
  // The pointer is read after the queue has run empty, so a taken text has to stay readable beyond
  // that point.
  EXPECT_STREQ(text, "last");
  EXPECT_EQ(t.cv.parse.comments.count, 0);
  queue_comment(t.cv, "again");
  EXPECT_STREQ(take_comment(t.cv), "again");
  EXPECT_EQ(t.cv.diag.error_count, 0);
}

// The parser's view: absorb_comments reads the plain "{" comments that follow
// and no token.
TEST(Absorb, ReadsFollowingPlainBraceCommentsOnly) {
  LexConversion t;
  open_source_text(t.cv, "x; {a} {b\nc}\n  {d} (*e*) {f} y", "t.pas");
  ASSERT_EQ(next_token(t.cv), IDENT);
  char* x = t.cv.parse.token_value.text;
  ASSERT_EQ(next_token(t.cv), ';');
  // Reads a, b, c and d and stops at "(*". The comment {f} has braces, but it lies behind that
  // stop and is left to the scanner.
  absorb_comments(t.cv);
  EXPECT_EQ(t.cv.parse.token_value.text, x);  // the look-ahead's value is kept
  EXPECT_STREQ(t.cv.parse.token_text, ";");    // and its text, which a syntax error quotes
  EXPECT_FALSE(t.cv.parse.comments.absorbing_comments);
  std::string taken;
  while (comments_pending(t.cv)) taken += std::string("[") + take_comment(t.cv) + "]";
  EXPECT_EQ(taken, "[a][b][c][d]");
  // One line end lies inside {b\nc} and one after it; both are counted although no token was read.
  EXPECT_EQ(t.cv.parse.line_number, 3);

  Lexed rest;
  scan_all(t, rest);
  EXPECT_EQ(rest.tokens, "IDENT(y)");
  EXPECT_EQ(rest.comments, "[e][f]");
}

TEST(Absorb, LeavesSpecialCommentsAndDirectivesToTheScanner) {
  // "absorbed" holds the texts queued by absorb_comments alone, "then" the tokens a normal scan
  // finds afterwards. What stops the reading also shields the comments behind it: in the first row
  // {a} isn't absorbed because {+Statement} comes before it.
  struct Row {
    const char* source;
    bool turbo;
    const char* absorbed;
    const char* then;
  };
  const Row rows[] = {
      {"; {+Statement} {a}", true, "", "PH_STATEMENT[19]"},
      {"; {$R+} {a}", true, "", ""},
      {"; {$R+} {a}", false, "[$R+][a]", ""},
      {"; {a}{+hello}", true, "[a]", ""},
      {"; x {a}", true, "", "IDENT(x)"},
      {"; {a}", true, "[a]", ""},
      {"; // a\n  {b} // c\n (*d*) // e", true, "[ a][b][ c]", ""},
      {"; / x", true, "", "/ IDENT(x)"},
      {";", true, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    LexConversion t;
    t.cv.turbo_mode = row.turbo;
    open_source_text(t.cv, row.source, "t.pas");
    ASSERT_EQ(next_token(t.cv), ';');
    absorb_comments(t.cv);
    std::string taken;
    while (comments_pending(t.cv)) taken += std::string("[") + take_comment(t.cv) + "]";
    EXPECT_EQ(taken, row.absorbed);
    Lexed rest;
    // Comments found in this scan go into rest.comments and are not compared.
    scan_all(t, rest);
    EXPECT_EQ(rest.tokens, row.then);
  }
}

// Walks the statement made for {$I-}: a block with a text and a list, the list holding the call,
// the call holding a name and an argument list. describe_hidden_call checks the parents of the
// list and of the name; the other links are checked here.
TEST(Directives, IocheckingStatementIsLinked) {
  LexConversion t;
  open_source_text(t.cv, "{$I-}", "t.pas");
  ASSERT_EQ(next_token(t.cv), PH_STATEMENT);
  Node* block = t.cv.parse.token_value.node;
  EXPECT_EQ(kid_count(block), 2);
  EXPECT_EQ(block->kid(0)->parent, block);
  EXPECT_EQ(block->kid(1)->parent, block);
  Node* call = block->kid(1)->kid(0);
  EXPECT_EQ(call->parent, block->kid(1));
  EXPECT_EQ(call->kid(1)->kid(0)->parent, call->kid(1));
  EXPECT_EQ(block->flags1, 0);
  // The bit that describe_hidden_call renders as "hidden(" rather than "shown(".
  EXPECT_EQ(block->flags2, 0x02);
  Symbol* iochecking = as_symbol(call->kid(0)->slot(0).node);
  EXPECT_EQ(iochecking->number, -121);  // the built-in procedure
  EXPECT_EQ(t.errors(), "");
}

}  // namespace

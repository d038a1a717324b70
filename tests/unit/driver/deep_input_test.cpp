// Deeply nested input, converted on a thread with a small stack: nesting
// that the parser's stacks hold ends in "yacc stack overflow" and the abort,
// and trees that grow deep without it (chains of operators and selections)
// are converted by walks that never recurse on the native stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "driver_support.h"

namespace {

// Far below the default: a walk that recursed once per level of these inputs
// would overflow it at once.
constexpr size_t small_stack = 512 * 1024;
constexpr int depth = 20000;

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) r += s;
  return r;
}

std::string joined(const std::string& item, const std::string& separator, int n) {
  std::string r = item;
  for (int i = 1; i < n; i++) r += separator + item;
  return r;
}

void run_on_small_stack(const std::function<void()>& f) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, small_stack);
  pthread_t thread;
  auto body = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&f)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// Converts the source on a thread with a small stack.
Outcome convert(const std::string& source, const std::string& library_source = "") {
  return convert_program(source, library_source, run_on_small_stack);
}

}  // namespace

TEST(DeepInput, NestingBeyondTheParseStacksIsAStackOverflow) {
  struct Case {
    const char* what;
    std::string source;
  } cases[] = {
      {"parentheses", "program p; var x: integer; begin x := " + repeat("(", depth) + "1" + repeat(")", depth) + " end."},
      {"begins", "program p; begin " + repeat("begin ", depth) + repeat("end ", depth) + "end."},
      {"records", "program p; type t = " + repeat("record a: ", depth) + "integer" + repeat(" end", depth) + "; begin end."},
      {"withs", "program p; type r = record a: integer end; var v: r; begin " + repeat("with v do ", depth) + "a := 1 end."},
      {"with lists", "program p; type r = record a: integer end; var v: r; begin with " + repeat("v, ", depth) + "v do a := 1 end."},
      {"ifs", "program p; var x: integer; begin " + repeat("if x = 1 then ", depth) + "x := 1 end."},
      {"routines", "program p; " + repeat("procedure q; ", depth) + repeat("begin end; ", depth) + "begin end."},
      {"array types", "program p; var x: " + repeat("array[1..2] of ", depth) + "integer; begin end."},
      {"nots", "program p; var x: boolean; begin x := " + repeat("not ", depth) + "x end."},
      {"signs", "program p; var x: integer; begin x := " + repeat("- ", depth) + "x end."},
      {"calls", "program p; var x: integer; begin x := " + repeat("abs(", depth) + "1" + repeat(")", depth) + " end."},
      {"typed constants", "program p; type t = array[1..1] of integer; const c: t = " + repeat("(", depth) + "1" +
                              repeat(")", depth) + "; begin end."},
      {"hidden blocks", "program p; " + repeat("{+Class Declarations}{+Hide}{+Revealed x}", depth) +
                            repeat("{+Hide end}", depth) + " begin end."},
  };
  for (const Case& c : cases) {
    Outcome r = convert(c.source);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_FALSE(r.written) << c.what;
    const std::string head = "((stdin))1: yacc stack overflow at or near ";
    EXPECT_EQ(r.errors.compare(0, head.size(), head), 0) << c.what << ": " << r.errors;
    EXPECT_NE(r.errors.find(std::string("\n((stdin))1: \n") + abort_text), std::string::npos) << c.what << ": " << r.errors;
  }
}

TEST(DeepInput, DeepTreesWithoutDeepNestingAreConverted) {
  struct Case {
    const char* what;
    std::string source;
  } cases[] = {
      {"a chain of operators", "program p; var x: integer; begin x := " + joined("1", " + ", depth) + " end."},
      {"a chain of indexes", "program p; type a = array[1..2] of integer; var x: integer; v: a; begin x := v" +
                                 repeat("[1]", depth) + " end."},
      {"a chain of dereferences", "program p; var x, q: integer; begin x := q" + repeat("^", depth) + " end."},
      {"a chain of fields", "program p; type pn = ^node; node = record next: pn; n: integer end; var x: integer; q: pn;"
                            " begin x := q" + repeat("^.next", depth) + "^.n end."},
      {"a with on a chain of fields", "program p; type pn = ^node; node = record next: pn; n: integer end; var q: pn;"
                                      " begin with q" + repeat("^.next", depth) + "^ do n := " + joined("n", " + ", 50) +
                                      " end."},
      // The post-pass looks into hidden blocks for typed constants.
      {"a hidden routine", "program p; var x: integer; {+Class Declarations}{+Hide}{+Revealed helpers}"
                           " procedure q; begin x := " + joined("1", " - ", depth) + " end; {+Hide end} begin end."},
  };
  for (const Case& c : cases) {
    Outcome r = convert(c.source);
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.errors;
    EXPECT_TRUE(r.written) << c.what;
    EXPECT_EQ(r.errors, "") << c.what;
  }
}

// A library name without a declaration to copy makes the merge look the
// program's references up again, through the whole program tree.
TEST(DeepInput, TheMergeWalksADeepProgramTree) {
  Outcome r = convert("program p; var x: integer; begin foo; x := " + joined("x", " * ", depth) + " end.",
                  "program lib; procedure r; begin foo end; begin end.");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.errors, "((stdin))1: Symbol 'foo' has not been declared\n");
}

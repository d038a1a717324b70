// Deeply nested input, converted on a thread with a small stack: the
// parser's stacks grow with the nesting, and the trees that nesting or long
// chains of operators and selections build are converted by walks that
// never recurse on the native stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>
#include <string>

#include "driver_support.h"
#include "dump.h"
#include "tree/catalogue.h"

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

// The deepest level of the save file's tree (the root is level 0), and of
// the nodes of one type, with their count.
struct Levels {
  int tree = 0;
  int deepest = -1;
  int count = 0;
};

Levels levels(const SaveFile& f, int type) {
  Levels l;
  for (const SaveNode& n : f.nodes) {
    l.tree = std::max(l.tree, n.depth);
    if (n.type != type) continue;
    l.deepest = std::max(l.deepest, n.depth);
    l.count++;
  }
  return l;
}

}  // namespace

TEST(DeepInput, DeepNestingConverts) {
  // A name looked up inside k with statements visits every level below each
  // of the k levels, so those two go 1000 deep, not 20000.
  const int with_depth = 1000;
  struct Case {
    const char* what;
    std::string source;
  } cases[] = {
      {"parentheses", "program p; var x: integer; begin x := " + repeat("(", depth) + "1" + repeat(")", depth) + " end."},
      {"begins", "program p; begin " + repeat("begin ", depth) + repeat("end ", depth) + "end."},
      {"records", "program p; type t = " + repeat("record a: ", depth) + "integer" + repeat(" end", depth) + "; begin end."},
      {"withs", "program p; type r = record a: integer end; var v: r; begin " + repeat("with v do ", with_depth) + "a := 1 end."},
      {"with lists", "program p; type r = record a: integer end; var v: r; begin with " + repeat("v, ", with_depth) + "v do a := 1 end."},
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
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.errors.substr(0, 200);
    EXPECT_TRUE(r.written) << c.what;
    EXPECT_EQ(r.errors, "") << c.what;
  }
}

// The program's statement list stands at level 1 and its first statement at
// level 2; an else arm or a loop body is a list of its own that holds the
// next statement, two levels a step, so the k-th statement of a chain
// stands at level 2k, and the assignment in the last one reaches the tree's
// deepest level, 2n + 3 for n statements, with its variable. Nested blocks
// alone make one statement list: the assignment stands where it would
// without them, and the declaration of x is the deepest part of the tree
// (the program, its declarations, the var section, its list, the
// declaration, its names, x).
TEST(DeepInput, LongElseIfChainsAndNestedBlocksConvert) {
  const int n = 5000;
  std::string arms = "if x = 1 then x := 1";
  for (int i = 2; i <= n; i++) arms += " else if x = " + std::to_string(i) + " then x := " + std::to_string(i);
  struct Case {
    const char* what;
    std::string statements;
    int type;  // of the nested statements
    Levels expected;
  } cases[] = {
      {"an else-if chain", arms, N_IF_ELSE, {2 * n + 3, 2 * (n - 1), n - 1}},
      {"nested blocks", repeat("begin ", n) + "x := 1" + repeat(" end", n), N_ASSIGN, {6, 2, 1}},
      {"nested blocks as loop bodies", repeat("while x > 0 do begin ", n) + "x := 1" + repeat(" end", n), N_WHILE,
       {2 * n + 3, 2 * n, n}},
  };
  for (const Case& c : cases) {
    Outcome r = convert("program p; var x: integer;\nbegin\n" + c.statements + "\nend.\n");
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.errors.substr(0, 200);
    EXPECT_EQ(r.errors, "") << c.what;
    Levels l = levels(read_save_file(r.save_file), c.type);
    EXPECT_EQ(l.tree, c.expected.tree) << c.what;
    EXPECT_EQ(l.deepest, c.expected.deepest) << c.what;
    EXPECT_EQ(l.count, c.expected.count) << c.what;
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

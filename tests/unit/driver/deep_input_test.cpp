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
  // A name's lookup visits only the levels that declare it, so with
  // statements go as deep as the rest.
  const int with_depth = depth;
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

// The symbol table that holds the symbol of that serial number.
int table_of(const SaveFile& f, int symbol) {
  for (size_t t = 0; t < f.tables.size(); t++)
    if (symbol >= f.tables[t].first_symbol && symbol < f.tables[t].first_symbol + f.tables[t].symbol_count)
      return static_cast<int>(t);
  return -1;
}

// The nodes of a type, in file order.
std::vector<const SaveNode*> nodes_of(const SaveFile& f, int type) {
  std::vector<const SaveNode*> found;
  for (const SaveNode& n : f.nodes)
    if (n.type == type) found.push_back(&n);
  return found;
}

// Nested with statements and nested routines resolve their names alike at
// any depth. The k-th nested with or routine stands at level 2k (the
// program's statement or declarations list at level 1, each with's body or
// routine's declarations a list below it), so the assignment in the
// innermost one stands at 2n + 2 and the names it uses at 2n + 3 and, under
// the N_ADD, 2n + 4. In the innermost with (on w when n is even) a is w's
// field, c the field of the with on v around it, d the program's variable;
// in the innermost routine x is its own parameter, hiding every outer x, y
// is the outermost routine's and g the program's.
TEST(DeepInput, NestedWithsAndRoutinesResolveAlikeAtAnyDepth) {
  for (int n : {4, 5000}) {
    std::string withs = "program p; type r1 = record a, c: integer end; r2 = record a: integer end;\n"
                        "var v: r1; w: r2; c, d: integer;\nbegin\n";
    for (int k = 1; k <= n; k++) withs += k % 2 ? "with v do\n" : "with w do\n";
    withs += "a := c + d\nend.\n";
    std::string routines = "program p; var g, x: integer;\n";
    for (int k = 1; k <= n; k++) routines += "procedure p" + std::to_string(k) + "(x: integer);" + (k == 1 ? " var y: integer;\n" : "\n");
    routines += "begin x := g + y end;\n";
    for (int k = n - 1; k >= 1; k--) routines += "begin x := 0 end;\n";
    routines += "begin end.\n";

    Outcome r = convert(withs);
    ASSERT_EQ(r.status, 0) << n << " withs: " << r.errors.substr(0, 200);
    SaveFile f = read_save_file(r.save_file);
    Levels l = levels(f, N_WITH);
    EXPECT_EQ(l.deepest, 2 * n) << n << " withs";
    EXPECT_EQ(l.count, n) << n << " withs";
    EXPECT_EQ(l.tree, 2 * n + 4) << n << " withs";
    auto records = nodes_of(f, N_RECORD_TYPE);
    ASSERT_EQ(records.size(), 2u);
    const SaveNode* assign = nodes_of(f, N_ASSIGN).back();
    EXPECT_EQ(assign->depth, 2 * n + 2);
    const SaveNode* a = assign + 1;  // the assignment's kids follow it: a, then the N_ADD with c and d
    const SaveNode *c = assign + 3, *d = assign + 4;
    EXPECT_EQ(a->type, N_WITH_FIELD);
    EXPECT_EQ(table_of(f, a->number), records[1]->table) << n << " withs";
    EXPECT_EQ(c->type, N_WITH_FIELD);
    EXPECT_EQ(table_of(f, c->number), records[0]->table) << n << " withs";
    EXPECT_EQ(d->type, N_NAME);
    EXPECT_EQ(table_of(f, d->number), f.nodes[0].table) << n << " withs";

    r = convert(routines);
    ASSERT_EQ(r.status, 0) << n << " routines: " << r.errors.substr(0, 200);
    f = read_save_file(r.save_file);
    l = levels(f, N_PROCEDURE);
    EXPECT_EQ(l.deepest, 2 * n) << n << " routines";
    EXPECT_EQ(l.count, n) << n << " routines";
    auto procedures = nodes_of(f, N_PROCEDURE);
    const SaveNode* innermost = procedures.back();
    EXPECT_EQ(innermost->depth, 2 * n);
    assign = nodes_of(f, N_ASSIGN)[0];  // the innermost body is written first
    EXPECT_EQ(assign->depth, 2 * n + 2);
    const SaveNode *x = assign + 1, *g = assign + 3, *y = assign + 4;
    EXPECT_EQ(table_of(f, x->number), innermost->table) << n << " routines";
    EXPECT_EQ(table_of(f, g->number), f.nodes[0].table) << n << " routines";
    EXPECT_EQ(table_of(f, y->number), procedures[0]->table) << n << " routines";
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

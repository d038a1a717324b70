// The words of units (uses, unit, interface, implementation) are keywords
// only where the parser would take them: a program may still name a
// declaration implementation after another of the same section, where the
// section's end could be a unit interface's end, and a unit's interface
// still ends at its implementation.
#include <gtest/gtest.h>

#include <string>

#include "stmt_support.h"

namespace {

const Symbol* declared(const Node* table, const char* name) {
  for (const Symbol* s = table_first(table); s; s = s->next)
    if (names_equal(s->name, name)) return s;
  return nullptr;
}

TEST(ContextualWords, ImplementationNamesADeclarationAfterAnotherOfItsSection) {
  struct Case {
    const char* declarations;
    const char* body;
    int kind;
  };
  const Case cases[] = {
      {"var x: integer;\n    implementation: integer;", "implementation := 1", K_VAR},
      {"const c = 1; implementation = 2;", "x := implementation", K_CONST},
      {"type t = integer; implementation = char;", "", K_TYPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declarations);
    std::string var = c.kind == K_VAR ? "" : "var x: integer; ";
    Parsed t(std::string("program p;\n") + var + c.declarations + "\nbegin\n  " + c.body + "\nend.\n");
    ASSERT_NE(t.program, nullptr) << t.errors();
    EXPECT_EQ(t.errors(), "");
    const Symbol* s = declared(node_scope(t.program), "implementation");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, c.kind);
  }
}

TEST(ContextualWords, ImplementationNamesAVariableInsideARoutine) {
  Parsed t(
      "program p;\n"
      "procedure q;\n"
      "var x: integer; implementation: integer;\n"
      "begin implementation := x end;\n"
      "begin q end.\n");
  ASSERT_NE(t.program, nullptr) << t.errors();
  EXPECT_EQ(t.errors(), "");
  Node* routine = t.program->kid(3)->kid(0);
  ASSERT_EQ(routine->type, N_PROCEDURE);
  const Symbol* s = declared(node_scope(routine), "implementation");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, K_VAR);
  EXPECT_EQ(show(routine->kid(4)), "[(ASSIGN implementation x)]");
}

// A unit's source, parsed as the driver parses it: its interface's variables
// end where implementation begins, and its end without an initialization
// part closes it.
TEST(ContextualWords, UnitInterfaceEndsAtImplementation) {
  TestConversion t;
  Unit u;
  u.name = "U";
  init_symbols(t.cv);
  reset_scopes(t.cv);
  t.cv.parse.unit = &u;
  open_source_text(t.cv, "unit U;\ninterface\nvar x: integer;\nimplementation\nvar y: integer;\nend.\n", "u.pas");
  EXPECT_EQ(parse_program(t.cv), 0);
  EXPECT_EQ(t.errors(), "");
  ASSERT_NE(u.program, nullptr);
  EXPECT_NE(declared(u.scope, "x"), nullptr);
  EXPECT_EQ(u.last_public, declared(u.scope, "x"));
}

}  // namespace

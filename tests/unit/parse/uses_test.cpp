// The uses clause: the tables of the units it names stand below the
// source's own, the last named nearest, so a name that two units declare
// resolves to the later one's, and the source's own declaration hides both.
// The units come from a read_unit hook that makes them in memory.
#include <gtest/gtest.h>

#include <string>

#include "lex/source.h"
#include "parse/parse.h"
#include "support.h"
#include "symbols/symbol.h"

namespace {

// Every unit declares Shared; unit A also declares OnlyA.
void unit_in_memory(Conversion& cv, Unit& u) {
  u.scope = new_symtab(cv);
  declare_symbol(cv, "Shared", K_VAR, u.scope);
  if (names_equal(u.name, "A")) declare_symbol(cv, "OnlyA", K_VAR, u.scope);
  u.interface_read = true;
}

struct UsesProgram : TestConversion {
  Node* program = nullptr;
  explicit UsesProgram(const std::string& source) {
    cv.read_unit = unit_in_memory;
    init_symbols(cv);
    reset_scopes(cv);
    open_source_text(cv, source, "t.pas");
    parse_program(cv);
    program = cv.parse.program_root;
  }
  // The symbol that the right side of the body's statement i names.
  const Symbol* assigned(int i) const { return as_symbol(program->kid(4)->kid(i)->kid(1)->slot(0).node); }
  // Whether the symbol stands in the table of the unit of that name.
  bool from_unit(const Symbol* s, const char* name) const {
    for (const auto& u : cv.units.all)
      if (names_equal(u->name, name)) return declares(u->scope, s);
    return false;
  }
  static bool declares(const Node* table, const Symbol* s) {
    for (const Symbol* m = table_first(table); m; m = m->next)
      if (m == s) return true;
    return false;
  }
};

TEST(Uses, LastNamedUnitIsNearest) {
  struct Case {
    const char* clause;
    const char* shared_from;
  };
  for (const Case& c : {Case{"A, B", "B"}, Case{"B, A", "A"}}) {
    SCOPED_TRACE(c.clause);
    UsesProgram t(std::string("program p; uses ") + c.clause + "; var v: integer; begin v := Shared; v := OnlyA end.");
    ASSERT_EQ(t.program->type, N_PROGRAM) << t.errors();
    EXPECT_EQ(t.errors(), "");
    EXPECT_TRUE(t.from_unit(t.assigned(0), c.shared_from));
    EXPECT_TRUE(t.from_unit(t.assigned(1), "A"));
  }
}

TEST(Uses, OwnDeclarationHidesTheUnits) {
  UsesProgram t("program p; uses A, B; var v, Shared: integer; begin v := Shared end.");
  ASSERT_EQ(t.program->type, N_PROGRAM) << t.errors();
  EXPECT_TRUE(UsesProgram::declares(node_scope(t.program), t.assigned(0)));
  EXPECT_FALSE(t.from_unit(t.assigned(0), "A") || t.from_unit(t.assigned(0), "B"));
}

}  // namespace

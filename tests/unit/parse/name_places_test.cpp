// Names of a kind that cannot stand in their place, refused with one error
// at the name's line, and the places where Turbo Pascal takes a name that
// looks out of place (a type as SizeOf's argument, a routine passed on, a
// function's own name assigned), which convert as before.
#include <gtest/gtest.h>

#include <string>

#include "parse/name_places.h"
#include "stmt_support.h"
#include "symbols/symbol.h"

namespace {

struct Misplaced {
  const char* source;
  const char* errors;  // hand-written: the line, the name, what it is, what must stand
  bool small_model = true;
};

TEST(NamePlaces, AMisfitIsOneErrorAtTheNamesLine) {
  const Misplaced cases[] = {
      {"program a; const N=9; begin N := 3 end.", "(t.pas)1: N is a constant, where a variable must stand\n"},
      {"program a; begin writeln(integer) end.", "(t.pas)1: integer is a type, where a value must stand\n"},
      {"program a; var n: integer; begin n(3) end.", "(t.pas)1: n is a variable, where a procedure must stand\n"},
      {"program a; var n: integer; begin n end.", "(t.pas)1: n is a variable, where a procedure must stand\n"},
      // Turbo Pascal's extended syntax, which ORVEL lacks
      {"program a; function f: integer; begin f := 1 end;\nbegin f end.",
       "(t.pas)2: f is a function, called as a statement: ORVEL calls a function only within an expression\n"},
      {"program a; const S = 'abc'; var c: char; begin c := S[1] end.",
       "(t.pas)1: S is a constant, indexed or selected from: ORVEL selects from variables only\n"},
      {"program a; var n: integer; x: n; begin end.", "(t.pas)1: n is a variable, where a type must stand\n"},
      {"program a; type t = integer; var n: integer; begin n := t end.",
       "(t.pas)1: t is a type, where a value must stand\n"},
      {"program a; procedure p; begin end; var n: integer; begin n := p end.",
       "(t.pas)1: p is a procedure, where a value must stand\n"},
      {"program a; var n: integer; begin for integer := 1 to 2 do end.",
       "(t.pas)1: integer is a type, where a variable must stand\n"},
      {"program a; const M=9; var n: integer; begin for M := 1 to 2 do n := 1 end.",
       "(t.pas)1: M is a constant, where a variable must stand\n"},
      {"program a; var n, m: integer; begin n := m(1) end.", "(t.pas)1: m is a variable, where a function must stand\n"},
      {"program a; var n: integer; procedure p(x: n); begin end; begin end.",
       "(t.pas)1: n is a variable, where a type must stand\n"},
      {"program a; var n: integer; begin if n = char then n := 1 end.",
       "(t.pas)1: char is a type, where a value must stand\n"},
      {"program a; var n: integer; begin n := (integer) end.", "(t.pas)1: integer is a type, where a value must stand\n"},
      {"program a; var n: integer; s: set of char; begin s := [char] end.",
       "(t.pas)1: char is a type, where a value must stand\n"},
      {"program a; procedure p; begin end; var n: integer; begin n := -p + 1 end.",
       "(t.pas)1: p is a procedure, where a value must stand\n"},
      {"program a; const T: integer = 1; var n: integer; begin n := T(2) end.",
       "(t.pas)1: T is a typed constant, where a function must stand\n"},
      {"program a; var n: integer; function f: integer; begin f := 1 end; begin f := 2 end.",
       "(t.pas)1: f is a function, where a variable must stand\n"},
      {"program a; var n: integer; function f: integer; begin for f := 1 to 2 do n := 1; f := 1 end; begin end.",
       "(t.pas)1: f is a function, where a variable must stand\n"},
      // constants' places
      {"program a; var n, m: integer; begin case n of m: n := 1 end end.",
       "(t.pas)1: m is a variable, where a constant must stand\n"},
      {"program a; var m: integer; const k = m; begin end.", "(t.pas)1: m is a variable, where a constant must stand\n"},
      {"program a; var m: integer; type t = 1..m; begin end.", "(t.pas)1: m is a variable, where a constant must stand\n"},
      // a type or a routine indexed, selected from, or a with statement's record
      {"program a; type t = integer; var n: integer; begin n := t[1] end.",
       "(t.pas)1: t is a type, where a variable must stand\n"},
      {"program a; type r = record x: integer end; var n: integer; begin n := r.x end.",
       "(t.pas)1: r is a type, where a variable must stand\n"},
      {"program a; procedure p; begin end; var n: integer; begin with p do n := 1 end.",
       "(t.pas)1: p is a procedure, where a variable must stand\n"},
      // a variable absolute at itself
      {"program a; var w: integer absolute w; begin end.",
       "(t.pas)1: w is a name still being declared, where a variable declared before it must stand\n", false},
      // a type name's placeholder
      {"program a; var n: integer; begin n := 1 + {+Type-Name} end.",
       "(t.pas)1: {+Type-Name} is a type's placeholder, where a value must stand\n"},
      {"program a; begin {+Type-Name} end.", "(t.pas)1: {+Type-Name} is a type's placeholder, where a procedure must stand\n"},
      // The line is the name's, though the statement ends on a later one.
      {"program a;\nprocedure p; begin end;\nvar n: integer;\nbegin\n  n := p\nend.\n",
       "(t.pas)5: p is a procedure, where a value must stand\n"},
      {"program a;\nvar n: integer;\nbegin\n  n :=\n    integer\n    + 1\nend.\n",
       "(t.pas)5: integer is a type, where a value must stand\n"},
  };
  for (const Misplaced& c : cases) {
    Parsed t(c.source, c.small_model);
    EXPECT_EQ(t.error_count(), 1) << c.source;
    EXPECT_EQ(t.errors(), c.errors) << c.source;
  }
}

// Each converts without an error, as it did before names' places were tested.
TEST(NamePlaces, TurboPascalsOwnExceptionsStillConvert) {
  const char* const sources[] = {
      // a type where the routine takes one, a typecast
      "program a; var n: integer; begin n := SizeOf(integer) end.",
      "program a; var n: integer; begin n := High(integer) + Low(integer) end.",
      "program a; var n: integer; begin n := Integer('A') end.",
      // the function's own name assigned
      "program a; var n: integer; function f: integer; begin f := 1 end; begin n := f end.",
      "program a; function f(n: integer): integer; procedure inner; begin f := n end;\n"
      "begin inner end; begin writeln(f(1)) end.",
      "program a; function f(n: integer): integer; forward;\n"
      "procedure p; begin writeln(f(1)) end; function f; begin f := n end; begin p end.",
      // procedural parameters called, routines passed on
      "program a; procedure q(procedure r); begin r end; procedure p; begin end; begin q(p) end.",
      "program a; function g(function h: integer): integer; begin g := h end;\n"
      "function one: integer; begin one := 1 end; begin writeln(g(one)) end.",
      // a type name's placeholder where a type stands
      "program a; var x: {+Type-Name}; begin end.",
      // fields through with, a typed constant assigned, constants as values
      "program a; var r: record x: integer end; begin with r do x := 1 end.",
      "program a; const T: integer = 1; M = 2; type c = (red, blue); var n: integer; k: c;\n"
      "begin T := M; n := T; k := blue end.",
  };
  for (const char* source : sources) {
    Parsed t(source);
    EXPECT_EQ(t.status, 0) << source << "\n" << t.errors();
    EXPECT_EQ(t.error_count(), 0) << source << "\n" << t.errors();
  }
}

// An undeclared name is left undeclared with its warning, wherever it stands.
TEST(NamePlaces, UndeclaredNamesFitAnyPlace) {
  Parsed t("program a; var n: integer; x: foo; begin bar := 1; n := baz; qux(1) end.");
  EXPECT_EQ(t.error_count(), 0) << t.errors();
}

}  // namespace

// A symbol of a kind no place knows (a damaged library's) fits no place,
// and its bit is never shifted out of range.
TEST(NamePlaces, AnUnknownKindFitsNoPlace) {
  Parsed t("program a; var n: integer; begin n := 1 end.");
  ASSERT_EQ(t.error_count(), 0) << t.errors();
  Node* name = t.body()->kid(0)->kid(0);
  ASSERT_EQ(name->type, N_NAME);
  as_symbol(name->slot(0).node)->kind = 200;
  name_in_place(t.cv, name, NamePlace::value);
  EXPECT_EQ(t.errors(), "(t.pas)1: n is a name of another kind, where a value must stand\n");
}

// Tree-building routines: variable types through packed records and other
// structures, pointer targets resolved late, declaration comments, and the
// small list and text helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lex/source.h"
#include "memory/alloc.h"
#include "parse/helpers.h"
#include "symbols/types.h"
#include "support.h"
#include "symbols/symbol.h"

namespace {

// A conversion with the built-ins ready and the program's table open, in
// which declarations are built with the same routines the rule actions use.
struct Decls : TestConversion {
  // Serves as both the outermost open level and the scope for undeclared names, so a name met
  // before its declaration and a later program-level declaration meet in the same table.
  Node* program_table;
  // source stands for the text that follows a declaration. The comment tests pass one, because
  // declare_const looks there for the declaration's own comment; the default empty text gives it
  // nothing to find.
  explicit Decls(const std::string& source = "") {
    init_symbols(cv);
    reset_scopes(cv);
    open_source_text(cv, source, "t.pas");
    program_table = new_symtab(cv);
    push_scope(cv, program_table, true);
    cv.parse.scopes.undeclared_scope = program_table;
  }
  // The symbol goes into whichever level is open at the call, so the same helper makes variables,
  // types and fields. Its kind stays K_UNSETTLED until a declaring routine such as
  // declare_var_list or declare_type settles it.
  Symbol* name(const char* n) { return declare_symbol(cv, n, K_UNSETTLED, cv.parse.scopes.current_scope); }
  Node* ref(const char* n) { return make_name_ref(cv, n); }
  Node* number(const char* text) { return make_int_const(cv, copy_string(cv, text)); }
  Node* subrange(const char* low, const char* high) {
    return make_node(cv, N_SUBRANGE, {number(low), number(high)});
  }
  Node* array_of(Node* element) { return make_node(cv, N_ARRAY_TYPE, {subrange("0", "9"), element}); }
  // record name: char; link: integer end
  Node* record() {
    // The table must be open while the two fields are named, or they would land in the enclosing
    // level. It is closed again before the type node is built and stays reachable as the node's
    // second kid.
    Node* table = new_symtab(cv);
    push_scope(cv, table, false);
    Node* name_field = declare_var_list(cv, N_FIELD_DECL, K_FIELD, make_list(cv, name("name")), ref("char"));
    Node* link_field = declare_var_list(cv, N_FIELD_DECL, K_FIELD, make_list(cv, name("link")), ref("integer"));
    pop_scope(cv);
    return make_node(cv, N_RECORD_TYPE, {join_lists(cv, name_field, link_field), table});
  }
  // The caller's type argument is built before n is declared, so a reference inside it cannot find
  // n itself. Tests that need a type naming itself therefore call name() and declare_type
  // separately.
  Symbol* var(const char* n, Node* type) {
    Symbol* s = name(n);
    declare_var_list(cv, N_VAR_DECL, K_VAR, make_list(cv, s), type);
    return s;
  }
  Symbol* type(const char* n, Node* type) {
    Symbol* s = name(n);
    declare_type(cv, s, type);
    return s;
  }
  Node* index(Node* array) { return make_node(cv, N_INDEX, {array, number("1")}); }
  Node* deref(Node* pointer) { return make_node(cv, N_DEREF, {pointer}); }
  // with v do: the names of v's record are found first while the level is open.
  Node* open_with(Node* variable) {
    // The second kid is null because no body has been parsed yet. The level stays open on return,
    // so each caller must pop it before the next case.
    Node* with = make_node(cv, N_WITH, {variable, nullptr});
    push_scope(cv, with, false);
    return with;
  }
};

// The field a selection names, after make_field_ref built it.
const char* selected_field(Node* selection) { return as_symbol(selection->kid(1)->kid(0))->name; }

}  // namespace

// Each variable reaches its record by another route: an array element, a pointer target or a file
// component. In all four cases the record is wrapped in N_PACKED, so an answer that stopped at the
// wrapper would fail the type check.
TEST(VariableType, LooksThroughPackedRecordsWrittenInPlace) {
  // tab: array [0..9] of packed record ... end; p: ^r; f: file of packed record ... end
  Decls d;
  Symbol* r = d.type("r", make_packed(d.cv, d.record()));
  Symbol* tab = d.var("tab", d.array_of(make_packed(d.cv, d.record())));
  // p's target node holds r's symbol directly, while q below gets its target through a name
  // lookup. Both must lead to the same packed record.
  d.var("p", make_node(d.cv, N_POINTER_TYPE, {make_node(d.cv, N_NAME, {r})}));
  d.var("f", make_node(d.cv, N_FILE_TYPE, {make_packed(d.cv, d.record())}));
  d.var("q", make_node(d.cv, N_POINTER_TYPE, {d.ref("r")}));
  ASSERT_NE(tab, nullptr);

  struct Case {
    const char* what;
    Node* variable;
  };
  std::vector<Case> cases = {
      {"tab[1]", d.index(d.ref("tab"))},
      {"p^", d.deref(d.ref("p"))},
      {"f^", d.deref(d.ref("f"))},
      {"q^", d.deref(d.ref("q"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* t = variable_type(d.cv, c.variable);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, N_RECORD_TYPE);
    // c.name selects the field of the packed record.
    Node* selection = make_field_ref(d.cv, c.variable, "name");
    EXPECT_STREQ(selected_field(selection), "name");
    EXPECT_EQ(as_symbol(selection->kid(1)->kid(0))->kind, K_FIELD);
    // with c do link: link is the record's field.
    Node* with = d.open_with(c.variable);
    // While the with level is open, an ordinary lookup gives N_WITH_FIELD instead of N_NAME, and
    // slot 1 tells which with statement supplied the field. That matters once such levels are
    // nested.
    Node* link = d.ref("link");
    EXPECT_EQ(link->type, N_WITH_FIELD);
    EXPECT_EQ(link->slot(1).node, with);
    pop_scope(d.cv);
  }
  EXPECT_EQ(d.cv.diag.error_count, 0);
}

// Trace of m.rows[1][1].link: m gives the outer record, and rows is an array of row. The first
// index gives row, whose name must be followed to its array; the second gives r, whose name leads
// to the record that holds link.
TEST(VariableType, FollowsFieldsIndexesAndNamedTypes) {
  // type row = array [0..9] of r; var m: record rows: array [0..9] of row end
  Decls d;
  Symbol* r = d.type("r", d.record());
  Symbol* row = d.type("row", d.array_of(make_node(d.cv, N_NAME, {r})));
  Node* outer_table = new_symtab(d.cv);
  push_scope(d.cv, outer_table, false);
  Node* rows = declare_var_list(d.cv, N_FIELD_DECL, K_FIELD, make_list(d.cv, d.name("rows")),
                                d.array_of(make_node(d.cv, N_NAME, {row})));
  pop_scope(d.cv);
  d.var("m", make_node(d.cv, N_RECORD_TYPE, {make_list(d.cv, rows), outer_table}));

  // m.rows[1][1].link
  Node* m_rows = make_field_ref(d.cv, d.ref("m"), "rows");
  Node* element = d.index(d.index(m_rows));
  Node* t = variable_type(d.cv, element);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, N_RECORD_TYPE);
  Node* link = make_field_ref(d.cv, element, "link");
  // A built-in simple type has no structure node, so symbol_type answers with the type's own
  // symbol. Callers must be ready for N_SYMBOL as well as for record, array or file nodes.
  Node* integer = symbol_type(d.cv, as_symbol(link->kid(1)->kid(0)));
  ASSERT_EQ(integer->type, N_SYMBOL);
  EXPECT_STREQ(as_symbol(integer)->name, "integer");
}

// Null is the normal answer for a variable without structure, even when the operator does not fit,
// as in x[1] or a^. No error is reported here; the count checked at the end stays 0.
TEST(VariableType, AnswersNoTypeWhereThereIsNoStructure) {
  Decls d;
  d.var("x", d.ref("integer"));
  d.var("p", d.ref("Pointer"));
  d.var("a", d.array_of(d.ref("integer")));
  d.var("u", make_placeholder(d.cv, CL_TYPE));
  struct Case {
    const char* what;
    Node* variable;
  };
  std::vector<Case> cases = {
      {"x", d.ref("x")},
      {"x[1]", d.index(d.ref("x"))},
      {"x^", d.deref(d.ref("x"))},
      {"p^", d.deref(d.ref("p"))},
      {"a[1]", d.index(d.ref("a"))},
      {"a[1][1]", d.index(d.index(d.ref("a")))},
      {"a^", d.deref(d.ref("a"))},
      {"u", d.ref("u")},
      {"u[1]", d.index(d.ref("u"))},
      {"placeholder", make_placeholder(d.cv, CL_VARIABLE)},
      {"placeholder^", d.deref(make_placeholder(d.cv, CL_VARIABLE))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(variable_type(d.cv, c.variable), nullptr);
    // with c do x: the with level contributes no names, x is found outside.
    d.open_with(c.variable);
    EXPECT_EQ(d.ref("x")->type, N_NAME);
    pop_scope(d.cv);
  }
  EXPECT_EQ(d.cv.diag.error_count, 0);
}

TEST(VariableType, FieldSelectionOnAVariableWithoutRecordEndsTheRun) {
  Decls d;
  d.var("x", d.ref("integer"));
  d.var("a", d.array_of(d.ref("integer")));
  // In contrast to variable_type's quiet null, make_field_ref cannot go on without a record and
  // aborts with status 1. abort_status catches each abort, so one conversion can run all four
  // cases.
  for (Node* v : {d.ref("x"), d.index(d.ref("a")), d.index(d.ref("x")), make_placeholder(d.cv, CL_VARIABLE)}) {
    EXPECT_EQ(abort_status([&] { make_field_ref(d.cv, v, "f"); }), 1);
  }
  EXPECT_NE(d.errors().find("left hand side of '.' is not a record"), std::string::npos);
}

TEST(SymbolType, DeclarationsWithoutATypeAnswerInteger) {
  Decls d;
  Symbol* c = d.name("c");
  declare_const(d.cv, c, d.number("10"));
  Symbol* e = declare_symbol(d.cv, "red", K_ENUM_CONST, d.cv.parse.scopes.block_scope);
  make_enum_type(d.cv, make_list(d.cv, e));
  Symbol* loose = d.name("loose");  // declared, not yet placed in the tree
  Symbol* undeclared = lookup_symbol(d.cv, "nowhere", 1, nullptr, 0);
  // type t = t; a = b; b = a: a type that names itself ends.
  Symbol* t = d.name("t");
  declare_type(d.cv, t, make_node(d.cv, N_NAME, {t}));
  Symbol* a = d.name("a");
  Symbol* b = d.name("b");
  declare_type(d.cv, a, make_node(d.cv, N_NAME, {b}));
  declare_type(d.cv, b, make_node(d.cv, N_NAME, {a}));
  for (Symbol* s : {c, e, loose, undeclared, t, a, b}) {
    SCOPED_TRACE(s->name);
    Node* type = symbol_type(d.cv, s);
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->type, N_SYMBOL);
    EXPECT_STREQ(as_symbol(type)->name, "integer");
  }
}

TEST(SymbolType, ALongChainOfTypeNamesIsFollowedWithoutRecursion) {
  // type t0 = record ... end; t1 = t0; t2 = t1; ... (far deeper than the stack would allow)
  Decls d;
  Node* record = d.record();
  // The links are node pointers to the previous symbol, not lookups by name, so the repeated
  // spelling "t" has no effect on the chain.
  Symbol* last = new_symbol(d.cv, "t0", K_UNSETTLED);
  declare_type(d.cv, last, record);
  for (int i = 1; i < 300000; i++) {
    Symbol* s = new_symbol(d.cv, "t", K_UNSETTLED);
    declare_type(d.cv, s, make_node(d.cv, N_NAME, {last}));
    last = s;
  }
  // The last symbol is 299999 names away from the record, so a version that called itself once per
  // name would risk overflowing the stack.
  EXPECT_EQ(symbol_type(d.cv, last), record);
}

TEST(SymbolType, FollowsTypeNamesAndUnwrapsPacked) {
  Decls d;
  Node* record = d.record();
  Symbol* r = d.type("r", make_packed(d.cv, record));
  Symbol* s = d.type("s", d.ref("r"));
  Symbol* v = d.var("v", d.ref("s"));
  // The path is v, s, r, the packed wrapper, then the record. The comparison is by node, so the
  // answer must be the declared record itself and not a copy.
  EXPECT_EQ(symbol_type(d.cv, v), record);
  EXPECT_EQ(symbol_type(d.cv, r), record);
  EXPECT_EQ(symbol_type(d.cv, s), record);
  EXPECT_EQ(v->sym_type, record);
  Symbol* text_var = d.var("lines", d.ref("text"));
  // Unlike integer, the built-in text does have structure: it answers a file type, not its own
  // symbol.
  EXPECT_EQ(symbol_type(d.cv, text_var)->type, N_FILE_TYPE);
}

TEST(PointerTargets, ATargetDeclaredLaterInTheSamePartWinsOverAnOuterOne) {
  // program: type t = integer; procedure: type p = ^t; t = record ... end
  Decls d;
  Symbol* outer_t = d.type("t", d.ref("integer"));
  Node* routine_table = new_symtab(d.cv);
  push_scope(d.cv, routine_table, true);
  // Clearing comes after the push, so the new level's queue starts empty before the first pointer
  // type is met.
  clear_pending_pointers(d.cv);
  Node* target = pointer_target_ref(d.cv, copy_string(d.cv, "t"));
  EXPECT_EQ(target->kid(0), outer_t);  // provisionally the outer one
  // The pointer asked for "t" and the declaration says "T": names match without regard to case,
  // and the waiting reference must be found all the same.
  Symbol* inner_t = d.name("T");
  resolve_pointers_named(d.cv, "T");
  EXPECT_EQ(target->kid(0), inner_t);
  declare_type(d.cv, inner_t, d.record());
  // The end of the part must leave an already settled target alone; looking it up again or
  // reporting it would be wrong.
  resolve_pending_pointers(d.cv);
  EXPECT_EQ(target->kid(0), inner_t);
  pop_scope(d.cv);
  EXPECT_EQ(d.errors(), "");
}

TEST(PointerTargets, ResolvedAtTheEndOfThePart) {
  Decls d;
  // Set by hand because no parse runs here; the expected message below begins with this name.
  d.cv.parse.current_file_name = "t.pas";
  Symbol* here = d.type("here", d.ref("integer"));
  Node* to_here = pointer_target_ref(d.cv, copy_string(d.cv, "here"));      // final at once
  Node* to_integer = pointer_target_ref(d.cv, copy_string(d.cv, "integer"));  // waits, then built-in
  Node* to_nothing = pointer_target_ref(d.cv, copy_string(d.cv, "nothing"));  // waits, then undeclared
  EXPECT_EQ(to_here->kid(0), here);
  // Until the part ends, a target not found anywhere points at the shared undefined symbol. It
  // must be replaced later, since that symbol says nothing about the name wanted.
  EXPECT_EQ(to_nothing->kid(0), d.cv.builtins.undefined_symbol);
  resolve_pending_pointers(d.cv);
  EXPECT_EQ(to_here->kid(0), here);
  EXPECT_STREQ(as_symbol(to_integer->kid(0))->name, "integer");
  // Built-in symbols have negative numbers, which tells this one from a user's symbol of the same
  // spelling.
  EXPECT_LT(as_symbol(to_integer->kid(0))->number, 0);  // the built-in
  Symbol* nothing = as_symbol(to_nothing->kid(0));
  EXPECT_EQ(nothing->kind, K_UNDECLARED);
  EXPECT_TRUE(in_current_scope(d.cv, nothing));
  EXPECT_EQ(d.errors(), "(t.pas)0: Symbol 'nothing' has not been declared\n");
  // An undeclared target is reported but not counted as an error, so a message alone does not mean
  // the conversion failed.
  EXPECT_EQ(d.cv.diag.error_count, 0);
  // The queue ended empty: a later declaration of the name changes nothing.
  Symbol* later = d.name("integer");
  resolve_pointers_named(d.cv, "integer");
  EXPECT_NE(to_integer->kid(0), later);
}

TEST(PointerTargets, EachLevelHasItsOwnQueue) {
  // type a = record pb: ^b end; b = ...: the record's level resolves pb at its end.
  Decls d;
  Node* outer = pointer_target_ref(d.cv, copy_string(d.cv, "later"));
  Node* record_table = new_symtab(d.cv);
  push_scope(d.cv, record_table, false);
  clear_pending_pointers(d.cv);
  Node* inner = pointer_target_ref(d.cv, copy_string(d.cv, "later"));
  resolve_pending_pointers(d.cv);
  pop_scope(d.cv);
  Symbol* undeclared = as_symbol(inner->kid(0));
  EXPECT_EQ(undeclared->kind, K_UNDECLARED);
  // Both levels wait for the same spelling, yet resolving the record's queue must not touch the
  // outer one.
  EXPECT_EQ(outer->kid(0), d.cv.builtins.undefined_symbol);  // still waiting at program level
  // Declaring the name reuses the undeclared symbol instead of making a second one. The inner
  // reference, already resolved to it, thus becomes correct without being visited again.
  Symbol* later = d.name("later");  // takes the undeclared symbol over
  EXPECT_EQ(later, undeclared);
  resolve_pointers_named(d.cv, "later");
  EXPECT_EQ(outer->kid(0), later);
}

TEST(DeclarationComment, TakesOneTextAndLeavesTheRest) {
  struct Case {
    const char* source;  // what follows the declaration's ';'
    const char* own;     // its own comment, or nullptr for the placeholder
    int left;            // comment elements left for comments_here
  };
  // In "{a}{b}" the declaration takes a, and b is left as one element. A comment of two lines is
  // split: "first" is taken and the second line is left. In " x {late}" the token x stops both
  // searches, so neither finds anything.
  const Case cases[] = {
      {" { ten }\nx", " ten ", 0},
      {"\n  {a}{b}", "a", 1},
      {"{first\nsecond}", "first", 1},
      {" x {late}", nullptr, 0},
      {" (* not absorbed *)", nullptr, 0},
      {" {+Statement}", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Each case needs a fresh conversion, because looking for comments uses up the source text.
    Decls d(c.source);
    Symbol* k = d.name("k");
    Node* decl = declare_const(d.cv, k, d.number("10"));
    EXPECT_EQ(k->kind, K_CONST);
    Node* comment = decl->kid(2);
    if (c.own) {
      ASSERT_EQ(comment->type, N_TEXT);
      EXPECT_STREQ(comment->slot(0).text, c.own);
    } else {
      ASSERT_EQ(comment->type, N_PLACEHOLDER);
      EXPECT_EQ(comment->slot(0).number, CL_COMMENT);
    }
    Node* rest = comments_here(d.cv);
    // comments_here answers null, not an empty list, when nothing is left, so the count must be
    // guarded.
    EXPECT_EQ(rest ? list_count(rest) : 0, c.left);
    if (rest) {
      EXPECT_EQ(rest->kid(0)->type, N_COMMENT);
    }
  }
}

// A routine heading gets a non-empty list either way: one placeholder element when there are no
// comments, otherwise the very list passed in.
TEST(HeadingComments, WithoutCommentsTheRoutineCommentPlaceholder) {
  Decls d;
  Node* none = heading_comments(d.cv, nullptr);
  ASSERT_EQ(list_count(none), 1);
  EXPECT_EQ(none->kid(0)->slot(0).number, CL_ROUTINE_COMMENT);
  Node* some = make_list(d.cv, comment_element(d.cv, copy_string(d.cv, "x")));
  EXPECT_EQ(heading_comments(d.cv, some), some);
}

TEST(StripLeadingZeros, KeepsOneDigit) {
  const char* cases[][2] = {{"007", "7"}, {"0", "0"}, {"000", "0"}, {"10", "10"}, {"0100", "100"}, {"exit", "exit"}};
  Decls d;
  for (auto& c : cases) EXPECT_STREQ(strip_leading_zeros(d.cv, c[0]), c[1]) << c[0];
  // declare_label normalizes the spelling, so labels written 007 and 7 get the same name.
  Symbol* label = declare_label(d.cv, "007");
  EXPECT_STREQ(label->name, "7");
  EXPECT_EQ(label->kind, K_LABEL);
}

// Slot 0 keeps the spelling and slot 1 the value of the leading decimal digits: "12abc" gives 12,
// and "$FF" gives 0 since it starts with none. 70000 shows that the value is not cut to 16 bits.
TEST(IntConst, DecimalValueOfTheText) {
  struct Case {
    const char* text;
    long value;
  };
  const Case cases[] = {{"10", 10}, {"007", 7}, {"$FF", 0}, {"32767", 32767}, {"70000", 70000}, {"12abc", 12}};
  Decls d;
  for (const Case& c : cases) {
    Node* n = d.number(c.text);
    EXPECT_STREQ(n->slot(0).text, c.text);
    EXPECT_EQ(n->slot(1).number, c.value) << c.text;
  }
}

TEST(ListInsert, MovesLaterEntriesUpAndKeepsLinks) {
  Decls d;
  auto text = [&](const char* t) { return make_node(d.cv, N_TEXT, {copy_string(d.cv, t)}); };
  auto render = [](Node* list) {
    std::string s;
    for (int i = 0; i < list_count(list); i++) {
      s += list->kid(i)->slot(0).text;
      // A "!" in the text marks an entry whose parent link does not lead back to the list, so one
      // string comparison checks order and links together.
      if (list->kid(i)->parent != list) s += "!";
    }
    return s;
  };
  Node* list = make_list(d.cv, text("b"));
  list = list_append(d.cv, list, text("d"));
  // The list gets an owner before it grows. Growth may move the list to a new node, and the
  // owner's kid must then be redirected to it.
  Node* owner = make_node(d.cv, N_VAR_SECTION, {list});
  list = list_insert(d.cv, list, 0, text("a"));
  list = list_insert(d.cv, list, 2, text("c"));
  EXPECT_EQ(render(list), "abcd");
  // Index 4 equals the count, so this is an insert at the end. The fifth entry doubles the
  // capacity from 4 to 8; the returned list must be used from here on, as the old pointer may be
  // stale.
  list = list_insert(d.cv, list, 4, text("e"));  // past the first capacity of 4
  EXPECT_EQ(render(list), "abcde");
  EXPECT_EQ(list_capacity(list), 8);
  EXPECT_EQ(owner->kid(0), list);
  EXPECT_EQ(list->parent, owner);
}

// The climb starts at the second argument, which counts as inside itself, and stops at a node
// without a parent before comparing it. So top is not found although it holds leaf, and a null
// start answers false.
TEST(IsInside, WalksUpButNeverComparesTheTopmostNode) {
  Decls d;
  Node* leaf = make_node(d.cv, N_TEXT, {copy_string(d.cv, "x")});
  Node* section = make_node(d.cv, N_CONST_SECTION, {make_list(d.cv, leaf)});
  Node* top = make_node(d.cv, N_PROGRAM, {nullptr, nullptr, nullptr, make_list(d.cv, section)});
  EXPECT_TRUE(is_inside(d.cv, section, leaf));
  EXPECT_TRUE(is_inside(d.cv, leaf, leaf));
  EXPECT_FALSE(is_inside(d.cv, top, leaf));
  EXPECT_FALSE(is_inside(d.cv, section, nullptr));
  EXPECT_FALSE(is_inside(d.cv, leaf, section));
}

// For array [1..2] of array [1..3] of char, the outer array is wrapped and its element is replaced
// by a wrapper around the inner array. The char name is not an array, so the packing ends there.
TEST(MakePacked, PacksEveryLevelOfAnArrayChain) {
  Decls d;
  Node* inner = make_node(d.cv, N_ARRAY_TYPE, {d.subrange("1", "3"), d.ref("char")});
  Node* outer = make_node(d.cv, N_ARRAY_TYPE, {d.subrange("1", "2"), inner});
  Node* packed = make_packed(d.cv, outer);
  ASSERT_EQ(packed->type, N_PACKED);
  EXPECT_EQ(packed->kid(0), outer);
  ASSERT_EQ(outer->kid(1)->type, N_PACKED);
  EXPECT_EQ(outer->kid(1)->kid(0), inner);
  EXPECT_EQ(inner->kid(1)->type, N_NAME);
  // The new wrapper takes the inner array's place as a kid, so its parent link must be set too.
  EXPECT_EQ(outer->kid(1)->parent, outer);
}

// A name whose kind is still unsettled also becomes a call, with an empty argument list rather
// than null. For a variable or a constant such as maxint the same node comes back unchanged.
TEST(BareFunctionCall, OnlyFunctionKindsBecomeCalls) {
  Decls d;
  Symbol* f = d.name("f");  // kind 0: its declaration is not complete
  Node* call = bare_function_call(d.cv, make_node(d.cv, N_NAME, {f}));
  ASSERT_EQ(call->type, N_FUNC_CALL);
  EXPECT_EQ(list_count(call->kid(1)), 0);
  EXPECT_EQ(bare_function_call(d.cv, d.ref("eof"))->type, N_FUNC_CALL);
  d.var("x", d.ref("integer"));
  Node* x = d.ref("x");
  EXPECT_EQ(bare_function_call(d.cv, x), x);
  Node* maxint = d.ref("maxint");
  EXPECT_EQ(bare_function_call(d.cv, maxint), maxint);
}

// The kind depends on the target: placed over the variable w, a becomes K_VAR, while an address
// pair such as 0:128 gives K_ABSOLUTE_VAR. Of several names the first alone is declared, and b
// stays unsettled.
TEST(DeclareAbsoluteVar, FirstNameOnlyWithTheTargetsKind) {
  Decls d;
  d.var("w", d.ref("integer"));
  Symbol* a = d.name("a");
  Symbol* b = d.name("b");
  Node* names = join_lists(d.cv, a, b);
  Node* at_var = declare_absolute_var(d.cv, names, d.ref("integer"), d.ref("w"));
  EXPECT_EQ(at_var->kid(0), a);
  EXPECT_EQ(a->kind, K_VAR);
  EXPECT_EQ(b->kind, K_UNSETTLED);
  Symbol* c = d.name("c");
  Node* address = make_node(d.cv, N_COLON, {d.number("0"), d.number("128")});
  declare_absolute_var(d.cv, make_list(d.cv, c), d.ref("integer"), address);
  EXPECT_EQ(c->kind, K_ABSOLUTE_VAR);
}

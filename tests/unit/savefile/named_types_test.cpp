// Named types for typed constants and absolute variables, and the matching
// of record constants against their record types, on hand-built trees.
#include <gtest/gtest.h>

#include "savefile/named_types.h"
#include "symbols/symbol.h"
#include "symbols/symbols_support.h"
#include "tree/node.h"
#include "tree_builder.h"

// Builds declaration lists directly as nodes, runs the pass over them, and compares the summary
// from describe, the error text and chosen node and symbol links with what is expected. A symbol
// is declared in a table before the tree that refers to it is built, and one run carries the
// conversion, the builder and the program's table for both. The pass changes the tree in place, so
// node pointers taken beforehand serve to inspect the result. The tests go through
// name_anonymous_types, except the last, which calls resolve_constant_fields alone.
struct NamedTypesRun : SymbolConversion {
  TreeBuilder b{cv};
  Node* integer = nullptr;
  NamedTypesRun() {
    cv.parse.current_file_name = "t.pas";
    integer = b.name(quiet_lookup("integer"));
  }
  // Makes a new reference node on every call, because a node has a single parent link and so
  // cannot stand in two places of a tree.
  Node* integer_name() { return b.name(quiet_lookup("integer")); }
  // array [lo..hi] of integer
  Node* int_array(int lo = 1, int hi = 2) { return b.array(b.subrange(lo, hi), integer_name()); }
  // Without a table the symbol goes into the program's; routine-local names must pass their
  // routine's table.
  Symbol* declare(const char* n, int kind, Node* table = nullptr) {
    return b.declare(n, kind, table ? table : program_table);
  }
  void run(Node* decls) { name_anonymous_types(cv, decls, program_table); }
  // type pt = record x, y: integer end
  Symbol* declare_point(Node** decl = nullptr) {
    Symbol* pt = declare("pt", K_TYPE);
    Node* fields = new_symtab(cv);
    Node* x = b.declare("x", K_FIELD, fields);
    Node* y = b.declare("y", K_FIELD, fields);
    Node* d = b.type_decl(pt, b.record(fields, {b.field_decl({x, y}, integer_name())}));
    if (decl) *decl = d;
    return pt;
  }
};

// GoogleTest makes a new fixture for every test, so each starts with an empty program table and a
// name counter of 1. The run is a separate plain struct so that a test can also create more of
// them as local variables.
struct NamedTypes : ::testing::Test, NamedTypesRun {};

TEST_F(NamedTypes, AfterATypeSectionTheNamedTypeIsItsLastDeclaration) {
  Symbol* t = declare("t", K_TYPE);
  Symbol* a = declare("a", K_CONST);
  Node* array = int_array();
  Node* decls = b.list({b.section(N_TYPE_SECTION, {b.type_decl(t, integer_name())}),
                        b.section(N_CONST_SECTION, {b.typed_const(a, array, b.struct_const(3, {b.int_const(1), b.int_const(2)}))})});
  run(decls);
  EXPECT_EQ(describe(decls), "type t=integer, NamedType1=N_ARRAY_TYPE; const a:NamedType1");
  // The first section's list is kid 0 of the section; its second entry is the declaration that the
  // pass appended after t.
  Node* named = decls->kid(0)->kid(0)->kid(1);
  // The array node itself is moved out of the constant's declaration, not copied, so its parent
  // link must now lead to the new type declaration.
  EXPECT_EQ(named->kid(1), array);
  EXPECT_EQ(array->parent, named);
  EXPECT_STREQ(named->kid(2)->slot(0).text, "portel-generated named-type");
  Symbol* s = as_symbol(named->kid(0));
  EXPECT_EQ(s->kind, K_TYPE);
  EXPECT_EQ(s->parent, named);
  // The table keeps the order of declaration: t, a, then the generated name, although in the tree
  // the type stands before a.
  EXPECT_EQ(table_first(program_table)->next->next, s);  // declared in the program's scope
  EXPECT_EQ(t->next, a);
  EXPECT_EQ(errors(), "");
}

// With no type section ahead of the constant there is nothing to append to, so a section is
// created before the const section.
TEST_F(NamedTypes, FirstDeclarationGetsANewTypeSectionInFront) {
  Symbol* a = declare("a", K_CONST);
  Node* decls = b.list({b.section(N_CONST_SECTION, {b.typed_const(a, int_array(), b.struct_const(3, {b.int_const(1)}))})});
  run(decls);
  EXPECT_EQ(describe(decls), "type NamedType1=N_ARRAY_TYPE; const a:NamedType1");
}

TEST_F(NamedTypes, ConstantUsedInTheTypeSplitsTheSectionBeforeTheDeclaration) {
  // const n = 10; a: array [1..n] of integer = (...); m = 2;
  Symbol* t = declare("t", K_TYPE);
  Symbol* n = declare("n", K_CONST);
  Symbol* a = declare("a", K_CONST);
  Symbol* m = declare("m", K_CONST);
  Node* decls = b.list({b.section(N_TYPE_SECTION, {b.type_decl(t, integer_name())}),
                        b.section(N_CONST_SECTION, {b.const_decl(n, b.int_const(10)),
                                                    b.typed_const(a, b.array(b.subrange(b.int_const(1), b.name(n)), integer_name()),
                                                                  b.struct_const(3, {b.int_const(1)})),
                                                    b.const_decl(m, b.int_const(2))})});
  run(decls);
  EXPECT_EQ(describe(decls), "type t=integer; const n; type NamedType1=N_ARRAY_TYPE; const a:NamedType1, m");
  // Only n is left in the first half, and m must have gone along with a to keep the source order.
  EXPECT_EQ(list_count(decls->kid(1)->kid(0)), 1);
  // The symbol leads to its declaration, whose parent is the list holding it; both links must
  // follow the move into the fourth section.
  EXPECT_EQ(a->parent->parent, decls->kid(3)->kid(0));
}

TEST_F(NamedTypes, NamesAreNumberedAcrossTheRunAndRoutinesGetTheirOwn) {
  Symbol* t = declare("t", K_TYPE);
  Symbol* a = declare("a", K_CONST);
  Symbol* c = declare("c", K_CONST);
  Symbol* q = declare("q", K_UNSETTLED);
  // The routine has its own table and declaration list, so the type made for d has to be declared
  // there and not in the program's scope.
  Node* q_table = new_symtab(cv);
  Symbol* d = declare("d", K_CONST, q_table);
  Node* q_decls = b.list({b.section(N_CONST_SECTION, {b.typed_const(d, int_array(), b.struct_const(9, {b.int_const(1)}))})});
  Node* decls = b.list({b.section(N_TYPE_SECTION, {b.type_decl(t, integer_name())}),
                        b.section(N_CONST_SECTION, {b.typed_const(a, int_array(), b.struct_const(3, {b.int_const(1)})),
                                                    b.typed_const(c, int_array(), b.struct_const(4, {b.int_const(1)}))}),
                        b.procedure(q, q_table, q_decls)});
  run(decls);
  EXPECT_EQ(describe(decls), "type t=integer, NamedType1=N_ARRAY_TYPE, NamedType2=N_ARRAY_TYPE; const a:NamedType1, c:NamedType2; procedure q");
  EXPECT_EQ(describe(q_decls), "type NamedType3=N_ARRAY_TYPE; const d:NamedType3");
  EXPECT_STREQ(table_first(q_table)->next->name, "NamedType3");
  // The counter holds the next number to give out: it starts at 1 and three types were named, in
  // the program and in q together.
  EXPECT_EQ(cv.parse.named_type_counter, 4);
}

TEST_F(NamedTypes, TypeNamingALaterConstantOfItsSectionIsAnErrorAtItsValue) {
  // const a: array [1..n] of integer = (...); n = 10;  (and the same after m)
  // No type section can stand between a and n: the pass must neither loop
  // nor split, and says so at the line of a's value, since the save file
  // has no form for the type in place.
  for (bool after_m : {false, true}) {
    // A new run per round keeps the symbols, errors and counter of the first case out of the
    // second.
    NamedTypesRun t2;
    TreeBuilder& b2 = t2.b;
    Symbol* m = t2.declare("m", K_CONST);
    Symbol* a = t2.declare("a", K_CONST);
    Symbol* n = t2.declare("n", K_CONST);
    Node* array = b2.array(b2.subrange(b2.int_const(1), b2.name(n)), t2.integer_name());
    Node* section = b2.section(N_CONST_SECTION, {b2.typed_const(a, array, b2.struct_const(3, {b2.int_const(1)})),
                                                 b2.const_decl(n, b2.int_const(10))});
    if (after_m) section = b2.section(N_CONST_SECTION, {b2.const_decl(m, b2.int_const(1)), section->kid(0)->kid(0), section->kid(0)->kid(1)});
    Node* decls = b2.list({section});
    t2.run(decls);
    EXPECT_EQ(describe(decls), after_m ? "const m, a:N_ARRAY_TYPE, n" : "const a:N_ARRAY_TYPE, n");
    // The refused type uses up no number, so the counter is still at its starting value.
    EXPECT_EQ(t2.cv.parse.named_type_counter, 1);
    EXPECT_EQ(t2.errors(),
              "(t.pas)3: The type of a names a constant declared after it, which portel cannot name: declare it "
              "first\n");
  }
}

// The enumeration constants are declared by the type of c, not by a declaration of their own, so
// use of red or blue has to count as use of c's declaration. The new type therefore lands after c
// and before v.
TEST_F(NamedTypes, EnumerationConstantOfItsVarSectionSplitsLikeAConstant) {
  // var c: (red, blue); v: array [red..blue] of integer absolute w;
  Symbol* c = declare("c", K_VAR);
  Symbol* red = declare("red", K_ENUM_CONST);
  Symbol* blue = declare("blue", K_ENUM_CONST);
  Symbol* v = declare("v", K_VAR);
  Symbol* w = declare("w", K_VAR);
  Node* decls = b.list({b.section(N_VAR_SECTION, {b.var_decl({c}, b.enum_type({red, blue})),
                                                  b.absolute_var(v, b.array(b.subrange(b.name(red), b.name(blue)), integer_name()),
                                                                 b.name(w))})});
  run(decls);
  EXPECT_EQ(describe(decls), "var c:N_ENUM_TYPE; type NamedType1=N_ARRAY_TYPE; var v:NamedType1");
}

// Only the absolute variable needs a name; the record type of r stays in place. The bounds 0 and 9
// refer to nothing in the section, yet it is still cut right before v, as no type section stands
// ahead of it.
TEST_F(NamedTypes, AbsoluteVariableIsNamedAndPlainVariableIsNot) {
  // var w: integer; r: record x: integer end; v: array [0..9] of integer absolute w;
  Symbol* w = declare("w", K_VAR);
  Symbol* r = declare("r", K_VAR);
  Symbol* v = declare("v", K_VAR);
  Node* fields = new_symtab(cv);
  Node* x = b.declare("x", K_FIELD, fields);
  Node* decls = b.list({b.section(N_VAR_SECTION, {b.var_decl({w}, integer_name()),
                                                  b.var_decl({r}, b.record(fields, {b.field_decl({x}, integer_name())})),
                                                  b.absolute_var(v, int_array(0, 9), b.name(w))})});
  run(decls);
  EXPECT_EQ(describe(decls), "var w:integer, r:N_RECORD_TYPE; type NamedType1=N_ARRAY_TYPE; var v:NamedType1");
}

TEST_F(NamedTypes, ProgramsOwnNamedType1IsARedeclaration) {
  Symbol* own = declare("NamedType1", K_TYPE);
  Symbol* a = declare("a", K_CONST);
  Node* decls = b.list({b.section(N_TYPE_SECTION, {b.type_decl(own, integer_name())}),
                        b.section(N_CONST_SECTION, {b.typed_const(a, int_array(), b.struct_const(3, {b.int_const(1)}))})});
  // The redeclaration is reported at the parser's current line, unlike faults in a constant, which
  // carry the line of their value.
  cv.parse.line_number = 20;
  run(decls);
  EXPECT_EQ(errors(), "(t.pas)20: Symbol NamedType1 redeclared\n");
  EXPECT_EQ(cv.diag.error_count, 1);
  EXPECT_EQ(describe(decls), "type NamedType1=integer, NamedType1=N_ARRAY_TYPE; const a:NamedType1");
  // Two symbols now share one name, so the printed form cannot tell them apart. The constant's
  // type must refer to the generated one, not to the program's integer type.
  EXPECT_NE(as_symbol(decls->kid(1)->kid(0)->kid(0)->kid(1)->slot(0).node), own);
}

TEST_F(NamedTypes, RecordConstantFieldsBecomeReferencesToTheFields) {
  // const p: pt = (x: 1; y: 2); ps: array [1..2] of pt = ((x: 1; y: 2), (y: 3; x: 4));
  Node* pt_decl;
  Symbol* pt = declare_point(&pt_decl);
  Node* fields = node_scope(pt_decl->kid(1));
  Symbol* x = table_first(fields);
  Symbol* y = x->next;
  Symbol* p = declare("p", K_CONST);
  Symbol* ps = declare("ps", K_CONST);
  // The field names start out as plain text in field-name nodes; the pass swaps them for name
  // nodes that point at the field symbols.
  Node* p_value = b.struct_const(5, {b.field_value("x", b.int_const(1)), b.field_value("y", b.int_const(2))});
  Node* ps_value = b.struct_const(6, {b.struct_const(6, {b.field_value("x", b.int_const(1)), b.field_value("Y", b.int_const(2))}),
                                      b.struct_const(7, {b.field_value("y", b.int_const(3)), b.field_value("x", b.int_const(4))})});
  Node* decls = b.list({b.section(N_TYPE_SECTION, {pt_decl}),
                        b.section(N_CONST_SECTION, {b.typed_const(p, b.name(pt), p_value),
                                                    b.typed_const(ps, b.array(b.subrange(1, 2), b.name(pt)), ps_value)})});
  run(decls);
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(describe(decls), "type pt=N_RECORD_TYPE, NamedType1=N_ARRAY_TYPE; const p:pt, ps:NamedType1");
  // Kid 0 of a structured constant is its list, entry i is a field with its value, and kid 0 of
  // that is the name.
  auto field_of = [](Node* value, int i) { return value->kid(0)->kid(i)->kid(0); };
  EXPECT_EQ(field_of(p_value, 0)->type, N_NAME);
  EXPECT_EQ(field_of(p_value, 0)->slot(0).node, x);
  EXPECT_EQ(field_of(p_value, 1)->slot(0).node, y);
  EXPECT_EQ(field_of(p_value, 0)->parent, p_value->kid(0)->kid(0));
  // This element gives y before x, which shows that fields are matched by name and keep the order
  // of the constant.
  Node* second = ps_value->kid(0)->kid(1);
  EXPECT_EQ(field_of(ps_value->kid(0)->kid(0), 1)->slot(0).node, y);  // letter case ignored
  EXPECT_EQ(field_of(second, 0)->slot(0).node, y);
  EXPECT_EQ(field_of(second, 1)->slot(0).node, x);
}

TEST_F(NamedTypes, FieldFaultsAreReportedAtTheLineOfTheirValue) {
  // type pt = record x, y: integer end; var z: integer;
  // const p: pt = (x: 1; z: 2);  i: integer = (x: 1);
  Node* pt_decl;
  Symbol* pt = declare_point(&pt_decl);
  Symbol* z = declare("z", K_VAR);
  Symbol* p = declare("p", K_CONST);
  Symbol* i = declare("i", K_CONST);
  Node* p_value = b.struct_const(12, {b.field_value("x", b.int_const(1)), b.field_value("z", b.int_const(2))});
  // An integer has no fields at all, so this takes a different message from a record that lacks
  // the name.
  Node* i_value = b.struct_const(14, {b.field_value("x", b.int_const(1))});
  Node* decls = b.list({b.section(N_TYPE_SECTION, {pt_decl}), b.section(N_VAR_SECTION, {b.var_decl({z}, integer_name())}),
                        b.section(N_CONST_SECTION, {b.typed_const(p, b.name(pt), p_value),
                                                    b.typed_const(i, integer_name(), i_value)})});
  run(decls);
  // z is a variable of the program, not a field: only the record's own table counts.
  EXPECT_EQ(errors(),
            "(t.pas)12: Bad constant: field 'z' doesn't exist\n"
            "(t.pas)14: field 'x' is not in a record\n");
  EXPECT_EQ(cv.diag.error_count, 2);
  // One bad field does not stop the others: x is resolved, while z keeps its unresolved field-name
  // node.
  EXPECT_EQ(p_value->kid(0)->kid(0)->kid(0)->type, N_NAME);
  EXPECT_EQ(p_value->kid(0)->kid(1)->kid(0)->type, N_FIELD_NAME);
}

TEST_F(NamedTypes, PackedTypesAndNestedRecordsAreLookedThrough) {
  // const a: array [1..1] of packed record r: pt end = ((r: (x: 1)));
  Node* pt_decl;
  Symbol* pt = declare_point(&pt_decl);
  Symbol* x = table_first(node_scope(pt_decl->kid(1)));
  Node* outer_fields = new_symtab(cv);
  Symbol* r = b.declare("r", K_FIELD, outer_fields);
  // The element type is a packed node around a record, and its field r has the named type pt. The
  // pass must go through the packing, then through the name, to find the tables of r and x.
  Node* element = make_node(cv, N_PACKED, {b.record(outer_fields, {b.field_decl({r}, b.name(pt))})});
  Symbol* a = declare("a", K_CONST);
  Node* inner = b.struct_const(3, {b.field_value("x", b.int_const(1))});
  Node* value = b.struct_const(3, {b.struct_const(3, {b.field_value("r", inner)})});
  Node* decls = b.list({b.section(N_TYPE_SECTION, {pt_decl}),
                        b.section(N_CONST_SECTION, {b.typed_const(a, b.array(b.subrange(1, 1), element), value)})});
  run(decls);
  EXPECT_EQ(errors(), "");
  // From the array value the path goes to its first element, that record's first field, and the
  // field's name.
  EXPECT_EQ(value->kid(0)->kid(0)->kid(0)->kid(0)->kid(0)->slot(0).node, r);
  EXPECT_EQ(inner->kid(0)->kid(0)->kid(0)->slot(0).node, x);
}

TEST_F(NamedTypes, BlocksKeepTheirTypesButTheirFieldsAreResolved) {
  Node* pt_decl;
  Symbol* pt = declare_point(&pt_decl);
  Symbol* a = declare("a", K_CONST);
  Symbol* c = declare("c", K_CONST);
  // The two values sit in the two kinds of place a block can take: one in a block among the
  // sections, holding whole sections, the other in a block inside a const section, holding
  // declarations directly.
  Node* in_list = b.struct_const(4, {b.field_value("x", b.int_const(1))});
  Node* in_section = b.struct_const(5, {b.field_value("y", b.int_const(1))});
  Node* list_block = b.hidden_block(b.list({b.section(N_CONST_SECTION, {b.typed_const(a, int_array(), b.struct_const(4, {}))}),
                                            b.section(N_CONST_SECTION, {b.typed_const(declare("q", K_CONST), b.name(pt), in_list)})}));
  Node* section_block = b.hidden_block(b.list({b.typed_const(c, b.name(pt), in_section)}));
  Node* decls = b.list({b.section(N_TYPE_SECTION, {pt_decl}), list_block, b.section(N_CONST_SECTION, {section_block})});
  run(decls);
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(describe(decls), "type pt=N_RECORD_TYPE; hidden; const hidden");
  // The array is still written in place within the block, and no generated type shows up in the
  // summary above.
  EXPECT_EQ(list_block->kid(1)->kid(0)->kid(0)->kid(0)->kid(1)->type, N_ARRAY_TYPE);
  EXPECT_EQ(in_list->kid(0)->kid(0)->kid(0)->type, N_NAME);
  EXPECT_EQ(in_section->kid(0)->kid(0)->kid(0)->type, N_NAME);
}

TEST_F(NamedTypes, WithoutTurboModeOnlyTheFieldsAreResolved) {
  Node* pt_decl;
  Symbol* pt = declare_point(&pt_decl);
  Symbol* p = declare("p", K_CONST);
  Symbol* q = declare("q", K_UNSETTLED);
  Node* q_table = new_symtab(cv);
  Symbol* r = declare("r", K_CONST, q_table);
  Node* p_value = b.struct_const(5, {b.field_value("x", b.int_const(1))});
  Node* r_value = b.struct_const(8, {b.struct_const(8, {b.field_value("y", b.int_const(1))})});
  // The record is reached through an array inside a routine, so the call must enter the routine's
  // declarations and look through the element type without naming the array.
  Node* q_decls = b.list({b.section(N_CONST_SECTION, {b.typed_const(r, b.array(b.subrange(1, 1), b.name(pt)), r_value)})});
  Node* decls = b.list({b.section(N_TYPE_SECTION, {pt_decl}), b.section(N_CONST_SECTION, {b.typed_const(p, b.name(pt), p_value)}),
                        b.procedure(q, q_table, q_decls)});
  resolve_constant_fields(cv, decls);
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(describe(decls), "type pt=N_RECORD_TYPE; const p:pt; procedure q");
  EXPECT_EQ(describe(q_decls), "const r:N_ARRAY_TYPE");
  EXPECT_EQ(p_value->kid(0)->kid(0)->kid(0)->type, N_NAME);
  EXPECT_EQ(r_value->kid(0)->kid(0)->kid(0)->kid(0)->kid(0)->type, N_NAME);
  // No type was named, so the counter has not moved from 1.
  EXPECT_EQ(cv.parse.named_type_counter, 1);
}

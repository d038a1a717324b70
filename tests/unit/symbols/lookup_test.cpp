// Declaring names, looking them up through the scope stack, and the reference
// nodes of names and field selections.
#include <gtest/gtest.h>

#include <string>

#include "symbols/symbol.h"
#include "symbols_support.h"
#include "tree/catalogue.h"
#include "tree/node.h"

// Pairs of unequal length are tried both ways round, because a comparison that stops at the end of
// one string would call "ab" and "abc" equal in only one of the two orders.
TEST(Names, EqualityIgnoresCaseButNotLength) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"WriteLn", "writeln", true}, {"ab", "abc", false}, {"abc", "ab", false},
      {"A", "a", true},             {"ab", "ac", false},  {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(names_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(Names, HashIsTheSumOfTheLowerCasedBytes) {
  EXPECT_EQ(name_hash("A"), 0x61);
  EXPECT_EQ(name_hash("a"), 0x61);
  // 0x61 + 0x62 = 0xC3. The upper-case pair below gives the same sum because each byte is
  // lower-cased before it is added.
  EXPECT_EQ(name_hash("ab"), 0xC3);
  EXPECT_EQ(name_hash("AB"), 0xC3);
  // 3 * 0x61 is 291, and 291 - 256 leaves 35, the value that fits the one-byte hash.
  EXPECT_EQ(name_hash("aaa"), (3 * 0x61) % 256);  // wraps modulo 256
}

TEST(Lookup, BuiltinsAreFoundWhateverTheCase) {
  SymbolConversion t;
  for (const char* name : {"WRITELN", "writeln", "WriteLn"}) {
    Symbol* s = t.quiet_lookup(name);
    EXPECT_EQ(s->number, -12) << name;
    EXPECT_EQ(s->kind, K_WRITE_PROC) << name;
  }
  EXPECT_EQ(t.errors(), "");
}

// A hidden built-in behaves like an unknown name: a quiet lookup answers the undefined symbol, and
// a real use enters a fresh undeclared symbol in the program's table.
TEST(Lookup, LargeModelBuiltinsAreHiddenInTheSmallModel) {
  SymbolConversion small(true);
  EXPECT_EQ(small.quiet_lookup("Hi"), small.cv.builtins.undefined_symbol);
  Symbol* entered = small.use("Hi");
  EXPECT_EQ(entered->kind, K_UNDECLARED);
  // The program's table was empty until this use, so the entered symbol is also its first.
  EXPECT_EQ(table_first(small.program_table), entered);

  SymbolConversion large(false);
  EXPECT_EQ(large.quiet_lookup("Hi")->number, -150);
  EXPECT_EQ(large.quiet_lookup("MemW")->number, -126);
  // Concat answers the same number as MemW above, so a number alone does not tell which of the two
  // names was looked up.
  EXPECT_EQ(large.quiet_lookup("Concat")->number, -126);
  EXPECT_EQ(large.errors(), "");
}

// The large model is chosen so that small-model hiding cannot be the reason for a miss. TypeCode
// does exist as a field of Generic, but only a field selection reaches it, not a plain lookup.
TEST(Lookup, NamesInNoTableAreNotFound) {
  SymbolConversion t(false);
  for (const char* name : {"TypeCode", "Procedure", "Number", "Variable", "Object"})
    EXPECT_EQ(t.quiet_lookup(name), t.cv.builtins.undefined_symbol) << name;
  EXPECT_EQ(t.errors(), "");
}

TEST(Lookup, HiddenKindAndClashMarkAreNeverFound) {
  SymbolConversion t;
  Symbol* hidden = declare_symbol(t.cv, "h", K_HIDDEN, t.program_table);
  Symbol* clash = declare_symbol(t.cv, "c", K_VAR, t.program_table);
  // The assignment replaces the whole flag byte, so the SYM_DECLARED bit that declare_symbol sets
  // goes too and only the not-found mark is left.
  clash->flags1 = SYM_NOT_FOUND;
  EXPECT_EQ(t.quiet_lookup("h"), t.cv.builtins.undefined_symbol);
  EXPECT_EQ(t.quiet_lookup("c"), t.cv.builtins.undefined_symbol);
  EXPECT_NE(hidden, nullptr);
}

// The declaration changes the existing symbol in place instead of making a second one. Nodes built
// before the declaration, such as early, therefore point to the declared symbol without being
// patched.
TEST(Lookup, FirstUseBeforeTheGlobalDeclarationIsTakenOver) {
  SymbolConversion t;
  Node* early = make_name_ref(t.cv, "count");
  Symbol* s = as_symbol(early->slot(0).node);
  EXPECT_EQ(early->type, N_NAME);
  EXPECT_EQ(s->kind, K_UNDECLARED);
  EXPECT_EQ(s->flags1, SYM_DECLARED);

  Symbol* declared = declare_symbol(t.cv, "Count", K_UNSETTLED, t.program_table);
  EXPECT_EQ(declared, s);
  EXPECT_EQ(declared->kind, K_UNSETTLED);
  EXPECT_STREQ(declared->name, "count");  // the name as first written
  EXPECT_EQ(chain_length(t.program_table), 1);
  EXPECT_EQ(as_symbol(make_name_ref(t.cv, "COUNT")->slot(0).node), s);
  // The message about the undeclared name is written but not counted, unlike a redeclaration,
  // which raises error_count.
  EXPECT_EQ(t.cv.diag.error_count, 0);
  EXPECT_EQ(t.errors(), "(t.pas)4: Symbol 'count' has not been declared\n");
}

// Order matters because a lookup answers the first match in the chain. Appending at the end keeps
// an earlier declaration in front of a later one of the same name.
TEST(Declare, NewSymbolsJoinTheChainInDeclarationOrder) {
  SymbolConversion t;
  Symbol* a = declare_symbol(t.cv, "a", K_UNSETTLED, t.program_table);
  Symbol* b = declare_symbol(t.cv, "B", K_LABEL, t.program_table);
  EXPECT_EQ(table_first(t.program_table), a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(b->type, N_SYMBOL);
  // The hash is stored from the lower-cased name, so a symbol declared as "B" carries the hash of
  // "b" and lookups in either case can match it.
  EXPECT_EQ(b->hash, name_hash("b"));
  EXPECT_EQ(b->kind, K_LABEL);
  EXPECT_EQ(b->flags1, SYM_DECLARED);
  EXPECT_EQ(b->flags2, 0);
  EXPECT_EQ(b->sym_flags, 0);
  EXPECT_EQ(b->number, 0);
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(b->sym_type, nullptr);
}

TEST(Declare, RedeclarationIsAnErrorAndEntersTheNameAgain) {
  SymbolConversion t;
  // Messages take their line from here, which is why this test expects (t.pas)3 where the others
  // expect 4.
  t.cv.parse.line_number = 3;
  Symbol* first = declare_symbol(t.cv, "x", K_UNSETTLED, t.program_table);
  first->kind = K_VAR;
  Symbol* second = declare_symbol(t.cv, "X", K_UNSETTLED, t.program_table);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(t.errors(), "(t.pas)3: Symbol X redeclared\n");
  EXPECT_EQ(t.cv.diag.error_count, 1);
  // The repeated name is entered behind the first, so lookups go on answering the first
  // declaration.
  EXPECT_EQ(t.quiet_lookup("x"), first);

  // A third declaration meets both entries and reports once for each.
  declare_symbol(t.cv, "x", K_UNSETTLED, t.program_table);
  // One error from the second declaration and two from the third make 3. The second entry is still
  // K_UNSETTLED, so a symbol without a settled kind counts as a clash as well.
  EXPECT_EQ(t.cv.diag.error_count, 3);
  EXPECT_EQ(chain_length(t.program_table), 3);
}

TEST(Declare, BodylessRoutinesAndFileVariablesAnswerTheExistingSymbol) {
  SymbolConversion t;
  Symbol* p = declare_symbol(t.cv, "p", K_UNSETTLED, t.program_table);
  // The heading has only its name, so its kid 3, the body, is empty. The kind of p stays
  // K_UNSETTLED; it is the procedure node around p that makes the next declaration answer p
  // instead of reporting a clash.
  Node* heading = make_node(t.cv, N_PROCEDURE, {p});
  EXPECT_EQ(declare_symbol(t.cv, "P", K_UNSETTLED, t.program_table), p);

  Symbol* f = declare_symbol(t.cv, "f", K_UNSETTLED, t.program_table);
  make_node(t.cv, N_FUNCTION, {f});
  EXPECT_EQ(declare_symbol(t.cv, "f", K_UNSETTLED, t.program_table), f);

  Symbol* file = declare_symbol(t.cv, "input", K_FILE_VAR, t.program_table);
  EXPECT_EQ(declare_symbol(t.cv, "Input", K_UNSETTLED, t.program_table), file);
  EXPECT_EQ(t.cv.diag.error_count, 0);

  // Once the routine has its body, its name cannot be declared again.
  set_kid(heading, 3, make_list(t.cv, nullptr));
  declare_symbol(t.cv, "p", K_UNSETTLED, t.program_table);
  EXPECT_EQ(t.cv.diag.error_count, 1);
  // The four entries are p, f, input and the second p. The repeated declarations above added
  // nothing because each answered an existing symbol.
  EXPECT_EQ(chain_length(t.program_table), 4);
}

TEST(Scopes, StartWithTheBuiltinTableAlone) {
  TestConversion t;
  // The scope stack starts from the built-in table, so the built-ins are set up before the scopes
  // are reset.
  init_symbols(t.cv);
  reset_scopes(t.cv);
  Scopes& sc = t.cv.parse.scopes;
  EXPECT_EQ(sc.scope_level, 0);
  EXPECT_EQ(sc.stack[0].entry, t.cv.builtins.builtin_table);
  EXPECT_TRUE(sc.stack[0].is_block);
  EXPECT_EQ(sc.current_scope, t.cv.builtins.builtin_table);
  EXPECT_EQ(sc.block_scope, t.cv.builtins.builtin_table);
  // next_symtab steps outward: a null table asks for the innermost scope, a table on the stack
  // asks for the one outside it, and null comes back once the outermost is passed.
  EXPECT_EQ(next_symtab(t.cv, nullptr), t.cv.builtins.builtin_table);
  EXPECT_EQ(next_symtab(t.cv, t.cv.builtins.builtin_table), nullptr);
}

TEST(Scopes, BlockScopeSkipsRecordAndWithLevels) {
  SymbolConversion t;
  Scopes& sc = t.cv.parse.scopes;
  Node* record = new_symtab(t.cv);
  push_scope(t.cv, record, false);
  EXPECT_EQ(sc.current_scope, record);
  // The record was pushed with false, so it becomes the current scope while the block scope stays
  // with the nearest level pushed as a block.
  EXPECT_EQ(sc.block_scope, t.program_table);
  Node* routine = new_symtab(t.cv);
  EXPECT_EQ(push_scope(t.cv, routine, true), routine);
  EXPECT_EQ(sc.block_scope, routine);
  // Level 0 holds the built-ins, 1 the program, 2 the record and 3 the routine.
  EXPECT_EQ(sc.scope_level, 3);

  pop_scope(t.cv);
  EXPECT_EQ(sc.scope_level, 2);
  EXPECT_EQ(sc.current_scope, record);
  EXPECT_EQ(sc.block_scope, t.program_table);
  EXPECT_EQ(sc.stack[3].entry, routine);  // a closed level keeps its entry
  pop_scope(t.cv);
  EXPECT_EQ(sc.current_scope, t.program_table);
  EXPECT_EQ(sc.block_scope, t.program_table);

  // A forward routine's body reopens the table of its heading.
  push_scope(t.cv, new_symtab(t.cv), true);
  // set_scope swaps the table at the current level without going deeper, so the routine's table
  // now stands at level 2, though it was first pushed at level 3.
  set_scope(t.cv, routine, true);
  EXPECT_EQ(sc.current_scope, routine);
  EXPECT_EQ(sc.block_scope, routine);
  EXPECT_EQ(sc.stack[2].entry, routine);
}

TEST(Scopes, ClosedLevelsStillLeadOutward) {
  SymbolConversion t;
  Symbol* global = declare_symbol(t.cv, "g", K_VAR, t.program_table);
  Node* record = new_symtab(t.cv);
  push_scope(t.cv, record, false);
  pop_scope(t.cv);
  // The walk starts at the record's table instead of the current scope. Its level is closed, but
  // the stack entry is still there, so the step outward to the program's table works.
  EXPECT_EQ(lookup_symbol(t.cv, "g", 0, record, 1), global);
  EXPECT_EQ(t.cv.diag.error_count, 0);

  // Once another scope takes the level, the record's table is on the stack no more.
  push_scope(t.cv, new_symtab(t.cv), false);
  // The new scope has overwritten the record's entry at level 2. The walk cannot place the record
  // any more and misses g, although the program's table is still open.
  EXPECT_EQ(lookup_symbol(t.cv, "g", 0, record, 1), t.cv.builtins.undefined_symbol);
  EXPECT_EQ(t.errors(), "(t.pas)4: next_symtab can't find next symbol\n");
  EXPECT_EQ(t.cv.diag.error_count, 1);
}

// Growth has to keep the entries already on the stack: g sits at level 1 and writeln at level 0,
// and both must still be reached from level 31.
TEST(Scopes, TheStackGrowsPastTwentyLevels) {
  SymbolConversion t;
  Symbol* global = declare_symbol(t.cv, "g", K_VAR, t.program_table);
  std::vector<Node*> tables;
  for (int i = 0; i < 30; i++) tables.push_back(push_scope(t.cv, new_symtab(t.cv), true));
  Symbol* deep = declare_symbol(t.cv, "d", K_VAR, t.cv.parse.scopes.current_scope);
  EXPECT_EQ(t.cv.parse.scopes.scope_level, 31);
  EXPECT_EQ(t.quiet_lookup("g"), global);
  EXPECT_EQ(t.quiet_lookup("d"), deep);
  EXPECT_EQ(t.quiet_lookup("writeln")->number, -12);
  for (int i = 0; i < 30; i++) pop_scope(t.cv);
  EXPECT_EQ(t.cv.parse.scopes.current_scope, t.program_table);
  EXPECT_EQ(t.cv.diag.error_count, 0);
}

TEST(Lookup, NamesFoundInTheLibraryScopeAreMarked) {
  // The scopes are built by hand here so that the library can stand between the built-ins and the
  // program.
  TestConversion t;
  init_symbols(t.cv);
  reset_scopes(t.cv);
  Node* library = new_symtab(t.cv);
  Symbol* circle = declare_symbol(t.cv, "Circle", K_PROCEDURE, library);
  t.cv.library.scope = library;
  push_scope(t.cv, library, false);
  Node* program = new_symtab(t.cv);
  push_scope(t.cv, program, true);
  Symbol* local = declare_symbol(t.cv, "x", K_VAR, program);

  EXPECT_EQ(lookup_symbol(t.cv, "x", 1, nullptr, 1), local);
  // The walk stopped at the program's table, so the library does not count as used until a name is
  // really found in it.
  EXPECT_FALSE(t.cv.library.used);
  EXPECT_EQ(lookup_symbol(t.cv, "circle", 1, nullptr, 1), circle);
  EXPECT_TRUE(t.cv.library.used);
  EXPECT_EQ(circle->sym_flags, SF_FOUND_IN_LIBRARY | SF_NOTED);
  EXPECT_EQ(local->sym_flags, 0);
}

// A program with var r: rec, where rec has the fields f and g, and a global q.
struct RecordProgram : SymbolConversion {
  Node* record;
  Symbol* r;
  Symbol* f;
  Symbol* q;
  RecordProgram() {
    Node* fields = new_symtab(cv);
    f = declare_symbol(cv, "f", K_FIELD, fields);
    declare_symbol(cv, "g", K_FIELD, fields);
    record = make_node(cv, N_RECORD_TYPE, {nullptr, fields});
    r = declare_symbol(cv, "r", K_VAR, program_table);
    // This declaration is what gives r its record type: the type is found through the node around
    // the symbol, with no sym_type set by hand as other tests do.
    make_node(cv, N_VAR_DECL, {make_list(cv, r), record, make_placeholder(cv, CL_COMMENT)});
    q = declare_symbol(cv, "q", K_VAR, program_table);
  }
  Node* ref(Symbol* s) { return make_node(cv, N_NAME, {s}); }
};

TEST(WithFields, FieldsReachedThroughAWithBecomeWithFieldNodes) {
  RecordProgram t;
  Node* with = make_node(t.cv, N_WITH, {t.ref(t.r), nullptr});
  // The with node itself goes on the stack, not a symbol table. A lookup gets the fields from the
  // type of the variable in its slot 0.
  push_scope(t.cv, with, false);

  Node* field = make_name_ref(t.cv, "F");
  EXPECT_EQ(field->type, N_WITH_FIELD);
  EXPECT_EQ(field->slot(0).node, t.f);
  EXPECT_EQ(field->slot(1).node, with);

  // The record has no field q, so the walk passes the with and yields a plain name without a link
  // to it.
  Node* outer = make_name_ref(t.cv, "q");
  EXPECT_EQ(outer->type, N_NAME);
  EXPECT_EQ(outer->slot(0).node, t.q);

  pop_scope(t.cv);
  Node* undeclared = make_name_ref(t.cv, "f");  // outside the with, f is no name
  EXPECT_EQ(undeclared->type, N_NAME);
  EXPECT_EQ(as_symbol(undeclared->slot(0).node)->kind, K_UNDECLARED);
}

TEST(WithFields, NestedWithsNameTheWithThatHoldsTheField) {
  RecordProgram t;
  Node* inner_fields = new_symtab(t.cv);
  Symbol* h = declare_symbol(t.cv, "h", K_FIELD, inner_fields);
  Symbol* s = declare_symbol(t.cv, "s", K_VAR, t.program_table);
  s->sym_type = make_node(t.cv, N_RECORD_TYPE, {nullptr, inner_fields});
  Node* outer = push_scope(t.cv, make_node(t.cv, N_WITH, {t.ref(t.r), nullptr}), false);
  Node* inner = push_scope(t.cv, make_node(t.cv, N_WITH, {t.ref(s), nullptr}), false);

  Node* hr = make_name_ref(t.cv, "h");
  EXPECT_EQ(hr->slot(0).node, h);
  EXPECT_EQ(hr->slot(1).node, inner);
  // The inner record declares only h, so f is found one level further out, and the node must name
  // the outer with rather than the innermost one.
  Node* fr = make_name_ref(t.cv, "f");
  EXPECT_EQ(fr->type, N_WITH_FIELD);
  EXPECT_EQ(fr->slot(0).node, t.f);
  EXPECT_EQ(fr->slot(1).node, outer);
}

// A with whose variable is no record offers no table, and the walk must go on outward past it to
// reach r without failing.
TEST(WithFields, AWithOnANonRecordOpensNoFields) {
  RecordProgram t;
  push_scope(t.cv, make_node(t.cv, N_WITH, {t.ref(t.q), nullptr}), false);
  t.q->sym_type = find_builtin(t.cv, 1);
  Node* n = make_name_ref(t.cv, "r");
  EXPECT_EQ(n->type, N_NAME);
  EXPECT_EQ(n->slot(0).node, t.r);
}

TEST(FieldRefs, SelectAFieldOfTheRecordType) {
  RecordProgram t;
  Node* variable = t.ref(t.r);
  Node* field = make_field_ref(t.cv, variable, "f");
  EXPECT_EQ(field->type, N_FIELD);
  // The left side is taken over, not copied: the node passed in becomes kid 0 and its parent is
  // set to the new field node.
  EXPECT_EQ(field->kid(0), variable);
  EXPECT_EQ(field->kid(1)->type, N_NAME);
  EXPECT_EQ(field->kid(1)->slot(0).node, t.f);
  EXPECT_EQ(variable->parent, field);
}

// A field that its record does not declare is a counted error naming the
// field and the record, whether the record's table still stands on the stack
// (where the walk outward used to reach the global q) or its level was reused.
TEST(FieldRefs, AFieldTheRecordDoesNotDeclareIsAnErrorThatNamesBoth) {
  for (bool still_on_stack : {true, false}) {
    RecordProgram t;
    push_scope(t.cv, node_scope(t.record), false);  // the record's table while it was parsed
    pop_scope(t.cv);
    // The new scope takes the level the record's table had, so the closed entry is gone from the
    // stack.
    if (!still_on_stack) push_scope(t.cv, new_symtab(t.cv), true);
    Node* field = make_field_ref(t.cv, t.ref(t.r), "q");
    // The global q exists, but a field selection must stay inside the record, so the answer is the
    // undefined symbol and not t.q.
    EXPECT_EQ(field->kid(1)->slot(0).node, t.cv.builtins.undefined_symbol);
    EXPECT_EQ(t.errors(), "(t.pas)4: The record type of r declares no field q\n");
    EXPECT_EQ(t.cv.diag.error_count, 1);
  }
}

// How the message names the record: by the type declaration that names it,
// else by the first name of the declaration that holds it in place.
TEST(FieldRefs, TheMissingFieldsMessageNamesTheRecordAsDeclared) {
  struct Case {
    const char* holder;  // the declaration around the record type
    bool packed;
    const char* expected;
  } cases[] = {
      {"type", false, "(t.pas)4: Record type TPoint declares no field z\n"},
      {"type", true, "(t.pas)4: Record type TPoint declares no field z\n"},
      {"var", false, "(t.pas)4: The record type of v declares no field z\n"},
      {"field", false, "(t.pas)4: The record type of inner declares no field z\n"},
      {"none", false, "(t.pas)4: The record type declares no field z\n"},
  };
  for (const Case& c : cases) {
    SymbolConversion t;
    Node* record = make_node(t.cv, N_RECORD_TYPE, {nullptr, new_symtab(t.cv)});
    // N_PACKED puts one more node between the record and its declaration, and the search for the
    // name has to look through it to find TPoint.
    Node* type = c.packed ? make_node(t.cv, N_PACKED, {record}) : record;
    Node* comment = make_placeholder(t.cv, CL_COMMENT);
    std::string holder = c.holder;
    if (holder == "type")
      make_node(t.cv, N_TYPE_DECL, {declare_symbol(t.cv, "TPoint", K_TYPE, t.program_table), type, comment});
    else if (holder == "var")
      make_node(t.cv, N_VAR_DECL, {make_list(t.cv, declare_symbol(t.cv, "v", K_VAR, t.program_table)), type, comment});
    else if (holder == "field")
      make_node(t.cv, N_FIELD_DECL, {make_list(t.cv, declare_symbol(t.cv, "inner", K_FIELD, new_symtab(t.cv))), type,
                                     comment});
    Symbol* r = declare_symbol(t.cv, "r", K_VAR, t.program_table);
    // The type is set directly on r, so r is no part of the record's own declaration. The message
    // must name the holder and not r; with no holder it names nothing.
    r->sym_type = record;
    make_field_ref(t.cv, make_node(t.cv, N_NAME, {r}), "z");
    EXPECT_EQ(t.errors(), c.expected) << c.holder;
  }
}

TEST(FieldRefs, GenericFieldsAreReachedThroughGenericsFieldTable) {
  SymbolConversion t;
  Symbol* g = declare_symbol(t.cv, "g", K_VAR, t.program_table);
  make_node(t.cv, N_VAR_DECL, {make_list(t.cv, g), make_node(t.cv, N_NAME, {t.quiet_lookup("Generic")}),
                               make_placeholder(t.cv, CL_COMMENT)});
  // The same name misses in a plain lookup. Here the left side's type is the built-in Generic,
  // whose own field table supplies the symbol.
  Node* field = make_field_ref(t.cv, make_node(t.cv, N_NAME, {g}), "typecode");
  Symbol* s = as_symbol(field->kid(1)->slot(0).node);
  EXPECT_STREQ(s->name, "TypeCode");
  EXPECT_EQ(s->number, -119);
}

TEST(FieldRefs, ALeftSideThatIsNoRecordIsFatal) {
  RecordProgram t;
  t.q->sym_type = find_builtin(t.cv, 1);
  int status = abort_status([&] { make_field_ref(t.cv, t.ref(t.q), "f"); });
  EXPECT_EQ(status, 1);
  // Searching backwards from position 0 can match only at the start, so this checks the opening
  // lines and leaves open what the abort writes after them.
  EXPECT_EQ(t.errors().rfind("(t.pas)4: left hand side of '.' is not a record\nInput aborted due to errors\n", 0), 0u)
      << t.errors();
}

TEST(WithFields, AWithLeftOpenAsTheCurrentScopeTakesNoDeclarations) {
  RecordProgram t;
  Node* variable = t.ref(t.r);
  Node* with = push_scope(t.cv, make_node(t.cv, N_WITH, {variable, nullptr}), false);
  // The table passed here is the with node itself, which has no chain of symbols to join.
  Symbol* s = declare_symbol(t.cv, "routine", K_UNSETTLED, t.cv.parse.scopes.current_scope);
  EXPECT_STREQ(s->name, "routine");
  EXPECT_EQ(s->next, nullptr);
  // A symbol table keeps its first symbol in slot 0, but a with keeps its variable there. Linking
  // the new symbol as into an empty table would overwrite the variable, so the symbol is returned
  // unlinked and lookups miss it.
  EXPECT_EQ(with->kid(0), variable);
  EXPECT_EQ(t.quiet_lookup("routine"), t.cv.builtins.undefined_symbol);
  EXPECT_EQ(t.errors(), "");
}

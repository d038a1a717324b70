// The library reader on hand-written save files: the header checks, the two
// index tables, node and symbol records, the two phases, and broken files.
#include <string>
#include <vector>

#include "driver/library_search.h"
#include "library_support.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"
#include "tree/node.h"

// Feeds byte strings built by hand to the library reader and compares the resulting tree, symbols
// and diagnostics with expected ones. A fresh LibraryConversion holds the state of each load. Its
// load stops after the program node and its scope, and read_library_declarations then reads the
// program's kids from the same open stream. Its load_all goes through both steps and answers -1 if
// the run survived or 1 if it was aborted. Messages are compared whole, so a changed wording or an
// extra diagnostic fails a test.
static std::string bad_format(const std::string& reason) {
  return "Bad library save format (" + reason + ")\n" + abort_lines;
}

TEST(Reader, ConstLibraryLoadsInTwoPhases) {
  LibraryConversion t;
  t.load(const_library());
  Node* program = t.cv.library.program;
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->type, N_PROGRAM);
  ASSERT_EQ(t.cv.library.scope, node_scope(program));
  EXPECT_EQ(t.cv.library.scope->parent, program);
  Symbol* x = table_first(t.cv.library.scope);
  ASSERT_NE(x, nullptr);
  EXPECT_STREQ(x->name, "x");
  EXPECT_EQ(x->kind, K_CONST);
  EXPECT_EQ(x->value, 1);
  EXPECT_EQ(x->flags1, 0x20);
  EXPECT_EQ(x->hash, name_hash("x"));
  EXPECT_EQ(x->parent, nullptr);  // its declaration is not read yet
  // The first phase stops right after the scope, so the kid slots 0 to 4 are still null. Code that
  // runs between the phases may use the symbols but not the declarations.
  for (int j = 0; j < 5; j++) EXPECT_EQ(program->kid(j), nullptr);

  // The second phase needs the stream and both indexes that the first one left behind. It closes
  // the stream and empties the indexes when done, so no file number can be resolved after it.
  read_library_declarations(t.cv);
  EXPECT_EQ(t.cv.library.stream, nullptr);
  EXPECT_TRUE(t.cv.library.symbol_index.empty());
  EXPECT_TRUE(t.cv.library.builtin_index.empty());
  ASSERT_EQ(program->kid(0)->type, N_TEXT);
  EXPECT_STREQ(program->kid(0)->slot(0).text, "lib");
  Node* decls = program->kid(3);
  ASSERT_EQ(decls->type, N_LIST);
  ASSERT_EQ(list_count(decls), 1);
  Node* decl = decls->kid(0)->kid(0)->kid(0);
  ASSERT_EQ(decl->type, N_CONST_DECL);
  // The declaration holds the very Symbol that the first phase made, not a second one of the same
  // name. Reading it as a declared name is what fills the parent that was null above.
  EXPECT_EQ(decl->kid(0), x);
  EXPECT_EQ(x->parent, decl);
  EXPECT_STREQ(decl->kid(1)->slot(0).text, "1");
  EXPECT_EQ(decl->kid(2)->type, N_PLACEHOLDER);
  EXPECT_EQ(decl->kid(2)->slot(0).number, 1);
  EXPECT_EQ(decls->parent, program);
  EXPECT_EQ(t.errors(), "");
}

TEST(Reader, MissingFileCannotBeOpened) {
  LibraryConversion t;
  std::string name = t.dir + "/none.zq";
  // A file that cannot be opened ends the run like a broken one, but the message gives the
  // system's reason and has no format prefix.
  EXPECT_EQ(abort_status([&] { open_library(t.cv, name.c_str()); }), 1);
  EXPECT_EQ(t.errors(), "can't open library \"" + name + "\": No such file or directory\n" + abort_lines);
}

TEST(Reader, HeaderChecks) {
  struct Case {
    const char* what;
    Bytes file;
    std::string message;
  };
  // The magic rows spell out the layout that header() writes: two letters, then the words version
  // 4, 0, integer size 2, built-in count 216 and symbol count 0. The arguments of header() come in
  // another order: symbols, built-ins, version, integer size. Apart from the empty file, each row
  // spoils one field, so its message can come from one check alone.
  std::vector<Case> cases = {
      {"first magic byte", Bytes().b('X').b('Q').w(4).w(0).w(2).w(216).w(0), bad_format("not an ORVEL Pascal save file")},
      {"second magic byte", Bytes().b('Z').b('Z').w(4).w(0).w(2).w(216).w(0), bad_format("not an ORVEL Pascal save file")},
      {"version 3", Bytes().header(0, 216, 3), bad_format("unsupported version")},
      {"negative version", Bytes().header(0, 216, -1), bad_format("unsupported version")},
      {"integer size", Bytes().header(0, 216, 4, 4), bad_format("wrong sized integers")},
      {"empty file", Bytes(), bad_format("premature end of file")},
  };
  for (Case& c : cases) {
    LibraryConversion t;
    EXPECT_EQ(t.load_all(c.file), 1) << c.what;
    EXPECT_EQ(t.errors(), c.message) << c.what;
  }
}

// The version check is lopsided: 3 ends the run, while 5 is reported, raises error_count and is
// then read as if it were 4.
TEST(Reader, LaterVersionIsCountedAndLoads) {
  LibraryConversion t;
  Bytes f;
  f.header(1, 216, 5).node(2).table().symbol("x", 2, 1).end_table();
  const_library_kids(f);
  EXPECT_EQ(t.load_all(f), -1);
  EXPECT_EQ(t.errors(), "Save format 5 is a later release, load at own risk\n");
  EXPECT_EQ(t.cv.diag.error_count, 1);
  EXPECT_EQ(list_count(t.cv.library.program->kid(3)), 1);
}

// A library whose declarations list holds one N_NAME referring to `ref`,
// with `symbols` in the header, `builtins` as its built-in count and the
// symbols a, b in its scope.
static Bytes reference_library(int ref, int builtins = 216, int symbols = 2) {
  Bytes f;
  f.header(symbols, builtins).node(2).table().symbol("a", 5).symbol("b", 5).end_table();
  // The kids follow the scope in slot order: the name, two empty lists, the declarations with
  // their single entry, and an empty body. That puts the reference at entry 0 of kid 3, where
  // referenced() looks for it.
  f.text("lib").list(0).list(0).list(1).name_ref(ref).list(0);
  return f;
}

// Works only after both phases, since kid 3 is null until the declarations are read.
static Symbol* referenced(LibraryConversion& t) { return as_symbol(t.cv.library.program->kid(3)->kid(0)->slot(0).node); }

TEST(Reader, ReferencesResolveThroughBothIndexes) {
  struct Case {
    int ref, builtins;
    const char* name;  // the symbol the reference resolves to
  };
  // The sign picks the index: 0 and up count the file's symbol records, and -n means built-in
  // number n. With the usual count of 216, -216 is still in range, whereas -217 ends the run. A
  // count of 300 makes -250 valid too, and a count of 10 still leaves -215 reachable.
  std::vector<Case> cases = {
      {-1, 216, "integer"},
      {0, 216, "a"},  // 00 00: the first symbol record of the file
      {1, 216, "b"},
      {-98, 216, "UnknownSymbol"},
      {-126, 216, "MemW"},  // shared numbers: the later of the chain wins
      {-181, 216, "LongFilePosition"},
      {-188, 216, "AnyFile"},
      {-117, 216, "Object"},  // a field of Generic, filed from the second chain
      {-211, 216, "UnknownSymbol"},  // a number no built-in has
      {-216, 216, "UnknownSymbol"},  // the last entry, never filled
      {-250, 300, "UnknownSymbol"},  // a wider built-in count widens the index
      {-215, 10, "StringToAr"},      // a smaller one does not shrink it
  };
  for (const Case& c : cases) {
    LibraryConversion t;
    EXPECT_EQ(t.load_all(reference_library(c.ref, c.builtins)), -1) << c.ref;
    EXPECT_STREQ(referenced(t)->name, c.name) << c.ref;
    // A built-in number that nothing fills resolves to UnknownSymbol without a message; only a
    // number outside the index is an error.
    EXPECT_EQ(t.errors(), "");
  }
}

TEST(Reader, ReferencesMarkLibrarySymbolsOnly) {
  LibraryConversion t;
  Bytes f;
  f.header(3).node(2).table().symbol("a", 5).symbol("b", 5).symbol("c", 5).end_table();
  f.text("lib").list(0).list(0).list(0);
  // The body names a (0), then c (2) through node type 69, then built-in 1. Nothing names b, so
  // its flags must stay clear.
  f.list(3).name_ref(0).node(69).w(2).name_ref(-1);
  ASSERT_EQ(t.load_all(f), -1);
  // The chain starts with the record read last, so the walk goes c, b, a.
  Symbol* c = table_first(t.cv.library.scope);
  Symbol* b = c->next;
  Symbol* a = b->next;
  EXPECT_EQ(a->sym_flags, SF_LIBRARY_REFERENCED);
  EXPECT_EQ(b->sym_flags, 0);
  EXPECT_EQ(c->sym_flags, SF_LIBRARY_REFERENCED);  // through N_WITH_FIELD
  Node* body = t.cv.library.program->kid(4);
  EXPECT_EQ(body->kid(1)->type, N_WITH_FIELD);
  EXPECT_EQ(body->kid(1)->slot(0).node, c);
  Symbol* integer = as_symbol(body->kid(2)->slot(0).node);
  // Only the one bit is tested here, as a built-in may carry other flags, while the file's own
  // symbols are compared whole.
  EXPECT_EQ(integer->sym_flags & SF_LIBRARY_REFERENCED, 0);
}

TEST(Reader, SymbolChainRunsInReverseOfFileOrder) {
  LibraryConversion t;
  Bytes f;
  // The section ends at a byte other than 0x00; the kids follow right after it.
  f.header(3).node(2).table(0x12, 0x34).symbol("x", 5, -2).symbol("y", 5, 300).symbol("z", 4).b(0x07);
  // The 0x07 has to be consumed as the end of the section. Left in the stream, it would be taken
  // for the type byte of the first kid, and 7 is a procedure node.
  f.text("lib").list(0).list(0).list(0).list(0);
  ASSERT_EQ(t.load_all(f), -1);
  Node* table = t.cv.library.scope;
  EXPECT_EQ(table->flags1, 0x12);
  EXPECT_EQ(table->flags2, 0x34);
  std::vector<std::string> names;
  std::vector<int> numbers;
  // Each record goes to the front of the chain while the numbers count up in file order, so z,
  // read last, comes first with number 2.
  for (Symbol* s = table_first(table); s; s = s->next) {
    names.push_back(s->name);
    numbers.push_back(s->number);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"z", "y", "x"}));
  EXPECT_EQ(numbers, (std::vector<int>{2, 1, 0}));
  // The file stores -2 as the word FE FF; without sign extension it would come back as 65534. The
  // 300 below does not fit in one byte, so it shows that both bytes count.
  EXPECT_EQ(table_first(table)->next->next->value, -2);  // sign-extended
  EXPECT_EQ(table_first(table)->next->value, 300);
  EXPECT_STREQ(t.cv.library.program->kid(0)->slot(0).text, "lib");
}

// Only the newline ends a text. A carriage return before it belongs to the name, and 1000
// characters must arrive uncut.
TEST(Reader, LinesKeepCarriageReturnsAndAnyLength) {
  LibraryConversion t;
  std::string longname(1000, 'n');
  Bytes f;
  f.header(2).node(2).table().symbol("x\r", 5).symbol(longname, 5).end_table();
  f.text("lib\r").list(0).list(0).list(0).list(0);
  ASSERT_EQ(t.load_all(f), -1);
  EXPECT_STREQ(t.cv.library.program->kid(0)->slot(0).text, "lib\r");
  EXPECT_EQ(std::string(table_first(t.cv.library.scope)->name), longname);
  EXPECT_STREQ(table_first(t.cv.library.scope)->next->name, "x\r");
}

TEST(Reader, ExtensionBlocksAreDropped) {
  LibraryConversion t;
  std::string block(200, '\xAB');  // a count of 128 or more is still a count
  Bytes f;
  f.header(1).node(2).table();
  // Bit 0x01 of flags2 announces a block: a count byte and that many bytes, here after the
  // symbol's value. The reader skips them and clears the bit, so 0x05 becomes 0x04.
  f.symbol("x", 5, 7, 0x20, 0x05).b(3).raw("abc").end_table();
  // In a node the block comes straight after the flags, before the text. The count 200 would be
  // -56 as a signed byte, and the reader would then lose its place. The flags 0x81 become 0x80.
  f.node(1, 0, 0x81).b(200).raw(block).line("lib");
  f.list(0).list(0).list(0).list(0);
  ASSERT_EQ(t.load_all(f), -1);
  Symbol* x = table_first(t.cv.library.scope);
  EXPECT_EQ(x->value, 7);
  EXPECT_EQ(x->flags2, 0x04);  // the announcing bit goes with the block
  Node* name = t.cv.library.program->kid(0);
  EXPECT_EQ(name->flags2, 0x80);
  EXPECT_STREQ(name->slot(0).text, "lib");
}

TEST(Reader, NodeShapesOfTheFile) {
  LibraryConversion t;
  Bytes f;
  f.header(0).node(2, 0x01, 0x02).table().end_table();
  f.text("lib").list(0).list(0);
  // Declarations: a hidden block whose contents are read as its second kid,
  // a procedure whose scope is read after its flags, a code root.
  f.list(3);
  // Type 97 is followed by two kids, the text and a list; the list's one entry is a placeholder
  // (98) whose word is -3.
  f.node(97, 0, 0x02).text("h").list(1).node(98).w(-3);
  // The procedure's table stands between its flags and its five kids, although the scope is not
  // one of those kids in the tree.
  f.node(7, 0x10, 0).table().end_table().placeholder(26).list(0).list(0).list(0).list(0);
  // A code root is the bare byte 0 with no flag bytes, so its kid starts at the very next byte.
  f.b(0).placeholder(0);
  f.list(1).node(64).w(0x41);
  ASSERT_EQ(t.load_all(f), -1);
  Node* program = t.cv.library.program;
  EXPECT_EQ(program->flags1, 0x01);
  EXPECT_EQ(program->flags2, 0x02);
  Node* decls = program->kid(3);
  Node* hidden = decls->kid(0);
  EXPECT_EQ(hidden->type, N_HIDDEN_BLOCK);
  EXPECT_EQ(hidden->flags2, 0x02);
  EXPECT_STREQ(hidden->kid(0)->slot(0).text, "h");
  ASSERT_EQ(hidden->kid(1)->type, N_LIST);
  EXPECT_EQ(hidden->kid(1)->parent, hidden);
  EXPECT_EQ(hidden->kid(1)->kid(0)->slot(0).number, -3);
  Node* procedure = decls->kid(1);
  EXPECT_EQ(procedure->type, N_PROCEDURE);
  EXPECT_EQ(procedure->flags1, 0x10);
  ASSERT_NE(node_scope(procedure), nullptr);
  EXPECT_EQ(node_scope(procedure)->parent, procedure);
  EXPECT_EQ(procedure->kid(4)->parent, procedure);
  EXPECT_EQ(decls->kid(2)->type, N_CODE_ROOT);
  EXPECT_EQ(decls->kid(2)->kid(0)->type, N_PLACEHOLDER);
  EXPECT_EQ(program->kid(4)->kid(0)->slot(0).number, 0x41);
}

TEST(Reader, BodyCutShortFailsOnlyInThePhaseThatReadsIt) {
  Bytes f = const_library();
  // The four lost bytes belong to the program's kids, so the first phase cannot notice the cut.
  f.s.resize(f.s.size() - 4);
  {
    LibraryConversion t;
    t.load(f);  // the program node and its scope are whole
    EXPECT_EQ(t.errors(), "");
    // With a current source file set, the message gains the prefix (p.pas)7: that the other tests,
    // which set none, do not expect.
    t.cv.parse.current_file_name = "p.pas";
    t.cv.parse.line_number = 7;
    EXPECT_EQ(abort_status([&] { read_library_declarations(t.cv); }), 1);
    EXPECT_EQ(t.errors(), "(p.pas)7: " + bad_format("premature end of file"));
  }
  {
    // An unused library is closed without reading past its scope: what
    // follows may be anything.
    LibraryConversion t;
    Bytes g = const_library_scope();
    // If these bytes were read as a node, type 255 would end the run, so an empty errors() shows
    // that closing reads nothing further.
    g.b(0xFF).b(0xFF);
    t.load(g);
    close_library(t.cv);
    EXPECT_EQ(t.cv.library.stream, nullptr);
    EXPECT_EQ(t.errors(), "");
  }
}

TEST(Reader, EveryTruncationOfASmallLibraryEndsTheRun) {
  Bytes whole = const_library();
  // The full length is left out because it loads. Every shorter one, from the empty file on, must
  // fail with the same message, whether the cut falls in the header, the scope or the kids.
  for (size_t n = 0; n < whole.s.size(); n++) {
    LibraryConversion t;
    Bytes cut;
    cut.s = whole.s.substr(0, n);
    EXPECT_EQ(t.load_all(cut), 1) << n;
    EXPECT_EQ(t.errors(), bad_format("premature end of file")) << n;
  }
}

TEST(Reader, BrokenFilesEndTheRunWithTheirFault) {
  // Builds a library with the single symbol a, number 0, and puts the given bytes where the
  // declarations list belongs. The symbol count is free, so the header can disagree with the one
  // record that follows.
  auto scope_then = [](int symbols, const std::string& program_kids_bytes) {
    Bytes f;
    f.header(symbols).node(2).table().symbol("a", 5).end_table();
    return f.text("lib").list(0).list(0).raw(program_kids_bytes).list(0);
  };
  auto kids = [](const Bytes& b) { return b.s; };
  std::string deep;
  // Each node of type 71 is the only kid of the one before, so this nests 5000 levels. The reader
  // must refuse it by its own depth limit and not exhaust the stack.
  for (int i = 0; i < 5000; i++) deep += Bytes().node(71).s;
  struct Case {
    const char* what;
    Bytes file;
    std::string message;
  };
  // Several rows sit right at a limit: reference 1 with one symbol, built-in -217 with 216
  // entries, a list of 256. The value -32768 has no positive counterpart in 16 bits, so its
  // negation needs a wider type. With a count of 2 and one record, number 1 is in range but has no
  // symbol, which is a fault of its own. Type 200 as the root shows that an unknown type is
  // reported before the root is checked for being a program.
  std::vector<Case> cases = {
      {"reference at the symbol count", scope_then(1, kids(Bytes().list(1).name_ref(1))),
       bad_format("symbol reference out of range")},
      {"reference far above the count", scope_then(1, kids(Bytes().list(1).name_ref(0x7FFF))),
       bad_format("symbol reference out of range")},
      {"built-in reference past the index", scope_then(1, kids(Bytes().list(1).name_ref(-217))),
       bad_format("built-in reference out of range")},
      {"most negative reference", scope_then(1, kids(Bytes().list(1).name_ref(-32768))),
       bad_format("built-in reference out of range")},
      {"negative field reference", scope_then(1, kids(Bytes().list(1).node(69).w(-1))),
       bad_format("negative field reference")},
      {"field reference out of range", scope_then(1, kids(Bytes().list(1).node(69).w(5))),
       bad_format("symbol reference out of range")},
      {"more symbols than counted", scope_then(0, ""), bad_format("more symbols than the header counts")},
      {"negative symbol count", Bytes().header(-1), bad_format("negative symbol count")},
      {"root not a program", Bytes().header(0).b(0).placeholder(0), bad_format("root is not a program")},
      {"root a list", Bytes().header(0).list(0), bad_format("root is not a program")},
      {"program inside the tree",
       scope_then(1, kids(Bytes().list(1).node(2).table().end_table())), bad_format("program node inside the tree")},
      {"nesting deeper than any library", scope_then(1, kids(Bytes().list(1).raw(deep))),
       bad_format("tree nested too deep")},
      {"negative list length", scope_then(1, kids(Bytes().list(-1))), bad_format("bad list length")},
      {"list longer than a list holds", scope_then(1, kids(Bytes().list(256))), bad_format("bad list length")},
      {"declared name out of range", scope_then(1, kids(Bytes().list(1).declared(1))),
       bad_format("symbol reference out of range")},
      {"declared name of no table", scope_then(2, kids(Bytes().list(1).declared(1))),
       bad_format("declared name in no symbol table")},
      {"name declared twice", scope_then(1, kids(Bytes().list(2).declared(0).declared(0))),
       bad_format("name declared twice")},
      {"scope without its table", Bytes().header(0).node(2).symbol("a", 5), bad_format("bad symbol table")},
      {"field name node", scope_then(1, kids(Bytes().list(1).b(100))), "strange type 100 in library\n"},
      {"table node in the tree", scope_then(1, kids(Bytes().list(1).b(102))), "strange type 102 in library\n"},
      {"type 104", scope_then(1, kids(Bytes().list(1).b(104))), "strange type 104 in library\n"},
      {"type 255", scope_then(1, kids(Bytes().list(1).b(255))), "strange type 255 in library\n"},
      {"strange root", Bytes().header(0).b(200), "strange type 200 in library\n"},
  };
  for (Case& c : cases) {
    LibraryConversion t;
    EXPECT_EQ(t.load_all(c.file), 1) << c.what;
    std::string expected = c.message;
    // The rows made by bad_format already end with the abort lines; those about strange types hold
    // only their first line and get the rest here.
    if (expected.rfind("strange", 0) == 0) expected += abort_lines;
    EXPECT_EQ(t.errors(), expected) << c.what;
  }
}

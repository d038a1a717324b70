// The library merge on hand-written library files and hand-built programs:
// what is copied, what stays behind, and files that try to break it.
#include <string>

#include "library_support.h"
#include "savefile/merge.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"
#include "tree/node.h"
#include "tree_builder.h"

struct MergeRun : LibraryConversion {
  TreeBuilder b{cv};
  Node* program_table = nullptr;
  // Loads the library and opens the program's scope above it, as the parse does.
  void open(const Bytes& library) {
    load(library);
    push_scope(cv, cv.library.scope, false);
    program_table = new_symtab(cv);
    push_scope(cv, program_table, true);
    cv.parse.scopes.undeclared_scope = program_table;
    cv.parse.current_file_name = "p.pas";
    cv.parse.line_number = 3;
  }
  // program p; begin <body> end.
  Node* program(std::initializer_list<Node*> body) {
    Node* decls = b.list({b.ph(7)});
    cv.parse.program_root = make_node(cv, N_PROGRAM, {b.text("p"), b.list({}), b.list({b.ph(27)}), decls, b.list(body), program_table});
    return decls;
  }
  Node* copies() {
    Node* block = cv.parse.program_root->kid(3)->kid(0);
    EXPECT_EQ(block->type, N_HIDDEN_BLOCK);
    EXPECT_STREQ(block->kid(0)->slot(0).text, "portel-loaded library");
    return block->kid(1);
  }
};

TEST(Merge, NothingWithoutALibraryAndOnlyACloseWhenNoNameWasUsed) {
  {
    MergeRun t;
    t.cv.parse.program_root = make_node(t.cv, N_CODE_ROOT);
    merge_library(t.cv);
    EXPECT_EQ(t.cv.parse.program_root->type, N_CODE_ROOT);
  }
  {
    MergeRun t;
    Bytes f = const_library_scope();
    f.b(0xFF);  // the rest of the file is never read
    t.open(f);
    Node* decls = t.program({t.b.ph(19)});
    merge_library(t.cv);
    EXPECT_EQ(t.cv.library.stream, nullptr);
    EXPECT_EQ(list_count(decls), 1);
    EXPECT_EQ(decls->kid(0)->type, N_PLACEHOLDER);
    EXPECT_EQ(t.errors(), "");
  }
}

TEST(Merge, CopyMarksInTheFileAreNotTakenForTheMergesOwn) {
  MergeRun t;
  Bytes f;
  f.header(2).node(2).table().symbol("a", 2).symbol("b", 2).end_table();
  f.text("lib").list(0).list(0).list(2);
  f.node(4, 0x40).list(1).node(12).declared(1).node(62).line("2").placeholder(1);
  f.node(4).list(1).node(12).declared(0).node(62).line("1").placeholder(1);
  f.list(0);
  t.open(f);
  t.program({make_name_ref(t.cv, "a")});
  merge_library(t.cv);
  Node* copies = t.copies();
  ASSERT_EQ(list_count(copies), 1);
  EXPECT_EQ(copies->kid(0)->kid(0)->kid(0)->kid(0), table_first(t.program_table));
  EXPECT_STREQ(table_first(t.program_table)->name, "a");
  EXPECT_EQ(copies->kid(0)->flags1, 0);
  EXPECT_EQ(table_first(t.program_table)->next, nullptr);
}

TEST(Merge, LongChainOfDeclarationsUsingEachOtherDoesNotNestOnTheStack) {
  // 255 procedures, each naming the next at the bottom of 900 nested nodes.
  const int n = 255;
  Bytes f;
  f.header(n).node(2).table();
  for (int i = 0; i < n; i++) f.symbol("p" + std::to_string(i), K_PROCEDURE);
  f.end_table().text("lib").list(0).list(0).list(n);
  for (int i = 0; i < n; i++) {
    f.node(7).table().end_table().declared(i).list(0).list(0).list(0).list(1);
    for (int d = 0; d < 900; d++) f.node(71);
    f.name_ref(i + 1 < n ? i + 1 : -1);
  }
  f.list(0);
  MergeRun t;
  t.open(f);
  t.program({make_name_ref(t.cv, "p0")});
  merge_library(t.cv);
  Node* copies = t.copies();
  ASSERT_EQ(list_count(copies), n);
  for (int i = 0; i < n; i++) EXPECT_STREQ(as_symbol(copies->kid(i)->kid(0))->name, ("p" + std::to_string(i)).c_str());
  EXPECT_STREQ(table_first(t.program_table)->name, "p254");  // the last met is the new head
}

TEST(Merge, ReferencesToLibrarySymbolsThatAreNotCopiedAreResolvedAgain) {
  // The library's table holds a, which no declaration places, and b, a
  // procedure whose body names a. The program names both.
  MergeRun t;
  Bytes f;
  f.header(2).node(2).table().symbol("a", K_VAR).symbol("b", K_PROCEDURE).end_table();
  f.text("lib").list(0).list(0).list(1);
  f.node(7).table().end_table().declared(1).list(0).list(0).list(0).list(1).name_ref(0);
  f.list(0);
  t.open(f);
  Node* use_a = make_name_ref(t.cv, "a");
  Node* use_b = make_name_ref(t.cv, "b");
  t.program({use_a, use_b});
  t.cv.parse.line_number = 9;
  merge_library(t.cv);
  Node* copies = t.copies();
  ASSERT_EQ(list_count(copies), 1);
  Symbol* b = as_symbol(copies->kid(0)->kid(0));
  EXPECT_EQ(use_b->slot(0).node, b);
  Symbol* a = as_symbol(use_a->slot(0).node);
  EXPECT_EQ(a->kind, K_UNDECLARED);
  EXPECT_EQ(copies->kid(0)->kid(4)->kid(0)->slot(0).node, a);  // the copy's reference too
  EXPECT_EQ(t.errors(), "(p.pas)9: Symbol 'a' has not been declared\n");
  // The program's table: b, then the undeclared a.
  EXPECT_EQ(table_first(t.program_table), b);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->next, nullptr);
}

TEST(Merge, BrokenLibraryStructuresEndTheRunOrAreLeftBehind) {
  {
    // A list standing where a declaration belongs is no declaration: the
    // name under it counts as placed nowhere, and the list keeps its count.
    MergeRun t;
    Bytes f;
    f.header(1).node(2).table().symbol("a", 2).end_table();
    f.text("lib").list(0).list(0).list(1);
    f.list(1).node(4).list(1).node(12).declared(0).node(62).line("1").placeholder(1);
    f.list(0);
    t.open(f);
    Node* use = make_name_ref(t.cv, "a");
    t.program({use});
    merge_library(t.cv);
    EXPECT_EQ(list_count(t.copies()), 0);
    EXPECT_EQ(list_count(t.cv.library.program->kid(3)->kid(0)), 1);
    EXPECT_EQ(as_symbol(use->slot(0).node)->kind, K_UNDECLARED);
    EXPECT_EQ(t.errors(), "(p.pas)3: Symbol 'a' has not been declared\n");
  }
  {
    // The local b of procedure a declared again in a global position.
    MergeRun t;
    Bytes f;
    f.header(2).node(2).table().symbol("a", K_PROCEDURE).end_table();
    f.text("lib").list(0).list(0).list(2);
    f.node(7).table().symbol("b", 2).end_table().declared(0).list(0).list(0).list(0).list(1).name_ref(1);
    f.node(4).list(1).node(12).declared(1).node(62).line("1").placeholder(1);
    f.list(0);
    t.open(f);
    t.program({make_name_ref(t.cv, "a")});
    EXPECT_EQ(abort_status([&] { merge_library(t.cv); }), 1);
    EXPECT_EQ(t.errors(), std::string("(p.pas)3: Bad library save format (global name of another table)\n") + abort_lines);
  }
  {
    // k is declared where no global name can stand, so it never reaches the
    // program's table, and the copied section would declare a name of no table.
    MergeRun t;
    Bytes f;
    f.header(1).node(2).table().symbol("k", 2).end_table();
    f.text("lib").list(0).list(0).list(1);
    f.node(4).list(1).b(0).node(12).declared(0).node(62).line("1").placeholder(1);
    f.list(0);
    t.open(f);
    t.program({make_name_ref(t.cv, "k")});
    EXPECT_EQ(abort_status([&] { merge_library(t.cv); }), 1);
    EXPECT_EQ(t.errors(), std::string("(p.pas)3: Symbol 'k' has not been declared\n"
                                      "(p.pas)3: Bad library save format (name of a declaration that is not copied)\n") +
                              abort_lines);
  }
}

// Programs whose lists pass the 255 entries of a save file's list: lists of
// the classes that take shown blocks continue in nested "continued" blocks;
// any other list ends the run with a fatal error and no file. Also a comment
// block of 400 lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver_support.h"
#include "parse/stmt_support.h"
#include "savefile/named_types.h"

namespace {

// n items made by item(i), each followed by separator but the last.
std::string items(int n, const std::function<std::string(int)>& item, const std::string& separator) {
  std::string s;
  for (int i = 0; i < n; i++) s += (i ? separator : "") + item(i);
  return s;
}

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

// A list's shape as counts: a list that continues shows its own 254 entries,
// then its continuation's shape in parentheses ("254+(2)" holds 256).
std::string shape(const Node* list) {
  if (!has_continuation(list)) return std::to_string(list_count(list));
  const Node* block = list->kid(254);
  EXPECT_EQ(block->type, N_SHOWN_BLOCK);
  EXPECT_STREQ(block->kid(0)->slot(0).text, "continued");
  return "254+(" + shape(block->kid(1)) + ")";
}

// The first declared name or text in an entry, which tells the entries of
// the generated programs apart.
std::string key_of(Node* entry) {
  std::string key;
  walk_tree(entry, [&](Node* n) {
    if (!key.empty()) return false;
    if (n->type == N_SYMBOL) key = static_cast<const Symbol*>(n)->name;
    if (n->type == N_TEXT || n->type == N_INT_CONST) key = n->slot(0).text;
    return key.empty();
  });
  return key;
}

// The keys of a list's entries, its continuations read through.
std::string keys_of(const Node* list) {
  std::string s;
  for (int i = 0; i < list_count(list); i++) {
    Node* e = list->kid(i);
    s += is_continuation(e) ? keys_of(e->kid(1)) : key_of(e) + " ";
  }
  return s;
}

Outcome convert(const std::string& source, const std::string& library_source = "") {
  return convert_program(source, library_source);
}

// One list of a class that takes shown blocks: a program whose list has n
// entries, where the parsed program keeps that list, and the key of entry i.
struct BlockClass {
  const char* what;
  std::function<std::string(int)> program;
  std::function<Node*(Node*)> list;
  std::function<std::string(int)> key;
};

Node* first_section_list(Node* program) { return program->kid(3)->kid(0)->kid(0); }

const BlockClass block_classes[] = {
    {"declarations (7)",
     [](int n) { return "program p; " + items(n, [](int i) { return "procedure " + numbered("q", i) + "; begin end;"; }, " ") + " begin end."; },
     [](Node* p) { return p->kid(3); }, [](int i) { return numbered("q", i); }},
    {"constant declarations (9)",
     [](int n) { return "program p; const " + items(n, [](int i) { return numbered("c", i) + " = 1;"; }, " ") + " begin end."; },
     first_section_list, [](int i) { return numbered("c", i); }},
    {"type declarations (10)",
     [](int n) { return "program p; type " + items(n, [](int i) { return numbered("t", i) + " = integer;"; }, " ") + " begin end."; },
     first_section_list, [](int i) { return numbered("t", i); }},
    {"variable declarations (11)",
     [](int n) { return "program p; var " + items(n, [](int i) { return numbered("v", i) + ": integer;"; }, " ") + " begin end."; },
     first_section_list, [](int i) { return numbered("v", i); }},
    {"field declarations (17)",
     [](int n) {
       return "program p; type r = record " + items(n, [](int i) { return numbered("f", i) + ": integer"; }, "; ") +
              " end; begin end.";
     },
     [](Node* p) { return first_section_list(p)->kid(0)->kid(1)->kid(0); }, [](int i) { return numbered("f", i); }},
    {"statements (19)",
     [](int n) { return "program p; var x: integer; begin " + items(n, [](int i) { return "x := " + std::to_string(i); }, "; ") + " end."; },
     [](Node* p) { return p->kid(4); }, [](int i) { return std::to_string(i); }},
    {"case arms (20)",
     [](int n) {
       return "program p; var x: integer; begin case x of " +
              items(n, [](int i) { return std::to_string(i) + ": x := 0"; }, "; ") + " end end.";
     },
     [](Node* p) { return p->kid(4)->kid(0)->kid(1); }, [](int i) { return std::to_string(i); }},
    {"heading comment lines (27)",
     [](int n) { return "{" + items(n, [](int i) { return numbered("line ", i); }, "\n") + "}\nprogram p; begin end."; },
     [](Node* p) { return p->kid(2); }, [](int i) { return numbered("line ", i); }},
};

}  // namespace

TEST(LongLists, EachBlockClassContinuesInNestedBlocks) {
  const struct {
    int entries;
    const char* shape;
  } sizes[] = {{255, "255"}, {256, "254+(2)"}, {600, "254+(254+(92))"}};
  for (const BlockClass& c : block_classes) {
    for (const auto& size : sizes) {
      std::string source = c.program(size.entries);
      Parsed t(source);
      ASSERT_EQ(t.status, 0) << c.what << " " << size.entries << ": " << t.errors();
      ASSERT_TRUE(t.program) << c.what;
      Node* list = c.list(t.program);
      ASSERT_TRUE(is_list(list)) << c.what;
      EXPECT_EQ(shape(list), size.shape) << c.what << " " << size.entries;
      std::string keys;
      for (int i = 0; i < size.entries; i++) keys += c.key(i) + " ";
      EXPECT_EQ(keys_of(list), keys) << c.what << " " << size.entries;

      Outcome r = convert(source);
      EXPECT_EQ(r.status, 0) << c.what << " " << size.entries << ": " << r.errors;
      EXPECT_TRUE(r.written) << c.what << " " << size.entries;
      EXPECT_EQ(r.errors, "") << c.what << " " << size.entries;
    }
  }
}

// Lists of classes that take no block end the run at the entry past the
// limit, in the common layout, with no file.
TEST(LongLists, OtherListsPastTheLimitEndTheRun) {
  const struct {
    const char* what;
    std::string source, message;
  } cases[] = {
      {"256 labels in one case arm",
       "program p; var x: integer; begin case x of " + items(256, [](int i) { return std::to_string(i); }, ", ") +
           ": x := 0 end end.",
       "Too many labels in one case arm (a save file holds at most 255)"},
      {"256 names in one declaration",
       "program p; var " + items(256, [](int i) { return numbered("v", i); }, ", ") + ": integer; begin end.",
       "Too many names in one declaration (a save file holds at most 255)"},
      {"256 variants in one record",
       "program p; type r = record case integer of " + items(256, [](int i) { return std::to_string(i) + ": ()"; }, "; ") +
           " end; begin end.",
       "Too many variants in one record (a save file holds at most 255)"},
  };
  for (const auto& c : cases) {
    Outcome r = convert(c.source);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_FALSE(r.written) << c.what;
    EXPECT_EQ(r.errors, "((stdin))1: " + c.message + "\n" + abort_text) << c.what;
  }
}

// A comment of 400 lines between two statements: 400 comment elements
// between them, 402 entries in all.
TEST(LongLists, ACommentBlockOf400Lines) {
  std::string source = "program p; var x: integer; begin x := 1; {" +
                       items(400, [](int i) { return numbered("line ", i); }, "\n") + "}\nx := 2 end.";
  Parsed t(source);
  ASSERT_TRUE(t.program) << t.errors();
  EXPECT_EQ(shape(t.body()), "254+(148)");
  std::string keys = "1 ";
  for (int i = 0; i < 400; i++) keys += numbered("line ", i) + " ";
  EXPECT_EQ(keys_of(t.body()), keys + "2 ");
  Outcome r = convert(source);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.written);
}

// The library merge puts its hidden block at the head of a full declarations
// list; the post-pass names the anonymous types of typed constants that
// stand in a continuation.
TEST(LongLists, TheMergeAndThePostPassWorkOnContinuedLists) {
  std::string routines = items(600, [](int i) { return "procedure " + numbered("q", i) + "; begin end;"; }, " ");
  Outcome merged = convert("program p; " + routines + " begin helper end.",
                           "program lib; procedure helper; begin end; begin end.");
  EXPECT_EQ(merged.status, 0) << merged.errors;
  EXPECT_TRUE(merged.written);
  EXPECT_EQ(merged.errors, "");

  std::string constants =
      items(300, [](int i) { return numbered("c", i) + ": array [1..2] of integer = (1, 2);"; }, " ");
  std::string source = "program p; const " + constants + " begin end.";
  Outcome named = convert(source);
  EXPECT_EQ(named.status, 0) << named.errors;
  EXPECT_TRUE(named.written);
  EXPECT_EQ(named.errors, "");

  // Every one of the 300 types is named, in a type section before its constant.
  Parsed t(source);
  ASSERT_TRUE(t.program) << t.errors();
  name_anonymous_types(t.cv, node_declarations(t.program), node_scope(t.program));
  int named_types = 0, unnamed = 0;
  walk_tree(t.program, [&](Node* n) {
    if (n->type == N_TYPE_DECL) named_types++;
    if (n->type == N_TYPED_CONST && n->kid(1)->type != N_NAME) unnamed++;
    return n->type != N_SYMBOL;
  });
  EXPECT_EQ(named_types, 300);
  EXPECT_EQ(unnamed, 0);
  EXPECT_EQ(t.cv.diag.error_count, 0);
}

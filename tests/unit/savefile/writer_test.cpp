// The save file writer: exact bytes of small trees, serial numbers, the
// failure paths, and the guarantees that no run leaves half a file behind.
#include "memory/alloc.h"
#include "savefile/writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"
#include "tree/node.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Saves small hand-built trees and compares the resulting files byte by byte, then provokes
// failures and checks what is left on disk. Trees owns a conversion and a fresh folder; its
// builders make nodes, and save hands the root and the output name to the writer through the
// conversion. Expected bytes are written as hex text behind the common header and compared with
// read_bytes. A failure shows either as a returned -1 or as a fatal abort, which save_aborts turns
// into a status. A fatal abort prints its own message followed by abort_text.
static const char abort_text[] =
    "Input aborted due to errors\n"
    "The PORTEL program is intended for Pascal programs that are already\n"
    "correct.  It was not designed to properly handle syntax errors in your program.\n";

// "5A 51 04" -> the bytes.
static Bytes hex(const std::string& text) {
  // Spaces are skipped one at a time and then two digits are taken, so the digits of a byte must
  // stand together: "5A 51" gives 0x5A from index 0 and 0x51 from index 3.
  Bytes b;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      i++;
      continue;
    }
    b.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return b;
}

// The header that every file of these tests starts with, for a symbol count.
static std::string header(const char* symbol_count) {
  // Ten fixed bytes and the symbol count, low byte first, make 12 bytes: five symbols are "05 00".
  // The closing space lets callers append further bytes directly.
  return std::string("5A 51 04 00 00 00 02 00 D8 00 ") + symbol_count + " ";
}

static Bytes read_bytes(const std::string& path) {
  // A file that can't be opened gives an empty vector. On a FIFO the open waits for a writer, and
  // the read goes on until the writer closes it.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the function returns.
static void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A fresh folder for the output files of one test.
struct TempDir {
  std::string path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "portel-writer-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path); }
  std::string file(const char* name) const { return path + "/" + name; }
  // Directory order is unspecified, hence the sort. Names starting with a dot are listed too, so a
  // leftover hidden temporary file would show up in the comparisons.
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(path)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
};

// Builds trees by hand, as the parser would, and saves them.
struct Trees {
  TestConversion t;
  TempDir dir;
  // Bound to t.cv, so t must stay declared before it.
  Conversion& cv = t.cv;
  Trees() { init_symbols(cv); }

  Node* text(const char* s) { return make_node(cv, N_TEXT, {copy_string(cv, s)}); }
  Node* list(std::initializer_list<Node*> entries) {
    Node* l = new_list(cv, static_cast<int>(entries.size()));
    int i = 0;
    for (Node* e : entries) set_kid(l, i++, e);
    return l;
  }
  // A symbol as declare_symbol makes it.
  Symbol* symbol(const char* name, int kind, int32_t value = 0) {
    // The symbol is in no scope until table() links it; a reference to one left out makes the
    // writer abort.
    Symbol* s = new_symbol(cv, name, kind);
    s->flags1 = SYM_DECLARED;
    s->value = value;
    return s;
  }
  Symbol* builtin(int number) { return find_builtin(cv, number); }
  Node* table(std::initializer_list<Symbol*> chain) {
    Node* t = new_symtab(cv);
    Symbol* last = nullptr;
    // The first symbol goes into slot 0 and each later one hangs on its predecessor's next. As the
    // link lives in the symbol, a symbol can stand in one table at a time.
    for (Symbol* s : chain) {
      if (last) last->next = s;
      else t->slot(0).node = s;
      last = s;
    }
    return t;
  }
  Node* name_ref(Symbol* s) { return make_node(cv, N_NAME, {s}); }
  // program p; with the given scope, declarations and body.
  Node* program(Node* scope, Node* declarations = nullptr, Node* body = nullptr) {
    // The scope goes into the last slot, although the writer puts it ahead of the other kids. Null
    // declarations or body become empty lists, but a null scope is passed on as it is, which the
    // test of a missing table relies on.
    return make_node(cv, N_PROGRAM,
                     {text("p"), list({}), list({}), declarations ? declarations : list({}), body ? body : list({}), scope});
  }

  // Errors counted while writing keep the file, so that its bytes can be read.
  OnErrors on_errors = OnErrors::keep;
  std::string out() const { return dir.file("out.zq"); }
  int16_t save(Node* root, const std::string& name) {
    cv.parse.program_root = root;
    cv.output_name = copy_string(cv, name.c_str());
    return write_save_file(cv, 0, on_errors);
  }
  int16_t save(Node* root) { return save(root, out()); }
  // Runs a save that must end the run; answers its status.
  int save_aborts(Node* root) {
    return abort_status([&] { save(root); });
  }
};

TEST(SaveFile, EmptyProgramIsTheWorkedExample) {
  Trees tr;
  ASSERT_EQ(tr.save(tr.program(tr.table({}))), 0);
  // After the header come the program node (02 and two flag bytes), its scope (66, two flag bytes,
  // 00 as the end of the chain), the text "p" closed by 0A, and four empty lists. That is 12 + 3 +
  // 4 + 5 + 12 = 36 bytes.
  EXPECT_EQ(read_bytes(tr.out()), hex(header("00 00") +
                                      "02 00 00  66 00 00 00  01 00 00 70 0A  65 00 00  65 00 00  65 00 00  65 00 00"));
  EXPECT_EQ(tr.t.errors(), "");
}

// var x: integer; with the body x: the one-symbol section, the declared name
// standing as a kid, the reference to it and the reference to a built-in.
TEST(SaveFile, DeclarationAndReferences) {
  Trees tr;
  Symbol* x = tr.symbol("x", K_VAR);
  Symbol* integer = tr.builtin(1);
  // The declared x is a list entry itself and is written as 67 with its number, 67 00 00. The type
  // is a name node, written as 63 with the number: integer is -1, hence 63 FF FF.
  Node* var_decl = make_node(tr.cv, N_VAR_DECL, {tr.list({x}), tr.name_ref(integer), tr.text("how many")});
  Node* decls = tr.list({make_node(tr.cv, N_VAR_SECTION, {tr.list({var_decl})})});
  ASSERT_EQ(tr.save(tr.program(tr.table({x}), decls, tr.list({tr.name_ref(x)}))), 0);
  EXPECT_EQ(read_bytes(tr.out()),
            hex(header("01 00") +
                "02 00 00  66 00 00 67 20 00 05 00 78 0A 00 00 00  01 00 00 70 0A  65 00 00  65 00 00 "
                "65 01 00 06 00 00 65 01 00 0E 00 00 65 01 00 67 00 00 63 FF FF 01 00 00 68 6F 77 20 6D 61 6E 79 0A "
                "65 01 00 63 00 00"));
  EXPECT_EQ(x->number, 0);
  EXPECT_EQ(integer->number, -1);  // built-ins keep their fixed numbers
}

// Program scope a, b, q and procedure q's scope d, e: numbered 0 to 4 in
// pre-order, symbol count 5; kinds as words, values as their low 16 bits.
TEST(SaveFile, SerialNumbersRunAcrossScopesInPreOrder) {
  Trees tr;
  Symbol* a = tr.symbol("a", K_VAR);
  Symbol* b = tr.symbol("b", K_VAR);
  Symbol* q = tr.symbol("q", K_PROCEDURE);
  // The value -2 is written as FE FF.
  Symbol* d = tr.symbol("d", K_VAR, -2);
  // Wider than a word: 0x12345 is written as 45 23, and the leading 1 is lost.
  Symbol* e = tr.symbol("e", K_VAR, 0x12345);
  Node* proc = make_node(tr.cv, N_PROCEDURE, {q, tr.list({}), tr.list({}), tr.list({}), tr.list({}), tr.table({d, e})});
  ASSERT_EQ(tr.save(tr.program(tr.table({a, b, q}), tr.list({proc}), tr.list({tr.name_ref(e)}))), 0);
  EXPECT_EQ(read_bytes(tr.out()),
            hex(header("05 00") +
                "02 00 00  66 00 00  67 20 00 05 00 61 0A 00 00  67 20 00 05 00 62 0A 00 00  "
                "67 20 00 0F 00 71 0A 00 00  00 "
                "01 00 00 70 0A  65 00 00  65 00 00 "
                "65 01 00  07 00 00  66 00 00  67 20 00 05 00 64 0A FE FF  67 20 00 05 00 65 0A 45 23  00 "
                "67 02 00  65 00 00  65 00 00  65 00 00  65 00 00 "
                "65 01 00  63 04 00"));
  std::vector<int> numbers{a->number, b->number, q->number, d->number, e->number};
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4}));
}

// A reference met before the scope of its symbol (here e, in procedure q's
// table, named from the program's second kid) still writes e's number, 1,
// both into a file and into a pipe, which is written in one go.
TEST(SaveFile, ReferenceAheadOfItsScopeWritesTheLaterNumber) {
  const Bytes expected = hex(header("02 00") +
                             "02 00 00  66 00 00  67 20 00 0F 00 71 0A 00 00  00 "
                             "01 00 00 70 0A  65 01 00 63 01 00  65 00 00 "
                             "65 01 00  07 00 00  66 00 00  67 20 00 05 00 65 0A 00 00  00 "
                             "67 00 00  65 00 00  65 00 00  65 00 00  65 00 00 "
                             "65 00 00");
  // Each save gets a tree of its own, since numbers are kept in the symbols and nodes belong to
  // one conversion.
  auto build = [](Trees& tr) {
    Symbol* q = tr.symbol("q", K_PROCEDURE);
    Symbol* e = tr.symbol("e", K_VAR);
    Node* proc = make_node(tr.cv, N_PROCEDURE, {q, tr.list({}), tr.list({}), tr.list({}), tr.list({}), tr.table({e})});
    return make_node(tr.cv, N_PROGRAM,
                     {tr.text("p"), tr.list({tr.name_ref(e)}), tr.list({}), tr.list({proc}), tr.list({}), tr.table({q})});
  };
  Trees file;
  ASSERT_EQ(file.save(build(file)), 0);
  EXPECT_EQ(read_bytes(file.out()), expected);

  Trees pipe;
  std::string fifo = pipe.dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Bytes received;
  // Opening a FIFO for writing normally waits for a reader, so the reading must run on another
  // thread while save writes.
  std::thread reader([&] { received = read_bytes(fifo); });
  // EXPECT and not ASSERT: returning early would destroy a thread that is still joinable, which
  // ends the process.
  EXPECT_EQ(pipe.save(build(pipe), fifo), 0);
  reader.join();
  EXPECT_EQ(received, expected);
}

// One root each; the expected bytes follow the header (symbol count 0).
TEST(SaveFile, NodeRecordShapes) {
  struct Case {
    const char* what;
    // Takes the Trees of its case, because the nodes must be made in the conversion that saves
    // them.
    std::function<Node*(Trees&)> build;
    const char* bytes;
  };
  const Case cases[] = {
      {"a code root is 00 and its kid", [](Trees& t) { return make_node(t.cv, N_CODE_ROOT, {make_node(t.cv, N_NIL)}); },
       "00 46 00 00"},
      {"the provisional root's empty kid is a Code-Root placeholder",
       [](Trees& t) { return make_node(t.cv, N_CODE_ROOT); }, "00 62 00 00 00 00"},
      {"a hidden block has two kids, the text and the contents",
       [](Trees& t) {
         Node* h = make_node(t.cv, N_HIDDEN_BLOCK, {t.text("h"), t.list({make_node(t.cv, N_NIL)})});
         h->flags2 = 0x02;
         return h;
       },
       "61 00 02  01 00 00 68 0A  65 01 00 46 00 00"},
      {"a field name is its type byte alone",
       [](Trees& t) {
         // The name "f" leaves no trace in the bytes: 64 stands without flags or text.
         return make_node(t.cv, N_FIELD, {t.name_ref(t.builtin(1)), make_node(t.cv, N_FIELD_NAME, {copy_string(t.cv, "f")})});
       },
       "44 00 00  63 FF FF  64"},
      {"a with field refers to its field's number",
       [](Trees& t) { return make_node(t.cv, N_WITH_FIELD, {t.builtin(119), make_node(t.cv, N_WITH)}); }, "45 00 00 89 FF"},
      {"flags1 bit 0x10 is never written, flags2 is copied",
       [](Trees& t) {
         // 0xFF without bit 0x10 is 0xEF, while 0x82 passes through unchanged.
         Node* n = make_node(t.cv, N_NIL);
         n->flags1 = 0xFF;
         n->flags2 = 0x82;
         return n;
       },
       "46 EF 82"},
      {"no extension block is announced, since none is written",
       [](Trees& t) {
         // Bit 0x01 of flags2 is dropped, so 0x03 becomes 02. The 0x82 of the case above has that
         // bit clear and stays whole.
         Node* n = make_node(t.cv, N_NIL);
         n->flags2 = 0x03;
         return n;
       },
       "46 00 02"},
      {"character constants and placeholders hold words",
       [](Trees& t) {
         return make_node(t.cv, N_SET, {t.list({make_node(t.cv, N_CHAR_CONST, {65}), make_placeholder(t.cv, CL_VALUE)})});
       },
       "49 00 00  65 02 00  40 00 00 41 00  62 00 00 17 00"},
      {"constants are saved as their texts",
       [](Trees& t) {
         // Just the text reaches the file: "10" becomes 31 30 0A, and the number 10 stored beside
         // it is not written.
         return make_node(t.cv, N_ADD, {make_node(t.cv, N_INT_CONST, {copy_string(t.cv, "10"), 10}),
                                        make_node(t.cv, N_REAL_CONST, {copy_string(t.cv, "1.5")})});
       },
       "4E 00 00  3E 00 00 31 30 0A  3F 00 00 31 2E 35 0A"},
      {"empty slots are placeholders of their classes", [](Trees& t) { return make_node(t.cv, N_ASSIGN); },
       "29 00 00  62 00 00 16 00  62 00 00 17 00"},
      {"an empty list slot is a list holding a placeholder", [](Trees& t) { return make_node(t.cv, N_WHILE); },
       "30 00 00  62 00 00 17 00  65 01 00 62 00 00 13 00"},
      {"an empty list entry is a placeholder of the list's class",
       [](Trees& t) { return make_node(t.cv, N_COMPOUND, {new_list(t.cv, 1)}); }, "34 00 00  65 01 00 62 00 00 13 00"},
      {"an empty scope is 66, its flags, 00",
       [](Trees& t) {
         // Non-zero flags make the scope's own flag bytes visible as 66 01 02. The scope is slot 1
         // but comes before the field list of slot 0, whose 65 00 00 ends the record.
         Node* fields = t.table({});
         fields->flags1 = 0x01;
         fields->flags2 = 0x02;
         return make_node(t.cv, N_RECORD_TYPE, {t.list({}), fields});
       },
       "19 00 00  66 01 02 00  65 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh conversion for each case keeps symbol numbers and captured messages from running
    // into the next one.
    Trees tr;
    ASSERT_EQ(tr.save(c.build(tr)), 0);
    EXPECT_EQ(read_bytes(tr.out()), hex(header("00 00") + c.bytes));
    EXPECT_EQ(tr.t.errors(), "");
  }
}

TEST(SaveFile, CorruptChainEndsItsSectionAndIsCounted) {
  Trees tr;
  Symbol* x = tr.symbol("x", K_FIELD);
  Node* scope = tr.table({x});
  // A text node hangs where the next symbol should be, so the writer has to check the node type
  // before following the link. x is still written and counted, 00 closes the section, and the save
  // answers 0 with one error recorded.
  x->next = static_cast<Symbol*>(tr.text("not a symbol"));
  ASSERT_EQ(tr.save(make_node(tr.cv, N_RECORD_TYPE, {tr.list({}), scope})), 0);
  EXPECT_EQ(read_bytes(tr.out()), hex(header("01 00") + "19 00 00  66 00 00 67 20 00 09 00 78 0A 00 00 00  65 00 00"));
  EXPECT_EQ(tr.t.errors(), "Corrupt symbol table\n");
  EXPECT_EQ(tr.cv.diag.error_count, 1);
}

TEST(SaveFile, ScopeWithoutTableIsAnInternalErrorAndWritesNothing) {
  Trees tr;
  EXPECT_EQ(tr.save_aborts(tr.program(nullptr)), 1);
  EXPECT_EQ(tr.t.errors(), std::string("Internal error:not a symbol table!\n") + abort_text);
  // An empty folder shows that neither the output nor a temporary file was left.
  EXPECT_TRUE(tr.dir.names().empty());
}

// A symbol that no scope of the tree holds must not be written with a number
// that belongs to another symbol of the file (here ghost's 0 is x's).
TEST(SaveFile, ReferenceToUnnumberedSymbolIsAnInternalErrorAndKeepsTheOldFile) {
  Trees tr;
  write_text(tr.out(), "old");
  Symbol* x = tr.symbol("x", K_VAR);
  Symbol* ghost = tr.symbol("ghost", K_VAR);
  EXPECT_EQ(tr.save_aborts(tr.program(tr.table({x}), nullptr, tr.list({tr.name_ref(ghost)}))), 1);
  EXPECT_EQ(tr.t.errors(), std::string("Internal error:symbol ghost is in no scope of the saved tree\n") + abort_text);
  // The old file is the sole entry, so the temporary file of the aborted save is gone as well.
  EXPECT_EQ(tr.dir.names(), std::vector<std::string>{"out.zq"});
  EXPECT_EQ(read_bytes(tr.out()), hex("6F 6C 64"));

  // The answer of a lookup that found nothing is in no table either.
  Node* body = tr.list({tr.name_ref(tr.cv.builtins.undefined_symbol)});
  EXPECT_EQ(tr.save_aborts(tr.program(tr.table({tr.symbol("x", K_VAR)}), nullptr, body)), 1);
  // The captured messages pile up over the three aborts, so the text is searched for rather than
  // compared whole.
  EXPECT_NE(tr.t.errors().find("Internal error:symbol Undefined is in no scope of the saved tree\n"), std::string::npos);
  EXPECT_EQ(read_bytes(tr.out()), hex("6F 6C 64"));

  // Nor is a symbol that only an earlier file numbered (x, in the first one).
  EXPECT_EQ(tr.save_aborts(tr.program(tr.table({}), nullptr, tr.list({tr.name_ref(x)}))), 1);
  EXPECT_NE(tr.t.errors().find("Internal error:symbol x is in no scope of the saved tree\n"), std::string::npos);
  EXPECT_EQ(read_bytes(tr.out()), hex("6F 6C 64"));
}

// The file system refuses the bytes beyond 16 (a full disk, a quota).
TEST(SaveFile, FailedWriteLeavesNoFileAndKeepsTheOldOne) {
  Trees tr;
  write_text(tr.out(), "old");
  Node* root = tr.program(tr.table({}));
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  int status = tr.save_aborts(root);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(tr.t.errors(), std::string("Error while writing save file: File too large\n") + abort_text);
  EXPECT_EQ(tr.dir.names(), std::vector<std::string>{"out.zq"});
  EXPECT_EQ(read_bytes(tr.out()), hex("6F 6C 64"));
}

TEST(SaveFile, DevicesAreWrittenDirectly) {
  Trees tr;
  EXPECT_EQ(tr.save(tr.program(tr.table({})), "/dev/null"), 0);
  struct stat st{};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(abort_status([&] { tr.save(tr.program(tr.table({})), "/dev/full"); }), 1);
    EXPECT_EQ(tr.t.errors(), std::string("Error while writing save file: No space left on device\n") + abort_text);
  }
}

TEST(SaveFile, UncreatableFileAnswersMinusOne) {
  Trees tr;
  std::string name = tr.dir.file("no-such-folder/out.zq");
  EXPECT_EQ(tr.save(tr.program(tr.table({})), name), -1);
  EXPECT_EQ(tr.t.errors(), "Can't open " + name + ": No such file or directory\n");
  EXPECT_TRUE(tr.dir.names().empty());
  EXPECT_EQ(tr.save(tr.program(tr.table({})), ""), -1);
}

TEST(SaveFile, ReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  Trees tr;
  write_text(tr.out(), "old");
  // Renaming a file over this one needs write permission on the folder alone, so the writer has to
  // check the permission of the target itself.
  chmod(tr.out().c_str(), 0444);
  EXPECT_EQ(tr.save(tr.program(tr.table({}))), -1);
  EXPECT_EQ(tr.t.errors(), "Can't open " + tr.out() + ": Permission denied\n");
  EXPECT_EQ(read_bytes(tr.out()), hex("6F 6C 64"));
}

// A new file gets 0666 less the umask; a replaced one keeps its mode.
TEST(SaveFile, NewFileGetsTheUsualPermissionsAndLinksStayLinks) {
  Trees tr;
  mode_t old_mask = umask(022);
  write_text(tr.dir.file("real.zq"), "old");
  chmod(tr.dir.file("real.zq").c_str(), 0600);
  fs::create_symlink("real.zq", tr.out());
  int16_t linked = tr.save(tr.program(tr.table({})));
  int16_t fresh = tr.save(tr.program(tr.table({})), tr.dir.file("new.zq"));
  umask(old_mask);
  ASSERT_EQ(linked, 0);
  ASSERT_EQ(fresh, 0);
  EXPECT_TRUE(fs::is_symlink(tr.out()));
  EXPECT_EQ(read_bytes(tr.dir.file("real.zq")).size(), 36u);
  struct stat st{};
  ASSERT_EQ(stat(tr.dir.file("new.zq").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(stat(tr.dir.file("real.zq").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(tr.dir.names(), (std::vector<std::string>{"new.zq", "out.zq", "real.zq"}));
}

// A link that leads nowhere yet stays a link, and the file is made where it
// leads, through links of links and relative ones; links that go round are
// refused with the reason, and nothing is written.
TEST(SaveFile, DanglingAndLoopingLinksStayLinks) {
  Trees tr;
  fs::create_directory(tr.dir.file("sub"));
  fs::create_symlink("sub/middle", tr.out());
  fs::create_symlink("target.zq", tr.dir.file("sub/middle"));
  ASSERT_EQ(tr.save(tr.program(tr.table({}))), 0);
  EXPECT_TRUE(fs::is_symlink(tr.out()));
  EXPECT_TRUE(fs::is_symlink(tr.dir.file("sub/middle")));
  EXPECT_EQ(read_bytes(tr.dir.file("sub/target.zq")).size(), 36u);
  EXPECT_EQ(tr.t.errors(), "");

  std::string round = tr.dir.file("round.zq");
  fs::create_symlink("again.zq", round);
  fs::create_symlink("round.zq", tr.dir.file("again.zq"));
  EXPECT_EQ(tr.save(tr.program(tr.table({})), round), -1);
  EXPECT_EQ(tr.t.errors(), "Can't open " + round + ": Too many levels of symbolic links\n");
  EXPECT_TRUE(fs::is_symlink(round));
  EXPECT_EQ(tr.dir.names(), (std::vector<std::string>{"again.zq", "out.zq", "round.zq", "sub"}));
}

// Under the run's rule, an error counted while the file was written (here
// a corrupt symbol table) ends the run before the file replaces the old one.
TEST(SaveFile, AnErrorWhileWritingKeepsTheOldFile) {
  Trees tr;
  tr.on_errors = OnErrors::discard;
  write_text(tr.out(), "old");
  Symbol* x = tr.symbol("x", K_FIELD);
  Node* scope = tr.table({x});
  x->next = static_cast<Symbol*>(tr.text("not a symbol"));
  EXPECT_EQ(tr.save_aborts(make_node(tr.cv, N_RECORD_TYPE, {tr.list({}), scope})), 1);
  EXPECT_EQ(tr.t.errors(), std::string("Corrupt symbol table\n\n") + abort_text);
  EXPECT_EQ(tr.dir.names(), std::vector<std::string>{"out.zq"});
  EXPECT_EQ(read_bytes(tr.out()), hex("6F 6C 64"));
}

TEST(SaveFile, SymbolCountStopsAtTheLargestSignedWord) {
  Trees tr;
  Node* scope = tr.table({});
  Symbol* last = nullptr;
  // Linked by hand, since table() takes a fixed list. With a maximum of 32767 the numbers run from
  // 0 to 32766, and the count 0x7FFF stands in the header as FF 7F, at offsets 10 and 11.
  for (int i = 0; i < save_max_symbols; i++) {
    Symbol* s = tr.symbol("v", K_VAR);
    if (last) last->next = s;
    else scope->slot(0).node = s;
    last = s;
  }
  ASSERT_EQ(tr.save(tr.program(scope)), 0);
  Bytes file = read_bytes(tr.out());
  EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 12), hex("FF 7F"));
  EXPECT_EQ(last->number, 32766);

  write_text(tr.out(), "old");
  // Symbol 32768 makes the same chain too long, and the save aborts instead of writing a count
  // that would be negative as a signed word.
  last->next = tr.symbol("one too many", K_VAR);
  EXPECT_EQ(tr.save_aborts(tr.program(scope)), 1);
  EXPECT_EQ(tr.t.errors(), std::string("Program has too many symbols for a save file (at most 32767)\n") + abort_text);
  EXPECT_EQ(tr.dir.names(), std::vector<std::string>{"out.zq"});
}

// Nesting far deeper than the native stack could follow by recursion.
TEST(SaveFile, DeepNestingIsWrittenWithoutRecursion) {
  Trees tr;
  const int depth = 300000;
  Node* node = make_node(tr.cv, N_NIL);
  // Wraps the tree from the inside out, so the N_NIL made first ends up innermost and is written
  // last.
  for (int i = 0; i < depth; i++) node = make_node(tr.cv, N_PAREN, {node});
  ASSERT_EQ(tr.save(node), 0);
  Bytes file = read_bytes(tr.out());
  // 12 header bytes, 3 for each of the 300000 parentheses and 3 for the innermost node: 900015.
  // The check comes first because the ranges below need a file at least that long.
  ASSERT_EQ(file.size(), 12u + 3u * depth + 3u);
  EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 18), hex("47 00 00 47 00 00"));
  EXPECT_EQ(Bytes(file.end() - 3, file.end()), hex("46 00 00"));
}

// zqdump --check: good trees of small programs, each edited to hold one fault
// of each kind, rejected with the fault's line; every example accepted; and
// the command line's statuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "check.h"
#include "driver/driver_support.h"
#include "symbols/symbol.h"
#include "tree/catalogue.h"

namespace fs = std::filesystem;

namespace {

// A failed conversion is recorded as a non-fatal failure showing the converter's errors, and the
// bytes are still read. The returned tree is the caller's own, so an edit made to it reaches no
// other case.
SaveFile converted(const std::string& source) {
  Outcome r = convert_program(source);
  EXPECT_EQ(r.status, 0) << r.errors;
  return read_save_file(r.save_file);
}

// The nth node of the type (from 0), in file order.
SaveNode& nth(SaveFile& f, int type, int n = 0) {
  // The short circuit makes n count down only on nodes of the wanted type, so n = 1 passes over
  // the first match and stops at the second. The result refers into f.nodes, so writing through it
  // edits the tree in place.
  for (SaveNode& node : f.nodes)
    if (node.type == type && n-- == 0) return node;
  // The failure is not fatal. The root is returned so that the function still has a node to refer
  // to, which means the caller's edit then lands on the root.
  ADD_FAILURE() << "no such node " << node_types[type].name;
  return f.nodes[0];
}

// The serial number of the symbol with that name.
int serial(const SaveFile& f, const std::string& name) {
  // f.symbols holds the symbols of all scopes in one sequence, so a routine's local is found the
  // same way as a global. The first match wins and the comparison is exact, case included. The
  // index is the number that N_NAME and N_SYMBOL nodes carry.
  for (size_t s = 0; s < f.symbols.size(); s++)
    if (f.symbols[s].name == name) return static_cast<int>(s);
  ADD_FAILURE() << "no symbol " << name;
  return 0;
}

// The nth reference to the symbol (or built-in number) as an N_NAME.
SaveNode& name_of(SaveFile& f, int ref, int n = 0) {
  // Only uses are counted, since a declaration is an N_SYMBOL. A ref below zero means a built-in:
  // -1 is integer. In the routines program, g with n = 0 is the assignment inside the function,
  // and with n = 1 it is the use in x := g.
  for (SaveNode& node : f.nodes)
    if (node.type == N_NAME && node.number == ref && n-- == 0) return node;
  ADD_FAILURE() << "no reference to " << ref;
  return f.nodes[0];
}

// No faults give an empty string, so comparing with "" tests for a good tree and a failure prints
// all the faults at once.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The edit runs on a tree that has just passed the check. Fault is compared with the first line
// reported, and any lines after it are not looked at.
struct FaultCase {
  const char* what;
  const char* source;
  std::function<void(SaveFile&)> edit;
  const char* fault;  // the one line the check gives
};

// The fault cases pick nodes by their order here, so a change to this text shifts their indexes.
// Uses of integer come in the order a, x, y, g's result, which makes name_of(f, -1, 1) the type of
// x. The main body's statements are numbered x := c as 1, q as 2 and x := g as 3.
const char routines[] =
    "program p;\n"
    "const c = 1;\n"
    "type r = record a: integer end; t = ^r;\n"
    "var x: integer; v: r;\n"
    "procedure q; var y: integer; begin y := 1 end;\n"
    "function g: integer; begin g := 2 end;\n"
    "begin x := c; q; x := g; with v do a := 3 end.\n";

// A label counts as a statement of its own: 1: is statement 1, x := 1 is 2, 2: is 3, x := 2 is 4
// and the goto is 5. Label 1 is used twice, first where it is placed and then in the goto, so n =
// 1 selects the goto.
const char labels[] =
    "program p;\n"
    "label 1, 2;\n"
    "var x: integer;\n"
    "procedure q; label 3; begin 3: end;\n"
    "begin 1: x := 1; 2: x := 2; goto 1 end.\n";

}  // namespace

// These trees guard against a check that is too strict. The first two are also the base of most
// fault cases, so a wrong rejection here would make those cases fail before their edit.
TEST(ZqdumpCheck, GoodTreesPass) {
  // Sign extension turns a quoted character of 128 or more into a negative code: '\xEF' is 239,
  // saved as 239 - 256 = -17. The check has to accept such codes as well as #255.
  const char* sources[] = {
      routines, labels,
      // A name the converter left undeclared stands wherever a name may.
      "program p; var x: integer; begin x := undeclared; nothing(x) end.\n",
      // Hidden and shown blocks, a typed constant, a variant record, a forward routine.
      "program p;\n"
      "type k = (one, two); rr = record case t: k of one: (i: integer); two: (ch: char) end;\n"
      "const z: integer = 3;\n"
      "procedure f(n: integer); forward;\n"
      "procedure f; begin z := n end;\n"
      "begin {$I-} f(z) {$I+} end.\n",
      // Quoted characters of 128 to 255, saved sign-extended, and #255.
      "program p; const first = '\xEF'; var c: char; begin c := '\xFF'; c := #255; c := first end.\n",
  };
  // The source is added to the message because the fault line alone does not tell which program
  // was rejected.
  for (const char* source : sources) EXPECT_EQ(joined(check_save_file(converted(source))), "") << source;
}

TEST(ZqdumpCheck, EveryExampleIsAccepted) {
  int examples = 0;
  // PORTEL_SOURCE_DIR must be defined as a quoted string, because it is joined to "/examples" as
  // adjacent literals. Only the folder itself is listed, not its subfolders.
  for (const auto& entry : fs::directory_iterator(PORTEL_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".pas") continue;
    std::ifstream in(entry.path());
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Outcome r = convert_program(source);
    // This one is fatal, unlike the check below it, because without a successful conversion there
    // is no sound save file to read.
    ASSERT_EQ(r.status, 0) << entry.path() << r.errors;
    EXPECT_EQ(joined(check_save_file(read_save_file(r.save_file))), "") << entry.path();
    examples++;
  }
  // Without this, a folder holding no .pas file would pass with nothing tested.
  EXPECT_GT(examples, 0);
}

TEST(ZqdumpCheck, EachFaultIsRejectedWithItsLine) {
  const FaultCase cases[] = {
      // The kids of a node type and what a list holds.
      {"a text where a value stands", routines, [](SaveFile& f) { nth(f, N_INT_CONST, 1).type = N_TEXT; },
       "program p, procedure q, statement 1 (N_ASSIGN): N_TEXT cannot stand where a Value stands"},
      {"a field declaration among variables", routines, [](SaveFile& f) { nth(f, N_VAR_DECL).type = N_FIELD_DECL; },
       "program p, declaration of x (N_FIELD_DECL): N_FIELD_DECL cannot stand where a Variable Declaration "
       "stands"},
      {"a text as a typed constant's value", "program p; const z: integer = 3; begin end.\n",
       [](SaveFile& f) { nth(f, N_INT_CONST).type = N_TEXT; },
       "program p, declaration of z (N_TYPED_CONST): N_TEXT cannot stand where an initializer stands"},
      {"no list where a list stands", routines,
       [](SaveFile& f) {
         // Nodes lie in file order with a parent before its kids, so the pointer difference gives
         // the procedure's index i, i + 1 is its name and i + 2 its parameter list. The arithmetic
         // relies on f.nodes being contiguous. q has no parameters, so turning the list into N_NIL
         // leaves no list items behind.
         SaveNode& parameters = f.nodes[&nth(f, N_PROCEDURE) - &f.nodes[0] + 2];  // the symbol, then the list
         parameters.type = N_NIL;
       },
       "program p, procedure q: a list of Parameter expected, N_NIL found"},
      {"a placeholder of another class", "program p; begin end.\n",
       [](SaveFile& f) { nth(f, N_PLACEHOLDER, 2).number = CL_DECLARATIONS; },  // the body's
       "program p: a placeholder of Declarations where a Statement stands"},
      {"a block's comment that is no text", "program p; var x: integer; begin {$I-} x := 1 end.\n",
       [](SaveFile& f) { nth(f, N_TEXT, 1).type = N_STRING_CONST; },
       "program p: N_STRING_CONST cannot stand where a Comment stands"},
      // Names where they stand.
      {"a typecast: a call of a type", routines, [](SaveFile& f) { name_of(f, serial(f, "g"), 1).number = -1; },
       "program p, statement 3 (N_ASSIGN): integer is a built-in type, where a function stands"},
      {"a constant where a type stands (the untyped file as Dos's AnyFile)", routines,
       [](SaveFile& f) { name_of(f, -1, 1).number = serial(f, "c"); },
       "program p, declaration of x (N_VAR_DECL): c is a constant, where a type stands"},
      {"a routine where a type stands (a pointer to Ptr)", routines,
       [](SaveFile& f) { name_of(f, serial(f, "r")).number = -165; },
       "program p, declaration of t (N_TYPE_DECL): Ptr is a built-in function, where a type stands"},
      {"a function where a procedure stands", routines,
       [](SaveFile& f) { name_of(f, serial(f, "q")).number = serial(f, "g"); },
       "program p, statement 2 (N_PROC_CALL): g is a function, where a procedure stands"},
      {"a constant assigned", routines, [](SaveFile& f) { name_of(f, serial(f, "x")).number = serial(f, "c"); },
       "program p, statement 1 (N_ASSIGN): c is a constant, where a variable stands"},
      {"a function's name assigned outside it", routines,
       [](SaveFile& f) { name_of(f, serial(f, "x"), 1).number = serial(f, "g"); },
       "program p, statement 3 (N_ASSIGN): g is a function, where a variable stands"},
      {"a variable where a constant stands", "program p; const c = 1; d = c; var x: integer; begin end.\n",
       [](SaveFile& f) { name_of(f, serial(f, "c")).number = serial(f, "x"); },
       "program p, declaration of d (N_CONST_DECL): x is a variable, where a constant stands"},
      {"another routine's local", routines,
       [](SaveFile& f) { name_of(f, serial(f, "x")).number = serial(f, "y"); },
       "program p, statement 1 (N_ASSIGN): y is declared in a scope that does not enclose its use (procedure q)"},
      {"a field through with outside any with", routines,
       [](SaveFile& f) {
         // The node is found once and then changed twice through the reference; a second search
         // after the type changes would no longer find it, since name_of matches N_NAME only.
         // Statement 1 stands before the with statement, so a is a real field used where no with
         // is open.
         SaveNode& value = name_of(f, serial(f, "c"));  // x := c in the body
         value.type = N_WITH_FIELD;
         value.number = serial(f, "a");
       },
       "program p, statement 1 (N_ASSIGN): a field reached through with (a) outside any with statement"},
      {"an unused built-in number", routines, [](SaveFile& f) { name_of(f, -1).number = -127; },
       "program p, declaration of a (N_FIELD_DECL): a reference to the unused built-in number 127"},
      // Labels.
      {"a label placed twice", labels,
       [](SaveFile& f) { name_of(f, serial(f, "2")).number = serial(f, "1"); },
       "program p, statement 3 (N_LABEL_STMT): the label 1 is placed a second time"},
      {"a goto to a label placed nowhere", "program p; label 1, 2; begin 1: goto 1 end.\n",
       [](SaveFile& f) { name_of(f, serial(f, "1"), 1).number = serial(f, "2"); },
       "program p, statement 2 (N_GOTO): goto 2, a label placed nowhere"},
      {"a goto to another routine's label", labels,
       [](SaveFile& f) { name_of(f, serial(f, "1"), 1).number = serial(f, "3"); },
       "program p, statement 5 (N_GOTO): 3 is declared in a scope that does not enclose its use (procedure q)"},
      // Declared names and the tables.
      {"a declared name of another kind", routines, [](SaveFile& f) { f.symbols[serial(f, "x")].kind = K_TYPE; },
       "program p, declaration of x (N_VAR_DECL): x is declared by N_VAR_DECL but is a type"},
      {"a name declared twice", labels, [](SaveFile& f) { nth(f, N_SYMBOL, 1).number = serial(f, "1"); },
       "program p, declaration of 1 (N_LABEL_SECTION): 1 is declared twice"},
      {"a name of no settled kind", routines, [](SaveFile& f) { f.symbols[serial(f, "c")].kind = K_UNSETTLED; },
       "program p, declaration of c (N_CONST_DECL): c is declared by N_CONST_DECL but is a name of no settled "
       "kind"},
      {"an absolute variable of a kind no table knows", "program p; var x: integer; y: integer absolute x; begin end.\n",
       [](SaveFile& f) { f.symbols[serial(f, "y")].kind = 200; },
       "program p, declaration of y (N_ABSOLUTE_VAR): y is declared by N_ABSOLUTE_VAR but is of kind 200"},
      {"a character code out of range", "program p; var c: char; begin c := 'a' end.\n",
       [](SaveFile& f) { nth(f, N_CHAR_CONST).number = -129; },
       "program p, statement 1 (N_ASSIGN): character code -129 out of range"},
      {"a name twice in one table", routines, [](SaveFile& f) { f.symbols[serial(f, "x")].name = "C"; },
       "program p, symbol table: C stands twice"},
      {"a declared name in another scope's table", routines,
       [](SaveFile& f) {
         // The symbols before it are c, r, a, t, x and v, numbers 0 to 5, so number 6 is q. The
         // kind is changed as well so that y agrees with being declared by a procedure, leaving
         // its table as the mismatch. The message says "procedure y" because the routine now takes
         // its name from that symbol.
         nth(f, N_SYMBOL, 6).number = serial(f, "y");  // the procedure's name is the local y
         f.symbols[serial(f, "y")].kind = K_PROCEDURE;
       },
       "program p, procedure y: y stands in the table of procedure y, not of program p where it is declared"},
      {"the header's built-in count", routines, [](SaveFile& f) { f.builtin_count = 200; },
       "header: built-in count 200, not 216"},
  };
  for (const FaultCase& c : cases) {
    // Each case converts its source afresh, because several cases share a program and the edits
    // change the tree in place.
    SaveFile f = converted(c.source);
    // The unedited tree must pass first; only then does a fault found below come from the edit.
    ASSERT_EQ(joined(check_save_file(f)), "") << c.what;
    c.edit(f);
    std::vector<std::string> faults = check_save_file(f);
    // This must be fatal, since the next line reads faults[0]. It ends the whole test, so the
    // remaining cases are not run, whereas a wrong message lets the loop go on.
    ASSERT_FALSE(faults.empty()) << c.what;
    EXPECT_EQ(faults[0], c.fault) << c.what;
  }
}

namespace {

// The status is the program's exit status, or -1 if it did not exit normally, for example when a
// signal ended it.
struct CheckRun {
  int status;
  std::string out, err;
};

// A file that cannot be opened gives an empty string rather than an error.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The command runs inside dir, so files are given by bare names and the messages show them without
// the temporary path. The list is left unquoted for the shell to split into separate arguments.
// Each run overwrites out and err.
CheckRun check_run(const fs::path& dir, const std::string& files) {
  std::string command = std::string("cd '") + dir.string() + "' && '" + ZQDUMP_PATH + "' --check " + files +
                        " >out 2>err";
  // std::system returns a wait status, not the exit status itself, so it has to be unpacked by the
  // macros below. It returns only after the command has ended, which makes out and err complete
  // when they are read.
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(dir / "out"), read_text(dir / "err")};
}

}  // namespace

// 0 prints nothing; 1 prints each fault with the file's name; 2 names what
// cannot be read; with several files the worst status wins.
TEST(ZqdumpCheck, CommandLine) {
  // mkdtemp replaces the X's in place, so it needs a writable string that outlives the call.
  std::string pattern = (fs::temp_directory_path() / "portel-check-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  std::vector<uint8_t> good = convert_program("program p; var x: integer; begin x := 1 end.\n").save_file;
  // The same file with the variable's type, integer (a reference FF FF), made
  // a reference to the variable itself (symbol 0).
  std::vector<uint8_t> bad = good;
  // The scan looks at raw bytes, not records, and stops at the first match, which in this program
  // is the type of x. Bounding i + 2 keeps both bytes of the reference inside the file.
  for (size_t i = 0; i + 2 < bad.size(); i++)
    if (bad[i] == N_NAME && bad[i + 1] == 0xFF && bad[i + 2] == 0xFF) {
      bad[i + 1] = bad[i + 2] = 0;
      break;
    }
  // The size is passed separately so that a file can be cut short without copying its bytes. The
  // stream is a temporary, closed at the end of the statement, so the file is complete before
  // zqdump runs.
  auto write = [&](const char* name, const std::vector<uint8_t>& bytes, size_t size) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);
  };
  write("good.zq", good, good.size());
  write("bad.zq", bad, bad.size());
  // The last record is the constant 1, five bytes long, so dropping one byte cuts inside it: it
  // begins at size - 5 and the file ends at size - 1.
  write("short.zq", good, good.size() - 1);

  CheckRun r = check_run(dir, "good.zq");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out + r.err, "");
  // The good file comes first and must neither print anything nor hide the status of the bad one.
  r = check_run(dir, "good.zq bad.zq");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "bad.zq: program p, declaration of x (N_VAR_DECL): x is a variable, where a type stands\n");
  EXPECT_EQ(r.err, "");
  // The bad file stands between two unreadable ones: its fault must still be printed, so an
  // unreadable file does not stop the run, and 2 outranks its 1.
  r = check_run(dir, "short.zq bad.zq missing.zq");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "bad.zq: program p, declaration of x (N_VAR_DECL): x is a variable, where a type stands\n");
  EXPECT_EQ(r.err, "zqdump: short.zq: byte " + std::to_string(good.size() - 1) +
                       ": file ends inside the N_INT_CONST record begun at byte " + std::to_string(good.size() - 5) +
                       "\nzqdump: missing.zq: No such file or directory\n");
  fs::remove_all(dir);
}

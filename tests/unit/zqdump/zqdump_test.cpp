// zqdump, run as the built program: the printed tree of good files, and one
// table of broken files with their messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
  int status;
  std::string out, err;
};

// Spaces may stand between bytes but not inside a pair of digits: "5A 51" gives two bytes. A pair
// that does not start with a hex number makes std::stoi throw.
std::string bytes_of(const std::string& hex) {
  std::string b;
  // The step is left out of the loop header because it varies: one for a space, two for a byte.
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      i++;
      continue;
    }
    b += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return b;
}

// Binary mode keeps the bytes as written; a file that cannot be opened reads as empty.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs zqdump in a fresh folder on a file holding the bytes (or on the
// arguments given), capturing both streams.
struct ZqdumpRun {
  // Each object owns its folder: the constructor makes it and the destructor removes it with
  // everything inside, even when a fatal assertion leaves the test early.
  std::string dir;
  ZqdumpRun() {
    std::string pattern = (fs::temp_directory_path() / "portel-zqdump-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~ZqdumpRun() { fs::remove_all(dir); }
  std::string file() const { return dir + "/f.zq"; }

  // Opening the stream truncates f.zq, so one object can serve many inputs in turn. The temporary
  // stream closes at the semicolon, before zqdump starts.
  Result on_bytes(const std::string& bytes) {
    std::ofstream(file(), std::ios::binary) << bytes;
    return with_args("'" + file() + "'");
  }
  // The arguments go to the shell as they are, so callers quote their paths and may add a
  // redirection such as "- </dev/zero". The output files are replaced on each run.
  Result with_args(const std::string& args) {
    std::string command = std::string("'") + ZQDUMP_PATH + "' " + args + " >'" + dir + "/out' 2>'" + dir + "/err'";
    // The wait status is unpacked below; a run that did not exit normally gives -1, which no
    // expected status equals.
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(dir + "/out"), read_text(dir + "/err")};
  }
};

// Twelve bytes, so the record after it begins at byte 12, the base of the offsets in the messages.
// Numbers are stored low byte first: D8 00 is 216. The trailing space lets more hex be appended
// directly.
const char header0[] = "5A 51 04 00 00 00 02 00 D8 00 00 00 ";  // symbol count 0

}  // namespace

TEST(Zqdump, WorkedExample) {
  ZqdumpRun run;
  // 02 00 00 opens the program, 66 00 00 its symbol table, and the next 00 ends that table. 01 00
  // 00 70 0A is the text "p", closed by its line feed, and each 65 00 00 is a list of no items.
  Result r = run.on_bytes(bytes_of(std::string(header0) +
                                   "02 00 00 66 00 00 00 01 00 00 70 0A 65 00 00 65 00 00 65 00 00 65 00 00"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "ZQ version=4 flags=0 intsize=2 builtins=216 symbols=0\n"
            "N_PROGRAM\n"
            "  N_SYMTAB\n"
            "  N_TEXT \"p\"\n"
            "  N_LIST 0\n"
            "  N_LIST 0\n"
            "  N_LIST 0\n"
            "  N_LIST 0\n");
}

// Every payload, flags and extension blocks, built-in names (shared and
// unused numbers), escapes, and a reference to a symbol of a later section.
TEST(Zqdump, EveryKindOfRecord) {
  ZqdumpRun run;
  // In the second flag byte, bit 01 announces an extension block, a count and then that many
  // bytes: 07 00 01 03 01 02 03 carries three. The hidden block's 02 announces none. Serial
  // numbers run on across tables, 0 and 1 in the program and 2 in the procedure.
  Result r = run.on_bytes(bytes_of(
      "5A 51 04 00 00 00 02 00 D8 00 03 00 "
      "00 "
      "02 00 00  66 00 00  67 20 00 05 00 78 0A 07 00  67 20 01 0F 00 71 0A 00 00 02 AA BB  00 "
      "01 00 00 61 22 62 5C 63 0D E9 0A "
      "65 00 00 "
      "65 01 00  62 00 00 1B 00 "
      "65 02 00 "
      "0E 00 00  65 01 00 67 00 00  63 02 00  01 00 00 63 0A "
      "07 00 01 03 01 02 03  66 00 00 67 20 00 0B 00 79 0A FF FF 00 "
      "67 01 00  65 00 00  65 00 00  65 00 00  65 01 00 26 00 00 63 82 FF 65 01 00 63 02 00 "
      "65 03 00 "
      "29 00 00  63 00 00  40 00 00 41 00 "
      "61 10 02  01 00 00 68 0A  65 01 00 26 00 00 63 81 FF 65 00 00 "
      "44 00 00  45 00 00 89 FF  64"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // The type of x prints as "N_NAME 2 y" above the table that defines symbol 2, so names cannot be
  // resolved in a single pass that prints as it reads. References below zero are signed 16-bit
  // values: 82 FF is 0xFF82, or 65410 - 65536 = -126.
  EXPECT_EQ(r.out,
            "ZQ version=4 flags=0 intsize=2 builtins=216 symbols=3\n"
            "N_CODE_ROOT\n"
            "  N_PROGRAM\n"
            "    N_SYMTAB\n"
            "      #0 x kind=5 value=7 flags=20,00\n"
            "      #1 q kind=15 value=0 flags=20,01 ext=[AA BB]\n"
            "    N_TEXT \"a\\\"b\\\\c\\x0D\\xE9\"\n"
            "    N_LIST 0\n"
            "    N_LIST 1\n"
            "      N_PLACEHOLDER 27 {Comment that says what the routine does}\n"
            "    N_LIST 2\n"
            "      N_VAR_DECL\n"
            "        N_LIST 1\n"
            "          N_SYMBOL 0 x\n"
            "        N_NAME 2 y\n"
            "        N_TEXT \"c\"\n"
            "      N_PROCEDURE flags=00,01 ext=[01 02 03]\n"
            "        N_SYMTAB\n"
            "          #2 y kind=11 value=-1 flags=20,00\n"
            "        N_SYMBOL 1 q\n"
            "        N_LIST 0\n"
            "        N_LIST 0\n"
            "        N_LIST 0\n"
            "        N_LIST 1\n"
            "          N_PROC_CALL\n"
            "            N_NAME -126 Concat|MemW\n"
            "            N_LIST 1\n"
            "              N_NAME 2 y\n"
            "    N_LIST 3\n"
            "      N_ASSIGN\n"
            "        N_NAME 0 x\n"
            "        N_CHAR_CONST 65\n"
            "      N_HIDDEN_BLOCK flags=10,02\n"
            "        N_TEXT \"h\"\n"
            "        N_LIST 1\n"
            "          N_PROC_CALL\n"
            "            N_NAME -127 ?\n"
            "            N_LIST 0\n"
            "      N_FIELD\n"
            "        N_WITH_FIELD -119 TypeCode\n"
            "        N_FIELD_NAME\n");
}

TEST(Zqdump, BrokenFiles) {
  struct Case {
    const char* what;
    std::string hex;
    const char* message;  // after "zqdump: FILE: "
  };
  const std::string h = header0;
  // These headers differ from header0 only in the last two bytes, the symbol count, here 1 and
  // below 2.
  const std::string h1 = "5A 51 04 00 00 00 02 00 D8 00 01 00 ";
  const std::string h2 = "5A 51 04 00 00 00 02 00 D8 00 02 00 ";
  // A whole program of 33 bytes with one symbol, x, whose record starts 6 bytes in. After a
  // 12-byte header that is byte 18, where a count of 0 is already exceeded. A count of 2 can only
  // be found wrong at the end, byte 45.
  const std::string one_x = "02 00 00 66 00 00 67 20 00 05 00 78 0A 00 00 00 01 00 00 70 0A 65 00 00 65 00 00 65 00 00 65 00 00";
  // Each offset can be worked out from the hex. In "missing kids" 21 bytes follow the header, so
  // the file ends at 12 + 21 = 33, where the fourth list should begin. 28 FF is -216, which is
  // already outside a range of 216 built-ins.
  const Case cases[] = {
      {"empty file", "", "byte 0: file ends inside the header"},
      {"cut header", "5A 51 04", "byte 3: file ends inside the header"},
      {"bad magic", "50 4B 03 04 00 00 00 00 00 00 00 00 00", "byte 0: bad magic 50 4B (a save file begins with 5A 51)"},
      {"negative symbol count", "5A 51 04 00 00 00 02 00 D8 00 FF FF 46 00 00", "byte 10: symbol count -1 is negative"},
      {"header alone", h, "byte 12: file ends before the root record"},
      {"missing kids", h + "02 00 00 66 00 00 00 01 00 00 70 0A 65 00 00 65 00 00 65 00 00",
       "byte 33: file ends inside the N_PROGRAM record begun at byte 12"},
      {"list past the end", h + "65 02 00 46 00 00", "byte 18: file ends inside the N_LIST record begun at byte 12"},
      {"text without its line feed", h + "01 00 00 70", "byte 16: file ends inside the N_TEXT record begun at byte 12"},
      {"section without its end", h + "02 00 00 66 00 00", "byte 18: file ends inside the symbol table begun at byte 15"},
      {"cut symbol record", h1 + "02 00 00 66 00 00 67 20 00 05 00 78 0A 00",
       "byte 26: file ends inside the symbol record begun at byte 18"},
      {"cut extension block", h + "46 00 01 02 AA", "byte 17: file ends inside the N_NIL record begun at byte 12"},
      {"extension count 128", h + "46 00 01 80", "byte 15: extension block count 128 is 128 or more"},
      {"type code 104", h + "68", "byte 12: unknown node type code 104"},
      {"type code 255", h + "FF", "byte 12: unknown node type code 255"},
      {"symbol table as a node", h + "66 00 00 00", "byte 12: a symbol table (66) where a node record belongs"},
      {"scope without its section", h + "02 00 00 65 00 00", "byte 15: symbol table (66) expected, found 65"},
      {"bad section entry", h + "02 00 00 66 00 00 01", "byte 18: symbol record (67) or end of table (00) expected, found 01"},
      {"reference out of range", h + "63 00 00", "byte 13: reference 0 is out of range (0 symbols)"},
      {"built-in reference out of range", h + "63 28 FF", "byte 13: built-in reference -216 is out of range (216 built-ins)"},
      {"declared name out of range", h + "67 FF FF", "byte 13: symbol -1 is out of range (0 symbols)"},
      {"list count out of range", h + "65 00 01", "byte 13: list count 256 out of range (0 to 255)"},
      {"more symbols than counted", h + one_x, "byte 18: symbol record 0 is beyond the header's symbol count 0"},
      {"fewer symbols than counted", h2 + one_x, "byte 45: the header counts 2 symbols, the file holds 1"},
      {"bytes after the root", h + "46 00 00 00", "byte 15: bytes after the end of the root record"},
  };
  // One folder serves the whole table, since each case overwrites f.zq.
  ZqdumpRun run;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result r = run.on_bytes(bytes_of(c.hex));
    EXPECT_EQ(r.status, 1);
    // Standard output must stay empty even when the fault comes after a complete tree, as with the
    // bytes after the root, so a broken file never leaves a partial dump.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zqdump: " + run.file() + ": " + c.message + "\n");
  }
}

TEST(Zqdump, CommandLine) {
  ZqdumpRun run;
  Result r = run.with_args("");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "use: zqdump [--help] FILE.zq\n");
  r = run.with_args("--help");
  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the help and leaves the rest of its text free.
  EXPECT_EQ(r.out.rfind("use: zqdump [--help] FILE.zq\n", 0), 0u);
  r = run.with_args("'" + run.dir + "/missing.zq'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zqdump: " + run.dir + "/missing.zq: No such file or directory\n");
}

// A device, a pipe or a folder is refused by what it is, without reading it
// (a pipe would wait for a writer); "-" is standard input, which is read only
// as far as it begins as a save file (/dev/zero would never end).
TEST(Zqdump, InputsThatAreNoFiles) {
  ZqdumpRun run;
  std::string fifo = run.dir + "/fifo.zq";
  // This is fatal because the table below needs a real pipe; without one, that case would test a
  // missing file instead.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string args, err;
  } cases[] = {
      {"/dev/zero", "zqdump: /dev/zero: Is a device\n"},
      {"'" + fifo + "'", "zqdump: " + fifo + ": Is a pipe\n"},
      {"'" + run.dir + "'", "zqdump: " + run.dir + ": Is a directory\n"},
      {"- </dev/zero", "zqdump: (stdin): byte 0: bad magic 00 00 (a save file begins with 5A 51)\n"},
  };
  for (const Case& c : cases) {
    Result r = run.with_args(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
  // The same "-" argument with a good file of 15 bytes shows that standard input is read to its
  // end when it does begin as a save file.
  std::ofstream(run.file(), std::ios::binary) << bytes_of(std::string(header0) + "46 00 00");
  Result r = run.with_args("- <'" + run.file() + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "ZQ version=4 flags=0 intsize=2 builtins=216 symbols=0\nN_NIL\n");
}

// Far deeper than a recursive reader could follow; deep lines show their depth.
TEST(Zqdump, DeepNestingIsReadWithoutRecursion) {
  // Each 47 00 00 is a parenthesis node whose one kid is the next record, and the final N_NIL
  // closes the chain at depth 100000, the root being depth 0.
  const int depth = 100000;
  std::string file = bytes_of(header0);
  for (int i = 0; i < depth; i++) file += bytes_of("47 00 00");
  file += bytes_of("46 00 00");
  ZqdumpRun run;
  Result r = run.on_bytes(file);
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(r.status, 0);
  // Indentation is two spaces a level and stops growing at 200, so depth 100 is the last shown by
  // spaces alone; from 101 on the depth is printed in brackets.
  std::string last = std::string(200, ' ') + "[100000] N_NIL\n";
  // Without this, output shorter than the expected line would make the unsigned subtraction below
  // wrap round and substr throw.
  ASSERT_GT(r.out.size(), last.size());
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
  // This pins the boundary itself: depth 100 has no number, and depth 101 has the same indentation
  // with one.
  EXPECT_NE(r.out.find("\n" + std::string(200, ' ') + "N_PAREN\n" + std::string(200, ' ') + "[101] N_PAREN\n"),
            std::string::npos);
}

// zqdump: prints an ORVEL save file as text, one node a line, and checks
// every byte it reads; with --check, checks the tree against the format's
// rules instead of printing it.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "check.h"
#include "diag/diag.h"
#include "dump.h"

// Printed on standard output ahead of the help page, and alone on standard error for a wrong
// number of arguments. The page's first line continues it with the --check form, so the two are
// aligned with each other.
static const char usage_text[] = "use: zqdump [--help] FILE.zq\n";

// The page of --help, after the usage line.
static const char help_text[] =
    "     zqdump --check FILE.zq...\n"
    "\n"
    "Prints an ORVEL save file as text on standard output and checks it.\n"
    "\n"
    "  FILE.zq            the save file; - reads standard input\n"
    "  --check FILE...    check each save file against the format's rules and\n"
    "                     print nothing when all pass, one line per fault\n"
    "  --help, -h         this page\n"
    "\n"
    "The first line is the header:\n"
    "  ZQ version=4 flags=0 intsize=2 builtins=216 symbols=N\n"
    "Then the tree, one node a line in file order (pre-order), indented by\n"
    "two spaces for each level of depth (a line deeper than 100 levels is\n"
    "indented 100 levels and begins with its depth in brackets, \"[101] \"):\n"
    "  TYPE[ flags=F1,F2][ ext=[B ...]][ PAYLOAD]\n"
    "TYPE is the node type's name (N_PROGRAM, N_LIST, ...). The flag bytes\n"
    "are shown in hexadecimal when either is not zero; ext shows the bytes of\n"
    "an extension block (announced by bit 01 of the second flag byte). The\n"
    "payload depends on the type:\n"
    "  N_TEXT, N_INT_CONST, N_REAL_CONST, N_STRING_CONST, N_RAW_TEXT\n"
    "                     the text in double quotes; \\\" and \\\\ stand for \" and\n"
    "                     \\, and any byte outside 20..7E is written \\xHH\n"
    "  N_CHAR_CONST       the number\n"
    "  N_PLACEHOLDER      the class number and the class name\n"
    "  N_LIST             the number of entries (which follow, one level deeper)\n"
    "  N_NAME, N_WITH_FIELD, N_SYMBOL\n"
    "                     the symbol's serial number and its name; a built-in\n"
    "                     has a negative number and its built-in name (names\n"
    "                     that share a number are joined with |, an unused\n"
    "                     number shows ?)\n"
    "A scope node's symbol table is its first line one level deeper:\n"
    "  N_SYMTAB[ flags=F1,F2]\n"
    "and each symbol of the table one level deeper again:\n"
    "  #SERIAL NAME kind=K value=V[ flags=F1,F2][ ext=[B ...]]\n"
    "with the kind and the value as signed decimal numbers. A name (here and\n"
    "in references) is quoted like a text unless it has only bytes 21..7E\n"
    "other than \" and \\. References are resolved after the whole file is\n"
    "read, so a reference to a symbol of a later section shows its name too.\n"
    "\n"
    "A file that is not a well-formed save file (truncated, a bad magic, an\n"
    "unknown node type, a reference out of range, a symbol count that does not\n"
    "match, bytes after the root record) prints nothing on standard output\n"
    "and one line on standard error, \"zqdump: FILE: byte N: what is wrong\",\n"
    "where N is the offset of the offending byte from the start of the file\n"
    "(the file's size when the file ends too early).\n"
    "\n"
    "With --check, zqdump reads each file and checks its tree against the\n"
    "format's rules instead of printing it: the kids of each node type and\n"
    "what each list may hold, the kind of every symbol a name refers to where\n"
    "it stands, declared names in their scope's table, labels, hidden and\n"
    "shown blocks, and the symbol tables (see docs/zqdump.md). A file that\n"
    "passes prints nothing. Each fault is one line on standard output,\n"
    "\"FILE: WHERE: WHAT\", where WHERE names the routine and the statement\n"
    "(numbered from 1 in the routine's text order) or the declaration. A\n"
    "file that cannot be read gives the line above on standard error.\n"
    "\n"
    "Exit status: 0 a good file (with --check: every file passes); 1 a file\n"
    "that is not well formed, a usage error, or with --check a fault found;\n"
    "2 with --check, a file that cannot be read.\n"
    "\n"
    "See zqdump(1).\n";

// zqdump --check FILE...: answers 0, 1 (faults) or 2 (a file unreadable).
static int check_files(int count, char** names) {
  // Holds the worst outcome so far and never falls: a fault raises it from 0 to 1 only, so a 2
  // from an earlier file stays.
  int status = 0;
  for (int i = 0; i < count; i++) {
    const char* name = std::strcmp(names[i], "-") == 0 ? "(stdin)" : names[i];
    // Fresh for each file, since read_whole_file appends to the vector it is given; one shared by
    // the loop would put the next file's bytes after this one's.
    std::vector<uint8_t> data;
    std::string error;
    if (!read_whole_file(names[i], data, error)) {
      std::fprintf(stderr, "zqdump: %s: %s\n", name, error.c_str());
      status = 2;
      // A file that cannot be read does not end the run; the files after it are still checked.
      continue;
    }
    try {
      // The whole file is read and checked before the loop prints its first fault, so a DumpError
      // or CheckError means no fault line of this file has gone out. The SaveFile is only a
      // temporary, but the faults are strings of their own and do not need it.
      for (const std::string& fault : check_save_file(read_save_file(data))) {
        std::printf("%s: %s\n", name, printable(fault).c_str());
        if (status == 0) status = 1;
      }
    } catch (const DumpError& e) {
      std::fprintf(stderr, "zqdump: %s: byte %zu: %s\n", name, e.offset, printable(e.message).c_str());
      status = 2;
    } catch (const CheckError& e) {
      std::fprintf(stderr, "zqdump: %s: %s\n", name, e.message.c_str());
      status = 2;
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "zqdump: %s: not enough memory\n", name);
      status = 2;
    }
  }
  // Standard output is buffered, so a failed write, to a full disk for example, may show only at
  // this flush. It then answers 2 whatever the files gave, because the fault lines may be
  // incomplete.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "zqdump: error writing standard output\n");
    return 2;
  }
  return status;
}

int main(int argc, char** argv) {
  // Taken only as the sole argument: with anything after it, --help falls through to the usage
  // error below.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(usage_text, stdout);
    std::fputs(help_text, stdout);
    return 0;
  }
  // The file names begin at argv[2], hence the count of argc - 2; a single name is enough.
  if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) return check_files(argc - 2, argv + 2);
  if (argc != 2) {
    std::fputs(usage_text, stderr);
    return 1;
  }
  // "-" reads standard input, named as portel names it.
  const char* name = std::strcmp(argv[1], "-") == 0 ? "(stdin)" : argv[1];
  std::vector<uint8_t> data;
  std::string error;
  std::string text;
  try {
    // The name given to the reader is argv[1] itself, since "-" is what it knows standard input
    // by; "(stdin)" is for messages only.
    if (!read_whole_file(argv[1], data, error)) {
      std::fprintf(stderr, "zqdump: %s: %s\n", name, error.c_str());
      return 1;
    }
    // The text is built whole before any of it is written, so a fault at the last byte of a file
    // still leaves standard output empty.
    text = dump_save_file(data);
  } catch (const DumpError& e) {
    // An empty file is read without error and fails here, as "byte 0: file ends inside the
    // header"; one that begins with the bytes 50 4B gives "byte 0: bad magic 50 4B".
    std::fprintf(stderr, "zqdump: %s: byte %zu: %s\n", name, e.offset, printable(e.message).c_str());
    return 1;
  } catch (const std::bad_alloc&) {
    // Covers the reading of the bytes as well as the building of the text, both of which grow with
    // the file.
    std::fprintf(stderr, "zqdump: %s: not enough memory\n", name);
    return 1;
  }
  // A short count shows a write that failed at once; the flush, reached only after a full count,
  // brings out an error still waiting behind the buffer. Without it the exit status could be 0 for
  // output that was cut off.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "zqdump: error writing standard output\n");
    return 1;
  }
  return 0;
}

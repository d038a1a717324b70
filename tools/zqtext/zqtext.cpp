// zqtext: writes the program of an ORVEL save file as Pascal text, which
// portel converts back into the same save file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "dump.h"
#include "savefile/temp_files.h"
#include "text.h"

static const char usage_text[] = "use: zqtext [--help] [-t | --tp] FILE.zq [OUT.pas]\n";

// The page of --help, after the usage line.
static const char help_text[] =
    "\n"
    "Writes the program of an ORVEL save file as Pascal text, to OUT.pas or to\n"
    "standard output, in a form that portel converts back into the same save\n"
    "file: portel with the options that made FILE.zq reads the text into the\n"
    "same tree.\n"
    "\n"
    "The text is Turbo Pascal with ORVEL's special comments where the tree\n"
    "holds what Pascal has no text for: a placeholder is its class in a\n"
    "special comment ({+Statement}, {+Declarations}, ...); a hidden or shown\n"
    "block is {+Class CLASS}, {+Hide} or {+Hide hidden} for a hidden block\n"
    "(the second when its hidden flag is set), {+Revealed TEXT}, the contents\n"
    "and {+Hide end}; the hidden I/O-checking block is {$I-} or {$I+} (or the\n"
    "compound directive it came from). Names are written as the save file\n"
    "declares them. A compiler reads the text as the source it came from,\n"
    "when that used no names of the library or of units. The layout is\n"
    "fixed: two spaces of indentation a level, one statement a line,\n"
    "keywords in lower case, comments on lines of their own.\n"
    "\n"
    "  -t     the text is for portel -t (plain Pascal): the I/O-checking block\n"
    "         is written as a hidden block, since {$I-} is a comment there\n"
    "  --tp   the program as a Turbo Pascal 4 to 7 source, for a compiler\n"
    "         rather than for portel: the uses clause restored from its\n"
    "         comment; the blocks of the library and the units and the calls\n"
    "         of the units' initializations left out (the compiler takes them\n"
    "         from the library's and units' own sources); a unit's name that\n"
    "         the program's own declarations hide written Unit.Name; and no\n"
    "         placeholders of empty declaration parts or statement lists\n"
    "  --force  replace an existing OUT.pas; without it an existing file is\n"
    "         refused (status 1)\n"
    "  --help, -h  this page\n"
    "\n"
    "FILE.zq - reads standard input, and OUT.pas - writes standard output (as\n"
    "does no OUT.pas); a device or pipe as OUT.pas is written directly.\n"
    "\n"
    "What the tree holds that no text gives back exactly is written in the\n"
    "closest form and reported on standard error, one line each:\n"
    "\"zqtext: FILE: warning: what\"; the exit status is still 0.\n"
    "\n"
    "A file that is not a well-formed save file writes no text and prints one\n"
    "line on standard error, \"zqtext: FILE: byte N: what is wrong\" (as zqdump\n"
    "does), and the exit status is 1. OUT.pas is written to a temporary file\n"
    "beside it and renamed into place when it is complete, so a failed run\n"
    "leaves an existing OUT.pas as it was.\n"
    "\n"
    "Exit status: 0 the text was written (warnings or not); 1 a usage error,\n"
    "a file that cannot be read or is no well-formed save file, or an output\n"
    "that cannot be written or is refused.\n"
    "\n"
    "See zqtext(1).\n";

namespace {


bool write_all(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes the text to a temporary file beside the output and renames it into
// place (a signal that ends the run removes the temporary file); answers the
// error text, empty on success.
std::string write_atomically(const std::string& name, const std::string& text) {
  size_t slash = name.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  std::string temp = folder + (folder == "/" ? "" : "/") + ".zqtext-XXXXXX";
  int fd;
  {
    SignalsHeld held;
    fd = mkstemp(temp.data());
    if (fd < 0) return std::strerror(errno);
    remember_temp_file(temp.c_str());
  }
  // The permissions that a newly created file gets.
  mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, text);
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temp.c_str(), name.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) unlink(temp.c_str());
  forget_temp_file(temp.c_str());
  return ok ? "" : std::strerror(error);
}

}  // namespace

int main(int argc, char** argv) {
  remove_temp_files_on_signals();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(usage_text, stdout);
    std::fputs(help_text, stdout);
    return 0;
  }
  TextOptions options;
  if (!args.empty() && (args[0] == "-t" || args[0] == "--tp")) {
    (args[0] == "-t" ? options.plain : options.turbo_source) = true;
    args.erase(args.begin());
  }
  if (args.empty() || args.size() > 2 || (args[0].size() > 1 && args[0][0] == '-')) {
    std::fputs(usage_text, stderr);
    return 1;
  }
  const char* name = args[0].c_str();
  std::vector<uint8_t> data;
  std::string error;
  if (!read_whole_file(name, data, error)) {
    std::fprintf(stderr, "zqtext: %s: %s\n", name, error.c_str());
    return 1;
  }
  ProgramText text;
  try {
    text = program_text(read_save_file(data), options);
  } catch (const DumpError& e) {
    std::fprintf(stderr, "zqtext: %s: byte %zu: %s\n", name, e.offset, printable(e.message).c_str());
    return 1;
  } catch (const TextError& e) {
    std::fprintf(stderr, "zqtext: %s: %s\n", name, printable(e.message).c_str());
    return 1;
  }
  for (const std::string& w : text.warnings)
    std::fprintf(stderr, "zqtext: %s: warning: %s\n", name, printable(w).c_str());
  if (args.size() == 2) {
    error = write_atomically(args[1], text.text);
    if (!error.empty()) {
      std::fprintf(stderr, "zqtext: %s: %s\n", args[1].c_str(), error.c_str());
      return 1;
    }
    return 0;
  }
  if (std::fwrite(text.text.data(), 1, text.text.size(), stdout) != text.text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "zqtext: error writing standard output\n");
    return 1;
  }
  return 0;
}

// zqtext: writes the program of an ORVEL save file as Pascal text, which
// portel converts back into the same save file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "diag/diag.h"
#include "dump.h"
#include "savefile/temp_files.h"
#include "text.h"

static const char usage_text[] = "use: zqtext [--help] [-t | --tp] [--force] FILE.zq [OUT.pas]\n";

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
    "         the program's own declarations hide written Unit.Name; the\n"
    "         switch directives that portel kept as comments written as\n"
    "         directives again ({R+} as {$R+}), where they took effect in\n"
    "         the source; no placeholders of empty declaration parts or\n"
    "         statement lists, and no section that holds no declaration\n"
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

// Loops because write may take only part of the text: if 4096 of 10000 bytes go out, the next call
// starts at byte 4096 with 5904 left. A call interrupted by a signal is retried from the same
// place, and a result of zero ends the loop as a failure so that it cannot spin. Empty text
// succeeds without a call.
bool write_all(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string folder_of(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
}

// Where the text goes: standard output, a device or a pipe written to
// directly (replacing one would put an ordinary file where it stood), or a
// file written through a temporary file beside it and renamed into place.
struct Output {
  enum Kind { STANDARD_OUTPUT, DIRECT, REPLACE } kind = STANDARD_OUTPUT;
  std::string target;   // the file that is written: a symbolic link's target
  bool exists = false;  // a file of that name is replaced (--force)
  mode_t mode = 0;      // its permissions, which the new file keeps
};

// Follows the name's symbolic links, a dangling one's too, so that a link
// stays a link and its target is what is written. Answers the error, empty
// on success; `st` is the target's status when it exists.
std::string follow_links(const std::string& name, std::string& target, struct stat& st, bool& exists) {
  target = name;
  for (int hops = 0; hops < 40; hops++) {
    if (lstat(target.c_str(), &st) != 0) {
      exists = false;
      return errno == ENOENT ? "" : std::strerror(errno);
    }
    exists = true;
    if (!S_ISLNK(st.st_mode)) return "";
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1, '\0');
    ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return std::strerror(errno);
    link.resize(static_cast<size_t>(n));
    target = link[0] == '/' ? link : folder_of(target) + "/" + link;
  }
  return std::strerror(ELOOP);
}

// Where the text for the name goes, or why it must not be written: the input
// file is never the output, under any name, and an existing file is replaced
// only when forced. Answers the refusal, empty when the text may be written.
std::string choose_output(const std::string& name, const struct stat& input, bool force, Output& out) {
  auto is_input = [&](const struct stat& st) {
    return input.st_ino != 0 && st.st_dev == input.st_dev && st.st_ino == input.st_ino;
  };
  if (name == "-") {
    struct stat st{};
    if (fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode) && is_input(st))
      return "standard output is the input file";
    out.kind = Output::STANDARD_OUTPUT;
    return "";
  }
  struct stat st{};
  std::string error = follow_links(name, out.target, st, out.exists);
  if (!error.empty()) return error;
  if (!out.exists) {
    out.kind = Output::REPLACE;
    return "";
  }
  if (is_input(st)) return "it is the input file";
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) {
    out.kind = Output::DIRECT;
    return "";
  }
  if (!force) return "it exists (--force replaces it)";
  // A read-only file is not replaced, just as it could not be written.
  if (access(out.target.c_str(), W_OK) != 0) return std::strerror(errno);
  out.kind = Output::REPLACE;
  out.mode = st.st_mode & 07777;
  return "";
}

std::string write_direct(const std::string& name, const std::string& text) {
  int fd = open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  bool ok = write_all(fd, text);
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok ? "" : std::strerror(error);
}

// Puts the complete temporary file in the target's place: over the file
// that is replaced, or where none may have appeared since it was looked at.
bool put_in_place(const std::string& temp, const Output& out) {
  if (out.exists) return rename(temp.c_str(), out.target.c_str()) == 0;
  if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, out.target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // A file system that cannot refuse to replace: the look before stands.
  return (errno == EINVAL || errno == ENOSYS) && rename(temp.c_str(), out.target.c_str()) == 0;
}

// Writes the text to a temporary file beside the target and renames it into
// place once it is complete and synced (a signal that ends the run removes
// the temporary file); answers the error text, empty on success.
std::string write_replacing(const Output& out, const std::string& text) {
  std::string folder = folder_of(out.target);
  std::string temp = folder + (folder == "/" ? "" : "/") + ".zqtext-XXXXXX";
  int fd;
  {
    SignalsHeld held;
    fd = mkstemp(temp.data());
    if (fd < 0) return std::strerror(errno);
    remember_temp_file(temp.c_str());
  }
  mode_t mode = out.mode;
  if (!out.exists) {
    // The permissions that a newly created file gets.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0 && write_all(fd, text) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && !put_in_place(temp, out)) {
    ok = false;
    error = errno;
  }
  if (!ok) unlink(temp.c_str());
  forget_temp_file(temp.c_str());
  if (!ok) return error == EEXIST ? "it exists (--force replaces it)" : std::strerror(error);
  // The rename itself outlives a crash of the machine once its folder is synced.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return "";
}

std::string write_output(const Output& out, const std::string& name, const std::string& text) {
  switch (out.kind) {
    case Output::STANDARD_OUTPUT:
      if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return std::strerror(errno);
      return "";
    case Output::DIRECT: return write_direct(name, text);
    case Output::REPLACE: return write_replacing(out, text);
  }
  return "";
}

struct Arguments {
  TextOptions options;
  bool force = false;
  std::vector<std::string> names;  // the save file, and the output when given
};

// The options stand anywhere; "-" is a name. Answers false on a usage error.
bool scan_arguments(const std::vector<std::string>& args, Arguments& a) {
  bool form = false;
  for (const std::string& arg : args) {
    if (arg.size() < 2 || arg[0] != '-') {
      a.names.push_back(arg);
    } else if ((arg == "-t" || arg == "--tp") && !form) {
      (arg == "-t" ? a.options.plain : a.options.turbo_source) = true;
      form = true;
    } else if (arg == "--force" && !a.force) {
      a.force = true;
    } else {
      return false;
    }
  }
  return !a.names.empty() && a.names.size() <= 2;
}

// Reads the save file, writes its text; answers the exit status.
int run(const Arguments& a, const std::string& name) {
  const std::string& input = a.names[0];
  std::vector<uint8_t> data;
  std::string error;
  struct stat identity{};
  if (!read_whole_file(input.c_str(), data, error, &identity)) {
    std::fprintf(stderr, "zqtext: %s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  std::string output_name = a.names.size() == 2 ? a.names[1] : "-";
  Output out;
  error = choose_output(output_name, identity, a.force, out);
  if (!error.empty()) {
    std::fprintf(stderr, "zqtext: %s: %s\n", output_name.c_str(), error.c_str());
    return 1;
  }
  ProgramText text;
  try {
    text = program_text(read_save_file(data), a.options);
  } catch (const DumpError& e) {
    std::fprintf(stderr, "zqtext: %s: byte %zu: %s\n", name.c_str(), e.offset, printable(e.message).c_str());
    return 1;
  } catch (const TextError& e) {
    std::fprintf(stderr, "zqtext: %s: %s\n", name.c_str(), printable(e.message).c_str());
    return 1;
  }
  for (const std::string& w : text.warnings)
    std::fprintf(stderr, "zqtext: %s: warning: %s\n", name.c_str(), printable(w).c_str());
  error = write_output(out, output_name, text.text);
  if (!error.empty()) {
    if (out.kind == Output::STANDARD_OUTPUT) std::fprintf(stderr, "zqtext: error writing standard output\n");
    else std::fprintf(stderr, "zqtext: %s: %s\n", output_name.c_str(), error.c_str());
    return 1;
  }
  return 0;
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
  Arguments a;
  if (!scan_arguments(args, a)) {
    std::fputs(usage_text, stderr);
    return 1;
  }
  // "-" reads standard input, named as portel names it.
  std::string name = a.names[0] == "-" ? "(stdin)" : a.names[0];
  try {
    return run(a, name);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "zqtext: %s: not enough memory\n", name.c_str());
    return 1;
  }
}

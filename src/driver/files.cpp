// The main input and the output's guard against destroying a source.
//
// Extensions of the original command line: the input must be a file, and an
// existing output that is not a save file (nor empty) is never replaced.
#include "driver/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "savefile/writer.h"

// What a name is instead of a regular file.
static const char* not_a_file(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "Is a pipe";
  if (S_ISSOCK(mode)) return "Is a socket";
  return "Is a device";
}

std::FILE* open_input_file(const char* name, const char** reason) {
  // Not blocking: opening a named pipe would wait for a writer, before fstat
  // could tell it apart.
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st{};
  if (fd < 0 || fstat(fd, &st) != 0) {
    *reason = std::strerror(errno);
    if (fd >= 0) close(fd);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    *reason = not_a_file(st.st_mode);
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    *reason = std::strerror(errno);
    close(fd);
  }
  return f;
}

// Whether the file begins with a save file's header: the magic, the format
// version, the integer size, the count of built-ins and a symbol count that
// is no negative word. A text that begins with "ZQ" (a zqdump listing) has
// none of the rest.
static bool is_save_file(const char* name) {
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;  // unreadable: the writer finds whether it may replace it
  unsigned char h[save_header_size] = {};
  bool whole = read(fd, h, sizeof h) == static_cast<ssize_t>(sizeof h);
  close(fd);
  auto word = [&](int at) { return h[at] | h[at + 1] << 8; };
  return whole && h[0] == save_magic[0] && h[1] == save_magic[1] && word(2) == save_format_version &&
         word(6) == save_integer_size && word(8) == save_builtin_count && word(10) <= save_max_symbols;
}

const char* output_refusal(const char* output_name, std::FILE* input) {
  struct stat out{};
  // A name that does not exist yet, or a device or pipe, destroys no source.
  if (stat(output_name, &out) != 0 || !S_ISREG(out.st_mode)) return nullptr;
  struct stat in{};
  int fd = input ? fileno(input) : -1;
  if (fd >= 0 && fstat(fd, &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
    return "it is the input file";
  // An empty file (one made by mktemp, say) holds nothing to lose.
  if (out.st_size > 0 && !is_save_file(output_name)) return "it exists and is not a save file";
  return nullptr;
}

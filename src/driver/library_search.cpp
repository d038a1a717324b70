// Library search on a system without drive letters. '\' in a library name is a
// directory separator, so the default "?:\turbolib.zq" first tries
// "/turbolib.zq"; after the current folder and ORVDIR come the folder of the
// running executable (the build folder), the data folder of the prefix the
// executable is installed under, wherever that is, and last the data folder
// that the build was configured with.
#include "driver/library_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "driver/files.h"
#include "savefile/reader.h"

#ifndef PORTEL_DATADIR
#define PORTEL_DATADIR "/usr/local/share/portel"
#endif
#ifndef PORTEL_DATADIR_FROM_BINDIR
#define PORTEL_DATADIR_FROM_BINDIR "../share/portel"
#endif

// A place of the search: the file, when it is a regular file that opens.
// A name that nothing has goes on to the next place; anything else that has
// the name (a folder, a pipe, a device, a file that may not be read) ends
// the search, with the path and the reason in `failure`.
static std::FILE* open_native(const std::string& name, std::string& failure) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return nullptr;
  const char* reason = nullptr;
  std::FILE* f = open_input_file(path.c_str(), &reason);
  if (!f) failure = path + ": " + reason;
  return f;
}

static std::string executable_folder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::FILE* open_library_file(Conversion&, const char* name, std::string& failure) {
  failure.clear();
  if (std::strncmp(name, "?:", 2) != 0) return open_native(name, failure);

  std::vector<std::string> places{name + 2};
  const char* bare = std::strrchr(name, '\\');
  if (!bare) bare = std::strrchr(name, '/');
  if (bare)
    places.push_back(++bare);
  else
    bare = name + 2;
  if (const char* dir = std::getenv("ORVDIR")) places.push_back(std::string(dir) + "/" + bare);
  // No drive letters here: the drive step finds nothing.
  std::string exe = executable_folder();
  if (!exe.empty()) {
    places.push_back(exe + "/" + bare);
    places.push_back(exe + "/" PORTEL_DATADIR_FROM_BINDIR "/" + bare);
  }
  places.push_back(std::string(PORTEL_DATADIR) + "/" + bare);

  for (const std::string& place : places) {
    if (std::FILE* f = open_native(place, failure)) return f;
    if (!failure.empty()) return nullptr;
  }
  return nullptr;
}

void open_library(Conversion& cv, const char* name) {
  std::string failure;
  std::FILE* stream = open_library_file(cv, name, failure);
  if (!stream) {
    // A named file gives the system's reason; a search, the place that has
    // the name but cannot be read, or that none has it.
    if (std::strncmp(name, "?:", 2) != 0 && !failure.empty()) failure = failure.substr(failure.rfind(": ") + 2);
    if (failure.empty()) failure = std::strerror(ENOENT);
    fatal_error(cv, "can't open library \"%s\": %s\n", name, failure.c_str());
  }
  load_library(cv, stream);
}

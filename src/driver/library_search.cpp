// Library search on a system without drive letters. '\' in a library name is a
// directory separator, so the default "?:\turbolib.zq" first tries
// "/turbolib.zq"; after the current folder and ORVDIR come the folder of the
// running executable (the build folder), the data folder of the prefix the
// executable is installed under, wherever that is, and last the data folder
// that the build was configured with.
#include "driver/library_search.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "savefile/reader.h"

#ifndef PORTEL_DATADIR
#define PORTEL_DATADIR "/usr/local/share/portel"
#endif
#ifndef PORTEL_DATADIR_FROM_BINDIR
#define PORTEL_DATADIR_FROM_BINDIR "../share/portel"
#endif

static std::FILE* open_native(const std::string& name, const char* mode) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  return std::fopen(path.c_str(), mode);
}

static std::string executable_folder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::FILE* open_library_file(Conversion&, const char* name, const char* mode) {
  if (std::strncmp(name, "?:", 2) != 0) return open_native(name, mode);

  if (std::FILE* f = open_native(name + 2, mode)) return f;

  const char* bare = std::strrchr(name, '\\');
  if (!bare) bare = std::strrchr(name, '/');
  if (bare) {
    bare++;
    if (std::FILE* f = open_native(bare, mode)) return f;
  } else {
    bare = name + 2;
  }

  if (const char* dir = std::getenv("ORVDIR"))
    if (std::FILE* f = open_native(std::string(dir) + "/" + bare, mode)) return f;

  // No drive letters here: the drive step finds nothing.

  std::string exe = executable_folder();
  if (!exe.empty()) {
    if (std::FILE* f = open_native(exe + "/" + bare, mode)) return f;
    if (std::FILE* f = open_native(exe + "/" PORTEL_DATADIR_FROM_BINDIR "/" + bare, mode)) return f;
  }

  return open_native(std::string(PORTEL_DATADIR) + "/" + bare, mode);
}

void open_library(Conversion& cv, const char* name) {
  std::FILE* stream = open_library_file(cv, name, "rb");
  if (!stream) fatal_error(cv, "can't open library \"%s\"\n", name);
  load_library(cv, stream);
}

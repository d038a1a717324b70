// What the fuzz targets share: a private folder for the files a run writes,
// a conversion run on bytes held in memory, and the checks every run must pass.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/run.h"
#include "dump.h"

namespace fuzz {

// Stops the fuzzer with a finding: libFuzzer reports the abort with the input.
[[noreturn]] inline void finding(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz finding: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

// A folder of this process's own for the save files, removed at exit.
inline const std::string& work_folder() {
  static const std::string folder = [] {
    // Memory-backed when there is such a folder: the writer syncs every file.
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "%s/portel-fuzz-XXXXXX", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    if (!mkdtemp(pattern)) finding("can't create a work folder");
    std::string made = pattern;
    static std::string to_remove = made;
    std::atexit([] { rmdir(to_remove.c_str()); });
    return made;
  }();
  return folder;
}

inline std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

inline bool read_whole_file(const std::string& name, std::vector<uint8_t>& data) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return false;
  uint8_t buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) data.insert(data.end(), buffer, buffer + n);
  std::fclose(f);
  return true;
}

// A stream that reads the bytes (a stream over an empty text too).
inline std::FILE* memory_input(const uint8_t* data, size_t size, std::string& storage) {
  storage.assign(reinterpret_cast<const char*>(data), size);
  storage.push_back('\0');  // fmemopen wants a buffer of at least one byte
  std::FILE* f = fmemopen(storage.data(), storage.size(), "rb");
  if (!f) finding("fmemopen failed");
  if (size == 0) std::fgetc(f);  // the stream then stands at its end
  return f;
}

struct RunResult {
  int status;
  std::string err;
  std::vector<uint8_t> save_file;  // empty unless the status is 0
};

// Runs portel with the arguments (the output name is added as o=) reading
// the bytes as standard input, and checks what every run must end with: an
// exit status of 0, 1, 2 or 255; a message on standard error ending in a line
// feed whenever the status is not 0; a save file only with status 0, which
// zqdump's reader accepts; and no file left behind otherwise.
inline RunResult run_checked(std::vector<std::string> args, const uint8_t* data, size_t size) {
  const std::string& folder = work_folder();
  std::string output = folder + "/out.zq";
  args.insert(args.begin(), "portel");
  args.push_back("o=" + output);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  std::string input_storage;
  std::FILE* in = memory_input(data, size, input_storage);
  std::FILE* out = std::fopen("/dev/null", "wb");
  char* err_buffer = nullptr;
  size_t err_size = 0;
  std::FILE* err = open_memstream(&err_buffer, &err_size);
  if (!out || !err) finding("can't open the run's streams");

  RunResult r;
  r.status = run_portel(static_cast<int>(argv.size()), argv.data(), in, out, err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  r.err.assign(err_buffer, err_size);
  std::free(err_buffer);

  if (r.status != 0 && r.status != 1 && r.status != 2 && r.status != 255)
    finding("exit status outside 0, 1, 2, 255", std::to_string(r.status));
  if (r.status != 0 && (r.err.empty() || r.err.back() != '\n')) finding("a failed run without a whole message", r.err);
  bool written = read_whole_file(output, r.save_file);
  if (written != (r.status == 0)) finding(written ? "a save file after a failed run" : "status 0 without a save file");
  if (written) {
    unlink(output.c_str());
    try {
      dump_save_file(r.save_file);
    } catch (const DumpError& e) {
      finding("the save file is not well formed", "byte " + std::to_string(e.offset) + ": " + e.message);
    }
  }
  std::vector<std::string> left = folder_entries(folder);
  if (!left.empty()) finding("a file left behind", left[0]);
  return r;
}

}  // namespace fuzz

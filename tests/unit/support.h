// Test support: a conversion whose diagnostics and standard output are captured.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"

class Captured {
 public:
  Captured() { file_ = open_memstream(&buffer_, &size_); }
  ~Captured() {
    std::fclose(file_);
    std::free(buffer_);
  }
  std::FILE* file() { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

struct TestConversion {
  Captured err, out;
  Conversion cv;
  TestConversion() {
    cv.diag.err = err.file();
    cv.out = out.file();
  }
  std::string errors() { return err.text(); }
};

// Runs f, which must end the conversion through the fatal path; answers its status.
template <typename F>
int abort_status(F f) {
  try {
    f();
  } catch (const ConversionAbort& a) {
    return a.status;
  }
  return -1;
}

// zqdump --check: a second reading of a well-formed save file against the
// format's rules for a tree (node types with their kids' classes, symbol
// kinds where names stand, the tables), independent of how portel built it.
#pragma once

#include <string>
#include <vector>

#include "dump.h"

// A file the check cannot walk: no stack for a tree that deep can be had.
struct CheckError {
  std::string message;
};

// The faults of the file, one line each ("WHERE: WHAT"), in file order;
// none for a file the rules accept. Throws CheckError, or std::bad_alloc
// when memory runs out.
std::vector<std::string> check_save_file(const SaveFile& file);

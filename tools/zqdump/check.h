// zqdump --check: a second reading of a well-formed save file against the
// format's rules for a tree (node types with their kids' classes, symbol
// kinds where names stand, the tables), independent of how portel built it.
#pragma once

#include <string>
#include <vector>

#include "dump.h"

// The faults of the file, one line each ("WHERE: WHAT"), in file order;
// none for a file the rules accept.
std::vector<std::string> check_save_file(const SaveFile& file);

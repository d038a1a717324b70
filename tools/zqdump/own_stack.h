// The tools' deep walks (zqdump's check, zqtext's writer) recurse once a
// level of the tree, and a chain of operators nests as deep as it is long:
// they run on a thread whose stack is as large as the tree's depth needs.
#pragma once

#include <cstddef>
#include <functional>

#include "dump.h"

// Room for the recursion over one level of the tree, with the larger frames
// of a sanitized build, and for what a walk needs at any depth; only the
// pages used are ever touched.
constexpr size_t stack_per_level = 10 * 1024;
constexpr size_t stack_base = size_t{8} << 20;

// The stack for a walk of the file's tree, whose depth is counted up to
// `cap` (the walk goes no deeper); `depth` is set to the tree's whole depth.
size_t stack_for_tree(const SaveFile& file, int cap, int& depth);

// Runs work on a thread with a stack of `bytes` and answers 0, or the error
// number when no such thread can be had (a limit on the process's memory),
// and work has not run. An exception that work throws is thrown again here.
int run_on_own_stack(size_t bytes, const std::function<void()>& work);

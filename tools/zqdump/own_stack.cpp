// A thread with a stack of its own for the tools' deep walks.
#include "own_stack.h"

#include <pthread.h>

#include <algorithm>
#include <exception>

#include "dump.h"

// Runs work to its end before answering: the caller blocks in the join, so the job on this frame,
// handed over by address, outlives the thread's use of it.
int run_on_own_stack(size_t bytes, const std::function<void()>& work) {
  struct Job {
    const std::function<void()>& work;
    std::exception_ptr error;
  } job{work, nullptr};
  auto run = [](void* p) -> void* {
    Job& j = *static_cast<Job*>(p);
    try {
      j.work();
    } catch (...) {
      // An exception leaving the thread's start function would end the process, so it is kept for
      // the caller's thread to rethrow after the join.
      j.error = std::current_exception();
    }
    return nullptr;
  };
  pthread_attr_t attributes;
  pthread_t thread;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setstacksize(&attributes, bytes);
    if (error == 0) error = pthread_create(&thread, &attributes, run, &job);
    pthread_attr_destroy(&attributes);
  }
  if (error != 0) return error;
  pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
  return 0;
}

size_t stack_for_tree(const SaveFile& file, int cap, int& depth) {
  depth = 0;
  for (const SaveNode& n : file.nodes) depth = std::max(depth, n.depth);
  // A depth of 100 under a larger cap gives 8 MiB plus 1000 KiB.
  return stack_base + static_cast<size_t>(std::min(depth, cap)) * stack_per_level;
}

// A thread with a stack of its own for the tools' deep walks.
#include "own_stack.h"

#include <pthread.h>

#include <exception>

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

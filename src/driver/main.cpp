// portel's entry point.
#include "driver/run.h"
#include "savefile/temp_files.h"

// Sets up signal cleanup of temporary files before the conversion, whose status becomes the exit
// status.
int main(int argc, char** argv) {
  remove_temp_files_on_signals();
  return run_portel(argc, argv, stdin, stdout, stderr);
}

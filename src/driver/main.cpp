// portel's entry point.
#include "driver/run.h"

int main(int argc, char** argv) { return run_portel(argc, argv, stdin, stdout, stderr); }

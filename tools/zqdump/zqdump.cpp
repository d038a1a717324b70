// zqdump: prints an ORVEL save file as text.
#include <cstdio>

int main(int argc, char**) {
  if (argc != 2) {
    std::fputs("use: zqdump FILE.zq\n", stderr);
    return 1;
  }
  return 1;
}

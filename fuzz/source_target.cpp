// Fuzz target: arbitrary bytes as the Pascal source of a conversion. A first
// byte below 16 is no source text but chooses switches: bit 0 +Large, bit 1
// -turbo, bit 2 +listing, bit 3 the Turbo Pascal library (else no library).
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"+s", "l="};
  if (size > 0 && data[0] < 16) {
    if (data[0] & 8) args[1] = "l=" TURBOLIB_PATH;
    if (data[0] & 1) args.push_back("+Large");
    if (data[0] & 2) args.push_back("-turbo");
    if (data[0] & 4) args.push_back("+listing");
    data++;
    size--;
  }
  args.push_back("i=-");
  fuzz::run_checked(args, data, size);
  return 0;
}

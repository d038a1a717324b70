// Fuzz target: arbitrary bytes as the Pascal source of a conversion. A first
// byte below 16 is no source text but chooses switches: bit 0 +Large, bit 1
// -turbo, bit 2 +listing, bit 3 the Turbo Pascal library (else no library).
// Every input that converts must also go round through zqtext: its text
// converts with the same switches into the same save file, and zqtext of
// that file gives the same text again. zqdump --check must accept every
// save file the target writes.
#include <algorithm>

#include "check.h"
#include "fuzz_support.h"
#include "savefile/named_types.h"
#include "text.h"
#include "tree/catalogue.h"

namespace {

// A record as the comparison sees it: a reference to a program symbol or a
// declared symbol stands as the symbol's contents, not its serial number.
std::string record_key(const SaveFile& f, const SaveNode& n) {
  std::string key = std::to_string(n.type) + ' ' + std::to_string(n.flags1) + ' ' + std::to_string(n.flags2) + ' ' +
                    std::to_string(n.depth) + ' ' + n.text + '\n';
  bool symbol = (n.type == N_NAME || n.type == N_WITH_FIELD || n.type == N_SYMBOL) && n.number >= 0;
  key += symbol ? f.symbols[n.number].name + '\n' + std::to_string(f.symbols[n.number].kind) : std::to_string(n.number);
  return key;
}

std::string symbol_key(const SaveSymbol& s) {
  return s.name + '\n' + std::to_string(s.kind) + ' ' + std::to_string(s.value) + ' ' + std::to_string(s.flags1) +
         ' ' + std::to_string(s.flags2);
}

// The same tree and tables, but for the order of the symbols in each table.
bool same_up_to_symbol_order(const SaveFile& a, const SaveFile& b) {
  if (a.nodes.size() != b.nodes.size() || a.symbols.size() != b.symbols.size()) return false;
  for (size_t i = 0; i < a.nodes.size(); i++) {
    if (record_key(a, a.nodes[i]) != record_key(b, b.nodes[i])) return false;
    if ((a.nodes[i].table < 0) != (b.nodes[i].table < 0)) return false;
    if (a.nodes[i].table < 0) continue;
    const SaveTable& ta = a.tables[a.nodes[i].table];
    const SaveTable& tb = b.tables[b.nodes[i].table];
    if (ta.flags1 != tb.flags1 || ta.flags2 != tb.flags2 || ta.symbol_count != tb.symbol_count) return false;
    std::vector<std::string> sa, sb;
    for (int s = 0; s < ta.symbol_count; s++) {
      sa.push_back(symbol_key(a.symbols[ta.first_symbol + s]));
      sb.push_back(symbol_key(b.symbols[tb.first_symbol + s]));
    }
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    if (sa != sb) return false;
  }
  return true;
}

// The library merge (the units' blocks too) and the naming of anonymous
// types leave symbols in an order that no text declares them in.
bool symbols_reordered(const SaveFile& f) {
  for (const SaveNode& n : f.nodes)
    if (n.type == N_TEXT && (n.text == "portel-loaded library" || n.text.rfind("portel-loaded unit ", 0) == 0 ||
                             n.text == generated_type_comment))
      return true;
  return false;
}

// A save file the check rejects is a finding, with its first fault.
void check_tree(const SaveFile& file, const char* which) {
  std::vector<std::string> faults = check_save_file(file);
  if (!faults.empty()) fuzz::finding(which, faults[0]);
}

void check_round_trip(const std::vector<std::string>& args, bool plain, const std::vector<uint8_t>& z) {
  SaveFile file = read_save_file(z);
  check_tree(file, "zqdump --check rejects the save file");
  program_text(file, {.turbo_source = true});  // for the sanitizers: it must not fault
  ProgramText text = program_text(file, {plain});
  // What no text gives back exactly comes with a warning.
  if (!text.warnings.empty()) return;
  fuzz::RunResult again = fuzz::run_checked(args, reinterpret_cast<const uint8_t*>(text.text.data()), text.text.size());
  if (again.status != 0) fuzz::finding("zqtext's text does not convert", text.text + "\n" + again.err);
  SaveFile again_file = read_save_file(again.save_file);
  check_tree(again_file, "zqdump --check rejects the save file of zqtext's text");
  if (again.save_file != z) {
    if (!symbols_reordered(file) || !same_up_to_symbol_order(file, again_file))
      fuzz::finding("zqtext's text converts into another save file", text.text);
  }
  if (program_text(again_file, {plain}).text != text.text)
    fuzz::finding("zqtext's text is no fixed point", text.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"+s", "l="};
  bool plain = false;
  if (size > 0 && data[0] < 16) {
    if (data[0] & 8) args[1] = "l=" TURBOLIB_PATH;
    if (data[0] & 1) args.push_back("+Large");
    if (data[0] & 2) args.push_back("-turbo"), plain = true;
    if (data[0] & 4) args.push_back("+listing");
    data++;
    size--;
  }
  args.push_back("i=-");
  fuzz::RunResult r = fuzz::run_checked(args, data, size);
  if (r.status == 0) check_round_trip(args, plain, r.save_file);
  return 0;
}

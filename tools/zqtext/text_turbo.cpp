// zqtext's Turbo Pascal form: what a compiler takes from the library's and
// the units' own sources (their loaded blocks, the units' initializations),
// the uses clause, and the units' names that the program's own hide.
#include <algorithm>
#include <cctype>
#include <string>

#include "text_writer.h"
#include "tree/catalogue.h"

namespace text_writer {

// The blocks at the head of the program's declarations that the merge
// made for the library ("portel-loaded library") and for each unit
// ("portel-loaded unit Name"), which a Turbo Pascal compiler takes from
// the library's and units' own sources; and the uses clause's comment.
void TextWriter::find_loaded_blocks() {
  size_t root = 0;
  if (type(root) == N_CODE_ROOT && !kids_[root].empty()) root = kid(root, 0);
  if (type(root) != N_PROGRAM) return;
  for (size_t e : kids_[kid(root, 2)])
    if (!uses_clause_ && type(e) == N_COMMENT && kid_type(e, 0) == N_TEXT && is_uses_clause(node(kid(e, 0)).text))
      uses_clause_ = e;
  const std::string unit_prefix = "portel-loaded unit ";
  std::unordered_map<int, std::string> unit_of;  // symbols of the program's table declared in a unit's block
  const SaveTable& table = f_.tables[node(root).table];
  for (size_t e : kids_[kid(root, 3)]) {
    if (type(e) != N_HIDDEN_BLOCK || kid_type(e, 0) != N_TEXT) continue;
    const std::string& text = node(kid(e, 0)).text;
    bool unit = text.compare(0, unit_prefix.size(), unit_prefix) == 0;
    if (!unit && text != "portel-loaded library") continue;
    loaded_blocks_.insert(e);
    for_each_node(e, [&](size_t n) {
      int serial = node(n).number;
      if (unit && type(n) == N_SYMBOL && serial >= table.first_symbol &&
          serial < table.first_symbol + table.symbol_count)
        unit_of[serial] = text.substr(unit_prefix.size());
      if (unit && type(n) == N_PROCEDURE && kid_type(n, 0) == N_SYMBOL && is_initialization(n))
        initializations_.insert(node(kid(n, 0)).number);
    });
  }
  std::unordered_set<std::string> own;  // the names that the program declares itself, in lower case
  for_each_node(root, [&](size_t n) {
    if (type(n) == N_SYMBOL) own.insert(lower(f_.symbols[node(n).number].name));
  }, &loaded_blocks_);
  // A unit's name that the program's own declarations hide: the copy kept
  // it, or the merge renamed the copy Unit_Name; either is Unit.Name.
  for (const auto& [serial, unit] : unit_of) {
    const std::string& name = f_.symbols[serial].name;
    std::string prefix = lower(unit) + "_";
    if (own.count(lower(name)))
      hidden_unit_names_[serial] = unit + "." + checked_ident(name);
    else if (lower(name).compare(0, prefix.size(), prefix) == 0 && own.count(lower(name.substr(prefix.size()))))
      hidden_unit_names_[serial] = unit + "." + checked_ident(name.substr(prefix.size()));
  }
}

// The comment that keeps a uses clause: the word uses as written and the
// units' names ("uses Crt, Dos").
bool TextWriter::is_uses_clause(const std::string& text) {
  if (text.size() < 6 || lower(text.substr(0, 5)) != "uses ") return false;
  for (size_t start = 5;;) {
    size_t end = std::min(text.find(", ", start), text.size());
    std::string name = text.substr(start, end - start);
    bool ok = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (unsigned char c : name) ok = ok && (std::isalnum(c) || c == '_');
    if (!ok) return false;
    if (end == text.size()) return true;
    start = end + 2;
  }
}

// A unit's initialization part, which portel made a procedure of.
bool TextWriter::is_initialization(size_t routine) {
  for (size_t c : kids_[kid(routine, 2)])
    if (type(c) == N_COMMENT && kid_type(c, 0) == N_TEXT &&
        node(kid(c, 0)).text.compare(0, 32, "the initialization part of unit ") == 0)
      return true;
  return false;
}

std::string TextWriter::lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Visits the subtree of n in pre-order, without the subtrees of skip.
template <typename Visit>
void TextWriter::for_each_node(size_t n, Visit visit, const std::unordered_set<size_t>* skip) {
  std::vector<size_t> stack{n};
  while (!stack.empty()) {
    size_t m = stack.back();
    stack.pop_back();
    if (skip && skip->count(m)) continue;
    visit(m);
    for (size_t k = kids_[m].size(); k-- > 0;) stack.push_back(kids_[m][k]);
  }
}

// A call that portel added for a unit's initialization part, which a
// compiler makes itself.
bool TextWriter::is_initialization_call(size_t e) {
  return type(e) == N_PROC_CALL && kid_type(e, 0) == N_NAME && initializations_.count(node(kid(e, 0)).number);
}

}  // namespace text_writer

// zqtext's Turbo Pascal form: what a compiler takes from the library's and
// the units' own sources (their loaded blocks, the units' initializations),
// the uses clause, and the units' names that the program's own hide.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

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

// The letters of Turbo Pascal's switches that portel keeps as comments; I is
// none of them, since portel makes {$I+} and {$I-} hidden blocks and reads
// {$I name} as an include.
constexpr std::string_view kept_switch_letters = "ABDEFGLNOPQRSTVXY";

// A comment whose whole text is a switch directive that portel kept without
// its "$": a list of switches ("R+", "B-,R+", "N+,E+"), the memory sizes
// ("M 16384,0,655360") or an overlaid unit ("O Names"). Any other text is a
// comment of the program's own, and so is a switch with a blank before it
// or after it ({ R+ }), which no directive gives.
bool TextWriter::is_kept_switch(const std::string& text) {
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  auto blanks = [&](size_t& at) {
    while (at < text.size() && text[at] == ' ') at++;
  };
  if (text.size() >= 2 && (upper(text[0]) == 'M' || upper(text[0]) == 'O') && text[1] == ' ') {
    size_t at = 1;
    blanks(at);
    if (upper(text[0]) == 'O') {
      std::string name = text.substr(at);
      bool ident = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
      for (unsigned char c : name) ident = ident && (std::isalnum(c) || c == '_');
      return ident;
    }
    // Two sizes (stack and heap, Turbo Pascal for Windows) or three (stack,
    // least and most heap), each decimal or $ and hexadecimal digits.
    for (int sizes = 1;; sizes++) {
      bool hex = at < text.size() && text[at] == '$';
      if (hex) at++;
      size_t digits = at;
      while (at < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[at]))
                                      : std::isdigit(static_cast<unsigned char>(text[at]))))
        at++;
      if (at == digits) return false;
      blanks(at);
      if (at == text.size()) return sizes >= 2;
      if (text[at] != ',' || sizes == 3) return false;
      at++;
      blanks(at);
    }
  }
  for (size_t at = 0;; at += 3) {
    if (at + 2 > text.size() || kept_switch_letters.find(upper(text[at])) == std::string_view::npos ||
        (text[at + 1] != '+' && text[at + 1] != '-'))
      return false;
    if (at + 2 == text.size()) return true;
    if (text[at + 2] != ',') return false;
  }
}

// A kept switch directive that turns F on: a routine under it is far, as a
// routine must be to be passed as a procedural parameter.
bool TextWriter::turns_far_calls_on(const std::string& text) {
  if (!is_kept_switch(text) || text[1] == ' ') return false;
  bool far = false;
  for (size_t at = 0; at < text.size(); at += 3)
    if ((text[at] & ~0x20) == 'F') far = text[at + 1] == '+';
  return far;
}

// A comment element that is a kept switch directive.
bool TextWriter::is_switch_element(size_t e) const {
  return type(e) == N_COMMENT && kid_type(e, 0) == N_TEXT && is_kept_switch(node(kid(e, 0)).text);
}

// portel reads a directive only as it reads the token after it, and so gives
// a switch that stood before an element of a list to that element: among the
// comments after it, or in a section as the declaration's own comment. The
// Turbo Pascal source puts each such switch in front of its element again,
// in their order, where it takes effect (in front of a statement's label
// too); a declaration's own switch stands in the list as its text node. In a
// statement list or among a case statement's arms (in_section false), a
// switch after the last element stays where it is, with a warning: it stood
// before that element or before the list's end, and the tree does not say
// which. In a section, one before the next section's word follows the
// section instead.
std::vector<size_t> TextWriter::switches_in_front(const std::vector<size_t>& elements, bool in_section) {
  if (!options_.turbo_source) return elements;
  std::vector<size_t> moved;
  size_t front = elements.size();  // where the element that the switches after it belong to begins; none yet
  size_t last = elements.size();   // the last element that is no comment
  for (size_t i = 0; i < elements.size(); i++)
    if (type(elements[i]) != N_COMMENT) last = i;
  for (size_t i = 0; i < elements.size(); i++) {
    size_t e = elements[i];
    if (is_switch_element(e) && front != elements.size()) {
      if (in_section || i < last) {
        moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(front++), e);
        continue;
      }
      warn("a switch directive after the last statement or case arm of a list stood before it or before the end; "
           "the Turbo Pascal source writes it after it");
    }
    size_t own = in_section && type(e) != N_COMMENT && !kids_[e].empty() ? kids_[e].back() : 0;
    if (own && type(own) == N_TEXT && is_kept_switch(node(own).text)) moved.push_back(own);  // read first
    if (type(e) != N_COMMENT && (moved.empty() || type(moved.back()) != N_LABEL_STMT)) front = moved.size();
    moved.push_back(e);
  }
  return moved;
}

}  // namespace text_writer

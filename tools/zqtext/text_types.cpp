// zqtext's writer of types and record fields, and of the types that portel
// named itself, which the text writes in place.
#include <string>

#include "savefile/named_types.h"
#include "text_writer.h"
#include "tree/catalogue.h"

namespace text_writer {

// The number of the untyped file type (BlockFile, AnyFile), which the word
// file gives and a compiler knows by that word only.
constexpr int untyped_file_number = -188;

// A type that portel names itself (an anonymous type of a typed constant
// or an absolute variable, or string without a length where a type name is
// needed) is written as the program wrote it, in place, and its declaration
// is left out: reading the text names it again, in the same place, under
// the same name and at the same place in its symbol table, which a
// declaration in the text could not give. The library's hidden block keeps
// the declarations it copied, which are the library's own.
void TextWriter::find_generated_types() {
  std::vector<std::pair<size_t, size_t>> stack{{0, 0}};  // node, hidden blocks above it
  while (!stack.empty()) {
    auto [n, above] = stack.back();
    stack.pop_back();
    if (type(n) == N_HIDDEN_BLOCK) above++;
    if (type(n) == N_TYPE_DECL && above == 0 && is_generated_type(n)) generated_[node(kid(n, 0)).number] = n;
    for (size_t k : kids_[n]) stack.push_back({k, above});
  }
}

bool TextWriter::is_generated_type(size_t decl) const {
  if (kid_type(decl, 0) != N_SYMBOL || kid_type(decl, 2) != N_TEXT) return false;
  const std::string& name = f_.symbols[node(kid(decl, 0)).number].name;
  return name.size() > 9 && name.compare(0, 9, "NamedType") == 0 &&
         name.find_first_not_of("0123456789", 9) == std::string::npos &&
         node(kid(decl, 2)).text == generated_type_comment;
}

// The declaration of the type that portel named itself and n refers to, or 0.
size_t TextWriter::generated_type(size_t n) const {
  if (type(n) != N_NAME) return 0;
  auto found = generated_.find(node(n).number);
  return found == generated_.end() ? 0 : found->second;
}

// string[255] is what string without a length became.
bool TextWriter::is_bare_string(size_t t) const {
  return type(t) == N_STRING_TYPE && kid_type(t, 0) == N_INT_CONST && node(kid(t, 0)).text == "255";
}

// The type name of a parameter: string where portel declared the type for it.
std::string TextWriter::parameter_type(size_t n) {
  if (size_t decl = generated_type(n); decl && is_bare_string(kid(decl, 1))) return "string";
  return type_name(n);
}

// A type's name; the untyped file type is the word file.
std::string TextWriter::type_name(size_t n) {
  return type(n) == N_NAME && node(n).number == untyped_file_number ? "file" : used_name(n);
}

// ---- Types ----

void TextWriter::write_type(size_t n) {
  if (size_t decl = generated_type(n)) {
    if (is_bare_string(kid(decl, 1)))
      emit("string");
    else
      write_type(kid(decl, 1));
    return;
  }
  switch (type(n)) {
    case N_NAME:
    case N_WITH_FIELD:
    case N_PLACEHOLDER: emit(type_name(n)); break;
    case N_POINTER_TYPE: emit("^" + used_name(kid(n, 0))); break;
    case N_ENUM_TYPE: emit("(" + declared_names(kid(n, 0)) + ")"); break;
    case N_SUBRANGE: emit(constant(kid(n, 0)) + ".." + constant(kid(n, 1))); break;
    case N_ARRAY_TYPE:
      emit("array [");
      simple_type(kid(n, 0));
      emit("] of ");
      write_type(kid(n, 1));
      break;
    case N_PACKED: {
      size_t t = kid(n, 0);
      if (type(t) == N_ARRAY_TYPE && kid_type(t, 1) == N_ARRAY_TYPE)
        warn("a packed array of an array that is not packed");
      emit("packed ");
      write_type(t);
      break;
    }
    case N_STRING_TYPE:
      if (options_.plain) warn("string[n] is not plain Pascal");
      emit("string[" + constant(kid(n, 0)) + "]");
      break;
    case N_FILE_TYPE:
      emit("file of ");
      write_type(kid(n, 0));
      break;
    case N_SET_TYPE:
      emit("set of ");
      simple_type(kid(n, 0));
      break;
    case N_RECORD_TYPE:
      emit("record");
      nested([&] { field_list(kid(n, 0)); });
      emit("end");
      break;
    default: unexpected(n, "a type"); break;
  }
}

void TextWriter::simple_type(size_t n) {
  int t = type(n);
  if (t != N_NAME && t != N_ENUM_TYPE && t != N_SUBRANGE && t != N_PLACEHOLDER)
    warn(std::string(node_types[t].name) + " where a simple type belongs");
  write_type(n);
}

// ---- Record fields ----

void TextWriter::field_list(size_t list) {
  check_not_empty(list, "field list");
  std::vector<size_t> fields = switches_in_front(items(list), true);
  for (size_t i = 0; i < fields.size(); i++) {
    size_t e = fields[i];
    switch (type(e)) {
      case N_FIELD_DECL:
        line_start();
        emit(declared_names(kid(e, 0)) + ": ");
        write_type(kid(e, 1));
        end_declaration(kid(e, 2));
        break;
      case N_VARIANT_PART:
        if (i + 1 < fields.size()) warn("fields after a record's variant part");
        variant_part(e);
        break;
      case N_COMMENT: line(comment_element(e)); break;
      case N_SHOWN_BLOCK:
      case N_HIDDEN_BLOCK:
        if (kids_[e].size() > 1 && type(kid(e, 1)) == N_VARIANT_PART) {
          block(e, "Variant", [&](size_t contents) { variant_part(contents); });
        } else {
          block(e, "Field-Declaration", [&](size_t contents) { field_list(contents); });
        }
        // A comment after a block is taken by the empty field after a ";".
        if (i + 1 < fields.size() && type(fields[i + 1]) == N_COMMENT) line(";");
        break;
      case N_PLACEHOLDER: line(placeholder(e)); break;
      case N_TEXT:  // a field's own switch, in front of it in the Turbo Pascal source
        if (options_.turbo_source) {
          line(comment(node(e).text));
          break;
        }
        [[fallthrough]];
      default: unexpected(e, "a record"); break;
    }
  }
}

void TextWriter::variant_part(size_t n) {
  line_start();
  emit("case ");
  if (type(kid(n, 0)) == N_SYMBOL) emit(declared_name(kid(n, 0)) + ": ");
  else if (!is_placeholder(kid(n, 0), CL_NAME)) unexpected(kid(n, 0), "a variant part's tag");
  emit(used_name(kid(n, 1)) + " of");
  nested([&] { variant_list(kid(n, 2)); });
}

void TextWriter::variant_list(size_t list) {
  std::vector<size_t> variants = items(list);
  for (size_t i = 0; i < variants.size(); i++) {
    size_t e = variants[i];
    switch (type(e)) {
      case N_VARIANT: {
        std::string labels;
        for (size_t c : items(kid(e, 0))) labels += (labels.empty() ? "" : ", ") + constant(c);
        line_start();
        emit(labels + ": (");
        paren_depth_++;
        if (simple_fields(kid(e, 1))) {
          std::string text;
          for (size_t d : items(kid(e, 1))) {
            std::string fields = declared_names(kid(d, 0)) + ": ";
            size_t mark = out_.size();
            bool start = at_line_start_;
            write_type(kid(d, 1));
            std::string type_text = out_.substr(mark);
            out_.resize(mark);
            at_line_start_ = start;
            text += (text.empty() ? "" : "; ") + fields + type_text;
          }
          emit(text + ");");
        } else {
          nested([&] { field_list(kid(e, 1)); });
          emit(");");
        }
        paren_depth_--;
        newline();
        break;
      }
      case N_COMMENT: line(comment_element(e)); break;
      case N_SHOWN_BLOCK:
      case N_HIDDEN_BLOCK:
        block(e, "Variant", [&](size_t contents) { variant_list(contents); });
        if (i + 1 < variants.size() && type(variants[i + 1]) == N_COMMENT) line(";");
        break;
      case N_PLACEHOLDER: line(placeholder(e)); break;
      default: unexpected(e, "a variant part"); break;
    }
  }
}

// Fields that fit on one line: plain declarations without comments whose
// types are written on one line.
bool TextWriter::simple_fields(size_t list) {
  if (type(list) != N_LIST) return false;
  for (size_t d : kids_[list]) {
    if (type(d) != N_FIELD_DECL || !is_placeholder(kid(d, 2), CL_COMMENT)) return false;
    if (!single_line_type(kid(d, 1))) return false;
  }
  return true;
}

bool TextWriter::single_line_type(size_t n) {
  if (type(n) == N_RECORD_TYPE) return false;
  for (size_t k : kids_[n])
    if (!single_line_type(k)) return false;
  return true;
}

}  // namespace text_writer

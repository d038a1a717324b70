// The node type catalogue: every node type code with its shape, and the
// syntactic classes whose names are the placeholder texts.
#pragma once

#include <cstdint>

enum NodeType : uint8_t {
  N_CODE_ROOT = 0, N_TEXT, N_PROGRAM, N_LABEL_SECTION, N_CONST_SECTION, N_TYPE_SECTION,
  N_VAR_SECTION, N_PROCEDURE, N_FUNCTION, N_FORWARD, N_TYPED_CONST, N_ABSOLUTE_VAR,
  N_CONST_DECL, N_TYPE_DECL, N_VAR_DECL, N_ENUM_TYPE, N_SUBRANGE, N_PACKED, N_ARRAY_TYPE,
  N_STRUCT_CONST, N_STRING_TYPE, N_RECORD_CONST_FIELD, N_SET_TYPE, N_FILE_TYPE,
  N_POINTER_TYPE, N_RECORD_TYPE, N_FIELD_DECL, N_VARIANT_PART, N_VARIANT, N_VALUE_PARAM,
  N_VAR_PARAM, N_FUNC_PARAM, N_PROC_PARAM, N_SPARE_COMMENT, N_COMMENT, N_DO_IF_SET,
  N_LABEL_STMT, N_GOTO, N_PROC_CALL, N_UNUSED_39, N_UNUSED_40, N_ASSIGN, N_BLOCK,
  N_BLOCK_STATEMENT, N_IF, N_IF_ELSE, N_FOR_TO, N_FOR_DOWNTO, N_WHILE, N_REPEAT, N_WITH,
  N_CASE, N_COMPOUND, N_STATEMENTS, N_CASE_ELEMENT, N_CASE_ELSE, N_UNUSED_56, N_SHL,
  N_COLON, N_COLON2, N_PLUS_CONST, N_MINUS_CONST, N_INT_CONST, N_REAL_CONST, N_CHAR_CONST,
  N_STRING_CONST, N_INDEX, N_DEREF, N_FIELD, N_WITH_FIELD, N_NIL, N_PAREN, N_SHR, N_SET,
  N_NOT, N_FUNC_CALL, N_UPLUS, N_UMINUS, N_ADD, N_SUB, N_OR, N_MUL, N_SLASH, N_DIV, N_MOD,
  N_AND, N_EQ, N_NE, N_LT, N_LE, N_GT, N_GE, N_IN, N_XOR, N_RANGE, N_RAW_TEXT,
  N_SHOWN_BLOCK, N_HIDDEN_BLOCK, N_PLACEHOLDER, N_NAME, N_FIELD_NAME, N_LIST, N_SYMTAB,
  N_SYMBOL, N_INVALID_104, N_INVALID_105,
};

constexpr int node_type_count = 106;
constexpr int save_file_type_count = 104;  // codes 0..103 may occur in a save file

// Type flag bits the converter interprets.
constexpr uint16_t TF_SCOPE = 0x0002;      // first aux slot holds the symbol table
constexpr uint16_t TF_CONTAINER = 0x0100;  // the merge descends into its kids

// The class of one kid: a syntactic class, alone or as the entries of a list.
struct KidClass {
  uint8_t syntactic_class;
  bool list_of;
};

struct NodeTypeInfo {
  const char* name;
  uint8_t kids;
  uint8_t slots;
  uint16_t flags;
  KidClass kid_class[6];
};

extern const NodeTypeInfo node_types[node_type_count];

constexpr int syntactic_class_count = 37;
// The class names (placeholder texts); classes 21 and 36 have none (nullptr).
extern const char* const class_names[syntactic_class_count];

// Class numbers the parser uses by name.
enum SyntacticClass : uint8_t {
  CL_CODE_ROOT = 0, CL_COMMENT = 1, CL_INITIALIZER = 2, CL_LABEL_NUMBER = 3,
  CL_PROCEDURE_NAME = 4, CL_FUNCTION_NAME = 5, CL_PASCAL_PROGRAM = 6, CL_DECLARATIONS = 7,
  CL_LABEL = 8, CL_CONST_DECLARATION = 9, CL_TYPE_DECLARATION = 10, CL_VAR_DECLARATION = 11,
  CL_CONSTANT = 12, CL_TYPE = 13, CL_TYPE_NAME = 14, CL_SIMPLE_TYPE = 15,
  CL_STRUCTURED_TYPE = 16, CL_FIELD_DECLARATION = 17, CL_PARAMETER = 18, CL_STATEMENT = 19,
  CL_CASE_INSTANCE = 20, CL_VARIABLE = 22, CL_VALUE = 23, CL_CASE_CONSTANT = 24,
  CL_NAME = 25, CL_ROUTINE_NAME = 26, CL_ROUTINE_COMMENT = 27, CL_VARIANT = 28,
  CL_FIELD = 29, CL_ANYTHING = 30, CL_SHORT_CONSTANT = 31, CL_IGNORED_NAME = 32,
  CL_BLOCK_STATEMENT = 33, CL_ROUTINE_NAME_REF = 34, CL_ABSOLUTE_ADDRESS = 35,
};

inline bool is_scope_type(int type) { return node_types[type].flags & TF_SCOPE; }

// The binary operators' node types as Pascal writes them, with the level of
// precedence the grammar gives each.
enum OperatorLevel : uint8_t { OL_RELATIONAL = 1, OL_ADDING = 2, OL_MULTIPLYING = 4 };

struct BinaryOperator {
  uint8_t type;
  const char* text;
  OperatorLevel level;
};

// The operator of a binary operator's node type, or nullptr for any other type.
const BinaryOperator* binary_operator(int type);

// ORVEL's built-in symbols: one row per built-in, with its fixed number, and
// the type structures their sym_type fields point to. Every conversion builds
// its own copy from these rows, so lookups and library marks never touch
// shared state.
#include <iterator>

#include "conversion/conversion.h"
#include "memory/alloc.h"
#include "symbols/symbol.h"

namespace {

// What a built-in's sym_type points to.
enum TypeRef : uint8_t {
  // The symbol ends up as its own sym_type, as integer, real and AnyFile do. Code that follows
  // sym_type from symbol to symbol therefore meets a loop here instead of a null.
  T_SELF,            // the symbol is its own type
  T_INTEGER, T_REAL, T_CHAR, T_BOOLEAN, T_POINTER, T_STRING, T_PROCEDURE,
  // Stands for one marker node, shared by succ, pred, abs, sqr and random. It names no real type,
  // so the result type has to be taken from the call's argument.
  T_ARGUMENT,        // the result type follows the argument
  T_ANYFILE,         // the type symbol AnyFile
  T_BOOLEAN_ENUM,    // the enumeration (false, true)
  T_BYTE_RANGE,      // the subrange 0..255
  T_TEXT_FILE,       // file of char
  T_GENERIC_RECORD,  // the record with Generic's fields
  T_BYTE_ARRAY,      // array [integer] of Byte
  T_WORD_ARRAY,      // array [integer] of integer
};

// The model does not decide which symbols are built: init_symbols makes the rows of both sorts
// every time, and a LARGE row differs only by the SF_LARGE_MODEL bit that make_builtin sets.
enum Model : bool { BOTH = false, LARGE = true };

// Constant data shared by all conversions, so a row can hold no pointer to a symbol or type node,
// since those exist once per conversion. The type is therefore a TypeRef, which type_for turns
// into the conversion's own node. The kind is a SymbolKind value, written as a plain number in the
// first table: 24 is K_BUILTIN_CONST, for example, and 6 is K_BASE_TYPE.
struct BuiltinRow {
  const char* name;
  uint8_t kind;
  int16_t number;  // stored negative
  Model model;     // LARGE: exists only in the large model
  TypeRef type;
  int32_t value;
};

// The chain of the built-in table, by number; where two names share a number
// the first row is Concat, LongFilePos and BlockFile.
constexpr BuiltinRow builtin_rows[] = {
    {"integer",            6,   1, BOTH,  T_SELF,            32767},
    {"real",               6,   2, BOTH,  T_SELF,            0},
    {"Boolean",            7,   3, BOTH,  T_BOOLEAN_ENUM,    1},
    {"char",               6,   4, BOTH,  T_SELF,            255},
    {"text",               7,   5, BOTH,  T_TEXT_FILE,       0},
    {"maxint",            24,   6, BOTH,  T_INTEGER,         32767},
    {"New",               18,   7, BOTH,  T_PROCEDURE,       0},
    {"Dispose",           18,   8, BOTH,  T_PROCEDURE,       0},
    {"read",              22,   9, BOTH,  T_PROCEDURE,       0},
    {"readln",            22,  10, BOTH,  T_PROCEDURE,       0},
    {"write",             21,  11, BOTH,  T_PROCEDURE,       0},
    {"writeln",           21,  12, BOTH,  T_PROCEDURE,       0},
    {"page",              19,  13, BOTH,  T_PROCEDURE,       0},
    {"eof",               20,  14, BOTH,  T_BOOLEAN,         0},
    {"eoln",              20,  15, BOTH,  T_BOOLEAN,         0},
    {"get",               18,  16, BOTH,  T_PROCEDURE,       0},
    {"put",               18,  17, BOTH,  T_PROCEDURE,       0},
    {"address",           20,  18, BOTH,  T_INTEGER,         0},
    {"pause",             19,  19, BOTH,  T_PROCEDURE,       0},
    {"peek",              20,  20, BOTH,  T_INTEGER,         0},
    {"poke",              19,  21, BOTH,  T_PROCEDURE,       0},
    {"Orvel_Version",     24,  22, BOTH,  T_INTEGER,         132},
    {"StrEnd",            24,  23, BOTH,  T_CHAR,            0},
    {"StrConcat",         18,  24, BOTH,  T_PROCEDURE,       0},
    {"StrDelete",         18,  25, BOTH,  T_PROCEDURE,       0},
    {"StrInsert",         18,  26, BOTH,  T_PROCEDURE,       0},
    {"SubStr",            18,  27, BOTH,  T_PROCEDURE,       0},
    {"StrLen",            17,  28, BOTH,  T_INTEGER,         0},
    {"StrScan",           17,  29, BOTH,  T_INTEGER,         0},
    {"StrSize",           17,  30, BOTH,  T_INTEGER,         0},
    {"SysProc",           19,  31, BOTH,  T_PROCEDURE,       0},
    {"SysFunc",           20,  32, BOTH,  T_INTEGER,         0},
    {"false",             27,  33, BOTH,  T_BOOLEAN,         0},
    {"true",              27,  34, BOTH,  T_BOOLEAN,         1},
    {"succ",              17,  35, BOTH,  T_ARGUMENT,        0},
    {"pred",              17,  36, BOTH,  T_ARGUMENT,        0},
    {"ord",               20,  37, BOTH,  T_INTEGER,         0},
    {"abs",               17,  38, BOTH,  T_ARGUMENT,        0},
    {"sqr",               17,  39, BOTH,  T_ARGUMENT,        0},
    {"sin",               20,  40, BOTH,  T_REAL,            0},
    {"cos",               20,  41, BOTH,  T_REAL,            0},
    {"arctan",            20,  42, BOTH,  T_REAL,            0},
    {"ln",                20,  43, BOTH,  T_REAL,            0},
    {"exp",               20,  44, BOTH,  T_REAL,            0},
    {"sqrt",              20,  45, BOTH,  T_REAL,            0},
    {"round",             20,  46, BOTH,  T_INTEGER,         0},
    {"chr",               20,  47, BOTH,  T_CHAR,            0},
    {"odd",               20,  48, BOTH,  T_BOOLEAN,         0},
    {"reset",             18,  49, BOTH,  T_PROCEDURE,       0},
    {"rewrite",           18,  50, BOTH,  T_PROCEDURE,       0},
    {"append",            18,  51, BOTH,  T_PROCEDURE,       0},
    {"update",            18,  52, BOTH,  T_PROCEDURE,       0},
    {"setnext",           19,  53, BOTH,  T_PROCEDURE,       0},
    {"random",            20,  54, BOTH,  T_ARGUMENT,        0},
    {"initrandom",        19,  55, BOTH,  T_PROCEDURE,       0},
    {"trunc",             20,  56, BOTH,  T_INTEGER,         0},
    {"Null",              19,  57, BOTH,  T_PROCEDURE,       0},
    {"Get_Char",          20,  58, BOTH,  T_CHAR,            0},
    {"Char_Waiting",      20,  59, BOTH,  T_BOOLEAN,         0},
    {"input",             10,  60, BOTH,  T_TEXT_FILE,       0},
    {"output",            10,  61, BOTH,  T_TEXT_FILE,       1},
    {"ISysCall",          20,  62, BOTH,  T_INTEGER,         0},
    {"pack",              18,  63, BOTH,  T_PROCEDURE,       0},
    {"unpack",            18,  64, BOTH,  T_PROCEDURE,       0},
    {"Cursor_To",         19,  65, BOTH,  T_PROCEDURE,       0},
    {"SizeOf",            17,  66, BOTH,  T_INTEGER,         0},
    {"ScrXY",             20,  67, BOTH,  T_INTEGER,         0},
    {"Set_Attr",          19,  68, BOTH,  T_INTEGER,         0},
    {"RawPointer",        20,  69, BOTH,  T_POINTER,         0},
    {"MakePointer",       20,  70, BOTH,  T_POINTER,         0},
    {"Pointer",            6,  71, BOTH,  T_SELF,            0},
    {"CIntFunc",          17,  72, BOTH,  T_INTEGER,         0},
    {"CPtrFunc",          17,  73, BOTH,  T_POINTER,         0},
    {"CProc",             18,  74, BOTH,  T_INTEGER,         0},
    {"SysPointer",        20,  75, BOTH,  T_POINTER,         0},
    {"Pi",                24,  76, BOTH,  T_REAL,            0},
    {"Var_To_Mem",        18,  77, BOTH,  T_PROCEDURE,       0},
    {"Mem_To_Var",        18,  78, BOTH,  T_PROCEDURE,       0},
    {"Delay",             19,  79, BOTH,  T_INTEGER,         0},
    {"Halt",              19,  80, BOTH,  T_PROCEDURE,       0},
    {"Sound",             19,  81, BOTH,  T_PROCEDURE,       0},
    {"ClrScr",            19,  82, BOTH,  T_PROCEDURE,       0},
    {"GotoXY",            19,  83, BOTH,  T_PROCEDURE,       0},
    {"ClrEol",            19,  84, BOTH,  T_PROCEDURE,       0},
    {"InsLine",           19,  85, BOTH,  T_PROCEDURE,       0},
    {"DelLine",           19,  86, BOTH,  T_PROCEDURE,       0},
    {"KeyPressed",        20,  87, BOTH,  T_BOOLEAN,         0},
    {"Pos",               17,  88, BOTH,  T_INTEGER,         0},
    {"Length",            17,  89, BOTH,  T_INTEGER,         0},
    {"Assign",            19,  90, BOTH,  T_PROCEDURE,       0},
    {"Int",               20,  91, BOTH,  T_REAL,            0},
    {"Frac",              20,  92, BOTH,  T_REAL,            0},
    {"Delete",            18,  93, BOTH,  T_PROCEDURE,       0},
    {"Insert",            18,  94, BOTH,  T_PROCEDURE,       0},
    {"Str",               18,  95, BOTH,  T_PROCEDURE,       0},
    {"Val",               18,  96, BOTH,  T_PROCEDURE,       0},
    {"Copy",              20,  97, BOTH,  T_STRING,          0},
    {"UnknownSymbol",     24,  98, BOTH,  T_INTEGER,         0},
    {"Byte",               7,  99, BOTH,  T_BYTE_RANGE,      255},
    {"Seek",              19, 100, BOTH,  T_PROCEDURE,       0},
    {"Kbd",               10, 101, BOTH,  T_TEXT_FILE,       2},
    {"Intr",              18, 102, BOTH,  T_PROCEDURE,       0},
    {"Draw",              19, 103, BOTH,  T_PROCEDURE,       0},
    {"Plot",              19, 104, BOTH,  T_PROCEDURE,       0},
    {"GraphWindow",       19, 105, BOTH,  T_PROCEDURE,       0},
    {"GraphMode",         19, 106, BOTH,  T_PROCEDURE,       0},
    {"GraphColorMode",    19, 107, BOTH,  T_PROCEDURE,       0},
    {"HiRes",             19, 108, BOTH,  T_PROCEDURE,       0},
    {"TextMode",          19, 109, BOTH,  T_PROCEDURE,       0},
    {"Palette",           19, 110, BOTH,  T_PROCEDURE,       0},
    {"GraphBackground",   19, 111, BOTH,  T_PROCEDURE,       0},
    {"HiResColor",        19, 112, BOTH,  T_PROCEDURE,       0},
    {"TextColor",         19, 113, BOTH,  T_PROCEDURE,       0},
    {"TextBackground",    19, 114, BOTH,  T_PROCEDURE,       0},
    {"Window",            19, 115, BOTH,  T_PROCEDURE,       0},
    {"Generic",            7, 116, BOTH,  T_GENERIC_RECORD,  0},
    {"ioresult",          20, 120, BOTH,  T_INTEGER,         0},
    {"iochecking",        19, 121, BOTH,  T_PROCEDURE,       0},
    {"CLongFunc",         17, 122, BOTH,  T_POINTER,         0},
    {"GetMem",            18, 123, BOTH,  T_PROCEDURE,       0},
    {"FreeMem",           18, 124, BOTH,  T_PROCEDURE,       0},
    {"Close",             18, 125, BOTH,  T_PROCEDURE,       0},
    {"Concat",            19, 126, BOTH,  T_PROCEDURE,       0},
    {"MemW",              28, 126, LARGE, T_WORD_ARRAY,      0},
    {"MemAvail",          20, 128, BOTH,  T_INTEGER,         0},
    {"MaxAvail",          20, 129, BOTH,  T_INTEGER,         0},
    {"TPLibFunc",         17, 130, BOTH,  T_INTEGER,         0},
    {"TPLibProc",         18, 131, BOTH,  T_PROCEDURE,       0},
    {"NormVideo",         19, 132, BOTH,  T_PROCEDURE,       0},
    {"LowVideo",          19, 133, BOTH,  T_PROCEDURE,       0},
    {"UpCase",            20, 134, BOTH,  T_CHAR,            0},
    {"HighVideo",         19, 135, BOTH,  T_PROCEDURE,       0},
    {"Exit",              19, 139, BOTH,  T_PROCEDURE,       0},
    {"Lst",               10, 140, LARGE, T_TEXT_FILE,       3},
    {"Aux",               10, 141, LARGE, T_TEXT_FILE,       4},
    {"Con",               10, 142, LARGE, T_TEXT_FILE,       5},
    {"Trm",               10, 143, LARGE, T_TEXT_FILE,       6},
    {"Inp",               10, 144, LARGE, T_TEXT_FILE,       7},
    {"Out",               10, 145, LARGE, T_TEXT_FILE,       8},
    {"Err",               10, 146, LARGE, T_TEXT_FILE,       9},
    {"Mem",               28, 147, LARGE, T_BYTE_ARRAY,      0},
    {"PortW",             29, 148, LARGE, T_WORD_ARRAY,      0},
    {"Port",              29, 149, LARGE, T_BYTE_ARRAY,      0},
    {"Hi",                20, 150, LARGE, T_INTEGER,         0},
    {"Lo",                20, 151, LARGE, T_INTEGER,         0},
    {"Swap",              20, 152, LARGE, T_INTEGER,         0},
    {"NoSound",           19, 153, LARGE, T_PROCEDURE,       0},
    {"WhereX",            20, 154, LARGE, T_INTEGER,         0},
    {"WhereY",            20, 155, LARGE, T_INTEGER,         0},
    {"MSDos",             18, 156, LARGE, T_PROCEDURE,       0},
    {"Erase",             19, 157, LARGE, T_PROCEDURE,       0},
    {"Flush",             19, 158, LARGE, T_PROCEDURE,       0},
    {"Black",             24, 159, LARGE, T_INTEGER,         0},
    {"Randomize",         19, 160, LARGE, T_PROCEDURE,       0},
    {"CSeg",              24, 161, LARGE, T_INTEGER,         0},
    {"DSeg",              24, 162, LARGE, T_INTEGER,         0},
    {"SSeg",              24, 163, LARGE, T_INTEGER,         0},
    {"Addr",              20, 164, LARGE, T_POINTER,         0},
    {"Ptr",               20, 165, LARGE, T_POINTER,         0},
    {"Ofs",               20, 166, LARGE, T_INTEGER,         0},
    {"Seg",               20, 167, LARGE, T_INTEGER,         0},
    {"Move",              19, 168, LARGE, T_PROCEDURE,       0},
    {"FillChar",          19, 169, LARGE, T_PROCEDURE,       0},
    {"Rename",            19, 170, LARGE, T_PROCEDURE,       0},
    {"FilePos",           20, 171, LARGE, T_INTEGER,         0},
    {"ChDir",             19, 172, LARGE, T_PROCEDURE,       0},
    {"MkDir",             19, 173, LARGE, T_PROCEDURE,       0},
    {"RmDir",             19, 174, LARGE, T_PROCEDURE,       0},
    {"GetDir",            18, 175, LARGE, T_PROCEDURE,       0},
    {"Mark",              18, 176, LARGE, T_PROCEDURE,       0},
    {"Release",           18, 177, LARGE, T_PROCEDURE,       0},
    {"BlockRead",         19, 178, LARGE, T_PROCEDURE,       0},
    {"BlockWrite",        19, 179, LARGE, T_PROCEDURE,       0},
    {"LongSeek",          19, 180, LARGE, T_PROCEDURE,       0},
    {"LongFilePos",       20, 181, LARGE, T_REAL,            0},
    {"LongFilePosition",  20, 181, LARGE, T_REAL,            0},
    {"FileSize",          20, 182, LARGE, T_INTEGER,         0},
    {"LongFileSize",      20, 183, LARGE, T_REAL,            0},
    {"SeekEoln",          20, 184, LARGE, T_BOOLEAN,         0},
    {"SeekEof",           20, 185, LARGE, T_BOOLEAN,         0},
    {"ParamStr",          20, 186, LARGE, T_STRING,          0},
    {"ParamCount",        20, 187, LARGE, T_INTEGER,         0},
    {"BlockFile",          4, 188, BOTH,  T_ANYFILE,         0},
    {"AnyFile",            6, 188, BOTH,  T_SELF,            0},
    {"Blue",              24, 189, LARGE, T_INTEGER,         1},
    {"Green",             24, 190, LARGE, T_INTEGER,         2},
    {"Cyan",              24, 191, LARGE, T_INTEGER,         3},
    {"Red",               24, 192, LARGE, T_INTEGER,         4},
    {"Magenta",           24, 193, LARGE, T_INTEGER,         5},
    {"Brown",             24, 194, LARGE, T_INTEGER,         6},
    {"LightGray",         24, 195, LARGE, T_INTEGER,         7},
    {"DarkGray",          24, 196, LARGE, T_INTEGER,         8},
    {"LightBlue",         24, 197, LARGE, T_INTEGER,         9},
    {"LightGreen",        24, 198, LARGE, T_INTEGER,         10},
    {"LightCyan",         24, 199, LARGE, T_INTEGER,         11},
    {"LightRed",          24, 200, LARGE, T_INTEGER,         12},
    {"LightMagenta",      24, 201, LARGE, T_INTEGER,         13},
    {"Yellow",            24, 202, LARGE, T_INTEGER,         14},
    {"White",             24, 203, LARGE, T_INTEGER,         15},
    {"Blink",             24, 204, LARGE, T_INTEGER,         16},
    {"BW40",              24, 205, LARGE, T_INTEGER,         0},
    {"C40",               24, 206, LARGE, T_INTEGER,         1},
    {"BW80",              24, 207, LARGE, T_INTEGER,         2},
    {"C80",               24, 208, LARGE, T_INTEGER,         3},
    {"Mono",              24, 209, LARGE, T_INTEGER,         7},
    {"CrtExit",           19, 210, LARGE, T_PROCEDURE,       0},
    {"OpenDir",           19, 212, LARGE, T_PROCEDURE,       0},
    {"ReadDir",           20, 213, LARGE, T_STRING,          0},
    {"ArToString",        17, 214, LARGE, T_STRING,          0},
    {"StringToAr",        18, 215, LARGE, T_PROCEDURE,       0},
};

// Sizes the array of symbols in init_symbols and bounds the loops over it, so rows and symbols
// stay parallel: symbol i is always made from row i.
constexpr int builtin_row_count = sizeof builtin_rows / sizeof builtin_rows[0];
// Stops the build when a row is lost or added unnoticed. The numbers run from 1 to 215 without 117
// to 119, 127, 136 to 138 and 211, which leaves 207; the three numbers used twice (126, 181 and
// 188) bring the rows to 210.
static_assert(builtin_row_count == 210);

// The second chain: the generic parameter types, in no table and without a
// number, then Generic's fields in the order of its field table.
constexpr BuiltinRow second_chain_rows[] = {
    {"Number",         K_BASE_TYPE, 0,   BOTH, T_SELF,    0},
    {"Ordinal",        K_BASE_TYPE, 0,   BOTH, T_SELF,    0},
    {"Variable",       K_BASE_TYPE, 0,   BOTH, T_SELF,    0},
    {"String",         K_BASE_TYPE, 0,   BOTH, T_SELF,    0},
    {"TypeCode",       K_FIELD,     119, BOTH, T_INTEGER, 10},
    {"Size",           K_FIELD,     118, BOTH, T_INTEGER, 8},
    {"Component_Size", K_FIELD,     138, BOTH, T_INTEGER, 4},
    {"Realval",        K_FIELD,     137, BOTH, T_REAL,    0},
    {"Intval",         K_FIELD,     136, BOTH, T_INTEGER, 0},
    {"Object",         K_FIELD,     117, BOTH, T_POINTER, 0},
};

// Index of TypeCode in second_chain_rows, just after the four parameter types. It must move with
// the rows: init_symbols starts Generic's field table at this symbol, so a parameter type added
// before it without a change here would turn up as a field of the record.
constexpr int first_generic_field = 4;
constexpr int generic_record_size = 10;  // aux slot 2 of Generic's record type

// Type symbols and structures that the rows refer to.
struct BuiltinTypes {
  // The symbol members are found among the finished chains, and the node members are then built
  // from them. All must be set before type_for is first called, because a member still null would
  // be handed on as a null sym_type without any complaint.
  Symbol* integer = nullptr;
  Symbol* real = nullptr;
  Symbol* character = nullptr;
  // Type of false, true and the Boolean functions. The symbol's own sym_type is boolean_enum,
  // whose list holds false and true again, so these structures form a cycle.
  Symbol* boolean = nullptr;
  Symbol* pointer = nullptr;
  // No TypeRef leads to this one; it serves only as the element type of byte_array.
  Symbol* byte = nullptr;
  Symbol* any_file = nullptr;
  // Comes from the second chain, not from the built-in table: it is the parameter type String, and
  // it is also the result type of Copy, ParamStr and the other T_STRING rows.
  Symbol* string = nullptr;
  // From here on the members are type structures, not symbols. Each is built once and shared by
  // all rows that refer to it, so changing the text_file node would change text, input, output and
  // the other file variables together.
  Node* boolean_enum = nullptr;
  Node* byte_range = nullptr;
  Node* text_file = nullptr;
  Node* generic_record = nullptr;
  Node* byte_array = nullptr;
  Node* word_array = nullptr;
};

// Makes one symbol with everything its row can give directly. The sym_type stays null, as
// new_symbol left it, because the type it needs may not exist yet; init_symbols fills it in a
// later pass.
Symbol* make_builtin(Conversion& cv, const BuiltinRow& row) {
  Symbol* s = new_symbol(cv, row.name, row.kind);
  // The minus sign marks a built-in's number, and find_builtin depends on it: Hi, with 150 in its
  // row, is stored as -150. A row with 0 keeps 0 and so counts as having no number.
  s->number = static_cast<int16_t>(-row.number);
  // A row for both models gets 0x20 alone, and a LARGE row gets 0x20 | 0x80 = 0xA0.
  s->sym_flags = SF_BUILTIN | (row.model == LARGE ? SF_LARGE_MODEL : 0);
  s->value = row.value;
  return s;
}

// Builds the symbols of the rows as one chain; answers its first symbol.
Symbol* make_chain(Conversion& cv, const BuiltinRow* rows, int count, Symbol** symbols) {
  // The caller's array must have room for count symbols. It is filled in row order, which lets the
  // caller reach a symbol by its row index after the chain is built.
  for (int i = 0; i < count; i++) {
    symbols[i] = make_builtin(cv, rows[i]);
    // Each symbol is linked from the one before it. The last keeps the null next that new_symbol
    // gave it, and that null ends the chain.
    if (i > 0) symbols[i - 1]->next = symbols[i];
  }
  // Needs at least one row, since the first place is read without a check.
  return symbols[0];
}

// Wraps a symbol in a name node, the form in which the array and file types below refer to their
// index and element types. A sym_type field, by contrast, takes the symbol itself.
Node* name_of(Conversion& cv, Symbol* s) { return make_node(cv, N_NAME, {s}); }

// The constant carries both its spelling and its value. Nothing compares the two, so the caller
// has to pass a matching pair such as "255" and 255.
Node* int_const(Conversion& cv, const char* text, int value) {
  return make_node(cv, N_INT_CONST, {copy_string(cv, text), value});
}

// Turns a row's TypeRef into this conversion's node. The answer may be a type symbol or a type
// structure, which works because Symbol derives from Node. Besides a filled t, it needs
// procedure_type and same_as_argument to be set in cv.builtins already.
Node* type_for(Conversion& cv, const BuiltinTypes& t, TypeRef ref, Symbol* self) {
  switch (ref) {
    // The only case that depends on which symbol is asking; the others give the same node to every
    // row.
    case T_SELF: return self;
    case T_INTEGER: return t.integer;
    case T_REAL: return t.real;
    case T_CHAR: return t.character;
    case T_BOOLEAN: return t.boolean;
    case T_POINTER: return t.pointer;
    case T_STRING: return t.string;
    case T_PROCEDURE: return cv.builtins.procedure_type;
    case T_ARGUMENT: return cv.builtins.same_as_argument;
    case T_ANYFILE: return t.any_file;
    case T_BOOLEAN_ENUM: return t.boolean_enum;
    case T_BYTE_RANGE: return t.byte_range;
    case T_TEXT_FILE: return t.text_file;
    case T_GENERIC_RECORD: return t.generic_record;
    case T_BYTE_ARRAY: return t.byte_array;
    case T_WORD_ARRAY: return t.word_array;
  }
  // Every TypeRef has its own case above, so this is reached only with a value outside the
  // enumeration. A new TypeRef without a case would also end here and leave its symbols without a
  // type.
  return nullptr;
}

// Walks the symbols of the first table in row order and answers the first whose name matches. It
// always reads builtin_row_count places, so it must not be given the much shorter array of the
// second chain.
Symbol* row_symbol(Symbol* const* symbols, const char* name) {
  for (int i = 0; i < builtin_row_count; i++)
    if (names_equal(symbols[i]->name, name)) return symbols[i];
  // A name that no row has gives null, and init_symbols does not test for it. Renaming one of the
  // type rows therefore means changing the matching lookup there too.
  return nullptr;
}

}  // namespace

// Works in passes because the built-ins refer to each other in circles: false has the type
// Boolean, whose type is an enumeration that lists false. All symbols are made first without
// types, then the type structures are built around them, and only then is each sym_type set.
// Moving the last pass forward would store null pointers.
void init_symbols(Conversion& cv) {
  BuiltinScope& sc = cv.builtins;
  // Both arrays are only working indexes from row to symbol and end with this function. The
  // symbols themselves live on through the chains hung in cv.builtins.
  Symbol* builtins[builtin_row_count];
  Symbol* second[std::size(second_chain_rows)];

  sc.builtin_table = new_symtab(cv);
  sc.builtin_integer = nullptr;
  // Setting slot 0 puts the whole chain into the table at once, since table_first takes that slot
  // as the head and the rest follows through next.
  sc.builtin_table->slot(0).node = make_chain(cv, builtin_rows, builtin_row_count, builtins);
  // This chain hangs outside the built-in table, so walking the table does not reach the parameter
  // types or Generic's fields; find_builtin has to walk it separately.
  sc.generic_parameter_types = make_chain(cv, second_chain_rows, std::size(second_chain_rows), second);

  // Procedure is a type symbol that stands in neither chain and has number 0, so find_builtin can
  // never answer it. It is reached through procedure_type and through the sym_type of the rows
  // marked T_PROCEDURE.
  BuiltinRow procedure_row = {"Procedure", K_BASE_TYPE, 0, BOTH, T_SELF, 0};
  sc.procedure_type = make_builtin(cv, procedure_row);
  // A bare node without slots, used only as the marker for T_ARGUMENT. It has to exist before the
  // loops below call type_for.
  sc.same_as_argument = make_node(cv, N_INVALID_104);

  BuiltinTypes t;
  // These are found by name, so rows of the first table may be reordered without touching the
  // lines below.
  t.integer = row_symbol(builtins, "integer");
  t.real = row_symbol(builtins, "real");
  t.character = row_symbol(builtins, "char");
  t.boolean = row_symbol(builtins, "Boolean");
  t.pointer = row_symbol(builtins, "Pointer");
  t.byte = row_symbol(builtins, "Byte");
  t.any_file = row_symbol(builtins, "AnyFile");
  // Index 3 is the String row of second_chain_rows. It is taken by position because row_symbol
  // searches only the first table, so the index must follow if the parameter types are reordered.
  t.string = second[3];

  // The order of the list matches the values in the rows: false is 0 and comes first, true is 1
  // and comes second.
  Node* truth_values = list_append(cv, make_list(cv, row_symbol(builtins, "false")), row_symbol(builtins, "true"));
  t.boolean_enum = make_node(cv, N_ENUM_TYPE, {truth_values});
  // Lower bound first, then upper bound. The upper one equals the value 255 in Byte's own row, so
  // the two should change together.
  t.byte_range = make_node(cv, N_SUBRANGE, {int_const(cv, "0", 0), int_const(cv, "255", 255)});
  t.text_file = make_node(cv, N_FILE_TYPE, {name_of(cv, t.character)});
  // The index type comes first and the element type second. Swapping them would describe an array
  // indexed by Byte with integer elements.
  t.byte_array = make_node(cv, N_ARRAY_TYPE, {name_of(cv, t.integer), name_of(cv, t.byte)});
  t.word_array = make_node(cv, N_ARRAY_TYPE, {name_of(cv, t.integer), name_of(cv, t.integer)});

  // Generic's fields get a symbol table of their own, but no chain of their own: the table starts
  // in the middle of the second chain, at TypeCode, and runs through Object to the end. The
  // parameter types before it cannot be reached from here, as links go only forward. A row added
  // after Object would become one more field of the record.
  Node* generic_fields = new_symtab(cv);
  generic_fields->slot(0).node = second[first_generic_field];
  t.generic_record = make_node(cv, N_RECORD_TYPE, {nullptr, generic_fields, generic_record_size});

  // Now that every node exists, row i gives symbol i its type. For example, integer at index 0
  // gets itself, while New at index 6 gets the Procedure symbol.
  for (int i = 0; i < builtin_row_count; i++)
    builtins[i]->sym_type = type_for(cv, t, builtin_rows[i].type, builtins[i]);
  for (size_t i = 0; i < std::size(second_chain_rows); i++) {
    second[i]->sym_type = type_for(cv, t, second_chain_rows[i].type, second[i]);
    // Each field points back to the record type that holds it, which is why the record must be
    // built before this loop. The four parameter types belong to no record and keep the parent
    // they were made with.
    if (second_chain_rows[i].kind == K_FIELD) second[i]->parent = t.generic_record;
  }
  // Neither loop above covers this symbol, since it comes from no table row, so its self-reference
  // is set by hand.
  sc.procedure_type->sym_type = sc.procedure_type;

  // Made with new_symbol and not make_builtin, so it carries neither SF_BUILTIN nor a number, and
  // its sym_type stays null. It is put in no table; only this pointer leads to it.
  sc.undefined_symbol = new_symbol(cv, "Undefined", K_UNDECLARED);
  sc.undefined_symbol->hash = 0;
}

// Walks both chains to their ends and keeps the latest match, which is what makes the last of two
// rows win: 126 first finds Concat and then replaces it with MemW. Number 118 matches nothing in
// the table and is found in the second chain as the field Size.
Symbol* find_builtin(Conversion& cv, int number) {
  // Zero must be turned away because the parameter types have number 0: the search would match all
  // four and answer String. A negative number would look for a positive one, which no built-in row
  // produces.
  if (number <= 0) return nullptr;
  Symbol* found = nullptr;
  for (Symbol* s = table_first(cv.builtins.builtin_table); s; s = s->next)
    if (s->number == -number) found = s;
  // Starts at the parameter types and runs on into Generic's fields, the only symbols here with a
  // number. None of their numbers occurs in the first table, so this walk never replaces a match
  // from the one before.
  for (Symbol* s = cv.builtins.generic_parameter_types; s; s = s->next)
    if (s->number == -number) found = s;
  // Still null when no symbol has the number, as with the gaps at 127 and 211, so a caller going
  // through all the numbers has to expect that.
  return found;
}

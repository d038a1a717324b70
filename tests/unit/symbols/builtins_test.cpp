// The built-in table against ORVEL's list of built-ins, and the type
// structures and second chain that come with it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "symbols/symbol.h"
#include "symbols_support.h"
#include "tree/node.h"

namespace {

// Checks the symbols that init_symbols creates against lists kept here as plain text.
// expected_builtins parses the groups into a map by name and split_names turns the large-model
// list into a set; the first test then walks the built-in chain and looks each symbol up in both.
// The other tests cover shared numbers, the second chain that starts at generic_parameter_types,
// the type structures, the undefined symbol and the separation of two conversions. Each test needs
// init_symbols on its own TestConversion before it reads a table.
struct Expected {
  int kind;
  int number;
  int value;  // -1: not listed
};

// Groups as ORVEL lists them: "name number" or "name number (value)", comma-separated.
const struct Group {
  // Applies to each name in entries. A kind may head several groups, as 20 and 24 do, so it does
  // not identify a group.
  int kind;
  // Numbers may repeat, as 188 does for AnyFile and BlockFile, but a name may stand once in the
  // whole array.
  const char* entries;
} groups[] = {
    {6, "integer 1 (32767), real 2, char 4 (255), Pointer 71, AnyFile 188"},
    {7, "Boolean 3 (1), text 5, Byte 99 (255), Generic 116"},
    {4, "BlockFile 188"},
    {10, "input 60 (0), output 61 (1), Kbd 101 (2), Lst 140 (3), Aux 141 (4), Con 142 (5), Trm 143 (6), "
         "Inp 144 (7), Out 145 (8), Err 146 (9)"},
    {24, "maxint 6 (32767), Orvel_Version 22 (132), StrEnd 23 (0), Pi 76, UnknownSymbol 98 (0), CSeg 161 (0), "
         "DSeg 162 (0), SSeg 163 (0)"},
    {24, "Black 159 (0), Blue 189 (1), Green 190 (2), Cyan 191 (3), Red 192 (4), Magenta 193 (5), Brown 194 (6), "
         "LightGray 195 (7), DarkGray 196 (8), LightBlue 197 (9), LightGreen 198 (10), LightCyan 199 (11), "
         "LightRed 200 (12), LightMagenta 201 (13), Yellow 202 (14), White 203 (15), Blink 204 (16), BW40 205 (0), "
         "C40 206 (1), BW80 207 (2), C80 208 (3), Mono 209 (7)"},
    {27, "false 33 (0), true 34 (1)"},
    {28, "MemW 126, Mem 147"},
    {29, "PortW 148, Port 149"},
    {17, "StrLen 28, StrScan 29, StrSize 30, SizeOf 66, CIntFunc 72, Pos 88, Length 89, TPLibFunc 130"},
    {17, "succ 35, pred 36, abs 38, sqr 39, CPtrFunc 73, CLongFunc 122, ArToString 214"},
    {20, "address 18, peek 20, SysFunc 32, ord 37, round 46, trunc 56, ISysCall 62, ScrXY 67, ioresult 120, "
         "MemAvail 128, MaxAvail 129, Hi 150, Lo 151, Swap 152, WhereX 154, WhereY 155, Ofs 166, Seg 167, "
         "FilePos 171, FileSize 182, ParamCount 187"},
    {20, "sin 40, cos 41, arctan 42, ln 43, exp 44, sqrt 45, Int 91, Frac 92, LongFilePos 181, "
         "LongFilePosition 181, LongFileSize 183"},
    {20, "eof 14, eoln 15, odd 48, Char_Waiting 59, KeyPressed 87, SeekEoln 184, SeekEof 185"},
    {20, "chr 47, Get_Char 58, UpCase 134, random 54, RawPointer 69, MakePointer 70, SysPointer 75, Addr 164, "
         "Ptr 165, Copy 97, ParamStr 186, ReadDir 213"},
    {18, "New 7, Dispose 8, get 16, put 17, StrConcat 24, StrDelete 25, StrInsert 26, SubStr 27, reset 49, "
         "rewrite 50, append 51, update 52, pack 63, unpack 64, CProc 74, Var_To_Mem 77, Mem_To_Var 78, "
         "Delete 93, Insert 94, Str 95, Val 96, Intr 102, GetMem 123, FreeMem 124, Close 125, TPLibProc 131, "
         "MSDos 156, GetDir 175, Mark 176, Release 177, StringToAr 215"},
    {19, "page 13, pause 19, poke 21, SysProc 31, setnext 53, initrandom 55, Null 57, Cursor_To 65, Set_Attr 68, "
         "Delay 79, Halt 80, Sound 81, ClrScr 82, GotoXY 83, ClrEol 84, InsLine 85, DelLine 86, Assign 90, "
         "Seek 100, Draw 103, Plot 104, GraphWindow 105, GraphMode 106, GraphColorMode 107, HiRes 108, "
         "TextMode 109, Palette 110, GraphBackground 111, HiResColor 112, TextColor 113, TextBackground 114, "
         "Window 115, iochecking 121, Concat 126, NormVideo 132, LowVideo 133, HighVideo 135, Exit 139, "
         "NoSound 153, Erase 157, Flush 158, Randomize 160, Move 168, FillChar 169, Rename 170, ChDir 172, "
         "MkDir 173, RmDir 174, BlockRead 178, BlockWrite 179, LongSeek 180, CrtExit 210, OpenDir 212"},
    {21, "write 11, writeln 12"},
    {22, "read 9, readln 10"},
};

// The built-ins whose sym_flags are expected to be 0xA0, that is 0x20 with 0x80 added; the others
// have 0x20 alone.
const char* const large_model_names =
    "MemW, Lst, Aux, Con, Trm, Inp, Out, Err, Mem, PortW, Port, Hi, Lo, Swap, NoSound, WhereX, WhereY, MSDos, "
    "Erase, Flush, Black, Randomize, CSeg, DSeg, SSeg, Addr, Ptr, Ofs, Seg, Move, FillChar, Rename, FilePos, "
    "ChDir, MkDir, RmDir, GetDir, Mark, Release, BlockRead, BlockWrite, LongSeek, LongFilePos, LongFilePosition, "
    "FileSize, LongFileSize, SeekEoln, SeekEof, ParamStr, ParamCount, Blue, Green, Cyan, Red, Magenta, Brown, "
    "LightGray, DarkGray, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White, Blink, BW40, "
    "C40, BW80, C80, Mono, CrtExit, OpenDir, ReadDir, ArToString, StringToAr";

std::map<std::string, Expected> expected_builtins() {
  std::map<std::string, Expected> all;
  for (const Group& g : groups) {
    std::stringstream in(g.entries);
    std::string item;
    while (std::getline(in, item, ',')) {
      std::stringstream words(item);
      std::string name, value;
      Expected e{g.kind, 0, -1};
      // " real 2" gives "real" and 2, and value stays empty, so e.value keeps its -1. The
      // extraction skips the space after the comma.
      words >> name >> e.number >> value;
      // "(32767)" loses its bracket through substr(1), and stoi stops at the closing one.
      if (!value.empty()) e.value = std::stoi(value.substr(1));
      // A name listed twice would not be inserted again, and the failed emplace reports it.
      EXPECT_TRUE(all.emplace(name, e).second) << name;
    }
  }
  return all;
}

std::set<std::string> split_names(const char* text) {
  std::set<std::string> names;
  // Splitting "MemW, Lst" at the comma leaves " Lst", so leading spaces are cut off before the
  // name goes into the set.
  std::stringstream in(text);
  std::string name;
  while (std::getline(in, name, ',')) names.insert(name.substr(name.find_first_not_of(' ')));
  return names;
}

Symbol* in_chain(Node* table, const char* name) {
  // Follows the links from the table's first symbol and compares names exactly, case included.
  // Answers nullptr when the name is missing, which the test of the undefined symbol relies on.
  for (Symbol* s = table_first(table); s; s = s->next)
    if (std::string(s->name) == name) return s;
  return nullptr;
}

}  // namespace

TEST(Builtins, TheTableHoldsEveryBuiltinWithItsKindNumberFlagsAndValue) {
  TestConversion t;
  init_symbols(t.cv);
  std::map<std::string, Expected> expected = expected_builtins();
  std::set<std::string> large = split_names(large_model_names);
  // The counts guard the lists themselves: a name dropped, or one repeated in the large-model set,
  // would otherwise go unnoticed.
  ASSERT_EQ(expected.size(), 210u);
  ASSERT_EQ(large.size(), 76u);

  std::set<std::string> seen;
  for (Symbol* s = table_first(t.cv.builtins.builtin_table); s; s = s->next) {
    SCOPED_TRACE(s->name);
    auto it = expected.find(s->name);
    ASSERT_NE(it, expected.end());
    // No name may come twice. Together with the lookup above and the final count of 210, this
    // shows that chain and list hold the same names.
    EXPECT_TRUE(seen.insert(s->name).second);
    EXPECT_EQ(s->type, N_SYMBOL);
    EXPECT_EQ(s->kind, it->second.kind);
    // Built-ins carry negative numbers: readln, listed as 10, has -10. This keeps them apart from
    // the symbols of a program, which count up from 0.
    EXPECT_EQ(s->number, -it->second.number);
    EXPECT_EQ(s->sym_flags, large.count(s->name) ? 0xA0 : 0x20);
    // Values that the list leaves out are not compared.
    if (it->second.value >= 0) {
      EXPECT_EQ(s->value, it->second.value);
    }
    EXPECT_EQ(s->hash, name_hash(s->name));
    EXPECT_EQ(s->flags1, 0);
    EXPECT_EQ(s->flags2, 0);
  }
  EXPECT_EQ(seen.size(), 210u);
}

TEST(Builtins, SharedNumbersKeepTheirChainOrder) {
  TestConversion t;
  init_symbols(t.cv);
  Node* table = t.cv.builtins.builtin_table;
  // Zero-based place in the chain, or -1 for a name that is not there.
  auto position = [&](const char* name) {
    int i = 0;
    for (Symbol* s = table_first(table); s; s = s->next, i++)
      if (std::string(s->name) == name) return i;
    return -1;
  };
  EXPECT_LT(position("Concat"), position("MemW"));
  EXPECT_LT(position("LongFilePos"), position("LongFilePosition"));
  EXPECT_LT(position("BlockFile"), position("AnyFile"));
  // Filed by number, the later one stays.
  EXPECT_STREQ(find_builtin(t.cv, 126)->name, "MemW");
  EXPECT_STREQ(find_builtin(t.cv, 181)->name, "LongFilePosition");
  EXPECT_STREQ(find_builtin(t.cv, 188)->name, "AnyFile");
  // TypeCode is not in the main chain, yet it can be found by its number.
  EXPECT_STREQ(find_builtin(t.cv, 119)->name, "TypeCode");
  // 127 and 211 belong to no built-in, and the lookup answers nullptr for such gaps.
  EXPECT_EQ(find_builtin(t.cv, 127), nullptr);
  EXPECT_EQ(find_builtin(t.cv, 211), nullptr);
}

TEST(Builtins, TheSecondChainHoldsTheParameterTypesThenGenericsFields) {
  TestConversion t;
  init_symbols(t.cv);
  BuiltinScope& sc = t.cv.builtins;
  // The number is given without its sign, and type is the name of the symbol that sym_type points
  // to.
  struct Row {
    const char* name;
    int kind, number, value;
    const char* type;
  } rows[] = {
      {"Number", 6, 0, 0, "Number"},       {"Ordinal", 6, 0, 0, "Ordinal"},
      {"Variable", 6, 0, 0, "Variable"},   {"String", 6, 0, 0, "String"},
      {"TypeCode", 9, 119, 10, "integer"}, {"Size", 9, 118, 8, "integer"},
      {"Component_Size", 9, 138, 4, "integer"}, {"Realval", 9, 137, 0, "real"},
      {"Intval", 9, 136, 0, "integer"},    {"Object", 9, 117, 0, "Pointer"},
  };
  Node* generic = in_chain(sc.builtin_table, "Generic")->sym_type;
  ASSERT_EQ(generic->type, N_RECORD_TYPE);
  // The record has no list of field declarations; its fields exist just as symbols in the table of
  // slot 1.
  EXPECT_EQ(generic->kid(0), nullptr);
  EXPECT_EQ(generic->slot(2).number, 10);
  Node* fields = generic->slot(1).node;
  ASSERT_EQ(fields->type, N_SYMTAB);
  EXPECT_STREQ(table_first(fields)->name, "TypeCode");
  // The six fields are the last six rows above; the four parameter types before them are not part
  // of Generic's table.
  EXPECT_EQ(chain_length(fields), 6);

  Symbol* s = sc.generic_parameter_types;
  for (const Row& r : rows) {
    ASSERT_NE(s, nullptr) << r.name;
    SCOPED_TRACE(r.name);
    EXPECT_STREQ(s->name, r.name);
    EXPECT_EQ(s->kind, r.kind);
    EXPECT_EQ(s->number, -r.number);
    EXPECT_EQ(s->value, r.value);
    EXPECT_EQ(s->hash, name_hash(r.name));
    EXPECT_STREQ(as_symbol(s->sym_type)->name, r.type);
    // The fields, kind 9, point back to Generic's record node; the parameter types have no parent.
    EXPECT_EQ(s->parent, r.kind == 9 ? generic : nullptr);
    s = s->next;
  }
  // Nothing may follow the tenth row.
  EXPECT_EQ(s, nullptr);
}

TEST(Builtins, TypeStructures) {
  TestConversion t;
  init_symbols(t.cv);
  Node* table = t.cv.builtins.builtin_table;
  auto sym = [&](const char* name) { return in_chain(table, name); };
  // A type can be given as the symbol itself or as a name node around it. This reads the second
  // form, and answers with a telling text for anything else, so a wrong node fails the comparison
  // instead of being read as a name.
  auto named = [](Node* n) { return n && n->type == N_NAME ? as_symbol(n->slot(0).node)->name : "(not a name)"; };

  // A base type is its own type, so code that follows sym_type in a loop must stop when it arrives
  // at the same symbol.
  for (const char* base : {"integer", "real", "char", "Pointer", "AnyFile"}) EXPECT_EQ(sym(base)->sym_type, sym(base));
  EXPECT_EQ(sym("BlockFile")->sym_type, sym("AnyFile"));

  Node* boolean = sym("Boolean")->sym_type;
  ASSERT_EQ(boolean->type, N_ENUM_TYPE);
  Node* values = boolean->kid(0);
  ASSERT_EQ(list_count(values), 2);
  // The list holds the constant symbols directly, in the order of their values 0 and 1.
  EXPECT_EQ(values->kid(0), sym("false"));
  EXPECT_EQ(values->kid(1), sym("true"));
  // The parent of a constant is the list of constants, not the enumeration node or the symbol
  // Boolean.
  EXPECT_EQ(sym("false")->parent, values);
  EXPECT_EQ(sym("true")->parent, values);

  Node* byte = sym("Byte")->sym_type;
  ASSERT_EQ(byte->type, N_SUBRANGE);
  EXPECT_EQ(byte->kid(0)->type, N_INT_CONST);
  EXPECT_STREQ(byte->kid(0)->slot(0).text, "0");
  EXPECT_STREQ(byte->kid(1)->slot(0).text, "255");

  Node* text = sym("text")->sym_type;
  ASSERT_EQ(text->type, N_FILE_TYPE);
  EXPECT_STREQ(named(text->kid(0)), "char");
  // Compares pointers: the ten files share the one type node of text instead of having equal
  // copies.
  for (const char* file : {"input", "output", "Kbd", "Lst", "Aux", "Con", "Trm", "Inp", "Out", "Err"})
    EXPECT_EQ(sym(file)->sym_type, text) << file;

  struct Array {
    const char* name;
    const char* element;
  } arrays[] = {{"Mem", "Byte"}, {"Port", "Byte"}, {"MemW", "integer"}, {"PortW", "integer"}};
  for (const Array& a : arrays) {
    Node* type = sym(a.name)->sym_type;
    ASSERT_EQ(type->type, N_ARRAY_TYPE) << a.name;
    EXPECT_STREQ(named(type->kid(0)), "integer") << a.name;
    EXPECT_STREQ(named(type->kid(1)), a.element) << a.name;
  }

  // This symbol serves as the type of built-ins without a result. It is not in the built-in table,
  // whose 210 names do not include it.
  Symbol* procedure = t.cv.builtins.procedure_type;
  EXPECT_STREQ(procedure->name, "Procedure");
  EXPECT_EQ(procedure->kind, K_BASE_TYPE);
  EXPECT_EQ(procedure->number, 0);
  for (Symbol* s = table_first(table); s; s = s->next) {
    // Lets kinds 18, 19, 21 and 22 through. Kind 20 has real result types, some of which are
    // checked below.
    if (s->kind < 18 || s->kind > 22 || s->kind == 20) continue;
    // Three names of these kinds have the type integer in place of the procedure type.
    bool integer_typed = std::string(s->name) == "Set_Attr" || std::string(s->name) == "CProc" ||
                         std::string(s->name) == "Delay";
    EXPECT_EQ(s->sym_type, integer_typed ? static_cast<Node*>(sym("integer")) : procedure) << s->name;
  }

  struct Result {
    const char* function;
    const char* type;
  } results[] = {{"Length", "integer"}, {"ord", "integer"}, {"sin", "real"}, {"LongFilePos", "real"},
                 {"eof", "Boolean"},    {"chr", "char"},    {"Addr", "Pointer"}, {"CPtrFunc", "Pointer"},
                 {"Copy", "String"},    {"ArToString", "String"}, {"maxint", "integer"}, {"StrEnd", "char"},
                 {"Pi", "real"},        {"Yellow", "integer"}, {"false", "Boolean"}};
  // Here sym_type is a symbol and not a name node, so its name can be read directly. "String" is
  // one of the parameter types of the second chain.
  for (const Result& r : results) EXPECT_STREQ(as_symbol(sym(r.function)->sym_type)->name, r.type) << r.function;
  // One shared node marks functions with no fixed result type of their own. It is not a symbol, so
  // code must compare with it before treating sym_type as one.
  Node* marker = sym("succ")->sym_type;
  EXPECT_NE(marker, nullptr);
  EXPECT_NE(marker->type, N_SYMBOL);
  for (const char* same : {"pred", "abs", "sqr", "random"}) EXPECT_EQ(sym(same)->sym_type, marker) << same;
}

TEST(Builtins, TheUndefinedSymbol) {
  TestConversion t;
  init_symbols(t.cv);
  Symbol* u = t.cv.builtins.undefined_symbol;
  EXPECT_STREQ(u->name, "Undefined");
  EXPECT_EQ(u->kind, K_UNDECLARED);
  EXPECT_EQ(u->number, 0);
  // It stands outside the built-in table and links to nothing, so a walk along a chain never
  // arrives at it.
  EXPECT_EQ(u->next, nullptr);
  EXPECT_EQ(u->sym_type, nullptr);
  EXPECT_EQ(u->sym_flags, 0);
  EXPECT_EQ(in_chain(t.cv.builtins.builtin_table, "Undefined"), nullptr);
}

TEST(Builtins, EachConversionHasItsOwnBuiltins) {
  TestConversion a, b;
  init_symbols(a.cv);
  init_symbols(b.cv);
  EXPECT_NE(a.cv.builtins.builtin_table, b.cv.builtins.builtin_table);
  // Changes the symbol in one conversion; the other must still show the plain flag. Shared symbols
  // would carry marks from one run into the next.
  in_chain(a.cv.builtins.builtin_table, "writeln")->sym_flags |= SF_MERGE_MARK;
  EXPECT_EQ(in_chain(b.cv.builtins.builtin_table, "writeln")->sym_flags, SF_BUILTIN);
}

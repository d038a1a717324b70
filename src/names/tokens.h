// Token codes that next_token delivers to the parser. Characters stand for
// themselves ('(' is 40); the grammar file declares the same codes.
#pragma once

enum Token : int {
  END_OF_INPUT = 0,
  ERROR_TOKEN = 256,  // the grammar's error symbol; never delivered by the scanner
  AND = 257, ARRAY = 258, BEGIN = 259, CASE = 260, STRING = 261, SHL = 262, SHR = 263, XOR = 264,
  CONST = 265, DIV = 266, DO = 267, DOTDOT = 268, TO = 269, ELSE = 270, END = 271, FILE_ = 272,
  FOR = 273, PROCEDURE = 274, GOTO = 275, IF = 276, IN = 277, LABEL = 278, MOD = 279, NOT = 280,
  OF = 281, OR = 282, PACKED = 283, NIL = 284, FUNCTION = 285, PROGRAM = 286, RECORD = 287,
  REPEAT = 288, SET = 289, THEN = 290, DOWNTO = 291, TYPE = 292, UNTIL = 293, VAR = 294,
  WHILE = 295, WITH = 296, CHARCONST = 297, ASSIGN = 298, POINTER = 299, BADTOKEN = 300,
  OTHERWISE = 301, HIDE = 302, HIDE_END = 303, ABSOLUTE = 304, EXTERNAL = 305, INLINE = 306,
  OVERLAY = 307, CLASS_DECLARATIONS = 308, CLASS_CONST_DECL = 309, CLASS_TYPE_DECL = 310,
  CLASS_VAR_DECL = 311, CLASS_FIELD_DECL = 312, CLASS_VARIANT = 313, CLASS_STATEMENT = 314,
  CLASS_CASE_INSTANCE = 315, IDENT = 316, INTCONST = 317, REALCONST = 318, STRINGCONST = 319,
  PH_CODE_ROOT = 320, PH_COMMENT = 321, PH_LABEL_NUMBER = 322, PH_PROCEDURE_NAME = 323,
  PH_FUNCTION_NAME = 324, PH_PASCAL_PROGRAM = 325, PH_DECLARATIONS = 326, PH_CONST_DECL = 328,
  PH_TYPE_DECL = 329, PH_VAR_DECL = 330, PH_CONSTANT = 331, PH_TYPE = 332, PH_TYPE_NAME = 333,
  PH_SIMPLE_TYPE = 334, PH_STRUCTURED_TYPE = 335, PH_FIELD_DECL = 336, PH_PARAMETER = 337,
  PH_STATEMENT = 338, PH_CASE_INSTANCE = 339, PH_VARIABLE = 341, PH_VALUE = 342, PH_NAME = 343,
  PH_ROUTINE_NAME = 344, PH_VARIANT = 345, PH_FIELD = 346, PH_IGNORED_NAME = 348,
  REVEALED = 350,
  // Words that the parser reads as keywords only where the grammar takes
  // them (Turbo Pascal 4 and later); the scanner delivers them as IDENT.
  USES = 351, UNIT = 352, INTERFACE = 353, IMPLEMENTATION = 354,
  // Unit.Name resolved by the scanner: its value is the symbol.
  QUALIFIED_NAME = 355,
  // The end of a unit without an initialization part: the parse loop reads
  // END so only where that end would be shifted.
  UNIT_END = 356,
  // far, near, export and interrupt after a routine heading: keywords only there.
  FAR = 357, NEAR = 358, EXPORT = 359, INTERRUPT = 360,
};

/* The Turbo Pascal grammar: tokens, operator precedence and the rules.
   Bison builds the LALR(1) automaton from this file; the parse loop in
   parse_loop.cpp runs it. Rules are numbered in the order they stand here
   (Bison's rule 0 is the start rule), and rule_table in rules.cpp binds each
   number to its action, so the file holds no C code at all. */

/* The generated parser keeps no global state, its token names stay apart
   from those of tokens.h, and the symbol names are kept for the tests. */
%define api.pure full
%define api.token.prefix {TOK_}
%token-table

/* Shift/reduce conflicts, all resolved as shifts: the error symbol against an
   empty or finished construct (empty statement, comments_here, the end of a
   const, type or var section, name_ref), the dangling else, and the ';' after
   a statement of a case else arm. The rules beyond the original dialect add
   eleven, named where those rules stand: "switch before the heading" (2),
   "else where an arm may begin" (4), and the ';' and the error symbol after
   the statements of an else arm without ';' (1 each), the same conflicts as
   those of the else arm with ';', "parentheses of a typed constant's value"
   (1), "a signed constant in parentheses" (2) and "a string constant's
   whole value" (2). */
%expect 32
%start program

/* Token codes as next_token delivers them. */
%token END_OF_INPUT 0
%token AND 257 ARRAY 258 BEGIN 259 CASE 260
%token STRING 261 SHL 262 SHR 263 XOR 264
%token CONST 265 DIV 266 DO 267 DOTDOT 268 TO 269 ELSE 270 END 271 FILE 272
%token FOR 273 PROCEDURE 274 GOTO 275 IF 276 IN 277 LABEL 278 MOD 279 NOT 280
%token OF 281 OR 282 PACKED 283 NIL 284 FUNCTION 285 PROGRAM 286 RECORD 287
%token REPEAT 288 SET 289 THEN 290 DOWNTO 291 TYPE 292 UNTIL 293 VAR 294
%token WHILE 295 WITH 296
%token CHARCONST 297 ASSIGN 298 POINTER 299 BADTOKEN 300 OTHERWISE 301
%token HIDE 302 HIDE_END 303
%token ABSOLUTE 304 EXTERNAL 305 INLINE 306 OVERLAY 307
%token CLASS_DECLARATIONS 308 CLASS_CONST_DECL 309 CLASS_TYPE_DECL 310
%token CLASS_VAR_DECL 311 CLASS_FIELD_DECL 312 CLASS_VARIANT 313
%token CLASS_STATEMENT 314 CLASS_CASE_INSTANCE 315
%token IDENT 316 INTCONST 317 REALCONST 318 STRINGCONST 319
%token PH_CODE_ROOT 320 PH_COMMENT 321 PH_LABEL_NUMBER 322
%token PH_PROCEDURE_NAME 323 PH_FUNCTION_NAME 324 PH_PASCAL_PROGRAM 325
%token PH_DECLARATIONS 326 PH_CONST_DECL 328 PH_TYPE_DECL 329 PH_VAR_DECL 330
%token PH_CONSTANT 331 PH_TYPE 332 PH_TYPE_NAME 333 PH_SIMPLE_TYPE 334
%token PH_STRUCTURED_TYPE 335 PH_FIELD_DECL 336 PH_PARAMETER 337
%token PH_STATEMENT 338 PH_CASE_INSTANCE 339 PH_VARIABLE 341 PH_VALUE 342
%token PH_NAME 343 PH_ROUTINE_NAME 344 PH_VARIANT 345 PH_FIELD 346
%token PH_IGNORED_NAME 348
%token REVEALED 350
/* Words that the parse loop reads as keywords only where the grammar takes
   them (Turbo Pascal 4 and later); the scanner delivers them as IDENT. */
%token USES 351 UNIT 352 INTERFACE 353 IMPLEMENTATION 354
/* Unit.Name, where Unit names a unit of the uses clauses: the scanner
   delivers the name it resolves to. */
%token QUALIFIED_NAME 355
%token UNIT_END 356
/* far, near, export and interrupt after a routine heading (Turbo Pascal 4
   and later), read as keywords only there, as uses is. */
%token FAR 357 NEAR 358 EXPORT 359 INTERRUPT 360
/* A backslash reaches the parser as itself; no rule accepts it. */
%token '\\'

/* Operator levels, loosest first. The binary operators are the nonterminals
   relop, addop and mulop, so their rules take the level of a representative
   token through %prec; the sign rules take the level of '+' and '-'. XOR is
   an adding operator, but as a look-ahead it outranks the adding level: it is
   shifted after a sum or a signed operand, so it binds tighter than '+', '-'
   and OR, and a chain of XORs groups from the right. */
%nonassoc '=' '<' '>' IN
%left '+' '-' OR
%precedence XOR
%left '*' '/' DIV MOD AND SHL SHR
%precedence NOT

%%

program:
    heading_comments PROGRAM program_name open_scope program_params_opt ';' comments_here decl_part resolve_pointers compound_body '.' close_scope
  | PH_CODE_ROOT
  | PH_PASCAL_PROGRAM
  ;

program_name:
    IDENT
  | PH_IGNORED_NAME
  ;

program_params_opt:
    '(' program_param_list ')'
  | %empty
  ;

compound_body:
    BEGIN statement_list END
  ;

class_header:
    HIDE REVEALED
  | REVEALED
  ;

close_scope:
    %empty
  ;

resolve_pointers:
    %empty
  ;

open_scope:
    %empty
  ;

record_scope:
    %empty
  ;

decl_part:
    %empty
  | decl_list
  ;

decl_list:
    decl_section comments_here
  | decl_list decl_section comments_here
  | decl_list error
  ;

decl_section:
    CLASS_DECLARATIONS class_header decl_part HIDE_END
  | label_section
  | const_section
  | type_section
  | var_section
  | routine_decl
  | PH_DECLARATIONS
  ;

label_section:
    LABEL label_list ';'
  ;

label_list:
    label_decl
  | label_list ',' label_decl
  ;

label_ref:
    IDENT
  | INTCONST
  ;

label_decl:
    label_ref
  | PH_LABEL_NUMBER
  ;

const_section:
    CONST const_decl_list
  ;

const_decl_list:
    const_decl comments_here
  | const_decl_list const_decl comments_here
  ;

const_decl:
    CLASS_CONST_DECL class_header const_decl_list HIDE_END
  | decl_name '=' constant ';'
  | decl_name ':' type '=' typed_const_value ';'
  | error ';'
  | PH_CONST_DECL
  ;

typed_const_value:
    constant
  | structured_const_value
  ;

structured_const_value:
    '(' const_value_list ')'
  | '(' record_const_fields ')'
  | '[' set_const_elements ']'
  | '[' ']'
  ;

const_value_list:
    typed_const_value
  | const_value_list ',' typed_const_value
  ;

record_const_fields:
    record_const_field
  | record_const_fields ';' record_const_field
  ;

record_const_field:
    IDENT ':' typed_const_value
  ;

set_const_elements:
    set_const_element
  | set_const_elements ',' set_const_element
  ;

set_const_element:
    constant
  | constant DOTDOT constant
  ;

type_section:
    TYPE type_decl_list
  ;

type_decl_list:
    type_decl comments_here
  | type_decl_list type_decl comments_here
  ;

type_decl:
    CLASS_TYPE_DECL class_header type_decl_list HIDE_END
  | decl_name '=' type ';'
  | error ';'
  | PH_TYPE_DECL
  ;

var_section:
    VAR var_decl_list
  ;

var_decl_list:
    var_decl comments_here
  | var_decl_list var_decl comments_here
  ;

var_decl:
    CLASS_VAR_DECL class_header var_decl_list HIDE_END
  | ident_list ':' type ';'
  | ident_list ':' type ABSOLUTE absolute_target ';'
  | error ';'
  | PH_VAR_DECL
  ;

absolute_target:
    name_ref
  | expression ':' expression
  ;

routine_decl:
    procedure_heading resolve_pointers close_scope routine_directive ';'
  | function_heading resolve_pointers close_scope routine_directive ';'
  | procedure_heading comments_here decl_part resolve_pointers compound_body ';' close_scope
  | function_heading comments_here decl_part resolve_pointers compound_body ';' close_scope
  ;

routine_directive:
    IDENT
  | EXTERNAL STRINGCONST
  | EXTERNAL IDENT '[' constant ']'
  ;

formal_params_opt:
    %empty
  | '(' formal_param_list ')'
  ;

procedure_heading:
    heading_comments overlay_opt PROCEDURE decl_name open_scope formal_params_opt ';'
  ;

function_heading:
    heading_comments overlay_opt FUNCTION decl_name open_scope formal_params_opt result_type_opt ';'
  ;

overlay_opt:
    %empty
  | OVERLAY
  ;

result_type_opt:
    ':' type
  | %empty
  ;

formal_param:
    ident_list ':' param_type
  | VAR ident_list ':' param_type
  | VAR ident_list
  | FUNCTION decl_name open_scope formal_params_opt resolve_pointers close_scope ':' name_ref
  | PROCEDURE decl_name open_scope formal_params_opt resolve_pointers close_scope
  | PH_PARAMETER
  ;

param_type:
    name_ref
  | FILE
  | ARRAY '[' conformant_bounds_list ']' OF param_type
  | PACKED '[' conformant_bounds_list ']' OF param_type
  ;

conformant_bounds_list:
    conformant_bounds
  | conformant_bounds_list ';' conformant_bounds
  ;

conformant_bounds:
    IDENT DOTDOT IDENT ':' IDENT
  ;

formal_param_list:
    formal_param
  | formal_param_list ';' formal_param
  ;

constant:
    STRINGCONST
  | char_constant
  | unsigned_constant
  | '+' unsigned_constant
  | '-' unsigned_constant
  | '+' PH_CONSTANT
  | '-' PH_CONSTANT
  | PH_CONSTANT
  ;

unsigned_constant:
    name_ref
  | INTCONST
  | REALCONST
  ;

case_label:
    constant
  | constant DOTDOT constant
  ;

case_label_list:
    case_label
  | case_label_list ',' case_label
  ;

const_list:
    constant
  | const_list ',' constant
  ;

type:
    simple_type
  | POINTER pointer_target
  | structured_type
  | PACKED structured_type
  | PH_TYPE
  ;

char_constant:
    CHARCONST
  | POINTER IDENT
  | POINTER '['
  | POINTER ']'
  | POINTER POINTER
  ;

simple_type:
    name_ref
  | name_ref '[' constant ']'
  | '(' enum_ident_list ')'
  | constant DOTDOT constant
  | PH_SIMPLE_TYPE
  ;

structured_type:
    ARRAY '[' index_type_list ']' OF type
  | STRING '[' constant ']'
  | FILE OF type
  | FILE
  | SET OF simple_type
  | RECORD record_scope field_list resolve_pointers close_scope END
  | PH_STRUCTURED_TYPE
  ;

index_type_list:
    simple_type
  | index_type_list ',' simple_type
  ;

field_list:
    field_decl_list variant_part_opt
  ;

field_decl_list:
    field_decl comments_here
  | field_decl_list field_separator field_decl comments_here
  | field_decl_list error
  ;

field_separator:
    ';'
  | PH_FIELD_DECL
  | CLASS_FIELD_DECL class_header field_list HIDE_END
  ;

field_decl:
    %empty
  | ident_list ':' type
  ;

variant_part_opt:
    %empty
  | variant_part
  ;

variant_part:
    CLASS_VARIANT class_header variant_part HIDE_END
  | CASE name_ref OF variant_list
  | CASE decl_name ':' name_ref OF variant_list
  ;

variant_list:
    variant comments_here
  | variant_list variant_separator variant comments_here
  | variant_list error
  ;

variant_separator:
    ';'
  | CLASS_VARIANT class_header variant_list HIDE_END
  | PH_VARIANT
  ;

variant:
    %empty
  | const_list ':' '(' field_list ')'
  ;

statement_list:
    comments_here statement comments_here
  | statement_list stmt_separator statement comments_here
  ;

stmt_separator:
    ';'
  | CLASS_STATEMENT class_header statement_list HIDE_END
  | PH_STATEMENT
  | PH_COMMENT
  ;

case_element_list:
    comments_here case_element comments_here
  | case_element_list case_separator case_element comments_here
  | error
  | case_element_list error
  ;

case_separator:
    ';'
  | CLASS_CASE_INSTANCE class_header case_element_list HIDE_END
  | PH_CASE_INSTANCE
  ;

case_element:
    %empty
  | case_label_list ':' statement
  | ELSE statement_list
  | OTHERWISE statement
  ;

statement:
    %empty
  | label_ref ':' statement
  | name_ref
  | PH_PROCEDURE_NAME
  | name_ref '(' actual_param_list ')'
  | PH_PROCEDURE_NAME '(' actual_param_list ')'
  | IDENT error
  | variable ASSIGN expression
  | BEGIN statement_list END
  | CASE expression OF case_element_list END
  | WHILE expression DO loop_begins statement
  | REPEAT loop_begins statement_list UNTIL expression
  | FOR variable ASSIGN expression TO expression DO loop_begins statement
  | FOR variable ASSIGN expression DOWNTO expression DO loop_begins statement
  | GOTO label_ref
  | IF expression THEN statement
  | IF expression THEN statement ELSE statement
  | DO IF variable SET statement ';' '}'
  ;

open_with:
    %empty
  ;

statement:
    WITH variable open_with with_tail
  | INLINE '(' error ')'
  | error
  ;

with_tail:
    DO statement
  ;

open_with_next:
    %empty
  ;

with_tail:
    ',' variable open_with_next with_tail
  ;

expression:
    expression relop expression %prec '='
  | '+' expression
  | '-' expression
  | expression addop expression %prec '+'
  | expression mulop expression %prec '*'
  | NIL
  | STRINGCONST
  | char_constant
  | INTCONST
  | REALCONST
  | variable
  | name_ref '(' expression_list ')'
  | '(' expression ')'
  | NOT expression
  | '[' set_element_list ']'
  | '[' ']'
  | PH_VALUE
  ;

set_element_list:
    set_element
  | set_element_list ',' set_element
  ;

set_element:
    expression
  | expression DOTDOT expression
  ;

variable:
    name_ref
  | variable '[' expression ':' expression ']'
  | variable '[' expression_list ']'
  | variable '.' IDENT
  | variable POINTER
  | PH_VARIABLE
  ;

actual_param:
    expression
  | expression ':' expression
  | expression ':' expression ':' expression
  ;

expression_list:
    expression
  | expression_list ',' expression
  ;

actual_param_list:
    actual_param
  | actual_param_list ',' actual_param
  ;

relop:
    '='
  | '<'
  | '>'
  | '<' '>'
  | '<' '='
  | '>' '='
  | IN
  ;

addop:
    '+'
  | '-'
  | OR
  | XOR
  ;

mulop:
    '*'
  | '/'
  | DIV
  | MOD
  | AND
  | SHL
  | SHR
  ;

ident_list:
    decl_name
  | ident_list ',' decl_name
  ;

enum_ident_list:
    enum_ident
  | enum_ident_list ',' enum_ident
  ;

program_param_list:
    program_param
  | program_param_list ',' program_param
  ;

decl_name:
    IDENT
  | PH_PROCEDURE_NAME
  | PH_FUNCTION_NAME
  | PH_FIELD
  | PH_NAME
  | PH_ROUTINE_NAME
  ;

program_param:
    program_name
  ;

enum_ident:
    IDENT
  | PH_NAME
  ;

name_ref:
    IDENT
  | PH_TYPE_NAME
  ;

pointer_target:
    IDENT
  | PH_TYPE_NAME
  ;

heading_comments:
    comments_here
  ;

comments_here:
    %empty
  ;

/* ---- Beyond the original dialect ----
   Turbo Pascal 3 forms that the rules above do not take. They stand after
   the original rules, so that those keep their numbers. */

/* A program without a heading. After the comments in front of the first
   token, PROGRAM starts a heading and any other token the declarations, so
   the choice needs no conflict; the name comes from the input file's. */
program:
    heading_comments open_scope decl_part resolve_pointers compound_body '.' close_scope
  ;

/* The else arm of a case directly after the last arm, without ';'. When the
   last arm's statement is an if without else, the ELSE belongs to that if:
   the dangling else, resolved as a shift as everywhere. After the arm's
   statements a ';' is shifted into them and the error symbol is shifted as
   a statement, as in the arm with ';'. Where an arm may begin (after OF or a
   ';'), an ELSE or OTHERWISE could start the original else arm or follow an
   empty arm as this one: conflict "else where an arm may begin", resolved
   as a shift, which reads the original arm; both give the same tree. */
case_element_list:
    case_element_list case_else_arm comments_here
  ;

case_else_arm:
    ELSE statement_list
  | OTHERWISE statement
  ;

/* {$I-} and {$I+} between declarations, and in front of the heading: the
   switch is made at the start of the next statement part. A switch that
   stands first in the source could begin a program without a heading too
   (a switch between its declarations) or stand before a heading: conflict
   "switch before the heading", resolved as a shift, which takes it before
   either, since both put it in the same place. */
decl_section:
    PH_STATEMENT
  ;

program:
    switch_before_heading program
  ;

switch_before_heading:
    PH_STATEMENT
  ;

/* ---- Turbo Pascal 4 to 7 ---- */

/* The uses clause, right after the heading or first in a source without
   one. USES is the word uses where this rule can take it, so a variable
   named uses stays a name; the clause needs no conflict. */
program:
    heading_comments PROGRAM program_name open_scope program_params_opt ';' comments_here uses_clause decl_part resolve_pointers compound_body '.' close_scope
  | heading_comments open_scope uses_clause decl_part resolve_pointers compound_body '.' close_scope
  ;

uses_clause:
    USES unit_list ';' comments_here
  ;

unit_list:
    unit_name
  | unit_list ',' unit_name
  ;

unit_name:
    IDENT
  ;

/* A unit's heading. Given to portel as the program, a unit is read no
   further than its name: portel converts programs. */
unit_heading:
    heading_comments UNIT IDENT
  ;

/* string without a length is string[255]: in place where a type may be
   written, the program's own string type where a type name is needed. A
   function's result written so is found by its action. */
structured_type:
    STRING
  ;

param_type:
    STRING
  ;

/* Constant expressions where a constant stands: a constant declaration's
   value, the bounds of a subrange, a case label, an element of a set
   constant. The levels are those of expressions. A constant without an
   operator is read by the original rules: these places take a constant
   expression only when it holds an operator (the op_ nonterminals), and
   so the two never meet in one state. After a plain lower bound and '..'
   the upper bound may be either. A
   subrange's bounds take no relational operator, so that the '=' after a
   typed constant's type ends the type, as Turbo Pascal reads it.
   Parentheses hold an expression with an operator: a type that begins with
   (a) is an enumeration, and (a + 1)..b a subrange. */
const_decl:
    decl_name '=' op_const_expr ';'
  ;

simple_type:
    op_const_simple DOTDOT const_simple
  | constant DOTDOT op_const_simple
  ;

case_label:
    op_const_expr
  | op_const_expr DOTDOT const_expr
  | constant DOTDOT op_const_expr
  ;

set_const_element:
    op_const_expr
  | op_const_expr DOTDOT const_expr
  | constant DOTDOT op_const_expr
  ;

const_expr:
    constant
  | op_const_expr
  ;

op_const_expr:
    op_const_simple
  | const_simple relop const_simple
  ;

const_simple:
    constant
  | op_const_simple
  ;

op_const_simple:
    op_const_term
  | const_simple addop const_term
  ;

const_term:
    constant
  | op_const_term
  ;

op_const_term:
    op_const_factor
  | const_term mulop const_factor
  ;

const_factor:
    constant
  | op_const_factor
  ;

op_const_factor:
    '(' op_const_expr ')'
  | NOT const_factor
  | name_ref '(' const_expr ')'
  ;

/* ---- Units (Turbo Pascal 4 to 7) ----
   A unit, read when a uses clause names it: the interface (declarations and
   routine headings), the implementation (declarations, among them the
   bodies of the interface's routines) and the initialization part. The
   words interface and implementation are keywords only here, as uses and
   unit are. An interface heading is completed by its body as a forward
   heading is. The rules need no conflict: the interface's sections are
   nonterminals of their own, and a qualified name is one token. The end of
   a unit without an initialization part is UNIT_END, which the parse loop
   reads for END only in a unit's source and only where it would be
   shifted: with END itself, every state that ends a declaration would also
   reduce on END, and a program with a stray end among its declarations
   would recover otherwise than it does. */
program:
    unit_heading open_scope ';' comments_here INTERFACE comments_here unit_uses interface_part resolve_pointers implementation_begins comments_here unit_uses decl_part resolve_pointers unit_end '.' close_scope
  ;

implementation_begins:
    IMPLEMENTATION
  ;

unit_uses:
    %empty
  | uses_clause
  ;

unit_end:
    UNIT_END
  | compound_body
  ;

interface_part:
    %empty
  | interface_list
  ;

interface_list:
    interface_section comments_here
  | interface_list interface_section comments_here
  | interface_list error
  ;

interface_section:
    const_section
  | type_section
  | var_section
  | procedure_heading resolve_pointers close_scope
  | function_heading resolve_pointers close_scope
  ;

name_ref:
    QUALIFIED_NAME
  ;

pointer_target:
    QUALIFIED_NAME
  ;

/* ---- Turbo Pascal 7: Break and Continue ----
   Where a loop's body begins, so that Break and Continue in it know their
   loop before the loop is reduced. It stands where one item alone is
   possible (after DO, after REPEAT), so it needs no conflict. */
loop_begins:
    %empty
  ;

/* ---- Turbo Pascal 7: const parameters ----
   A value parameter that the routine may not assign to; CONST cannot begin
   anything else in a parameter list, so it needs no conflict. */
formal_param:
    CONST ident_list ':' param_type
  ;

/* ---- Turbo Pascal 5 to 7: procedural types ----
   PROCEDURE and FUNCTION begin no other type, so the rules need no
   conflict. The parameters have a table of their own, opened as a record's
   is: a scope within the declarations, not a routine's block. */
type:
    PROCEDURE record_scope formal_params_opt close_scope
  | FUNCTION record_scope formal_params_opt close_scope ':' name_ref
  ;

/* ---- Turbo Pascal 4 to 7: constant expressions in typed constants ----
   A typed constant's value, and each value of an array or record constant,
   may be a constant expression, folded as one is where a constant stands;
   a typed pointer constant may be nil. A value that begins with '(' may be
   a structured value or a parenthesized expression: after an expression
   within parentheses, a ')' could end a structured value of one element or
   the parentheses of the expression: conflict "parentheses of a typed
   constant's value", resolved as a shift, which reads the parentheses of
   the expression, so that (1 + 2) * 3 is read; the typed constant's type
   then decides, as Turbo Pascal reads it, and an array's value of one
   element is that element. */
typed_const_value:
    op_const_expr
  | NIL
  ;

/* A sign before parentheses, -(W mod 7), and a signed constant within
   them, (-W), as operands of constant expressions. '-' and '+' before '('
   begin nothing else, and a type that begins with '(' followed by a sign
   is no enumeration. Within the value of a typed constant, (-1) could also
   be the structured value of one element that the original rules read:
   conflict "a signed constant in parentheses" (one for each sign),
   resolved as a shift; the action of the typed constant's value gives it
   the tree of the original rules, so both readings give the same tree. */
op_const_factor:
    '-' '(' const_expr ')'
  | '+' '(' const_expr ')'
  | '(' '-' unsigned_constant ')'
  | '(' '+' unsigned_constant ')'
  ;

/* Untyped set constants (Turbo Pascal 4 and later): const Digits =
   ['0'..'9'] becomes a typed constant of the set type of its elements. The
   marker stands where only '[' can follow '=', so it needs no conflict; it
   lets the elements know that the whole set's text is their comment. */
const_decl:
    decl_name '=' set_constant_begins '[' set_const_elements ']' ';'
  | decl_name '=' set_constant_begins '[' ']' ';'
  ;

set_constant_begins:
    %empty
  ;

/* Control characters in a row, ^M^J (Turbo Pascal 4 and later): one
   literal, as quoted strings and #n codes followed by them are. A caret
   after a control character begins nothing else, so it needs no conflict. */
char_constant:
    char_constant POINTER IDENT
  ;

/* ---- Turbo Pascal 4 to 7: the call model of a routine, and Overlay ----
   far, near and export after a heading's ';' (procedure P; far;), before
   its body or its directive, and interrupt, to be reported by name. The
   words are keywords only right after a heading, where nothing else may
   begin with an identifier, so the rules need no conflict. */
procedure_heading:
    procedure_heading call_model ';'
  ;

function_heading:
    function_heading call_model ';'
  ;

call_model:
    FAR
  | NEAR
  | EXPORT
  | INTERRUPT
  ;

/* uses Overlay, and the Overlay unit's own heading: the unit's name is
   Turbo Pascal 3's word overlay, which no other name there is, so the
   rules need no conflict. */
unit_name:
    OVERLAY
  ;

unit_heading:
    heading_comments UNIT OVERLAY
  ;

/* A string constant whose whole value is one literal, const CrLf = #13#10
   or CrLf = ^M^J: one with control characters becomes a variable (an ORVEL
   constant holds none). After the literal, a ';' ends either these rules or
   a constant of the original rules: conflict "a string constant's whole
   value" (one for each rule), resolved as a shift, which reads these rules;
   their actions give a literal of printable characters, and a single
   character, the tree of the original rules. */
const_decl:
    decl_name '=' STRINGCONST ';'
  | decl_name '=' char_constant ';'
  ;

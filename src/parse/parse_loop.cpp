// The LALR(1) parse loop. Bison builds the automaton from grammar.y; this file
// takes Bison's tables and runs them with a loop of its own, which reads a
// token only in a state that needs one, runs each reduction's action and
// recovers from syntax errors.
#include "parse/parse.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "lex/scanner.h"
#include "names/keywords.h"
#include "names/name_table.h"
#include "names/tokens.h"
#include "parse/actions.h"
#include "parse/helpers.h"
#include "parse/uses.h"
#include "symbols/symbol.h"

// Bison's output is included for its tables. Its own yyparse is compiled along
// with them but never called (its recovery shifts the error symbol again for
// every token it drops); the hooks it would call are stubbed out.
#define yylex(value) 0
#define yyerror(message) ((void)0)
#include "parse/grammar.tab.c"
#undef yylex
#undef yyerror

static_assert(YYNRULES == rule_count, "grammar.y and rule_table must hold the same rules");

namespace {

// Bison numbers its rules from 1 in the tables (1 is the start rule); the
// rule table numbers them from 0.
constexpr int table_rule(int rule) { return rule + 1; }
constexpr int grammar_rule(int table_rule) { return table_rule - 1; }

constexpr int no_symbol = -1;
constexpr int recovery_tokens = 3;  // tokens to shift before the next error is reported

enum class Move { shift, reduce, error };

// What a state does: shift to state `target`, reduce by table rule `target`, or fail.
struct Action {
  Move move;
  int target;
};

// A state whose only action is its default reduction decides without a look-ahead.
bool needs_lookahead(int state) { return !yypact_value_is_default(yypact[state]); }

// The state's own entry for the symbol in the packed table (a shift when
// positive, the error entry, or a reduction), or none when the state has no
// entry of its own and takes its default. (Table indexes are compared
// unsigned: one test covers both bounds.)
const yytype_int16* own_entry(int state, int symbol) {
  if (!needs_lookahead(state)) return nullptr;
  unsigned i = static_cast<unsigned>(yypact[state] + symbol);
  return i <= YYLAST && yycheck[i] == symbol ? &yytable[i] : nullptr;
}

// The action of `state` for `symbol`; a state that shifts and also has a
// default reduction takes the reduction for every symbol it cannot shift.
Action action_for(int state, int symbol) {
  if (const yytype_int16* own = own_entry(state, symbol)) {
    int entry = *own;
    if (entry > 0) return {Move::shift, entry};
    if (yytable_value_is_error(entry)) return {Move::error, 0};
    return {Move::reduce, -entry};
  }
  int rule = yydefact[state];
  return rule ? Action{Move::reduce, rule} : Action{Move::error, 0};
}

// The state entered from `state` after reducing to nonterminal `symbol`.
int goto_state(int state, int symbol) {
  int n = symbol - YYNTOKENS;
  unsigned i = static_cast<unsigned>(yypgoto[n] + state);
  if (i <= YYLAST && yycheck[i] == state) return yytable[i];
  return yydefgoto[n];
}

// The state entered by shifting the error symbol in `state`, or 0 when it cannot.
int error_target(int state) {
  const yytype_int16* own = own_entry(state, YYSYMBOL_YYerror);
  return own && *own > 0 ? *own : 0;
}

// The words that are keywords only where the grammar takes them, in Turbo
// mode: elsewhere they stay identifiers, so a Turbo Pascal 3 program may
// still name a variable uses.
struct ContextualKeyword {
  const char* word;
  int symbol;
};
constexpr ContextualKeyword contextual_keywords[] = {{"uses", YYSYMBOL_USES},
                                                     {"unit", YYSYMBOL_UNIT},
                                                     {"interface", YYSYMBOL_INTERFACE},
                                                     {"implementation", YYSYMBOL_IMPLEMENTATION},
                                                     {"far", YYSYMBOL_FAR},
                                                     {"near", YYSYMBOL_NEAR},
                                                     {"export", YYSYMBOL_EXPORT},
                                                     {"interrupt", YYSYMBOL_INTERRUPT}};

// Whether the state has an action of its own for the symbol: a shift, or a
// reduction for that look-ahead, rather than the default reduction that
// every token meets. A word read ahead in a state that only reduces by
// default meets the state that takes it a little later.
bool takes_explicitly(int state, int symbol) {
  const yytype_int16* own = own_entry(state, symbol);
  return own && !yytable_value_is_error(*own);
}

// Whether the parser, with this stack, would shift the symbol after the
// reductions it makes for it (their actions not run). A state's reduction
// on a word may only serve a unit: the states that end a declaration are
// shared by programs and units, so in a program such a reduction would
// lead to a state that cannot take the word.
bool shifts_eventually(const int* states, int top, int symbol) {
  std::vector<int> pushed;  // the states the reductions push above states[0..top]
  int state = states[top];
  for (;;) {
    Action action = action_for(state, symbol);
    if (action.move == Move::shift) return true;
    if (action.move == Move::error) return false;
    for (int n = yyr2[action.target]; n > 0; n--) {
      if (!pushed.empty())
        pushed.pop_back();
      else
        top--;
    }
    state = goto_state(pushed.empty() ? states[top] : pushed.back(), yyr1[action.target]);
    pushed.push_back(state);
  }
}

// The states that take one of the contextual keywords.
struct ContextualStates {
  bool any[YYNSTATES] = {};
  ContextualStates() {
    for (int state = 0; state < YYNSTATES; state++)
      for (const ContextualKeyword& k : contextual_keywords) any[state] |= takes_explicitly(state, k.symbol);
  }
};
const ContextualStates contextual_states;

// The identifier look-ahead as the keyword it spells, where the state takes
// that keyword and the reductions it starts lead to its shift.
int contextual_symbol(Conversion& cv, const int* states, int top) {
  int state = states[top];
  if (!contextual_states.any[state] || !cv.turbo_mode) return YYSYMBOL_IDENT;
  for (const ContextualKeyword& k : contextual_keywords)
    if (takes_explicitly(state, k.symbol) && names_equal(cv.parse.token_text, k.word))
      return shifts_eventually(states, top, k.symbol) ? k.symbol : YYSYMBOL_IDENT;
  return YYSYMBOL_IDENT;
}

// Reads the next token and answers its grammar symbol. Inline in both
// loops (in the frame's stacks and in growing ones), as in one.
template <typename Source>
[[gnu::always_inline]] inline int read_symbol(Conversion& cv, Source& source) {
  int code = source(cv);
  if (code < 0) code = END_OF_INPUT;
  // Unit.Name, where units are named (Turbo Pascal 4 and later).
  if (code == IDENT && (!cv.parse.used_units.empty() || cv.parse.unit)) [[unlikely]]
    code = qualified_name(cv);
  if (code == ERROR_TOKEN) return YYSYMBOL_YYUNDEF;  // the error symbol is the parser's own
  return YYTRANSLATE(code);
}

// A syntax error next to a construct that ORVEL has no form for (an asm
// block, an object type, an open array parameter ...) is reported as that
// construct, at the line where it stands, and ends the parse before any
// error that it would cause. `word` is the word of such a construct that
// was read last, if it was the look-ahead or the token before it.
struct LackingWord {
  int construct = LACKS_NOTHING;
  int line = 0;
  const char* file = nullptr;
  const char* text = nullptr;  // the word's text, which the token and the stack hold
};

const char* lacking_message(int construct) {
  switch (construct) {
    case LACKS_ASM: return "An asm block is not supported: ORVEL has no assembler";
    case LACKS_ASSEMBLER: return "An assembler routine is not supported: ORVEL has no assembler";
    case LACKS_OBJECT: case LACKS_CONSTRUCTOR: case LACKS_DESTRUCTOR: case LACKS_VIRTUAL:
      return "An object type is not supported: ORVEL has no objects, methods, constructors or destructors";
    default: return nullptr;
  }
}

// The line of the identifier just read: one that ends its line is read
// with the line end, which the line number counts already.
int word_line(const Conversion& cv) {
  const SourceText* in = cv.parse.source.current_input;
  bool line_end_read = in && in->pos > 0 && in->pos <= in->bytes.size() && in->bytes[in->pos - 1] == '\n';
  return cv.parse.line_number - (line_end_read ? 1 : 0);
}

bool object_type_begins(Conversion& cv, int state) {
  return takes_explicitly(state, YYSYMBOL_RECORD) &&
         lookup_symbol(cv, cv.parse.token_value.text, 0, nullptr, 0) == cv.builtins.undefined_symbol;
}

// The address operator in any form (@A[2], @X.N, @y := p): a syntax error
// at an '@', or soon after the one that was told as the address operator
// (on its line or the next, as @Q^ at a line's end meets the next word), is
// that operator, told once; the parse ends there.
bool reported_as_address(Conversion& cv, int lookahead) {
  ScannerState& scanner = cv.parse.scanner;
  if (lookahead == YYSYMBOL_POINTER && cv.parse.token_value.number == '@') {
    report_address_operator(cv);
    return true;
  }
  return scanner.at_sign_reported && cv.parse.line_number - scanner.at_sign_line <= 1;
}

// Whether a routine's heading was read last, before the empty symbols that
// the parser reduces after it: inline there is the directive of an inline
// routine.
bool after_routine_heading(const int* states, int top) {
  constexpr int empty_symbols[] = {YYSYMBOL_resolve_pointers, YYSYMBOL_close_scope, YYSYMBOL_comments_here,
                                   YYSYMBOL_heading_comments, YYSYMBOL_overlay_opt, YYSYMBOL_decl_part};
  while (top > 0 && std::find(std::begin(empty_symbols), std::end(empty_symbols), yystos[states[top]]) !=
                        std::end(empty_symbols))
    top--;
  int symbol = yystos[states[top]];
  return symbol == YYSYMBOL_procedure_heading || symbol == YYSYMBOL_function_heading;
}

bool reported_as_lacking(Conversion& cv, const int* states, int top, int lookahead, const LackingWord& word) {
  int previous = yystos[states[top]];
  const char* message = nullptr;
  if (previous == YYSYMBOL_ARRAY && lookahead == YYSYMBOL_OF)
    message = "An open array parameter (array of T, array of const) is not supported: ORVEL's arrays have bounds";
  else if (previous == YYSYMBOL_EXTERNAL && lookahead != YYSYMBOL_STRINGCONST && lookahead != YYSYMBOL_IDENT)
    message = "An external routine without a library name is not supported: ORVEL links no object code";
  else if (lookahead == YYSYMBOL_INLINE && after_routine_heading(states, top))
    message = "An inline routine is not supported: ORVEL has no machine code";
  // Those stand where the parser is; a word's construct, where the word is.
  bool at_word = !message;
  if (at_word && !(message = lacking_message(word.construct))) return false;
  ReportingAt at(cv, at_word ? word.file : cv.parse.current_file_name, at_word ? word.line : cv.parse.line_number);
  report_error(cv, "%s", message);
  return true;
}

// Whether the state follows a whole program (or unit), which only the end
// of the input may follow.
bool ends_the_source(int state) {
  Action end = action_for(state, YYSYMBOL_YYEOF);
  return end.move == Move::shift && end.target == YYFINAL;
}

// A token after the final "end.", which the original dialect calls a syntax
// error: in Turbo mode it and the rest of the text are not read, as Turbo
// Pascal does not read them.
int text_after_the_end(Conversion& cv) {
  report_warning(cv, "Text after the final \"end.\" is not read");
  return 0;
}

// Where the loop stands between two steps, apart from its stacks.
struct LoopState {
  int top = 0;  // of the stacks, which hold state 0 at the bottom
  int state = 0;
  int lookahead = no_symbol;
  int recovering = 0;
  // The last word of a construct ORVEL lacks that was read: a syntax error
  // at it or right after it is reported as it.
  LackingWord lacking;
};

// The state stack and the value stack, which move together. Nearly every
// parse fits arrays in the loop's own frame, which the loop reaches without
// keeping a pointer to them.
struct FrameStacks {
  static constexpr int capacity = 1024;
  int states[capacity];
  Slot values[capacity];
};

// The stacks of a parse that nests deeper (a long chain of else-if arms,
// blocks in blocks): they take over the frame's entries and grow as the
// nesting needs, as far as memory goes.
struct GrowingStacks {
  std::vector<int> state_entries;
  std::vector<Slot> value_entries;
  int* states;
  Slot* values;
  int capacity;
  explicit GrowingStacks(const FrameStacks& frame)
      : state_entries(frame.states, frame.states + frame.capacity),
        value_entries(frame.values, frame.values + frame.capacity) {
    grow();
  }
  void grow() {
    state_entries.resize(state_entries.size() * 2);
    value_entries.resize(value_entries.size() * 2);
    states = state_entries.data();
    values = value_entries.data();
    capacity = static_cast<int>(state_entries.size());
  }
};

constexpr int outgrown = -1;  // the frame's stacks are full: go on with growing ones

// The loop itself, for any token source and reduce hook: the scanner and the
// rule table's actions are called directly, test scripts through std::function.
// Each step pushes one entry at most, so the room for it is made before the
// step: in frame stacks by answering outgrown, with the loop's state in ls.
template <typename Source, typename Reduce, typename Stacks>
int parse_loop(Conversion& cv, Source& source, Reduce& reduce, Stacks& stacks, LoopState& ls) {
  // The stacks' top and the current state live apart from them, so that
  // they stay in registers while the actions work on the values.
  int top = ls.top;
  int state = ls.state;
  int lookahead = ls.lookahead;
  int recovering = ls.recovering;
  auto push = [&](int s, Slot v) {
    ++top;
    stacks.states[top] = state = s;
    stacks.values[top] = v;
  };

  for (;;) {
    if (top + 1 == stacks.capacity) [[unlikely]] {
      if constexpr (std::is_same_v<Stacks, FrameStacks>) {
        ls.top = top, ls.state = state, ls.lookahead = lookahead, ls.recovering = recovering;
        return outgrown;
      } else {
        stacks.grow();
      }
    }
    if (lookahead == no_symbol && needs_lookahead(state)) {
      lookahead = read_symbol(cv, source);
      // The scanner's identifiers are words of the name table; a test's
      // script of tokens has texts of its own.
      constexpr bool scanned = std::is_function_v<Source>;
      if (scanned && lookahead == YYSYMBOL_IDENT && word_of(cv.parse.token_value.text).lacking) [[unlikely]] {
        // An assembler routine's body is an asm block: the routine, whose
        // directive came before, is what ORVEL lacks.
        int construct = word_of(cv.parse.token_value.text).lacking;
        if (!(construct == LACKS_ASM && ls.lacking.construct == LACKS_ASSEMBLER))
          ls.lacking = {construct, word_line(cv), cv.parse.current_file_name, cv.parse.token_value.text};
        else
          ls.lacking.text = cv.parse.token_value.text;
        // object where a type begins, and no name of the program: the
        // error comes before the lookup that would call it undeclared.
        if (construct == LACKS_OBJECT && object_type_begins(cv, state) &&
            reported_as_lacking(cv, stacks.states, top, lookahead, ls.lacking))
          return 1;
      }
      // In a unit's source, the end that closes the unit.
      if (lookahead == YYSYMBOL_END && cv.parse.unit && shifts_eventually(stacks.states, top, YYSYMBOL_UNIT_END))
          [[unlikely]]
        lookahead = YYSYMBOL_UNIT_END;
    }
    if (lookahead == YYSYMBOL_IDENT) lookahead = contextual_symbol(cv, stacks.states, top);
    Action action = action_for(state, lookahead);

    if (action.move == Move::shift) {
      if (action.target == YYFINAL) return 0;  // END_OF_INPUT after a whole program
      push(action.target, cv.parse.token_value);
      lookahead = no_symbol;
      if (recovering > 0) --recovering;
      continue;
    }

    if (action.move == Move::reduce) {
      int length = yyr2[action.target];
      Slot* v = &stacks.values[top - length];
      Slot result = length > 0 ? v[1] : Slot();
      reduce(cv, grammar_rule(action.target), v, result);
      top -= length;
      push(goto_state(stacks.states[top], yyr1[action.target]), result);
      continue;
    }

    // Turbo Pascal reads no further than the final "end.".
    if (cv.turbo_mode && ends_the_source(state)) return text_after_the_end(cv);

    // A syntax error. Right after another one, before any token was shifted,
    // the offending token is dropped and the same state tries the next.
    if (recovering == recovery_tokens) {
      if (lookahead == YYSYMBOL_YYEOF) return 1;
      lookahead = no_symbol;
      continue;
    }
    if (recovering == 0) {
      const LackingWord& word = ls.lacking;
      bool at_word = word.text && ((lookahead == YYSYMBOL_IDENT && cv.parse.token_value.text == word.text) ||
                                   (yystos[stacks.states[top]] == YYSYMBOL_IDENT && stacks.values[top].text == word.text));
      if (reported_as_lacking(cv, stacks.states, top, lookahead, at_word ? word : LackingWord{})) return 1;
      if (reported_as_address(cv, lookahead)) return 1;
      // Inline(...) is told as what it is, and the recovery goes on past
      // it; a Turbo Pascal word where a name was meant (var inline: integer)
      // is named.
      if (yystos[stacks.states[top]] == YYTRANSLATE('(') && top > 0 && yystos[stacks.states[top - 1]] == YYSYMBOL_INLINE)
        report_error(cv, "An inline statement is not supported: ORVEL has no machine code");
      else if (lookahead == YYSYMBOL_INLINE)
        syntax_error(cv, "syntax error (inline is a reserved word in Turbo Pascal)");
      else
        syntax_error(cv, "syntax error");
    }
    recovering = recovery_tokens;
    int target;
    while ((target = error_target(stacks.states[top])) == 0) {
      if (--top < 0) return 1;
    }
    push(target, Slot());
  }
}

// A parse starts in the frame's stacks, and moves to growing ones only when
// it outgrows them.
template <typename Source, typename Reduce>
int parse_loop(Conversion& cv, Source& source, Reduce& reduce) {
  FrameStacks frame;
  frame.states[0] = 0;
  frame.values[0] = Slot();
  LoopState ls;
  int result = parse_loop(cv, source, reduce, frame, ls);
  if (result != outgrown) return result;
  GrowingStacks growing(frame);
  return parse_loop(cv, source, reduce, growing, ls);
}

}  // namespace

// Most reductions have no action of their own ($$ is $1), so the test for
// one stays inline in the loop.
[[gnu::always_inline]] static inline void apply_rule_action(Conversion& cv, int rule, Slot* v, Slot& result) {
  if (RuleAction action = rule_table[rule].action) action(cv, v, result);
}

void run_rule_action(Conversion& cv, int rule, Slot* v, Slot& result) { apply_rule_action(cv, rule, v, result); }

int parse_with(Conversion& cv, const TokenSource& source, const ReduceAction& reduce) {
  return parse_loop(cv, source, reduce);
}

int parse_program(Conversion& cv) {
  auto& source = next_token;
  auto& reduce = apply_rule_action;
  int syntax_errors = cv.diag.syntax_error_count;
  int status = parse_loop(cv, source, reduce);
  // A parse that recovered from a syntax error may have lost a label's statement.
  if (cv.diag.syntax_error_count == syntax_errors) check_label_uses(cv);
  return status;
}

int automaton_state_count() { return YYNSTATES; }
int automaton_rule_count() { return YYNRULES; }
const char* rule_left_side(int rule) { return yysymbol_name(yysymbol_kind_t(yyr1[table_rule(rule)])); }
int rule_length(int rule) { return yyr2[table_rule(rule)]; }
const char* token_symbol_name(int code) { return yysymbol_name(YYTRANSLATE(code)); }

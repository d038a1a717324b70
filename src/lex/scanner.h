// The token scanner: turns source characters into the grammar's tokens,
// leaving each token's text in token_text and its value in token_value.
#pragma once

#include <cstdint>
#include <string>

#include "lex/name_table.h"
#include "lex/source.h"
#include "lex/tokens.h"

struct Conversion;

// The parser's entry: the next token's code.
int next_token(Conversion& cv);
int scan_token(Conversion& cv);
// The identifier (or keyword) whose first letter is the next character.
int scan_identifier(Conversion& cv);
// The keyword's token code, or 0 when the text is no keyword in the current mode.
int keyword_lookup(Conversion& cv, const char* text);
// The keyword that the text spells in any mode: its token code (0 for none)
// and whether it is one only in Turbo mode.
struct KeywordMatch {
  int token = 0;
  bool turbo_only = false;
};
KeywordMatch match_keyword(const char* text);

// The character read ahead when there is one, else the next source character.
int take_char(Conversion& cv);
// The first character after the blanks and line ends from here on.
int skip_blanks(Conversion& cv);
void push_back_char(Conversion& cv, int c);
// token_text's contents, kept whole however long they grow.
void token_text_clear(Conversion& cv);
void token_text_add(Conversion& cv, int c);

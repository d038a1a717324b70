// The token scanner: turns source characters into the grammar's tokens,
// leaving each token's text in token_text and its value in token_value.
#pragma once

#include <cstdint>
#include <string>

#include "lex/source.h"
#include "names/keywords.h"
#include "names/name_table.h"
#include "names/tokens.h"

struct Conversion;

// The first byte of a string literal's value (instead of its quote) when it
// holds control characters from #n or ^X pieces ('a'#9'b'), each of which
// stands as this byte and two hexadecimal digits.
constexpr char control_literal = '\x01';

// The parser's entry: the next token's code.
int next_token(Conversion& cv);
int scan_token(Conversion& cv);
// The identifier (or keyword) whose first letter is the next character.
int scan_identifier(Conversion& cv);

// The character read ahead when there is one, else the next source character.
int take_char(Conversion& cv);
// The first character after the blanks and line ends from here on.
int skip_blanks(Conversion& cv);
void push_back_char(Conversion& cv, int c);
// token_text's contents, kept whole however long they grow.
void token_text_clear(Conversion& cv);
void token_text_add(Conversion& cv, int c);

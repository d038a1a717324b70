// The token scanner: identifiers and keywords, numbers with their repairs,
// strings, character codes, operators and stray characters. Comments are
// handed to the comment reader, which may deliver tokens of its own.
#include "lex/scanner.h"

#include <bit>
#include <cctype>
#include <cstring>
#include <string>

#include "conversion/conversion.h"
#include "diag/diag.h"
#include "lex/byte_masks.h"
#include "lex/comments.h"
#include "lex/conditionals.h"
#include "lex/read_char.h"
#include "lex/source.h"
#include "memory/alloc.h"

static constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
static constexpr bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Classes of the characters that the scanner takes in runs (take_run).
enum : uint8_t { C_BLANK = 1, C_DIGIT = 2, C_IDENT = 4 };

struct CharClasses {
  uint8_t of[256] = {};
  constexpr CharClasses() {
    for (int c : {' ', '\t', '\f', '\0'}) of[c] = C_BLANK;
    for (int c = 0; c < 256; c++) {
      if (is_digit(c)) of[c] = C_DIGIT | C_IDENT;
      if (is_letter(c)) of[c] = C_IDENT;
    }
  }
};
static constexpr CharClasses char_classes;

static int hex_digit_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int take_char(Conversion& cv) {
  int c = cv.parse.scanner.pending_char;
  if (c == 0) return read_char(cv);
  cv.parse.scanner.pending_char = 0;
  return c;
}

// A zero byte read ahead is dropped: the scanner would skip it anyway.
void push_back_char(Conversion& cv, int c) { cv.parse.scanner.pending_char = c; }

void token_text_clear(Conversion& cv) {
  cv.parse.scanner.text.clear();
  cv.parse.token_text = cv.parse.scanner.text.c_str();
}

void token_text_add(Conversion& cv, int c) {
  cv.parse.scanner.text += static_cast<char>(c);
  cv.parse.token_text = cv.parse.scanner.text.c_str();
}

// The rest of a run of characters of the class, taken at once.
static void token_text_add_run(Conversion& cv, uint8_t mask) {
  cv.parse.scanner.text += take_run(cv, char_classes.of, mask);
  cv.parse.token_text = cv.parse.scanner.text.c_str();
}

static char* token_text_copy(Conversion& cv) {
  return copy_string(cv, cv.parse.scanner.text.c_str(), cv.parse.scanner.text.size());
}

// Whether the character read past a word was the end of its line, which
// the line number has counted already.
static bool line_end_read(const Conversion& cv) {
  const SourceText* in = cv.parse.source.current_input;
  return in && in->pos > 0 && in->pos <= in->bytes.size() && in->bytes[in->pos - 1] == '\n';
}

// The token of an identifier's word: a keyword in the current mode, or IDENT
// with the word's text as its value. Either way the text is the word's.
static int word_token(Conversion& cv, Word& word) {
  cv.parse.token_text = word.text();
  if (int keyword = keyword_of(word, cv.turbo_mode)) return keyword;
  cv.parse.token_value = word.text();
  cv.parse.previous_identifier_line = cv.parse.identifier_line;
  cv.parse.identifier_line = cv.parse.line_number - (line_end_read(cv) ? 1 : 0);
  // The parser looks the name up soon, most often finding this symbol: its
  // memory is fetched meanwhile.
  if (word.found) __builtin_prefetch(word.found);
  return IDENT;
}

// Where the identifier that starts at `start` ends, and its spelling_hash.
static size_t identifier_end(const std::string& bytes, size_t start, uint32_t* hash) {
  const char* p = bytes.data() + start;
  if (bytes.size() - start >= 16) {
    if (unsigned others = ~byte_masks::identifier_bytes(p) & 0xFFFF) {
      size_t n = static_cast<size_t>(std::countr_zero(others));
      *hash = short_spelling_hash(p, n);
      return start + n;
    }
  }
  // A long identifier, or one near the end of the part.
  size_t end = start;
  while (end < bytes.size() && (char_classes.of[static_cast<unsigned char>(bytes[end])] & C_IDENT)) end++;
  *hash = spelling_hash(std::string_view(p, end - start));
  return end;
}

// Looks a little way past an identifier for the start of the next one. A
// program names many things, so the name table's memory for a name is
// seldom at hand: it is fetched now, while the parser works on the tokens
// before it. The position seen need not start a token (it may lie in a
// number, a string or a comment); it is used only if the scanner reaches it.
static void look_ahead(Conversion& cv, const SourceText& in, size_t from) {
  const std::string& bytes = in.bytes;
  if (bytes.size() - from < 16) return;
  unsigned letters = byte_masks::letter_bytes(bytes.data() + from);
  if (!letters) return;
  NextIdentifier& next = cv.parse.scanner.next_identifier;
  next.in = &in;
  next.part = in.parts;
  next.start = from + static_cast<size_t>(std::countr_zero(letters));
  next.end = identifier_end(bytes, next.start, &next.hash);
  prefetch_word(cv.names, next.hash);
}

// The stream whose part in memory holds c, the character just read, so that
// a token starting with it can be taken from there; null while the listing
// echoes what is read, or when c was not read from that part.
static SourceText* part_in_memory(Conversion& cv, int c) {
  SourceText* in = cv.parse.source.current_input;
  if (!in || cv.parse.listing_enabled || in->pos == 0 || in->bytes[in->pos - 1] != c) return nullptr;
  return in;
}

// An identifier whose first letter c has just been read, when it ends inside
// the part of the stream in memory: it is taken from there, with no copy,
// and the character after it stays unread. Answers 0 when the identifier
// may go on beyond the part (or into the main input after an include file),
// or while the listing echoes what is read, or when a line end follows: the
// line end is counted with the identifier, so read_identifier takes it.
static int identifier_in_part(Conversion& cv, int c) {
  SourceText* in = part_in_memory(cv, c);
  if (!in) return 0;
  const std::string& bytes = in->bytes;
  size_t start = in->pos - 1, end;
  uint32_t hash;
  NextIdentifier& seen = cv.parse.scanner.next_identifier;
  if (seen.in == in && seen.part == in->parts && seen.start == start) {
    end = seen.end;
    hash = seen.hash;
  } else {
    end = identifier_end(bytes, start, &hash);
  }
  if (end == bytes.size() || bytes[end] == '\n') return 0;
  in->pos = end;
  look_ahead(cv, *in, end);
  return word_token(cv, intern_word(cv, std::string_view(bytes).substr(start, end - start), hash));
}

// A decimal integer that ends inside the part in memory, taken from there
// as identifier_in_part takes an identifier. Answers 0 when it may go on
// beyond the part, when a '.' or an exponent may follow (a real or a range),
// or under the same conditions as identifier_in_part.
static int number_in_part(Conversion& cv, int c) {
  SourceText* in = part_in_memory(cv, c);
  if (!in) return 0;
  const std::string& bytes = in->bytes;
  size_t start = in->pos - 1, end = in->pos;
  while (end < bytes.size() && is_digit(bytes[end])) end++;
  if (end == bytes.size()) return 0;
  char next = bytes[end];
  if (next == '.' || next == 'e' || next == 'E' || next == '\n') return 0;
  in->pos = end;
  char* text = copy_string(cv, bytes.data() + start, end - start);
  cv.parse.token_value = text;
  cv.parse.token_text = text;
  return INTCONST;
}

static int read_identifier(Conversion& cv) {
  token_text_add_run(cv, C_IDENT);
  int c = read_char(cv);
  while (c >= 0 && c < 128 && (is_letter(c) || is_digit(c))) {
    token_text_add(cv, c);
    c = read_char(cv);
  }
  push_back_char(cv, c);
  return word_token(cv, intern_word(cv, cv.parse.scanner.text));
}

// Collects digits from c on; answers the first character that is none.
static int read_digits(Conversion& cv, int c) {
  while (is_digit(c)) {
    token_text_add(cv, c);
    token_text_add_run(cv, C_DIGIT);
    c = read_char(cv);
  }
  return c;
}

// The fraction and exponent of a real constant whose "." is in the text; c
// is the character after the ".". Missing digits are repaired and reported.
static int read_real_rest(Conversion& cv, int c) {
  if (is_digit(c)) {
    c = read_digits(cv, c);
  } else {
    syntax_error(cv, "syntax error: digits required after decimal point");
    token_text_add(cv, '0');
  }
  return c;
}

static int read_exponent(Conversion& cv, int c) {
  token_text_add(cv, c);
  c = read_char(cv);
  if (c == '+' || c == '-') {
    token_text_add(cv, c);
    c = read_char(cv);
  }
  if (is_digit(c)) return read_digits(cv, c);
  syntax_error(cv, "syntax error: digits required in exponent");
  token_text_add(cv, '0');
  return c;
}

// The number's text is in token_text up to c, the character after it.
static int finish_number(Conversion& cv, int c, bool real) {
  if (c == 'e' || c == 'E') {
    c = read_exponent(cv, c);
    real = true;
  }
  push_back_char(cv, c);
  cv.parse.token_value = token_text_copy(cv);
  return real ? REALCONST : INTCONST;
}

// An integer directly followed by ".." leaves DOTDOT in pending_char rather
// than pushing back two characters; one followed by ".)" (the other way to
// write "]") leaves "]" there.
static int read_number(Conversion& cv) {
  int c = read_digits(cv, read_char(cv));
  bool real = false;
  if (c == '.') {
    c = read_char(cv);
    if (c == '.' || c == ')') {
      push_back_char(cv, c == '.' ? static_cast<int>(DOTDOT) : ']');
      cv.parse.token_value = token_text_copy(cv);
      return INTCONST;
    }
    token_text_add(cv, '.');
    c = read_real_rest(cv, c);
    real = true;
  }
  return finish_number(cv, c, real);
}

// A point followed by a digit: reported, then read as 0.<digits>. ".)" is
// the other way to write "]".
static int read_point(Conversion& cv) {
  int c = read_char(cv);
  if (c == '.') return DOTDOT;
  if (c == ')') {
    cv.parse.token_text = ".)";
    return ']';
  }
  if (!is_digit(c)) {
    push_back_char(cv, c);
    return '.';
  }
  syntax_error(cv, "syntax error: digits required before decimal point");
  token_text_clear(cv);
  token_text_add(cv, '0');
  token_text_add(cv, '.');
  return finish_number(cv, read_real_rest(cv, c), true);
}

// A literal's value: its quote, then the characters it stands for. One
// character is a CHARCONST, more a STRINGCONST. A literal of pieces that
// holds a control character from a #n or ^X piece begins with
// control_literal instead of its quote, and each such character stands as
// control_literal and two hexadecimal digits (a string holds no zero byte).
[[gnu::cold, gnu::noinline]] static int literal_token(Conversion& cv, std::string& value) {
  if (value.find(control_literal) != std::string::npos) value[0] = control_literal;
  if (value.size() == 2 && value[0] == '\'') {
    cv.parse.token_value = static_cast<int>(static_cast<signed char>(value[1]));
    return CHARCONST;
  }
  cv.parse.token_value = copy_string(cv, value.c_str(), value.size());
  return STRINGCONST;
}

// The characters of a quoted string up to its closing quote, which is read;
// a doubled quote stands for one. False at a line end or the end of input.
static bool read_quoted(Conversion& cv, int quote, std::string& value) {
  for (;;) {
    int c = read_char(cv);
    if (c == '\n' || c == -1) return false;
    token_text_add(cv, c);
    if (c == quote) {
      c = read_char(cv);
      if (c != quote) {
        push_back_char(cv, c);
        return true;
      }
    }
    value += static_cast<char>(c);
  }
}

static int read_code_value(Conversion& cv);

// A character of a literal of pieces, as literal_token keeps it.
static void add_piece_char(std::string& value, int code) {
  code &= 0xFF;
  if (code >= 32 && code != 127) {
    value += static_cast<char>(code);
    return;
  }
  static const char digits[] = "0123456789ABCDEF";
  value += control_literal;
  value += digits[code >> 4];
  value += digits[code & 15];
}

// Turbo Pascal 4 and later write one literal of quoted strings, #n codes and
// ^X control characters with nothing between them: 'a'#9'b', #13#10,
// 'Beep'^G. The pieces after the first are read on into the value.
[[gnu::cold, gnu::noinline]] static void read_more_pieces(Conversion& cv, std::string& value) {
  for (;;) {
    int c = take_char(cv);
    if (c == '#') {
      token_text_add(cv, c);
      add_piece_char(value, read_code_value(cv));
    } else if (c == '\'') {
      token_text_add(cv, c);
      std::string quoted;
      if (!read_quoted(cv, c, quoted)) {
        syntax_error(cv, "syntax error: unmatched quote for string");
        return;
      }
      for (char q : quoted) add_piece_char(value, static_cast<unsigned char>(q));
    } else if (c == '^' && (std::isalpha(peek_char(cv)) || std::strchr("@[\\]^_", peek_char(cv)))) {
      token_text_add(cv, c);
      int x = read_char(cv);
      token_text_add(cv, x);
      add_piece_char(value, x & 31);
    } else {
      push_back_char(cv, c);
      return;
    }
  }
}

// Whether another piece of the literal follows (in Turbo mode): the
// character is read and put back.
static bool piece_follows(Conversion& cv) {
  int c = take_char(cv);
  push_back_char(cv, c);
  return cv.turbo_mode && (c == '#' || c == '\'' || c == '^');
}

// A quoted string that more pieces follow: the value is made apart from
// the text, which goes on with them.
[[gnu::cold, gnu::noinline]] static int read_string_of_pieces(Conversion& cv) {
  std::string& text = cv.parse.scanner.text;
  std::string value(1, '\'');
  for (size_t i = 1; i < text.size(); i++) add_piece_char(value, static_cast<unsigned char>(text[i]));
  text += '\'';
  read_more_pieces(cv, value);
  cv.parse.token_text = text.c_str();
  return literal_token(cv, value);
}

// A string that holds a NUL byte, which no text of the tree can hold: its
// characters are those of a literal of pieces, so that the NUL stands as the
// control character #0 does ('a' + #0 + 'b' in an expression, an error that
// names it in a constant), and the text, which messages quote, spells it #0.
[[gnu::cold, gnu::noinline]] static int read_string_holding_nul(Conversion& cv) {
  std::string& text = cv.parse.scanner.text;
  std::string value(1, '\'');
  std::string spelled(1, text[0]);
  for (size_t i = 1; i < text.size(); i++) {
    add_piece_char(value, static_cast<unsigned char>(text[i]));
    spelled += text[i] ? std::string(1, text[i]) : std::string("#0");
  }
  text = spelled + text[0];
  cv.parse.token_text = text.c_str();
  return literal_token(cv, value);
}

// The text keeps the opening quote and reduces doubled quotes; a single-
// quoted string of one character is a character constant. The loop reads
// the text alone, as every string without pieces is read.
static int read_string(Conversion& cv, int quote) {
  int c;
  for (;;) {
    c = read_char(cv);
    if (c == '\n' || c == -1) {
      syntax_error(cv, "syntax error: unmatched quote for string");
      return BADTOKEN;
    }
    token_text_add(cv, c);
    if (c != quote) continue;
    c = read_char(cv);
    if (c != quote) break;
  }
  std::string& text = cv.parse.scanner.text;
  text.pop_back();  // the closing quote is no part of the text
  push_back_char(cv, c);
  if (c == '^' || c == '#') {
    if (cv.turbo_mode && quote == '\'') return read_string_of_pieces(cv);
    report_error(cv, "Can't imbed ^A or #nnn codes in strings.  Try concatenating strings together\n");
  }
  if (text.size() > 2 && text.find('\0') != std::string::npos) [[unlikely]]
    return read_string_holding_nul(cv);
  cv.parse.token_text = text.c_str();
  if (quote == '\'' && text.size() == 2) {
    cv.parse.token_value = static_cast<int>(static_cast<signed char>(text[1]));
    return CHARCONST;
  }
  cv.parse.token_value = token_text_copy(cv);
  return STRINGCONST;
}

// "#" with decimal digits, or "#$" with hexadecimal ones; 16-bit, unchecked.
static int read_code_value(Conversion& cv) {
  int c = read_char(cv);
  uint16_t value = 0;
  if (c == '$') {
    token_text_add(cv, c);
    c = read_char(cv);
    for (int d; (d = hex_digit_value(c)) >= 0; c = read_char(cv)) {
      token_text_add(cv, c);
      value = static_cast<uint16_t>(value * 16 + d);
    }
  } else {
    for (; is_digit(c); c = read_char(cv)) {
      token_text_add(cv, c);
      value = static_cast<uint16_t>(value * 10 + (c - '0'));
    }
  }
  push_back_char(cv, c);
  return static_cast<int16_t>(value);
}

// A #n code that more pieces follow: a literal of them all.
[[gnu::cold, gnu::noinline]] static int read_code_of_pieces(Conversion& cv, int code) {
  std::string value = "'";
  add_piece_char(value, code);
  read_more_pieces(cv, value);
  cv.parse.token_text = cv.parse.scanner.text.c_str();
  return literal_token(cv, value);
}

static int read_char_code(Conversion& cv) {
  int code = read_code_value(cv);
  if (piece_follows(cv)) [[unlikely]]
    return read_code_of_pieces(cv, code);
  cv.parse.token_value = code;
  return CHARCONST;
}

static int read_hex_number(Conversion& cv) {
  int c = read_char(cv);
  while (hex_digit_value(c) >= 0) {
    token_text_add(cv, c);
    c = read_char(cv);
  }
  push_back_char(cv, c);
  if (cv.parse.scanner.text.size() == 1) return BADTOKEN;
  cv.parse.token_value = token_text_copy(cv);
  return INTCONST;
}

// "^\" and "^_" are the control characters 28 and 31; any other "^" is a
// pointer sign (the parser builds ^A and the like from POINTER and a name).
static int read_caret(Conversion& cv) {
  int c = read_char(cv);
  if (c == '\\' || c == '_') {
    token_text_add(cv, c);
    cv.parse.token_value = c & 0x1f;
    return CHARCONST;
  }
  push_back_char(cv, c);
  cv.parse.token_value = '^';
  return POINTER;
}

// A character that starts no token, with every repetition of it.
static int read_stray(Conversion& cv, int first) {
  int c = read_char(cv);
  while (c == first) {
    token_text_add(cv, c);
    c = read_char(cv);
  }
  push_back_char(cv, c);
  return BADTOKEN;
}

static bool is_blank_or_line_end(int c) { return c == ' ' || c == '\t' || c == '\f' || c == '\0' || c == '\n'; }

// The blanks and line ends of the part from pos on, counted into the line
// number as read_char counts them. Answers where they end.
static size_t skip_blanks_in_part(Conversion& cv, const std::string& bytes, size_t pos) {
  int lines = 0;
  // Few stretches of white space hold more than one line end, so they are
  // counted one bit at a time.
  auto count = [&lines](unsigned line_ends) {
    for (; line_ends; line_ends &= line_ends - 1) lines++;
  };
  for (; bytes.size() - pos >= 16; pos += 16) {
    const char* p = bytes.data() + pos;
    unsigned line_ends = byte_masks::line_end_bytes(p);
    unsigned others = ~(byte_masks::blank_bytes(p) | line_ends) & 0xFFFF;
    if (others) {
      int end = std::countr_zero(others);
      count(line_ends & ((1u << end) - 1));
      cv.parse.line_number += lines;
      return pos + static_cast<size_t>(end);
    }
    count(line_ends);
  }
  for (; pos < bytes.size(); pos++) {
    unsigned char b = static_cast<unsigned char>(bytes[pos]);
    if (b == '\n')
      lines++;
    else if (!(char_classes.of[b] & C_BLANK))
      break;
  }
  cv.parse.line_number += lines;
  return pos;
}

[[gnu::noinline]] static int skip_blanks_slowly(Conversion& cv, int c) {
  while (is_blank_or_line_end(c)) {
    SourceText* in = cv.parse.source.current_input;
    // Without a listing to echo them, the part's blanks and line ends are
    // taken at once, and the first other character read.
    if (in && !cv.parse.listing_enabled) {
      in->pos = skip_blanks_in_part(cv, in->bytes, in->pos);
      if (in->pos < in->bytes.size()) return static_cast<unsigned char>(in->bytes[in->pos++]);
    }
    c = read_char(cv);
  }
  return c;
}

// Most tokens follow a single blank or none at all.
static inline int next_after_blanks(Conversion& cv) {
  int c = take_char(cv);
  if (!is_blank_or_line_end(c)) return c;
  if (c == ' ') {
    SourceText* in = cv.parse.source.current_input;
    if (in && !cv.parse.listing_enabled && in->pos < in->bytes.size()) {
      int next = static_cast<unsigned char>(in->bytes[in->pos]);
      if (!is_blank_or_line_end(next)) {
        in->pos++;
        return next;
      }
    }
  }
  return skip_blanks_slowly(cv, c);
}

int skip_blanks(Conversion& cv) { return next_after_blanks(cv); }

// The token's text begins with c, in the scanner's own storage.
static void start_text(Conversion& cv, int c) {
  token_text_clear(cv);
  token_text_add(cv, c);
}

// The texts of tokens that are one character, such as operators, for
// token_text: most tokens need no storage of their own.
struct OneCharTexts {
  char of[256][2] = {};
  constexpr OneCharTexts() {
    for (int c = 0; c < 256; c++) of[c][0] = static_cast<char>(c);
  }
};
static constexpr OneCharTexts one_char_texts;

static int one_char_token(Conversion& cv, int c) {
  cv.parse.token_text = one_char_texts.of[c];
  return c;
}

// A token that starts with c, in the text, and needs more than a look at
// the character after it.
static int other_token(Conversion& cv, int c) {
  switch (c) {
    case '.': return read_point(cv);
    case '\'': case '"': return read_string(cv, c);
    case '#': return read_char_code(cv);
    case '$': return read_hex_number(cv);
    case '^': return read_caret(cv);
    default: return read_stray(cv, c);
  }
}

// The identifier or keyword whose first letter c has just been read.
static inline int identifier_token(Conversion& cv, int c) {
  if (int token = identifier_in_part(cv, c)) return token;
  start_text(cv, c);
  return read_identifier(cv);
}

int scan_token(Conversion& cv) {
  for (;;) {
    if (cv.parse.line_number == 0) start_line(cv);
    int c = next_after_blanks(cv);
    if (cv.diag.gnu_layout) [[unlikely]]
      note_token_start(cv, c == DOTDOT ? 2 : c == -1 ? 0 : 1);

    if (c == DOTDOT) {
      cv.parse.token_text = ".";
      return DOTDOT;
    }
    if (c == -1) {
      if (!cv.parse.conditionals.open.empty()) close_conditionals(cv);
      cv.parse.token_text = "";
      return END_OF_INPUT;
    }
    if (c < 128 && is_letter(c)) return identifier_token(cv, c);
    if (is_digit(c)) {
      if (int token = number_in_part(cv, c)) return token;
      start_text(cv, c);
      return read_number(cv);
    }

    int comment;
    switch (c) {
      case '(':
        start_text(cv, c);
        c = read_char(cv);
        if (c == '.') {  // "(." is the other way to write "["
          cv.parse.token_text = "(.";
          return '[';
        }
        if (c != '*') {
          push_back_char(cv, c);
          cv.parse.scanner.paren_depth++;
          return '(';
        }
        comment = read_comment(cv, true);
        break;
      case ')':
        cv.parse.scanner.paren_depth--;
        return one_char_token(cv, c);
      case '/':
        c = read_char(cv);
        if (c == '/') {
          read_line_comment(cv);
          comment = NO_TOKEN;
          break;
        }
        push_back_char(cv, c);
        return one_char_token(cv, '/');
      case '*': case '+': case ',': case '-': case ';': case '<': case '=':
      case '>': case '[': case '\\': case ']': case '}':
        return one_char_token(cv, c);
      case ':':
        c = read_char(cv);
        if (c == '=') {
          cv.parse.token_text = ":=";
          return ASSIGN;
        }
        push_back_char(cv, c);
        return one_char_token(cv, ':');
      case '@':
        cv.parse.token_value = '@';
        cv.parse.token_text = "@";
        cv.parse.scanner.at_sign_line = cv.parse.line_number;
        cv.parse.scanner.at_sign_reported = false;
        return POINTER;
      case '{':
        start_text(cv, c);
        comment = read_comment(cv, false);
        break;
      default:
        start_text(cv, c);
        return other_token(cv, c);
    }
    if (comment >= 0) return comment;
    if (comment == NO_TOKEN && cv.parse.comments.absorbing_comments) return END_OF_INPUT;
  }
}

int scan_identifier(Conversion& cv) { return identifier_token(cv, take_char(cv)); }

int next_token(Conversion& cv) {
  if (cv.diag.gnu_layout) [[unlikely]]
    cv.parse.previous_token_place = cv.parse.token_place;
  return scan_token(cv);
}

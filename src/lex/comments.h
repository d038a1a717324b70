// Comments: the pending comment queue that the parser's actions take texts
// from, plain comments, special comments ("+") and directives ("$").
#pragma once

#include <string>
#include <vector>

struct Conversion;
struct Node;

// Reads every plain "{" comment that follows, with only white space before
// it, into the queue, without reading a token.
void absorb_comments(Conversion& cv);
bool comments_pending(Conversion& cv);
// Removes and answers the oldest queued text; only while comments_pending.
char* take_comment(Conversion& cv);
void queue_comment(Conversion& cv, const char* text);

// What reading a comment gives the scanner: a token code (0 or more), or
// one of these.
enum CommentResult : int {
  NO_TOKEN = -1,  // the comment's texts were queued
  SCAN_ON = -2,   // an include file was opened: scan its first token
};

// Reads a comment whose opener ("{", or "(*" when paren) has been read.
int read_comment(Conversion& cv, bool paren);
// Reads a "//" comment, whose "//" has been read, to the end of its line.
void read_line_comment(Conversion& cv);
// True when the next thing in the source is a plain "{" comment or a "//"
// one; the white space before it is read and its "{" or first "/" is left in
// pending_char.
bool plain_comment_follows(Conversion& cv);
// The text of a special or directive comment, at most limit characters.
std::string read_comment_text(Conversion& cv, size_t limit);
int directive(Conversion& cv);
// A compiler switch that a directive sets: its letter (upper case) and state.
struct Switch {
  char letter;
  bool on;
};
// The switches of a directive such as R- or R-,I+,S-, in order: each item of
// its comma-separated list that is a letter and a sign, blanks around it
// aside. Other directives with commas, such as M 16384,0,655360, hold none.
std::vector<Switch> switch_items(const std::string& text);
// The I switch of a compound directive's text such as R-,I-,S+ (Turbo Pascal
// 4 and later): 1 for I-, 0 for I+ (the last one counts), -1 when it holds
// none.
int compound_io_switch(const std::string& text);
int special_comment(Conversion& cv);
// The hidden block that calls iochecking, standing for {$I-} (off) or {$I+};
// its visible text is the directive ("$I-", or a compound one's whole text).
Node* make_iochecking_statement(Conversion& cv, int off, const char* directive = nullptr);

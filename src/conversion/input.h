// The state of reading one source: its streams, the scanner's position,
// the pending comment queue and conditional compilation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One stream of source text, already turned from DOS text into plain lines:
// the part read so far (bytes) and the stream the rest comes from, which is
// null once its text has ended.
struct SourceText {
  std::string bytes;
  size_t pos = 0;
  std::FILE* stream = nullptr;
  bool owns_stream = false;      // closed when its text ends
  bool carriage_return = false;  // the last part ended in a CR held back
  uint32_t parts = 0;  // numbers the parts, so that a position names one place
  size_t column_base = 0;  // the bytes of the line that stand before the part

  SourceText() = default;
  SourceText(const SourceText&) = delete;
  SourceText& operator=(const SourceText&) = delete;
  ~SourceText() { end_stream(); }
  void end_stream();
};

// Which file a stream reads, so that a file that includes itself, directly
// or through others, is told from one that has the same name in another
// folder; unknown for a stream that is no file.
struct FileIdentity {
  bool known = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity& o) const { return known && o.known && device == o.device && inode == o.inode; }
};

// An include file being read, and the place it was included from.
struct IncludeFile {
  SourceText text;
  FileIdentity identity;
  const char* name = nullptr;        // the path it was opened under: the name in its messages
  const char* saved_name = nullptr;  // the including file's name and line
  int saved_line = 0;
};

// The main input and the include files being read, the innermost last. The
// source position itself (current_file_name, line_number) stands beside it
// in the parse's state.
struct SourceInput {
  SourceText main_input;
  FileIdentity main_identity;
  // Each on the heap, so that current_input, which points to the innermost
  // one's text, stays where it is while more are opened.
  std::vector<std::unique_ptr<IncludeFile>> includes;
  SourceText* current_input = nullptr;  // null until the source is opened
  const char* main_name = nullptr;  // the main input's name in messages

  SourceInput() = default;
  // An input moves whole, each stream with its position; current_input
  // points into its own input, so it moves to the same member.
  SourceInput(SourceInput&& other) noexcept { swap(other); }
  SourceInput& operator=(SourceInput&& other) noexcept {
    swap(other);
    return *this;
  }
  void swap(SourceInput& other) noexcept;
};

// The identifier that the scanner saw coming after the last one: where it
// stands in which part of which stream, where it ends, and its hash.
struct NextIdentifier {
  const SourceText* in = nullptr;
  uint32_t part = 0;
  size_t start = 0;
  size_t end = 0;
  uint32_t hash = 0;
};

struct ScannerState {
  std::string text;   // the storage that token_text points into
  int pending_char = 0;  // a character read ahead, -1 (the end), or DOTDOT; 0 is empty
  int16_t paren_depth = 0;  // "(" minus ")" delivered so far; never reset
  NextIdentifier next_identifier;
  int at_sign_line = 0;  // of the last '@', for the message about the address operator
  bool at_sign_reported = false;  // the last '@' was told as the address operator
};

// The texts queued since the queue was last empty, however many: a comment
// of many lines queues one text per line. The room stays when the queue
// starts over.
struct CommentQueue {
  std::vector<char*> texts;
  int count = 0;  // texts appended
  int next = 0;   // the next text to take
  bool absorbing_comments = false;  // the scanner returns after one comment
  // The line of the last comment that became PH_STATEMENT ({$I-}, {$I+} or
  // {+Statement}): one that stands between declarations is reported there,
  // although the parser may have read on by then.
  const char* statement_comment_file = nullptr;
  int statement_comment_line = 0;
};

// An open {$IFDEF}, {$IFNDEF} or {$IFOPT}: where it stands, for the message
// when its {$ENDIF} is missing, and whether its {$ELSE} has been read.
struct OpenConditional {
  const char* file = nullptr;
  int line = 0;
  const char* directive = nullptr;  // its text, as in IFDEF DEBUG
  bool else_read = false;
};

constexpr uint32_t switch_bit(char letter) { return 1u << (letter - 'A'); }

// Conditional compilation (Turbo Pascal 4 and later) in one source, which
// starts with the run's symbols and Turbo Pascal 7's switches as a unit of
// its own does: what its {$DEFINE} and {$UNDEF} changed, the switches, and
// the conditionals open at the current position.
struct Conditionals {
  std::vector<std::pair<std::string, bool>> symbols;  // upper-case name, whether defined
  // Bit n for the switch of letter 'A' + n; on from the start: A, D, E, I,
  // L, S, V, X and Y.
  uint32_t switches = switch_bit('A') | switch_bit('D') | switch_bit('E') | switch_bit('I') | switch_bit('L') |
                      switch_bit('S') | switch_bit('V') | switch_bit('X') | switch_bit('Y');
  std::vector<OpenConditional> open;  // the innermost last
};

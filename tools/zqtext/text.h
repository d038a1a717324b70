// zqtext's writer: a save file's tree as Pascal text that portel reads back
// into the same tree.
#pragma once

#include <string>
#include <vector>

#include "dump.h"

struct TextOptions {
  // The text is for portel -t (plain Pascal): the hidden I/O-checking block
  // is written as a block, since {$I-} is a plain comment there.
  bool plain = false;
};

struct ProgramText {
  std::string text;
  // What no text gives back exactly; the text holds the closest form.
  std::vector<std::string> warnings;
};

// Deeper trees are refused: the writer walks the tree recursively. portel's
// trees are this deep only where a chain of operators or selections is this
// long.
constexpr int max_text_depth = 100000;

struct TextError {
  std::string message;
};

// The program of a well-formed save file as text. A tree nested deeper than
// max_text_depth throws TextError.
ProgramText program_text(const SaveFile& file, const TextOptions& options);

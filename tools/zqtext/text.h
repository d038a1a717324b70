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
  // The text is a Turbo Pascal 4 to 7 source for a compiler, not for portel:
  // the uses clause stands restored from its comment, the blocks that the
  // library and the units were loaded into and the calls of the units'
  // initializations are left out, a unit's name that the program's own
  // declarations hide is qualified by its unit, and the placeholders of
  // empty declaration parts and statement lists are left out.
  bool turbo_source = false;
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
// max_text_depth, or one whose walk finds no stack as deep as it needs,
// throws TextError.
ProgramText program_text(const SaveFile& file, const TextOptions& options);

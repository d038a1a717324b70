// The next source character, the scanner's most frequent call: most
// characters are neither a line end nor the end of a part, and no listing
// echoes them, so they are taken here; read_char_slowly takes the rest.
#pragma once

#include "driver/conversion.h"
#include "lex/source.h"

inline int read_char(Conversion& cv) {
  SourceText* in = cv.source.current_input;
  if (in && in->pos < in->bytes.size() && !cv.listing_enabled) {
    int c = static_cast<unsigned char>(in->bytes[in->pos]);
    if (c != '\n') {
      in->pos++;
      return c;
    }
  }
  return read_char_slowly(cv);
}

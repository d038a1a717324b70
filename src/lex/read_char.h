// The scanner's most frequent calls, the next source character and a run of
// characters: most characters are neither a line end nor the end of a part,
// and no listing echoes them, so they are taken here; read_char_slowly and
// take_run_slowly take the rest.
#pragma once

#include "conversion/conversion.h"
#include "lex/source.h"

inline int read_char(Conversion& cv) {
  SourceText* in = cv.parse.source.current_input;
  if (in && in->pos < in->bytes.size() && !cv.parse.listing_enabled) {
    int c = static_cast<unsigned char>(in->bytes[in->pos]);
    if (c != '\n') {
      in->pos++;
      return c;
    }
  }
  return read_char_slowly(cv);
}

inline std::string_view take_run(Conversion& cv, const uint8_t (&classes)[256], uint8_t mask) {
  SourceText* in = cv.parse.source.current_input;
  if (in && in->pos < in->bytes.size() && !cv.parse.listing_enabled) return run_in_part(*in, classes, mask);
  return take_run_slowly(cv, classes, mask);
}

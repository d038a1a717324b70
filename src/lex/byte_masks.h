// Which of 16 bytes belong to a class, as a mask with bit i for byte i. The
// scanner finds where a name or a stretch of white space ends with one such
// look instead of a test of every byte, whose loop would end in a
// mispredicted branch at nearly every token.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_masks {

#if defined(__SSE2__)

inline __m128i load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i equal(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
// lo <= byte <= hi, for ranges within 0 to 127 (bytes from 128 on compare as negative).
inline __m128i within(__m128i v, char lo, char hi) {
  return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(lo - 1))),
                       _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(hi + 1)), v));
}
inline unsigned bits(__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }

// Letters and '_': OR 0x20 turns capitals into small letters and nothing else into one.
inline __m128i letters(__m128i v) {
  return _mm_or_si128(within(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z'), equal(v, '_'));
}

inline unsigned letter_bytes(const char* p) { return bits(letters(load16(p))); }
inline unsigned identifier_bytes(const char* p) {
  __m128i v = load16(p);
  return bits(_mm_or_si128(letters(v), within(v, '0', '9')));
}
// ' ', '\t', '\f' and the zero byte.
inline unsigned blank_bytes(const char* p) {
  __m128i v = load16(p);
  return bits(_mm_or_si128(_mm_or_si128(equal(v, ' '), equal(v, '\t')), _mm_or_si128(equal(v, '\f'), equal(v, '\0'))));
}
inline unsigned line_end_bytes(const char* p) { return bits(equal(load16(p), '\n')); }

#else

template <typename Test>
unsigned mask_of(const char* p, Test test) {
  unsigned m = 0;
  for (int i = 0; i < 16; i++)
    if (test(static_cast<unsigned char>(p[i]))) m |= 1u << i;
  return m;
}
inline bool is_letter(unsigned c) { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_'; }
inline unsigned letter_bytes(const char* p) { return mask_of(p, is_letter); }
inline unsigned identifier_bytes(const char* p) {
  return mask_of(p, [](unsigned c) { return is_letter(c) || (c >= '0' && c <= '9'); });
}
inline unsigned blank_bytes(const char* p) {
  return mask_of(p, [](unsigned c) { return c == ' ' || c == '\t' || c == '\f' || c == '\0'; });
}
inline unsigned line_end_bytes(const char* p) {
  return mask_of(p, [](unsigned c) { return c == '\n'; });
}

#endif

}  // namespace byte_masks

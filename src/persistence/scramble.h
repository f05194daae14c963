// The save file's text scrambler: every UTF-16 code unit of a text XOR one fixed 16-bit key.
// Texts are UTF-8 in memory and in the file, so a text goes UTF-8 -> UTF-16 -> XOR -> UTF-8.
// Scrambling twice gives the text back. Owns the key; relies on the standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Why this key is safe: XOR with 0x5B2D maps a code unit c to a UTF-16 surrogate (D800..DFFF,
// top five bits 11011) only when the top five bits of c are 11011 ^ 01011 = 10000, that is for c in
// U+8000..U+87FF, a block of CJK ideographs. Everything a saved text can hold (ASCII digits,
// letters and punctuation, and every decimal separator and minus sign a Culture writes) lies
// below U+8000, so no scrambled text holds a lone surrogate, which UTF-8 could not carry. ASCII
// turns into U+5B00..U+5B7F, and no character below U+8000 turns into U+0000.
inline constexpr std::uint16_t kSaveKey = 0x5B2D;

// The scrambled (or, applied again, the plain) form of utf8. Bytes that are not UTF-8 and code
// units that would come out as lone surrogates are written as U+FFFD.
std::string ScrambleText(std::string_view utf8);

}  // namespace vx

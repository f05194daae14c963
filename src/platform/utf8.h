// UTF-8 checks for text that comes from outside (files, console lines): where the first byte that
// does not belong to a well-formed sequence sits, and a copy with each such byte shown as U+FFFD.
// Well-formed follows the Unicode standard: no overlong forms, surrogates or values above
// U+10FFFF, and no sequence cut off at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// Length of the well-formed sequence at text[pos] (pos < text.size()); 0 for an ill-formed one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);
// Offset of the first byte that does not start a well-formed sequence, or npos.
std::size_t FirstInvalidUtf8(std::string_view text);
// text with each byte of an ill-formed sequence replaced by U+FFFD.
std::string RepairedUtf8(std::string_view text);

}  // namespace vx

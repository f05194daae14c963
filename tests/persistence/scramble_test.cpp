#include <gtest/gtest.h>

#include <set>
#include <string>

#include "persistence/scramble.h"
#include "platform/culture.h"

namespace vx {
namespace {

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// The one code point of a UTF-8 text of up to three bytes.
char32_t CodePoint(const std::string& text) {
  const auto b = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(text[i])); };
  if (text.size() == 1) return b(0);
  if (text.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

TEST(SaveScramble, NoCharacterOfASavedTextTurnsIntoASurrogate) {
  // ASCII, and the separators and minus signs of every culture the game can be given.
  std::set<std::string> characters;
  for (char32_t c = 0; c < 0x80; ++c) characters.insert(Utf8(c));
  for (const char* name :
       {"", "en-US", "de", "de-CH", "fr_FR.UTF-8", "ru", "pt-BR", "es-MX", "vi", "zh", "xx"}) {
    const Culture culture = Culture::FromName(name);
    characters.insert(culture.DecimalSeparator());
    characters.insert(culture.MinusSign());
  }
  for (const std::string& character : characters) {
    const std::string scrambled = ScrambleText(character);
    EXPECT_FALSE(IsSurrogate(CodePoint(character) ^ kSaveKey)) << int(CodePoint(character));
    EXPECT_EQ(CodePoint(scrambled), CodePoint(character) ^ kSaveKey) << int(CodePoint(character));
    EXPECT_NE(CodePoint(scrambled), 0u) << "no character becomes NUL";
    EXPECT_EQ(ScrambleText(scrambled), character);
  }
  // So does any separator below U+8000 that a culture could be made with (U+066B, U+2212 ...).
  for (char32_t unit = 0; unit < 0x8000; ++unit) {
    if (IsSurrogate(unit)) continue;
    ASSERT_FALSE(IsSurrogate(unit ^ kSaveKey)) << int(unit);
    ASSERT_EQ(ScrambleText(ScrambleText(Utf8(unit))), Utf8(unit)) << int(unit);
  }
}

TEST(SaveScramble, ScramblingTwiceGivesTheTextBack) {
  const std::string texts[] = {"",
                               "0",
                               "-2147483648",
                               "3913099200,25",
                               "True",
                               "fAlSe",
                               "{\"id\":\"attackCritDamage\",\"x\":0,\"y\":0,\"stat\":7}",
                               "music",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"};  // two and three bytes, and a pair
  for (const std::string& text : texts) {
    const std::string scrambled = ScrambleText(text);
    EXPECT_EQ(ScrambleText(scrambled), text);
    if (!text.empty()) {
      EXPECT_NE(scrambled, text);
    }
  }
  EXPECT_EQ(ScrambleText(""), "");
}

TEST(SaveScramble, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  // A lone continuation byte, a cut-short sequence, an encoded surrogate, an overlong '/'.
  for (const std::string bad : {"\x80", "a\xE2\x82", "\xED\xA0\x80", "\xC0\xAF"}) {
    const std::string back = ScrambleText(ScrambleText(bad));
    EXPECT_NE(back.find("\xEF\xBF\xBD"), std::string::npos) << back;
  }
}

}  // namespace
}  // namespace vx

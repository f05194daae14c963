/*
 * Bakes a font file into a texture atlas and checks how text is measured, laid out, wrapped and
 * fitted. Most tests use one atlas made before the suite's first test and turn a text into glyph
 * quads, then look at the quads' corners for place and at their uv for which glyph was drawn.
 * Bounds reduces the quads to the rectangle they cover, so alignment is judged by the glyph boxes
 * and not by the advance widths. Expected sizes are mostly taken from the font's own measurements
 * rather than written as numbers. Bad input is tested apart, each case with a store of its own.
 */
#include "platform/render/font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace vx {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// ASSERT cannot be used in a function that returns a value, so a failed read is only recorded
// here. The caller then gets an empty vector, which Bake refuses with its own message.
std::vector<std::uint8_t> DejaVuBytes() {
  std::string error;
  auto bytes = FontAtlas::ReadFile(VX_FONT_PATH, &error);
  EXPECT_TRUE(bytes.has_value()) << error;
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// Baking takes a moment, so the suite shares one atlas.
class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    textures_ = new TextureStore();
    std::string error;
    auto baked = FontAtlas::Bake(DejaVuBytes(), 48, *textures_, &error);
    // On failure this returns before font_ is set, and the null check in SetUp keeps the test
    // bodies from dereferencing it.
    ASSERT_TRUE(baked.has_value()) << error;
    font_ = new FontAtlas(std::move(*baked));
  }
  void SetUp() override { ASSERT_NE(font_, nullptr) << "baking the font failed"; }
  static void TearDownTestSuite() {
    delete font_;
    delete textures_;
    // Cleared so that a repeated run in the same process does not find pointers to deleted
    // objects.
    font_ = nullptr;
    textures_ = nullptr;
  }

  static std::vector<QuadCmd> Quads(const TextCmd& text) {
    // AppendGlyphQuads adds to the vector it is given, so each call starts with a new one.
    std::vector<QuadCmd> quads;
    font_->AppendGlyphQuads(text, quads);
    return quads;
  }
  static std::vector<QuadCmd> Quads(const std::string& text, Rect box, float size, TextAlign align = TextAlign::Left,
                                    TextVAlign valign = TextVAlign::Top) {
    return Quads(TextCmd{text, box, size, Color::White(), align, valign});
  }

  // The suite's set-up and tear-down run without a fixture object, so what they share with the
  // tests has to be static.
  static inline TextureStore* textures_ = nullptr;
  static inline FontAtlas* font_ = nullptr;
};

// The smallest rectangle holding every quad corner.
Rect Bounds(const std::vector<QuadCmd>& quads) {
  // Starts inside out, with the minimum at the largest float and the maximum at the lowest, so the
  // first corner replaces all four. At least one quad is needed: with none the width and height
  // overflow to minus infinity.
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const QuadCmd& q : quads) {
    for (Vec2 p : q.pos) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

TEST_F(FontTest, BakedAtlasIsWhiteCoverageInTheStore) {
  ASSERT_NE(font_->Texture(), 0u);
  const Image& atlas = textures_->Get(font_->Texture());
  EXPECT_EQ(textures_->Name(font_->Texture()), "font");
  ASSERT_GT(atlas.width, 1);
  int covered = 0;
  // Steps through the pixels, four bytes each. Red, green and blue are 255 throughout and the
  // glyph shapes are in alpha alone; the count of pixels with some alpha rules out an atlas that
  // was made but never drawn into.
  for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) {
    // ASSERT stops at the first wrong pixel instead of reporting thousands.
    ASSERT_EQ(atlas.rgba[i], 255);
    ASSERT_EQ(atlas.rgba[i + 1], 255);
    ASSERT_EQ(atlas.rgba[i + 2], 255);
    covered += atlas.rgba[i + 3] > 0;
  }
  EXPECT_GT(covered, 1000);
}

// The NaN row is needed beside zero and negative sizes because NaN compares false with everything:
// a test for size <= 0 would let it through.
TEST(FontBakeTest, RejectsBadInputWithAMessageAndAddsNoTexture) {
  const std::vector<std::uint8_t> font = DejaVuBytes();
  const std::string notAFont = "this is certainly not a TrueType file";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    float size;
  };
  const Case cases[] = {
      {"empty", {}, 48},
      {"text", {notAFont.begin(), notAFont.end()}, 48},
      {"header only", {font.begin(), font.begin() + 64}, 48},
      {"truncated", {font.begin(), font.begin() + 4000}, 48},
      {"zero size", font, 0},
      {"negative size", font, -12},
      {"NaN size", font, std::numeric_limits<float>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    TextureStore textures;
    std::string error;
    EXPECT_FALSE(FontAtlas::Bake(c.bytes, c.size, textures, &error).has_value()) << c.name;
    EXPECT_THAT(error, Not(IsEmpty())) << c.name;
    // A new store already counts one entry, so 1 means that the failed bake added nothing.
    EXPECT_EQ(textures.Count(), 1u) << c.name;
  }
}

TEST(FontReadFileTest, MissingFileNamesThePath) {
  std::string error;
  EXPECT_FALSE(FontAtlas::ReadFile("/nonexistent/dir/font.ttf", &error).has_value());
  EXPECT_THAT(error, HasSubstr("/nonexistent/dir/font.ttf"));
}

TEST_F(FontTest, MeasureGrowsWithTextAndScalesWithSize) {
  const Vec2 one = font_->Measure("W", 20);
  const Vec2 two = font_->Measure("WW", 20);
  EXPECT_GT(one.x, 5);
  // The bound is looser than twice the width, as two letters side by side need not measure exactly
  // double.
  EXPECT_GT(two.x, one.x * 1.5f);
  EXPECT_FLOAT_EQ(two.y, one.y);
  const Vec2 doubled = font_->Measure("WW", 40);
  EXPECT_NEAR(doubled.x, two.x * 2, 1e-3);
  EXPECT_NEAR(doubled.y, two.y * 2, 1e-3);
  EXPECT_GE(font_->LineHeight(20), 20);
  EXPECT_FLOAT_EQ(one.y, font_->LineHeight(20));
}

// The width is that of the widest line, here the middle one, and the height counts lines, not ink.
// A line break at the end opens one more line, so "a\n" is two lines tall.
TEST_F(FontTest, MeasureOfSeveralLinesIsWidestLineByLineCount) {
  const float size = 30;
  const Vec2 wide = font_->Measure("WWWWW", size);
  const Vec2 block = font_->Measure("ab\nWWWWW\nc", size);
  EXPECT_FLOAT_EQ(block.x, wide.x);
  EXPECT_FLOAT_EQ(block.y, 3 * font_->LineHeight(size));
  EXPECT_FLOAT_EQ(font_->Measure("a\n", size).y, 2 * font_->LineHeight(size));
  EXPECT_EQ(font_->Measure("", size), (Vec2{0, font_->LineHeight(size)}));
  EXPECT_EQ(font_->Measure("abc", 0), (Vec2{0, 0}));
}

TEST_F(FontTest, GlyphQuadsAreUprightWithTheAtlasTopAtTheGlyphTop) {
  const auto quads = Quads(TextCmd{"A", {0, 0, 200, 100}, 40, Color{0.1f, 0.2f, 0.3f, 0.4f}});
  ASSERT_EQ(quads.size(), 1u);
  const QuadCmd& q = quads[0];
  EXPECT_EQ(q.texture, font_->Texture());
  EXPECT_EQ(q.color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  // Corners bottom-left, bottom-right, top-right, top-left; the glyph's first atlas row is its top.
  EXPECT_LT(q.pos[0].x, q.pos[1].x);
  EXPECT_LT(q.pos[1].y, q.pos[2].y);
  // In the atlas v grows downwards while y grows upwards on screen, so the upper corner has the
  // smaller v. Mixed up, the letters would stand on their heads.
  EXPECT_LT(q.uv[2].y, q.uv[1].y);
  EXPECT_LT(q.uv[0].x, q.uv[1].x);
}

TEST_F(FontTest, DescendersHangBelowTheBaseline) {
  const Rect box{0, 0, 300, 100};
  // The three letters share box and size and hence the baseline, which makes their lower edges
  // comparable.
  const Rect o = Bounds(Quads("o", box, 40));
  const Rect g = Bounds(Quads("g", box, 40));
  const Rect capital = Bounds(Quads("H", box, 40));
  EXPECT_LT(g.y, o.y - 5);                          // g reaches down
  EXPECT_GT(capital.y + capital.h, o.y + o.h + 3);  // H stands taller than o
  EXPECT_NEAR(capital.y, o.y, 1.5f);                // both sit on the baseline
}

// The ink need not touch the side asked for, so it has to come within 8.4 units of it (0.35 * 24)
// and, in each case, stay inside the box to within 1. The box of 300 by 120 is much larger than
// the word, so text placed at the wrong side misses by far more.
TEST_F(FontTest, AlignmentPlacesTextAtTheRequestedSideOfTheBox) {
  const Rect box{100, 200, 300, 120};
  const float size = 24;
  const float slack = 0.35f * size;  // side bearings, cap height below the line top, descent
  struct Case {
    TextAlign align;
    TextVAlign valign;
  };
  for (const Case c : {Case{TextAlign::Left, TextVAlign::Top}, Case{TextAlign::Center, TextVAlign::Middle},
                       Case{TextAlign::Right, TextVAlign::Bottom}, Case{TextAlign::Left, TextVAlign::Bottom},
                       Case{TextAlign::Right, TextVAlign::Top}, Case{TextAlign::Center, TextVAlign::Top}}) {
    SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(c.align) << " valign "
                                    << static_cast<int>(c.valign));
    const Rect ink = Bounds(Quads("Hello", box, size, c.align, c.valign));
    EXPECT_GE(ink.x, box.x - 1);
    EXPECT_LE(ink.x + ink.w, box.x + box.w + 1);
    EXPECT_GE(ink.y, box.y - 1);
    EXPECT_LE(ink.y + ink.h, box.y + box.h + 1);
    switch (c.align) {
      case TextAlign::Left: EXPECT_LT(ink.x - box.x, slack); break;
      case TextAlign::Right: EXPECT_LT(box.x + box.w - (ink.x + ink.w), slack); break;
      case TextAlign::Center: EXPECT_NEAR(ink.x + ink.w / 2, box.x + box.w / 2, 2); break;
    }
    switch (c.valign) {
      // With y upwards the top of the box is box.y + box.h, so Top measures the gap from there and
      // Bottom from box.y.
      case TextVAlign::Top: EXPECT_LT(box.y + box.h - (ink.y + ink.h), slack); break;
      case TextVAlign::Bottom: EXPECT_LT(ink.y - box.y, slack); break;
      // The tolerance is 3.6 units (0.15 * 24), wider than the 2 allowed sideways, because the ink
      // need not sit in the middle of its line height.
      case TextVAlign::Middle: EXPECT_NEAR(ink.y + ink.h / 2, box.y + box.h / 2, 0.15f * size); break;
    }
  }
}

TEST_F(FontTest, LinesStackDownByTheLineHeightAndAlignEachOnItsOwn) {
  const Rect box{0, 0, 400, 300};
  const float size = 32;
  const auto left = Quads("A\nA\nA", box, size, TextAlign::Left, TextVAlign::Middle);
  ASSERT_EQ(left.size(), 3u);
  for (int k = 1; k < 3; ++k) {
    // Corner 0 is the bottom-left one, so taking the later line's y from the earlier one's gives a
    // positive step.
    EXPECT_NEAR(left[k - 1].pos[0].y - left[k].pos[0].y, font_->LineHeight(size), 1.0f);
    EXPECT_FLOAT_EQ(left[k].pos[0].x, left[0].pos[0].x);
  }
  const auto centred = Quads("WWWWWW\nI", box, size, TextAlign::Center, TextVAlign::Middle);
  const Rect lastLine = Bounds({centred.back()});
  EXPECT_NEAR(lastLine.x + lastLine.w / 2, box.w / 2, 2);
}

TEST_F(FontTest, SpacesAdvanceWithoutQuads) {
  const Rect box{0, 0, 400, 100};
  const auto spaced = Quads("A A", box, 30);
  const auto tight = Quads("AA", box, 30);
  ASSERT_EQ(spaced.size(), 2u);
  ASSERT_EQ(tight.size(), 2u);
  // Both texts give two quads, so the space shows only in where the second A begins.
  EXPECT_GT(spaced[1].pos[0].x, tight[1].pos[0].x + 5);
}

TEST_F(FontTest, UnknownCodePointsAndBadBytesDrawAsQuestionMarks) {
  const Rect box{0, 0, 200, 100};
  const auto question = Quads("?", box, 30);
  ASSERT_EQ(question.size(), 1u);
  struct Case {
    const char* text;
    std::size_t marks;
  };
  // A malformed sequence costs one mark per byte that cannot start a character.
  for (const Case c : {Case{"\xE4\xB8\xAD" /* U+4E2D */, 1}, Case{"\xFF", 1}, Case{"\xC3" /* cut short */, 1},
                       Case{"\xED\xA0\x80" /* surrogate */, 3}, Case{"\xC0\xAF" /* overlong */, 2}}) {
    const auto quads = Quads(c.text, box, 30);
    ASSERT_EQ(quads.size(), c.marks) << c.text;
    // The uv tells which glyph was drawn: the same spot in the atlas means the same question mark.
    EXPECT_EQ(quads[0].uv[0], question[0].uv[0]) << c.text;
    if (c.marks == 1) {
      EXPECT_EQ(quads[0].pos[0], question[0].pos[0]) << c.text;
    }
  }
  // Carriage return and tab are the exception: they draw nothing, not even a mark.
  EXPECT_TRUE(Quads("\r\t", box, 30).empty());
}

// A character that was not baked would be drawn as a question mark, so a uv different from that
// mark's shows that the glyph has its own place in the atlas.
TEST_F(FontTest, BakesLatinExtendedAndSymbols) {
  const Rect box{0, 0, 200, 100};
  const auto question = Quads("?", box, 30);
  for (const char* text : {"\xC3\xA9" /* é */, "\xC5\x82" /* ł */, "\xE2\x82\xAC" /* € */, "\xE2\x80\xA6" /* … */,
                           "\xE2\x80\x94" /* — */}) {
    const auto quads = Quads(text, box, 30);
    EXPECT_FALSE(quads.empty()) << text;
    for (const QuadCmd& q : quads) EXPECT_NE(q.uv[0], question[0].uv[0]) << text;
  }
}

// The result is held from both sides: at the returned size the text stays in the box, and one
// percent larger it breaks at least one side. A size that is merely small enough would fail the
// second check.
TEST_F(FontTest, FitPixelSizeIsTheLargestSizeThatFits) {
  const std::string text = "Upgrade\nspeed";
  const Vec2 box{150, 80};
  const float fit = font_->FitPixelSize(text, box, 4, 200);
  const Vec2 size = font_->Measure(text, fit);
  EXPECT_LE(size.x, box.x + 1e-3f);
  EXPECT_LE(size.y, box.y + 1e-3f);
  const Vec2 larger = font_->Measure(text, fit * 1.01f);
  EXPECT_TRUE(larger.x > box.x || larger.y > box.y);

  // The limits win over the box. A box of 1000 by 1000 still gives the upper limit of 40, and one
  // of 3 by 3 gives the lower limit of 10 although the text does not fit at that size.
  EXPECT_FLOAT_EQ(font_->FitPixelSize("a", {1000, 1000}, 4, 40), 40);
  EXPECT_FLOAT_EQ(font_->FitPixelSize(text, {3, 3}, 10, 40), 10);
}

TEST_F(FontTest, WrappingBreaksAtSpacesWithinTheWidthAndWrapsBeforeItShrinks) {
  const std::string text = "Alle 6,9 Sek. ein neuer Mutant\nzweite Zeile";
  // Measuring the wanted first line makes the break fall after "ein" without a fixed width; the
  // extra 1 keeps rounding from pushing the word down.
  const float width = font_->Measure("Alle 6,9 Sek. ein", 20).x + 1;
  const std::string wrapped = font_->Wrap(text, 20, width);
  EXPECT_EQ(wrapped, "Alle 6,9 Sek. ein\nneuer Mutant\nzweite Zeile") << "its own break stays";
  EXPECT_LE(font_->Measure(wrapped, 20).x, width);
  EXPECT_EQ(font_->Wrap("Werbeeinstellungen", 20, 10), "Werbeeinstellungen") << "one word keeps its line";

  // A long line in a box three lines tall: wrapped, it keeps a larger size than shrunk onto one line.
  const std::string line = "Spawns a mutant of a higher level now and then";
  // Built for three lines at size 30, so the wrapped text needs no shrinking. On one line the same
  // text has to go below 20 to fit the width.
  const Vec2 box{font_->Measure("Spawns a mutant of", 30).x + 1, font_->LineHeight(30) * 3 + 1};
  std::string shown;
  const float size = font_->FitWrappedPixelSize(line, box, 10, 30, &shown);
  EXPECT_FLOAT_EQ(size, 30);
  // The wrapped text is handed back with the size; two breaks make the three lines the box has
  // room for.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 2);
  EXPECT_LT(font_->FitPixelSize(line, box, 10, 30), 20);
  EXPECT_FLOAT_EQ(font_->FitWrappedPixelSize(line, {5, 5}, 10, 30, &shown), 10) << "the least size when none fits";
}

}  // namespace
}  // namespace vx

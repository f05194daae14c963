/*
 * Checks that flattening a render list turns text into glyph quads at its place among the other
 * quads, and replaces what the output vector held before.
 */
#include "platform/render/flatten.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// The texture id serves as a label that shows where a quad ended up.
QuadCmd Marker(TextureId texture) {
  QuadCmd q;
  q.texture = texture;
  return q;
}

TEST(FlattenToQuadsTest, KeepsDrawOrderAndExpandsTextThroughTheFont) {
  TextureStore textures;
  std::string error;
  auto bytes = FontAtlas::ReadFile(VX_FONT_PATH, &error);
  ASSERT_TRUE(bytes) << error;
  auto font = FontAtlas::Bake(*bytes, 32, textures, &error);
  ASSERT_TRUE(font) << error;

  RenderList list{
      100, 100, Color::Black(), {Marker(7), TextCmd{"ab", {0, 0, 100, 100}, 20, Color::White()}, Marker(9)}};
  std::vector<QuadCmd> glyphs;
  // The expected glyph positions come from the font itself, so the test holds no numbers tied to
  // this typeface.
  font->AppendGlyphQuads(std::get<TextCmd>(list.items[1]), glyphs);
  ASSERT_EQ(glyphs.size(), 2u);

  std::vector<QuadCmd> out(5, Marker(3));  // stale contents are replaced
  FlattenToQuads(list, &*font, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].texture, 7u);
  EXPECT_EQ(out[1].texture, font->Texture());
  EXPECT_EQ(out[1].pos[0], glyphs[0].pos[0]);
  EXPECT_EQ(out[2].pos[0], glyphs[1].pos[0]);
  EXPECT_EQ(out[3].texture, 9u);

  // Without a font the text item is dropped and its neighbours close up, leaving two quads instead
  // of four.
  FlattenToQuads(list, nullptr, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].texture, 7u);
  EXPECT_EQ(out[1].texture, 9u);
}

}  // namespace
}  // namespace vx

/*
 * Flattens render lists of quads and texts into plain textured quads and checks what comes out and
 * in which order. Texts are expanded by a font baked from a real file into a texture store, and
 * clips are worked into the positions and uv of the quads themselves. The first test covers order
 * and the case without a font, the second cuts single quads by a table and then a whole word.
 */
#include "platform/render/flatten.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// The number is a label to recognise the quad by in the output; position and uv stay at their
// defaults.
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
  // The expected glyphs come from the font itself, so the test needs no glyph positions of its
  // own.
  std::vector<QuadCmd> glyphs;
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

  // Without a font the text is left out and its neighbours close up. The same output vector is
  // used again, so the four earlier quads must be gone too.
  FlattenToQuads(list, nullptr, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].texture, 7u);
  EXPECT_EQ(out[1].texture, 9u);
}

// A quad over (x0, y0)..(x1, y1) showing the whole texture, optionally mirrored left to right.
QuadCmd Upright(float x0, float y0, float x1, float y1, bool mirrored = false) {
  QuadCmd q;
  // Corners run bottom-left, bottom-right, top-right, top-left, with y upwards. An unmirrored quad
  // keeps the default uv, which the rows below expect as (0, 1) at corner 0 and (1, 0) at corner
  // 2.
  q.pos[0] = {x0, y0}, q.pos[1] = {x1, y0}, q.pos[2] = {x1, y1}, q.pos[3] = {x0, y1};
  if (mirrored) q.uv[0] = {1, 1}, q.uv[1] = {0, 1}, q.uv[2] = {0, 0}, q.uv[3] = {1, 0};
  return q;
}

// The uv is cut in the same proportion as the position. A quad 100 tall loses its upper half to
// the clip's height of 50, so v at its top moves from 0 to 0.5; the mirrored one from 80 to 120 is
// cut at 100, so u there is 0.5 instead of 0.
TEST(FlattenToQuadsTest, ClippedItemsAreCutToTheirClipWithTheirUvAndWhatLiesOutsideIsDropped) {
  const Rect clip{0, 0, 100, 50};
  struct Case {
    const char* what;
    QuadCmd quad;
    bool kept;
    Vec2 bottomLeft, topRight;  // the cut quad's corners 0 and 2
    Vec2 uvBottomLeft, uvTopRight;
  };
  QuadCmd turned;  // a diamond poking out of the clip's top
  turned.pos[0] = {50, 20}, turned.pos[1] = {70, 40}, turned.pos[2] = {50, 60}, turned.pos[3] = {30, 40};
  // A turned quad is dropped whole when it leaves the clip: this diamond reaches y 60, past the
  // clip's 50. Lowered by 15 it spans 5 to 45 and passes unchanged.
  QuadCmd turnedInside = turned;
  for (Vec2& p : turnedInside.pos) p.y -= 15;
  const Case cases[] = {
      {"inside", Upright(10, 10, 40, 40), true, {10, 10}, {40, 40}, {0, 1}, {1, 0}},
      {"top half out", Upright(0, 0, 100, 100), true, {0, 0}, {100, 50}, {0, 1}, {1, 0.5f}},
      {"mirrored, right part out", Upright(80, 0, 120, 40, true), true, {80, 0}, {100, 40}, {1, 1}, {0.5f, 0}},
      {"wholly above", Upright(0, 60, 100, 90), false, {}, {}, {}, {}},
      {"turned, partly out", turned, false, {}, {}, {}, {}},
      {"turned, inside", turnedInside, true, {50, 5}, {50, 45}, {0, 1}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuadCmd quad = c.quad;
    quad.clip = clip;
    std::vector<QuadCmd> out;
    FlattenToQuads(RenderList{100, 100, Color::Black(), {quad}}, nullptr, out);
    ASSERT_EQ(out.size(), c.kept ? 1u : 0u);
    // A dropped quad leaves the output empty, so the checks on its first element must not run.
    if (!c.kept) continue;
    EXPECT_FALSE(out[0].clip) << "backends never see a clip";
    EXPECT_EQ(out[0].pos[0], c.bottomLeft);
    EXPECT_EQ(out[0].pos[2], c.topRight);
    EXPECT_EQ(out[0].uv[0], c.uvBottomLeft);
    EXPECT_EQ(out[0].uv[2], c.uvTopRight);
  }

  // A clipped text keeps only the glyphs, or their parts, inside its clip.
  TextureStore textures;
  std::string error;
  auto bytes = FontAtlas::ReadFile(VX_FONT_PATH, &error);
  ASSERT_TRUE(bytes) << error;
  auto font = FontAtlas::Bake(*bytes, 32, textures, &error);
  ASSERT_TRUE(font) << error;
  TextCmd text{"HHHH", {0, 0, 100, 100}, 40, Color::White()};
  std::vector<QuadCmd> whole, cut;
  FlattenToQuads(RenderList{100, 100, Color::Black(), {text}}, &*font, whole);
  text.clip = Rect{0, 0, 50, 100};
  FlattenToQuads(RenderList{100, 100, Color::Black(), {text}}, &*font, cut);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_GT(cut.size(), 0u);
  EXPECT_LT(cut.size(), whole.size());
  // Counting glyphs would not notice one that is kept but sticks out, so each corner is checked as
  // well.
  for (const QuadCmd& glyph : cut)
    for (const Vec2& p : glyph.pos) EXPECT_LE(p.x, 50);
}

}  // namespace
}  // namespace vx

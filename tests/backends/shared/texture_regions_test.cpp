#include "backends/shared/texture_regions.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace vx {
namespace {

// A quad drawing the texture rectangle u0..u1, v0..v1 with the colour's alpha.
QuadCmd Quad(TextureId texture, float u0, float v0, float u1, float v1, float alpha = 1) {
  QuadCmd quad;
  quad.texture = texture;
  quad.uv[0] = {u0, v1};
  quad.uv[1] = {u1, v1};
  quad.uv[2] = {u1, v0};
  quad.uv[3] = {u0, v0};
  quad.color = {1, 1, 1, alpha};
  return quad;
}

// 4 x 4 texels, opaque but for the top right one (x 3, y 0), half transparent.
Image MostlyOpaque() {
  Image image{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
  image.rgba[3 * 4 + 3] = 128;
  return image;
}

TEST(TextureRegions, AQuadIsOpaqueOnlyWhereFilteringReadsNoTranslucentTexel) {
  TextureStore textures;
  const TextureId atlas = textures.Add(MostlyOpaque(), "atlas");
  const float kFar = std::numeric_limits<float>::max();
  struct Case {
    const char* what;
    QuadCmd quad;
    bool opaque;
  };
  const Case cases[] = {
      {"the white texture with an opaque colour", Quad(0, 0, 0, 1, 1), true},
      {"the white texture, alpha just below 1", Quad(0, 0, 0, 1, 1, 0.99f), false},
      {"the whole atlas, with its translucent texel", Quad(atlas, 0, 0, 1, 1), false},
      {"the left half: filtering reaches texel 2, not 3", Quad(atlas, 0, 0, 0.5f, 1), true},
      {"three quarters: filtering reaches texel 3", Quad(atlas, 0, 0, 0.75f, 1), false},
      {"the bottom half, under the translucent texel", Quad(atlas, 0, 0.5f, 1, 1), true},
      {"the top half", Quad(atlas, 0, 0, 1, 0.5f), false},
      {"uv far outside clamps to the edge texels", Quad(atlas, -kFar, 0.75f, -kFar / 2, 1), true},
      {"uv that is not a number", Quad(atlas, std::numeric_limits<float>::quiet_NaN(), 0, 1, 1), false},
      {"alpha that is not a number", Quad(0, 0, 0, 1, 1, std::numeric_limits<float>::quiet_NaN()), false},
  };
  TextureRegions regions;
  for (int pass = 0; pass < 2; ++pass) {  // the second answers from what the first learnt
    for (const Case& c : cases) EXPECT_EQ(regions.IsOpaque(textures, c.quad), c.opaque) << c.what << ", pass " << pass;
  }
}

TEST(TextureRegions, QuadsAreCutToWhereFilteringReadsAVisibleTexel) {
  // 8 x 2 texels, visible only in columns 2 and 3 (any row); the right one half transparent.
  Image image{8, 2, std::vector<std::uint8_t>(8 * 2 * 4, 0)};
  for (int y = 0; y < 2; ++y) {
    image.rgba[(std::size_t(y) * 8 + 2) * 4 + 3] = 255;
    image.rgba[(std::size_t(y) * 8 + 3) * 4 + 3] = 128;
  }
  TextureStore textures;
  const TextureId atlas = textures.Add(image, "atlas");
  // Filtering reads column 2 or 3 for u in (1.5 / 8, 4.5 / 8), widened by 1/64 texel for rounding.
  const float low = (1.5f - 1.0f / 64) / 8, high = (4.5f + 1.0f / 64) / 8;
  struct Case {
    const char* what;
    QuadCmd quad;
    bool visible;
    float left, right;  // the cut quad's x range, where it is visible
  };
  QuadCmd mirrored = Quad(atlas, 1, 0, 0, 1);
  QuadCmd transparent = Quad(atlas, 0.75f, 0, 1, 1);
  QuadCmd turnedUv = Quad(atlas, 0, 0, 1, 1);
  std::swap(turnedUv.uv[1], turnedUv.uv[3]);
  const Case cases[] = {
      {"the whole texture", Quad(atlas, 0, 0, 1, 1), true, low * 80, high * 80},
      {"mirrored along u", mirrored, true, (1 - high) * 80, (1 - low) * 80},
      {"only transparent texels", transparent, false, 0, 0},
      {"uv not along the edges: left whole", turnedUv, true, 0, 80},
  };
  TextureRegions regions;
  for (const Case& c : cases) {
    QuadCmd quad = c.quad;
    for (int corner = 0; corner < 4; ++corner)
      quad.pos[corner] = {corner == 1 || corner == 2 ? 80.0f : 0.0f, corner >= 2 ? 10.0f : 0.0f};
    const QuadCmd before = quad;
    ASSERT_EQ(regions.TrimToVisible(textures, quad), c.visible) << c.what;
    if (!c.visible) continue;
    EXPECT_NEAR(quad.pos[0].x, c.left, 1e-3f) << c.what;
    EXPECT_NEAR(quad.pos[1].x, c.right, 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(quad.pos[0].y, 0) << c.what << ": rows are all visible";
    EXPECT_FLOAT_EQ(quad.pos[3].y, 10) << c.what;
    if (c.left == 0) continue;  // left whole
    // Each corner of a cut quad keeps the uv the whole quad had at its place.
    for (int corner = 0; corner < 4; ++corner) {
      const float u = before.uv[0].x + (before.uv[1].x - before.uv[0].x) * quad.pos[corner].x / 80;
      EXPECT_NEAR(quad.uv[corner].x, u, 1e-5f) << c.what << ", corner " << corner;
    }
  }
}

// A turned sprite (its edges not along the screen axes) is cut along its own edges.
TEST(TextureRegions, ATurnedQuadIsCutAlongItsEdges) {
  Image image{4, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255}};  // visible: the right half
  TextureStore textures;
  QuadCmd quad = Quad(textures.Add(image, "half"), 0, 0, 1, 1);
  const Vec2 along{30, 40}, up{-4, 3};  // the edge from corner 0 to 1, and from 0 to 3
  quad.pos[0] = {100, 100};
  quad.pos[1] = quad.pos[0] + along;
  quad.pos[2] = quad.pos[1] + up;
  quad.pos[3] = quad.pos[0] + up;
  TextureRegions regions;
  ASSERT_TRUE(regions.TrimToVisible(textures, quad));
  const float from = (1.5f - 1.0f / 64) / 4;  // filtering first reads texel 2 past u = 1.5 / 4
  const Vec2 start = Vec2{100, 100} + along * from;
  EXPECT_NEAR(quad.pos[0].x, start.x, 1e-3f);
  EXPECT_NEAR(quad.pos[0].y, start.y, 1e-3f);
  EXPECT_NEAR(quad.pos[3].x, start.x + up.x, 1e-3f);
  EXPECT_NEAR(quad.pos[2].y, 100 + along.y + up.y, 1e-3f) << "the far end stays: texel 3 is at the edge";
  EXPECT_NEAR(quad.uv[0].x, from, 1e-5f);
}

TEST(TextureRegions, AReleasedTextureIsLookedAtAgain) {
  TextureStore textures;
  const TextureId atlas = textures.Add(MostlyOpaque(), "atlas");
  TextureRegions regions;
  ASSERT_FALSE(regions.IsOpaque(textures, Quad(atlas, 0, 0, 1, 1)));
  textures.Release(atlas);
  regions.Forget(atlas);
  EXPECT_TRUE(regions.IsOpaque(textures, Quad(atlas, 0, 0, 1, 1))) << "the store's white stand-in is opaque";
}

}  // namespace
}  // namespace vx

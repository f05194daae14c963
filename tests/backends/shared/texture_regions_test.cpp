#include "backends/shared/opaque_regions.h"

#include <gtest/gtest.h>

#include <limits>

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

TEST(OpaqueRegions, AQuadIsOpaqueOnlyWhereFilteringReadsNoTranslucentTexel) {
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
  OpaqueRegions regions;
  for (int pass = 0; pass < 2; ++pass) {  // the second answers from what the first learnt
    for (const Case& c : cases) EXPECT_EQ(regions.IsOpaque(textures, c.quad), c.opaque) << c.what << ", pass " << pass;
  }
}

TEST(OpaqueRegions, AReleasedTextureIsLookedAtAgain) {
  TextureStore textures;
  const TextureId atlas = textures.Add(MostlyOpaque(), "atlas");
  OpaqueRegions regions;
  ASSERT_FALSE(regions.IsOpaque(textures, Quad(atlas, 0, 0, 1, 1)));
  textures.Release(atlas);
  regions.Forget(atlas);
  EXPECT_TRUE(regions.IsOpaque(textures, Quad(atlas, 0, 0, 1, 1))) << "the store's white stand-in is opaque";
}

}  // namespace
}  // namespace vx

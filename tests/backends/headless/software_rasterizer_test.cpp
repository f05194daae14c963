/*
 * Draws small scenes on the CPU and compares the resulting bytes with colours worked out by hand,
 * with a geometric test per pixel, or with a second drawing. The fixture owns the texture store
 * and the rasterizer; a test adds its textures to that store first, then Draw wraps its items into
 * a render list and returns the image. Screen y grows upwards while image rows run from the top
 * down, so At does the flip for every check made in screen coordinates. The font tests bake their
 * atlas into the same store, and the last test reads a written PNG back.
 */
#include "backends/headless/software_rasterizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <string>

// The test program does not get stb's include folder; the headers also live under <stb/...>.
#include <stb/stb_image.h>

namespace vx {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Full red with full alpha, so a covered pixel reads exactly 255, 0, 0, 255 whatever lay below it.
constexpr Color kRed{1, 0, 0, 1};

// Reads a pixel by screen position: in an image 64 high, screenY 0 is row 63. Nothing checks the
// range, so x and screenY must lie inside the image.
Pixel At(const Image& image, int x, int screenY) {
  const std::size_t i = (static_cast<std::size_t>(image.height - 1 - screenY) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Corners go bottom left, bottom right, top right, top left. Texture 0 is plain white, so the
// default box shows its bare colour.
QuadCmd Box(Rect r, Color color, TextureId texture = 0) {
  QuadCmd q;
  q.texture = texture;
  q.pos[0] = {r.x, r.y}, q.pos[1] = {r.x + r.w, r.y}, q.pos[2] = {r.x + r.w, r.y + r.h}, q.pos[3] = {r.x, r.y + r.h};
  q.color = color;
  return q;
}

// A square of half-diagonal `radius` turned by `degrees` around centre.
QuadCmd Turned(Vec2 centre, float radius, float degrees, Color color) {
  QuadCmd q;
  for (int k = 0; k < 4; ++k) {
    // Starting at 225 degrees puts corner 0 at the bottom left when degrees is 0, and steps of 90
    // then give the same corner order as Box.
    const float angle = (degrees + 225.0f + 90.0f * static_cast<float>(k)) * std::numbers::pi_v<float> / 180.0f;
    q.pos[k] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  }
  q.color = color;
  return q;
}

class SoftwareRasterizerTest : public ::testing::Test {
 protected:
  // The default background is opaque black, so an untouched pixel reads 0, 0, 0, 255. Text needs a
  // font passed in, as the default is none.
  Image Draw(std::vector<RenderItem> items, int width = 64, int height = 64, Color clear = Color::Black(),
             const FontAtlas* font = nullptr) {
    RenderList list{width, height, clear, std::move(items)};
    return rasterizer_.Render(list, textures_, font);
  }

  TextureStore textures_;
  SoftwareRasterizer rasterizer_;
};

TEST_F(SoftwareRasterizerTest, ClearColourFillsTheImage) {
  const Image image = Draw({}, 7, 5, Color{0.2f, 0.4f, 0.6f, 0.8f});
  ASSERT_EQ(image.width, 7);
  ASSERT_EQ(image.height, 5);
  ASSERT_EQ(image.rgba.size(), 7u * 5 * 4);
  // Each channel is scaled by 255: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153 and 0.8 gives 204.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    ASSERT_EQ((Pixel{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]}),
              (Pixel{51, 102, 153, 204}));
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 2 is held to 255 and -1 to 0, and a value that is not a number also ends as 0.
  EXPECT_EQ(At(Draw({}, 2, 2, Color{2, -1, nan, 1}), 0, 0), (Pixel{255, 0, 0, 255})) << "out of range: clamped";
}

TEST_F(SoftwareRasterizerTest, UnusableSizesGiveAnEmptyImage) {
  // A zero side, a negative side and one that is too long are all refused with an empty image
  // instead of an allocation of that size.
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
    const Image image = Draw({}, w, h);
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
  }
}

TEST_F(SoftwareRasterizerTest, QuadCoversExactlyThePixelsWhoseCentresAreInside) {
  const Image image = Draw({Box({10, 20, 20, 30}, kRed)});
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // A pixel counts by its centre: column 10 has its centre at 10.5 and is in, column 30 at
      // 30.5 is out, so a width of 20 covers exactly 20 columns.
      const bool inside = x >= 10 && x < 30 && y >= 20 && y < 50;
      ASSERT_EQ(At(image, x, y), inside ? (Pixel{255, 0, 0, 255}) : (Pixel{0, 0, 0, 255})) << x << "," << y;
    }
  }
}

TEST_F(SoftwareRasterizerTest, RotatedQuadsOfEitherWindingCoverTheirShape) {
  const Vec2 centre{32, 32};
  const float radius = 20;
  for (float degrees : {0.0f, 45.0f, 17.0f}) {
    QuadCmd quad = Turned(centre, radius, degrees, kRed);
    QuadCmd reversed = quad;
    // Reversing the corners turns the winding round. Both versions must fill the same pixels, so
    // no quad may be dropped for facing away.
    std::reverse(std::begin(reversed.pos), std::end(reversed.pos));
    for (const QuadCmd& q : {quad, reversed}) {
      const Image image = Draw({q});
      // Inside the turned square: |rotated offset| under radius / sqrt 2 on both axes.
      const float r = degrees * std::numbers::pi_v<float> / 180.0f, half = radius / std::sqrt(2.0f);
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
          const float dx = static_cast<float>(x) + 0.5f - centre.x, dy = static_cast<float>(y) + 0.5f - centre.y;
          // Turning the offset back by the same angle makes the square upright again, so one
          // comparison per axis tells inside from outside.
          const float along = std::fabs(dx * std::cos(r) + dy * std::sin(r));
          const float across = std::fabs(-dx * std::sin(r) + dy * std::cos(r));
          const float edge = std::max(along, across) - half;
          if (std::fabs(edge) < 0.01f) continue;  // on the boundary: either answer is right
          ASSERT_EQ(At(image, x, y)[0], edge < 0 ? 255 : 0) << degrees << "deg at " << x << "," << y;
        }
      }
    }
  }
}

// The corners are used in the order given. Neighbouring shapes must list their shared corners with
// identical values, or their edges would not coincide.
QuadCmd Polygon(std::array<Vec2, 4> corners, Color color) {
  QuadCmd q;
  std::copy(corners.begin(), corners.end(), q.pos);
  q.color = color;
  return q;
}

TEST_F(SoftwareRasterizerTest, TranslucentShapesBlendEachPixelOnce) {
  // Each shape has edges through pixel centres, shared by the two triangles of a quad or by two
  // quads; its reference covers the same pixels with no edge through any centre. A pixel blended
  // twice shows as a second grey level, one skipped as a difference from the reference.
  const Color half{1, 1, 1, 0.5f};
  struct Case {
    const char* name;
    std::vector<RenderItem> items, reference;
  };
  // The slanted edge moves half a pixel per row: from x 20.25 at y 4 it reaches 20.5 at y 4.5,
  // which is the centre of a pixel. The upright edge lies at 4 + 26.5 = 30.5, through every centre
  // of column 30, where its reference has the edge at 30.
  const Case cases[] = {
      {"quad diagonal", {Box({4, 4, 40, 40}, half)}, {Box({4, 4, 20, 40}, half), Box({24, 4, 20, 40}, half)}},
      {"slanted shared edge",
       {Polygon({{{4, 4}, {20.25f, 4}, {48.25f, 60}, {32, 60}}}, half),
        Polygon({{{20.25f, 4}, {40, 4}, {68, 60}, {48.25f, 60}}}, half)},
       {Polygon({{{4, 4}, {40, 4}, {68, 60}, {32, 60}}}, half)}},
      {"mirrored slanted shared edge",
       {Polygon({{{60, 4}, {43.75f, 4}, {15.75f, 60}, {32, 60}}}, half),
        Polygon({{{43.75f, 4}, {24, 4}, {-4, 60}, {15.75f, 60}}}, half)},
       {Polygon({{{60, 4}, {24, 4}, {-4, 60}, {32, 60}}}, half)}},
      {"vertical shared edge",
       {Box({4, 4, 26.5f, 56}, half), Box({30.5f, 4, 29.5f, 56}, half)},
       {Box({4, 4, 26, 56}, half), Box({30, 4, 30, 56}, half)}},
      {"horizontal shared edge",
       {Box({4, 4, 56, 26.5f}, half), Box({4, 30.5f, 56, 29.5f}, half)},
       {Box({4, 4, 56, 26}, half), Box({4, 30, 56, 30}, half)}},
  };
  for (const Case& c : cases) {
    const Image image = Draw(c.items);
    std::set<int> levels;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) levels.insert(image.rgba[i]);
    // Half-transparent white over black gives 128 once; a second blend would lift it to about 191
    // and add a third level to the set.
    EXPECT_EQ(levels, (std::set<int>{0, 128})) << c.name;
    EXPECT_EQ(image.rgba, Draw(c.reference).rgba) << c.name;
  }
}

TEST_F(SoftwareRasterizerTest, FirstTextureRowLandsAtTheTopOfTheQuad) {
  // Rows top to bottom: red green / blue white.
  const TextureId texture =
      textures_.Add(Image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}});
  // Each texel spans 20 pixels and has its centre 10 pixels from the edge. The probes at 2 and 37
  // lie outside those centres, where filtering has a single texel to read, so the colours are
  // exact.
  const Image image = Draw({Box({0, 0, 40, 40}, Color::White(), texture)}, 40, 40);
  EXPECT_EQ(At(image, 2, 37), (Pixel{255, 0, 0, 255}));      // screen top-left
  EXPECT_EQ(At(image, 37, 37), (Pixel{0, 255, 0, 255}));     // top-right
  EXPECT_EQ(At(image, 2, 2), (Pixel{0, 0, 255, 255}));       // bottom-left
  EXPECT_EQ(At(image, 37, 2), (Pixel{255, 255, 255, 255}));  // bottom-right
  // Image row 0 is the top of the screen.
  EXPECT_EQ((Pixel{image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3]}), (Pixel{255, 0, 0, 255}));
}

TEST_F(SoftwareRasterizerTest, QuadUvSelectsPartOfTheTexture) {
  const TextureId texture =
      textures_.Add(Image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}});
  // Texture v grows downwards while the corners start at the bottom left, so corners 0 and 1 take
  // the larger v.
  QuadCmd q = Box({0, 0, 16, 16}, Color::White(), texture);
  // Between the centre of the bottom-right texel and the texture's corner: white throughout,
  // with nothing bleeding in from the opposite edge.
  q.uv[0] = {0.75f, 1}, q.uv[1] = {1, 1}, q.uv[2] = {1, 0.75f}, q.uv[3] = {0.75f, 0.75f};
  const Image image = Draw({q}, 16, 16);
  for (std::size_t i = 0; i < image.rgba.size(); ++i) ASSERT_EQ(image.rgba[i], 255) << i;
}

TEST_F(SoftwareRasterizerTest, ColourTintsTheTextureAndLaterQuadsCoverEarlier) {
  // List order decides what is on top: the second box replaces the red inside 8 to 23, and the
  // pixel at 2, 2 lies in the first box alone.
  const Image image = Draw({Box({0, 0, 32, 32}, kRed), Box({8, 8, 16, 16}, Color{0.2f, 0.4f, 0.6f, 1})}, 32, 32);
  EXPECT_EQ(At(image, 2, 2), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(At(image, 16, 16), (Pixel{51, 102, 153, 255}));
}

TEST_F(SoftwareRasterizerTest, AFlatQuadFillsTheTexturesShapeWithItsColour) {
  // Rows top to bottom: opaque red, half-covered green / clear blue, opaque white.
  const TextureId texture =
      textures_.Add(Image{2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255}});
  QuadCmd q = Box({0, 0, 40, 40}, {0.2f, 0.4f, 0.6f, 1}, texture);
  // A flat quad takes only the alpha from its texture. The green texel's alpha of 128 is about
  // half, so 51, 102, 153 over black becomes 26, 51, 77, with no green of its own.
  q.flat = true;
  const Image image = Draw({q}, 40, 40);
  EXPECT_EQ(At(image, 2, 37), (Pixel{51, 102, 153, 255}));
  EXPECT_EQ(At(image, 37, 37), (Pixel{26, 51, 77, 255})) << "half its colour over the black";
  EXPECT_EQ(At(image, 2, 2), (Pixel{0, 0, 0, 255})) << "nothing where the texture is clear";
  EXPECT_EQ(At(image, 37, 2), (Pixel{51, 102, 153, 255}));
}

TEST_F(SoftwareRasterizerTest, BlendsSourceOverWithStraightAlpha) {
  struct Case {
    Color clear, quad;
    Pixel expected;
  };
  // The resulting alpha is a + b * (1 - a), and the colour is divided by it again. In the third
  // case 0.5 over 0.5 gives 0.75, or 191; red is 0.5 / 0.75, or 170, and green 0.25 / 0.75, or 85.
  const Case cases[] = {
      {{0, 0, 1, 1}, {1, 0, 0, 0.25f}, {64, 0, 191, 255}},
      {{0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},      // onto nothing: colour stays, alpha adds
      {{0, 1, 0, 0.5f}, {1, 0, 0, 0.5f}, {170, 85, 0, 191}},  // over a translucent pixel
      {{0, 0, 1, 1}, {1, 0, 0, 0}, {0, 0, 255, 255}},         // invisible
  };
  for (const Case& c : cases) {
    const Pixel got = At(Draw({Box({0, 0, 4, 4}, c.quad)}, 4, 4, c.clear), 1, 1);
    // One step of difference is allowed, so the test does not depend on how halves are rounded.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.expected[k], 1) << "channel " << k;
  }
}

TEST_F(SoftwareRasterizerTest, ClipsQuadsReachingPastTheImageAndSkipsBrokenOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  QuadCmd brokenCorner = Box({0, 0, 8, 8}, kRed), brokenUv = brokenCorner;
  brokenCorner.pos[2].x = nan;
  brokenUv.uv[1].y = std::numeric_limits<float>::infinity();
  const QuadCmd brokenColour = Box({0, 0, 8, 8}, Color{1, nan, 0, 1});
  // The sound boxes reach far past the image, with coordinates too large for an int, so they must
  // be clipped before any conversion to pixels. The three broken ones each have a bad value in a
  // different field: a corner, a uv and the colour.
  const Image image = Draw({Box({-100, 5, 130, 1e9f}, kRed), brokenCorner, brokenUv, brokenColour,
                            Box({-1e30f, 0, 2e30f, 3}, Color::White())},
                           16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Rows 3 and 4 matter most: no sound box covers them, but the broken ones would, so they
      // stay black only if those were skipped.
      const Pixel expected = y < 3                ? Pixel{255, 255, 255, 255}
                             : (y >= 5 && x < 30) ? Pixel{255, 0, 0, 255}
                                                  : Pixel{0, 0, 0, 255};
      ASSERT_EQ(At(image, x, y), expected) << x << "," << y;
    }
  }
}

class SoftwareRasterizerTextTest : public SoftwareRasterizerTest {
 protected:
  // Baking stores the atlas in textures_, the store that Draw passes on. A failed assertion here
  // keeps the test body from running, so the body may use font_ without checking it.
  void SetUp() override {
    std::string error;
    auto bytes = FontAtlas::ReadFile(VX_FONT_PATH, &error);
    ASSERT_TRUE(bytes) << error;
    font_ = FontAtlas::Bake(*bytes, 48, textures_, &error);
    ASSERT_TRUE(font_) << error;
  }
  std::optional<FontAtlas> font_;
};

TEST_F(SoftwareRasterizerTextTest, TextDrawsItsColourInsideItsBoxOnly) {
  const Rect box{20, 30, 80, 40};
  const TextCmd text{"Hig", box, 24, Color{0, 1, 0, 1}};
  // The image is larger than the box on all sides, which leaves room for stray glyph pixels to be
  // noticed.
  const Image image = Draw({text}, 120, 100, Color::Black(), &*font_);
  int solid = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 120; ++x) {
      const Pixel p = At(image, x, y);
      ASSERT_EQ(p[0], 0);
      ASSERT_EQ(p[2], 0);
      if (!box.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) {
        ASSERT_EQ(p[1], 0) << x << "," << y;
      }
      // Counts strongly covered pixels. Without this total the checks above would also pass for
      // text that drew nothing.
      solid += p[1] > 200;
    }
  }
  EXPECT_GT(solid, 40);

  // Text without a font is skipped quietly, and the image equals an empty drawing byte for byte.
  EXPECT_EQ(Draw({text}, 120, 100).rgba, Draw({}, 120, 100).rgba) << "no font: text is left out";
}

TEST(WritePngTest, WritesAReadablePngAndReportsFailures) {
  Image image{3, 2, {}};
  // The bytes run from 0 to 230 in steps of 10, all different, so swapped rows or channels would
  // show, as would colours multiplied by their alpha.
  for (int i = 0; i < 3 * 2 * 4; ++i) image.rgba.push_back(static_cast<std::uint8_t>(i * 10));
  const std::string path = (std::filesystem::path(testing::TempDir()) / "vx_software_rasterizer_test.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(image, path, &error)) << error;
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so 3 x 2 pixels give the 24
  // bytes compared below. The buffer belongs to the caller and is freed with stbi_image_free.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels, pixels + 24), image.rgba);
  stbi_image_free(pixels);
  // A successful write leaves no partial file next to the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  std::filesystem::remove(path);

  // Both failures, a folder that does not exist and an image without pixels, return false and name
  // the path in the error.
  EXPECT_FALSE(WritePng(image, "/nonexistent/dir/shot.png", &error));
  EXPECT_THAT(error, ::testing::HasSubstr("/nonexistent/dir/shot.png"));
  EXPECT_FALSE(WritePng(Image{}, path, &error));
  EXPECT_THAT(error, ::testing::HasSubstr(path));
}

}  // namespace
}  // namespace vx

#include "backends/shared/gl_renderer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "backends/desktop/desktop_window.h"
#include "platform/render/font.h"

namespace vx {
namespace {

constexpr int kWidth = 96, kHeight = 64;
constexpr Color kClear{0.0f, 0.25f, 0.0f, 1.0f};

struct Rgb {
  int r, g, b;
};

// An untextured quad covering the pixel rectangle r.
QuadCmd Box(Rect r, Color color, TextureId texture = 0) {
  QuadCmd quad;
  quad.texture = texture;
  quad.pos[0] = {r.x, r.y};
  quad.pos[1] = {r.x + r.w, r.y};
  quad.pos[2] = {r.x + r.w, r.y + r.h};
  quad.pos[3] = {r.x, r.y + r.h};
  quad.color = color;
  return quad;
}

class GlRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    window = std::make_unique<DesktopWindow>(WindowOptions{kWidth, kHeight, "gl renderer test"});
    window->PumpEvents();
  }

  // Draws list and reads it back; the window is always kWidth x kHeight here.
  void Render(const FontAtlas* font = nullptr) {
    ASSERT_EQ(window->PixelSize(), (Vec2Int{kWidth, kHeight}));
    GlRenderer renderer(textures, font);
    renderer.Draw(list, window->PixelSize());
    shot = renderer.ReadPixels();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
  }

  // The pixel at screen position (x, y) with the origin at the bottom left, as the list uses.
  Rgb At(int x, int y) const {
    const std::size_t i = (std::size_t(kHeight - 1 - y) * kWidth + std::size_t(x)) * 4;
    return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
  }

  void ExpectNear(int x, int y, Rgb want, int tolerance = 3) const {
    const Rgb got = At(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "red at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "blue at " << x << "," << y;
  }

  std::unique_ptr<DesktopWindow> window;
  TextureStore textures;
  RenderList list{kWidth, kHeight, kClear, {}};
  Image shot;
};

TEST_F(GlRendererTest, ClearsAndDrawsColouredQuadsInOrderWithAlpha) {
  list.items.push_back(Box({10, 10, 20, 20}, {1, 0, 0, 1}));
  list.items.push_back(Box({20, 20, 20, 20}, {0, 0, 1, 1}));     // covers the red one's corner
  list.items.push_back(Box({60, 10, 20, 20}, {1, 1, 1, 0.5f}));  // half over the clear colour
  list.items.push_back(Box({60, 40, 20, 20}, {1, 1, 1, 0}));     // invisible
  Render();
  ExpectNear(2, 2, {0, 64, 0});
  ExpectNear(12, 12, {255, 0, 0});
  ExpectNear(25, 25, {0, 0, 255});
  ExpectNear(38, 38, {0, 0, 255});
  ExpectNear(70, 20, {128, 160, 128});
  ExpectNear(70, 50, {0, 64, 0});
  // Edges land on pixel boundaries: the red quad spans pixels 10..29 exactly.
  ExpectNear(9, 15, {0, 64, 0});
  ExpectNear(10, 15, {255, 0, 0});
  ExpectNear(19, 29, {255, 0, 0});
  ExpectNear(19, 30, {0, 64, 0});
}

TEST_F(GlRendererTest, TexturesShowTheirFirstRowAtTheTopAndSwitchPerQuad) {
  // 2 x 2: first row red, green; second row blue, white.
  const TextureId quadrants =
      textures.Add({2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}}, "quadrants");
  const TextureId yellow = textures.Add({1, 1, {255, 255, 0, 255}}, "yellow");
  list.items.push_back(Box({0, 0, 40, 40}, Color::White(), quadrants));
  list.items.push_back(Box({50, 0, 10, 10}, Color::White()));
  list.items.push_back(Box({50, 20, 10, 10}, {1, 1, 1, 1}, yellow));
  list.items.push_back(Box({70, 0, 20, 20}, {1, 1, 1, 1}, quadrants));         // the first texture again
  list.items.push_back(Box({70, 30, 10, 10}, {0.5f, 0.5f, 0.5f, 1}, yellow));  // colour tints
  Render();
  ExpectNear(3, 36, {255, 0, 0});  // top left: first pixel of the first row
  ExpectNear(36, 36, {0, 255, 0});
  ExpectNear(3, 3, {0, 0, 255});
  ExpectNear(36, 3, {255, 255, 255});
  ExpectNear(55, 5, {255, 255, 255});
  ExpectNear(55, 25, {255, 255, 0});
  ExpectNear(71, 18, {255, 0, 0});
  ExpectNear(75, 35, {128, 128, 0});
}

// Pictures drawn while playing come and go: one added after the first frame is uploaded when first
// drawn, and a released one's upload is freed, never drawn again from the old copy.
TEST_F(GlRendererTest, TexturesAddedLaterAreDrawnAndReleasedOnesAreFreed) {
  ASSERT_EQ(window->PixelSize(), (Vec2Int{kWidth, kHeight}));
  GlRenderer renderer(textures, nullptr);
  renderer.Draw(list, window->PixelSize());
  const TextureId red = textures.Add({1, 1, {255, 0, 0, 255}}, "red");
  list.items.push_back(Box({0, 0, 40, 40}, Color::White(), red));
  renderer.Draw(list, window->PixelSize());
  shot = renderer.ReadPixels();
  ExpectNear(20, 20, {255, 0, 0});

  textures.Release(red);
  const TextureId blue = textures.Add({1, 1, {0, 0, 255, 255}}, "blue");
  list.items.push_back(Box({50, 0, 40, 40}, Color::White(), blue));
  renderer.Draw(list, window->PixelSize());
  shot = renderer.ReadPixels();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  ExpectNear(20, 20, {255, 255, 255});  // the store's stand-in, not the freed red copy
  ExpectNear(70, 20, {0, 0, 255});
}

TEST_F(GlRendererTest, FlatQuadsFillTheTexturesShapeWithTheirColour) {
  // 2 x 1: opaque red, then clear.
  const TextureId shape = textures.Add({2, 1, {255, 0, 0, 255, 0, 0, 255, 0}}, "shape");
  QuadCmd flat = Box({0, 0, 40, 20}, {0.5f, 0.5f, 1, 1}, shape);
  flat.flat = true;
  QuadCmd flatAgain = Box({50, 0, 40, 20}, {0.5f, 0.5f, 1, 1}, shape);
  flatAgain.flat = true;
  list.items.push_back(flat);
  list.items.push_back(Box({0, 30, 40, 20}, {0.5f, 0.5f, 1, 1}, shape));  // the same texture, not flat
  list.items.push_back(flatAgain);
  Render();
  ExpectNear(5, 10, {128, 128, 255});
  ExpectNear(35, 10, {0, 64, 0});  // clear part of the shape
  ExpectNear(5, 40, {128, 0, 0});
  ExpectNear(55, 10, {128, 128, 255});
}

// Opaque quads are drawn without blending: translucent ones after them, in the same frame or the
// next, still blend, and a texture with translucent texels blends under an opaque colour.
TEST_F(GlRendererTest, QuadsAfterOpaqueOnesStillBlend) {
  ASSERT_EQ(window->PixelSize(), (Vec2Int{kWidth, kHeight}));
  const TextureId red = textures.Add({1, 1, {255, 0, 0, 255}}, "red");
  const TextureId halfRed = textures.Add({1, 1, {255, 0, 0, 128}}, "half red");
  GlRenderer renderer(textures, nullptr);
  list.items.push_back(Box({0, 0, 40, 40}, Color::White(), red));
  list.items.push_back(Box({20, 20, 40, 40}, {1, 1, 1, 0.5f}));  // over the red quad and the clear colour
  list.items.push_back(Box({70, 0, 20, 20}, Color::White(), halfRed));
  list.items.push_back(Box({70, 40, 20, 20}, Color::White(), red));  // the frame ends with an opaque quad
  renderer.Draw(list, window->PixelSize());
  shot = renderer.ReadPixels();
  ExpectNear(10, 10, {255, 0, 0});
  ExpectNear(30, 30, {255, 128, 128});
  ExpectNear(50, 50, {128, 160, 128});
  ExpectNear(80, 10, {128, 32, 0});
  ExpectNear(80, 50, {255, 0, 0});

  list.items = {Box({0, 0, 40, 40}, {1, 1, 1, 0.5f})};
  renderer.Draw(list, window->PixelSize());
  shot = renderer.ReadPixels();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  ExpectNear(10, 10, {128, 160, 128});
}

// Quads are cut to where their texture shows: the faint edges that filtering blends in around the
// visible texels stay, and the transparent rest shows what is under it.
TEST_F(GlRendererTest, TransparentMarginsLeaveTheFilteredEdgesOfWhatShows) {
  // 8 x 1 red texels; only the third and fourth are opaque, the rest transparent.
  Image stripe{8, 1, {}};
  for (std::uint8_t alpha : {0, 0, 255, 255, 0, 0, 0, 0}) stripe.rgba.insert(stripe.rgba.end(), {255, 0, 0, alpha});
  const TextureId red = textures.Add(stripe, "stripe");
  list.items.push_back(Box({0, 0, kWidth, 30}, {0, 0, 1, 1}));
  list.items.push_back(Box({0, 10, 80, 10}, Color::White(), red));  // 10 pixels a texel
  Render();
  // At pixel x the filter weighs the texels either side of (x + 0.5) / 10 - 0.5.
  const struct {
    int x;
    float red;
  } cases[] = {{5, 0}, {14, 0}, {15, 0.05f}, {19, 0.45f}, {25, 1}, {35, 0.95f}, {44, 0.05f}, {45, 0}, {70, 0}};
  for (const auto& c : cases) ExpectNear(c.x, 15, {int(255 * c.red + 0.5f), 0, int(255 * (1 - c.red) + 0.5f)});
}

TEST_F(GlRendererTest, DrawsEveryQuadOfAFrameLargerThanOneIndexRange) {
  // More quads than 16-bit indices reach in one draw call; only the last one is green.
  for (int i = 0; i < 20000; ++i) list.items.push_back(Box({2, 2, 4, 4}, {1, 0, 0, 1}));
  list.items.push_back(Box({40, 40, 8, 8}, {0, 1, 0, 1}));
  Render();
  ExpectNear(3, 3, {255, 0, 0});
  ExpectNear(44, 44, {0, 255, 0});
}

TEST_F(GlRendererTest, ListSizeMapsOntoTheWholeFramebuffer) {
  list.width = kWidth / 2;
  list.height = kHeight / 2;
  list.items.push_back(Box({24, 16, 24, 16}, {1, 0, 0, 1}));  // the upper right quarter of the list
  Render();
  ExpectNear(60, 40, {255, 0, 0});
  ExpectNear(40, 40, {0, 64, 0});
}

TEST_F(GlRendererTest, TextRunsDrawTheirGlyphs) {
  std::string error;
  const auto ttf = FontAtlas::ReadFile(VX_FONT_PATH, &error);
  ASSERT_TRUE(ttf) << error;
  const std::optional<FontAtlas> font = FontAtlas::Bake(*ttf, 32, textures, &error);
  ASSERT_TRUE(font) << error;
  list.clear = Color::Black();
  list.items.push_back(TextCmd{"HH", {0, 0, kWidth, kHeight}, 40, Color::White()});
  Render(&*font);
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) lit += At(x, y).r > 128 ? 1 : 0;
  }
  EXPECT_GT(lit, 100) << "white ink of two capital letters";
  EXPECT_LT(lit, kWidth * kHeight / 2) << "but not a filled box";
}

}  // namespace
}  // namespace vx

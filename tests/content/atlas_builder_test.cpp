// Packing pictures into atlas pages: every sprite shows exactly its own picture, no two overlap,
// pages fill before a new one starts, the last page is only as tall as it needs, and packed pages
// can be installed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backends/headless/software_rasterizer.h"
#include "content/kit/atlas_builder.h"
#include "platform/render/render_list_builder.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"

namespace vx::content {
namespace {

// A picture whose every pixel names it: red = id, green = x, blue = y.
Image Tagged(int id, int w, int h) {
  // The id and both sides must stay within a byte for the tags to be unique. Full alpha makes
  // every pixel visible, so packing has no margin to trim and the sprite keeps the picture's full
  // size.
  Image img{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
      p[0] = std::uint8_t(id), p[1] = std::uint8_t(x), p[2] = std::uint8_t(y), p[3] = 255;
    }
  return img;
}

// Reads every sprite's pixels back through its texture coordinates, which checks placement, page
// lookup and naming together.
TEST(AtlasBuilder, EverySpriteShowsItsOwnPictureOnAFewPages) {
  struct Picture {
    int w, h;
  };
  // The areas add up to 6550 pixels against 4096 on a page, so one page can never hold them. The
  // two 20 x 20 pictures differ only in their tag, which would expose a mix-up between equal
  // sizes.
  const std::vector<Picture> pictures = {{20, 20}, {30, 10}, {64, 30}, {10, 40}, {20, 20}, {16, 16},
                                         {40, 12}, {12, 12}, {25, 25}, {33, 17}, {8, 8},   {50, 20}};
  TextureStore textures;
  SpriteStore sprites;
  AtlasBuilder atlas(64);
  // Ids start at 1 so that no picture carries a red of 0, and the width i lets each sprite be
  // traced back to its picture.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    atlas.Add("p" + std::to_string(i), Tagged(int(i) + 1, pictures[i].w, pictures[i].h), {float(i), 1}, {0.5f, 0.25f});
  const PackedAtlas packed = atlas.Pack();
  EXPECT_GT(packed.pages.size(), 1u) << "more than fits one 64 x 64 page";
  const auto made = InstallAtlas(packed, textures, sprites, "test");
  ASSERT_EQ(made.size(), pictures.size());
  // The store already holds the white texture as id 0, so the pages take the ids from 1 on.
  EXPECT_EQ(textures.Count(), 1 + packed.pages.size()) << "the white texture and the pages";

  std::set<std::tuple<TextureId, int, int>> used;  // (page, x, y) of every pixel handed out
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string name = "p" + std::to_string(i);
    SCOPED_TRACE(name);
    const Sprite* s = made.at(name);
    EXPECT_EQ(s, sprites.Find(name));
    EXPECT_EQ(s->size.x, float(i));
    EXPECT_EQ(s->pivot.y, 0.25f);
    const Image& page = textures.Get(s->texture);
    // Texture coordinates are fractions of the page, and adding 0.5 rounds the product to the
    // nearest texel instead of truncating it. The page's real height is used because the last page
    // may be shorter than 64.
    const int x0 = int(s->uv.x * float(page.width) + 0.5f), y0 = int(s->uv.y * float(page.height) + 0.5f);
    EXPECT_EQ(int(s->uv.w * float(page.width) + 0.5f), pictures[i].w);
    EXPECT_EQ(int(s->uv.h * float(page.height) + 0.5f), pictures[i].h);
    for (int y = 0; y < pictures[i].h; ++y)
      for (int x = 0; x < pictures[i].w; ++x) {
        const std::uint8_t* p = &page.rgba[(std::size_t(y0 + y) * page.width + std::size_t(x0 + x)) * 4];
        ASSERT_EQ(p[0], i + 1);
        ASSERT_EQ(p[1], x);
        ASSERT_EQ(p[2], y);
        // The insert fails when an earlier sprite already claimed this texel of this page.
        ASSERT_TRUE(used.insert({s->texture, x0 + x, y0 + y}).second) << "overlap at " << x0 + x << "," << y0 + y;
      }
  }
  for (std::size_t id = 1; id < textures.Count(); ++id) {
    const Image& page = textures.Get(TextureId(id));
    EXPECT_EQ(page.width, 64);
    if (id + 1 < textures.Count()) {
      EXPECT_EQ(page.height, 64) << "only the last page is cut short";
    } else {
      // Finds the lowest row used on this page: pixels of other pages count as -1 and lose to any
      // row here. Rows count from 0, hence the 1 added below to get a height.
      const auto lowest = std::max_element(used.begin(), used.end(), [id](const auto& a, const auto& b) {
        return (std::get<0>(a) == id ? std::get<2>(a) : -1) < (std::get<0>(b) == id ? std::get<2>(b) : -1);
      });
      EXPECT_EQ(page.height, std::get<2>(*lowest) + 1) << "as tall as its pictures";
    }
  }
  // Pack() hands over what was added, so a second call without new pictures has no sprites to
  // return.
  EXPECT_TRUE(atlas.Pack().sprites.empty()) << "the builder is empty after packing";
  // The packed pages stay with the atlas: installing again gives a second set, and every store
  // shows the atlas's own pixels rather than a copy of them.
  const std::size_t first = textures.Count();
  InstallAtlas(packed, textures, sprites, "again");
  ASSERT_EQ(textures.Count(), first + packed.pages.size());
  // Addresses are compared, not contents, so a store that copied the pages would fail even with
  // equal pixels.
  for (std::size_t i = 0; i < packed.pages.size(); ++i) {
    EXPECT_EQ(&textures.Get(TextureId(first + i)), packed.pages[i].get()) << "page " << i;
    EXPECT_EQ(&textures.Get(TextureId(1 + i)), packed.pages[i].get()) << "page " << i;
  }
}

// A 24 x 16 picture, transparent but for an opaque box and a half-transparent rim around it.
Image Framed(int x0, int y0, int x1, int y1) {
  // The vector starts zeroed, so whatever the loop below leaves alone is fully transparent.
  Image img{24, 16, std::vector<std::uint8_t>(24 * 16 * 4)};
  // The rim is one pixel wide and clipped at the picture's border, so a box touching an edge has
  // no rim there.
  for (int y = std::max(y0 - 1, 0); y <= std::min(y1 + 1, 15); ++y)
    for (int x = std::max(x0 - 1, 0); x <= std::min(x1 + 1, 23); ++x) {
      std::uint8_t* p = &img.rgba[(std::size_t(y) * 24 + x) * 4];
      const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      // The largest values are 230 and 225, so position stays readable from the colour without
      // overflowing a byte. The rim's alpha of 90 must count as visible when the picture is cut.
      p[0] = std::uint8_t(10 * x), p[1] = std::uint8_t(15 * y), p[2] = 200, p[3] = inside ? 255 : 90;
    }
  return img;
}

// Each picture is packed alone, so the page's height is exactly that of the texels kept.
TEST(AtlasBuilder, APictureKeepsOnlyItsVisiblePixelsAndATransparentTexelAround) {
  struct Case {
    const char* what;
    Image picture;
    int x0, y0, x1, y1;              // the texels kept, inclusive
    // In the first case the box 6..12 gains a rim to 5..13 and a transparent texel to 4..14, and
    // the sprite starts half a texel inside that, at 4.5. An edge where the picture itself ends
    // has no spare texel and so no inset.
    float left, top, right, bottom;  // how far in from the kept texels' edges the sprite starts
  };
  const Case cases[] = {
      {"margins on every side", Framed(6, 4, 12, 9), 4, 2, 14, 11, 0.5f, 0.5f, 0.5f, 0.5f},
      {"visible up to the left and bottom edges", Framed(0, 3, 5, 15), 0, 1, 7, 15, 0, 0.5f, 0.5f, 0},
      {"nothing visible is kept whole", Image{24, 16, std::vector<std::uint8_t>(24 * 16 * 4)}, 0, 0, 23, 15, 0, 0, 0,
       0},
      {"visible everywhere is kept whole", Tagged(1, 24, 16), 0, 0, 23, 15, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtlasBuilder atlas(64);
    atlas.Add("p", c.picture, {3, 2}, {0.25f, 0.75f});
    const PackedAtlas packed = atlas.Pack();
    ASSERT_EQ(packed.sprites.size(), 1u);
    const PackedAtlas::Placed& s = packed.sprites[0];
    const Image& page = *packed.pages[0];
    EXPECT_EQ(s.size, (Vec2{3, 2})) << "the sprite's size and pivot stay those of the whole picture";
    EXPECT_EQ(s.pivot, (Vec2{0.25f, 0.75f}));
    const int w = c.x1 - c.x0 + 1, h = c.y1 - c.y0 + 1;
    EXPECT_EQ(page.height, h);
    // For the first case 11 x 10 texels are kept and 10 x 9 shown, so drawn is 4.5/24 across,
    // 4.5/16 up, 10/24 wide and 9/16 high.
    const float shownW = float(w) - c.left - c.right, shownH = float(h) - c.top - c.bottom;
    EXPECT_FLOAT_EQ(s.drawn.x, (float(c.x0) + c.left) / 24);
    EXPECT_FLOAT_EQ(s.drawn.y, (float(15 - c.y1) + c.bottom) / 16) << "from the bottom, as the pivot";
    EXPECT_FLOAT_EQ(s.drawn.w, shownW / 24);
    EXPECT_FLOAT_EQ(s.drawn.h, shownH / 16);
    EXPECT_FLOAT_EQ(s.uv.w * float(page.width), shownW);
    EXPECT_FLOAT_EQ(s.uv.h * float(page.height), shownH);
    // Takes the inset off again to reach the corner of the kept texels, which the coordinates
    // themselves start inside of.
    const int px = int(s.uv.x * float(page.width) - c.left + 0.5f);
    const int py = int(s.uv.y * float(page.height) - c.top + 0.5f);
    // Compares all four channels, so the transparent texels around the picture must also match the
    // source.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int channel = 0; channel < 4; ++channel)
          ASSERT_EQ(page.rgba[(std::size_t(py + y) * page.width + px + x) * 4 + channel],
                    c.picture.rgba[(std::size_t(c.y0 + y) * 24 + c.x0 + x) * 4 + channel])
              << x << "," << y;
  }
}

// The frame of a scene showing sprite as a world sprite (plain and mirrored) and as UI images of
// every fill mode, drawn by the software rasteriser.
Image DrawEveryWay(const Sprite* sprite, const TextureStore& textures) {
  // Both calls must build the same scene, so that only the sprite and its textures can make the
  // frames differ.
  Scene scene;
  Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
  camera.SetPixelSize(120, 120);
  for (const auto& [x, flip] : {std::pair{-2.5f, false}, {0.5f, true}}) {
    ObjectRef object = scene.CreateObject("sprite");
    object.SetLocalPosition({x, 3.3f, 0});
    // The turn makes the quad's edges cross the pixel grid at a slant, so sampling near the border
    // is tested as well.
    object.SetLocalEulerAngles({0, 0, 20});
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.flipX = renderer.flipY = flip;
  }
  ObjectRef canvas = scene.CreateObject("canvas");
  canvas.AddComponent<ui::Canvas>();
  struct Use {
    ui::Image::FillMode mode;
    float amount;
    Vec2 at;
  };
  // The partial amounts end the fill inside the picture, where a cut sprite has to work out the
  // boundary from the whole picture's area and not from its smaller quad.
  for (const Use& use :
       {Use{ui::Image::FillMode::Simple, 1, {-600, -400}}, Use{ui::Image::FillMode::Horizontal, 0.6f, {0, -400}},
        Use{ui::Image::FillMode::Vertical, 0.35f, {600, -400}}, Use{ui::Image::FillMode::Radial360, 0.7f, {0, 300}}}) {
    ObjectRef object = scene.CreateObject("image", canvas);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.sizeDelta = {540, 360};
    object.SetLocalPosition({use.at.x, use.at.y, 0});
    ui::Image& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.fillMode = use.mode;
    image.SetFillAmount(use.amount);
  }
  RenderList list;
  RenderListBuilder().Build(scene, &camera, SortingLayers{{"Default"}}, {120, 120}, nullptr, list);
  return SoftwareRasterizer().Render(list, textures, nullptr);
}

TEST(AtlasBuilder, ACutPictureDrawsWhatTheWholeOneDraws) {
  const Image picture = Framed(7, 3, 15, 10);
  TextureStore wholeTextures;
  SpriteStore wholeSprites;
  // The reference sprite bypasses the atlas: it shows the full texture, with the same size and
  // pivot as the packed one.
  const Sprite* whole = wholeSprites.Add(Sprite{"p", wholeTextures.Add(picture), {0, 0, 1, 1}, {3, 2}, {0.3f, 0.6f}});
  TextureStore cutTextures;
  SpriteStore cutSprites;
  AtlasBuilder atlas(32);
  atlas.Add("filler", Tagged(9, 32, 20), {1, 1}, {0.5f, 0.5f});  // opaque neighbours on the page
  atlas.Add("p", picture, {3, 2}, {0.3f, 0.6f});
  atlas.Add("filler2", Tagged(8, 32, 4), {1, 1}, {0.5f, 0.5f});
  // The packed atlas is a temporary that is gone after this statement, so drawing later depends on
  // the stores keeping the pages and the sprite alive.
  const Sprite* cut = InstallAtlas(atlas.Pack(), cutTextures, cutSprites, "test").at("p");
  // If nothing had been cut, the comparison below would hold trivially.
  ASSERT_NE(cut->drawn, (Rect{0, 0, 1, 1})) << "the picture was cut";

  const Image expected = DrawEveryWay(whole, wholeTextures), drawn = DrawEveryWay(cut, cutTextures);
  ASSERT_EQ(drawn.rgba.size(), expected.rgba.size());
  int touched = 0;
  for (std::size_t i = 0; i < drawn.rgba.size(); ++i) {
    // The cut quads' texture coordinates round differently in the last bit: a level at most.
    ASSERT_NEAR(drawn.rgba[i], expected.rgba[i], 1) << "pixel " << i / 4 % 120 << "," << i / 4 / 120;
    // Counts each pixel once, at its red byte, by looking at its blue byte two further on; visible
    // parts of the picture have a blue of 200. Two blank frames would match, so the total must be
    // substantial.
    touched += i % 4 == 0 && expected.rgba[i + 2] > 0;
  }
  EXPECT_GT(touched, 1000) << "the picture shows in every use";
}

// One side over the limit is enough: 65 wide fails although 10 high would fit. The picture is
// opaque throughout, so trimming cannot bring it under 64, and the refusal comes from Add() and
// not later from Pack().
TEST(AtlasBuilder, APictureLargerThanAPageIsRefused) {
  AtlasBuilder atlas(64);
  EXPECT_THROW(atlas.Add("big", Tagged(1, 65, 10), {1, 1}, {0.5f, 0.5f}), std::invalid_argument);
}

}  // namespace
}  // namespace vx::content

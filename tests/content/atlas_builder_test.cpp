// Packing pictures into atlas pages: every sprite shows exactly its own picture, no two overlap,
// pages fill before a new one starts, the last page is only as tall as it needs, and packed pages
// can be installed again.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/kit/atlas_builder.h"

namespace vx::content {
namespace {

// A picture whose every pixel names it: red = id, green = x, blue = y.
Image Tagged(int id, int w, int h) {
  Image img{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
      p[0] = std::uint8_t(id), p[1] = std::uint8_t(x), p[2] = std::uint8_t(y), p[3] = 255;
    }
  return img;
}

TEST(AtlasBuilder, EverySpriteShowsItsOwnPictureOnAFewPages) {
  struct Picture {
    int w, h;
  };
  const std::vector<Picture> pictures = {{20, 20}, {30, 10}, {64, 30}, {10, 40}, {20, 20}, {16, 16},
                                         {40, 12}, {12, 12}, {25, 25}, {33, 17}, {8, 8},   {50, 20}};
  TextureStore textures;
  SpriteStore sprites;
  AtlasBuilder atlas(64);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    atlas.Add("p" + std::to_string(i), Tagged(int(i) + 1, pictures[i].w, pictures[i].h), {float(i), 1}, {0.5f, 0.25f});
  const PackedAtlas packed = atlas.Pack();
  EXPECT_GT(packed.pages.size(), 1u) << "more than fits one 64 x 64 page";
  const auto made = InstallAtlas(packed, textures, sprites, "test");
  ASSERT_EQ(made.size(), pictures.size());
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
    const int x0 = int(s->uv.x * float(page.width) + 0.5f), y0 = int(s->uv.y * float(page.height) + 0.5f);
    EXPECT_EQ(int(s->uv.w * float(page.width) + 0.5f), pictures[i].w);
    EXPECT_EQ(int(s->uv.h * float(page.height) + 0.5f), pictures[i].h);
    for (int y = 0; y < pictures[i].h; ++y)
      for (int x = 0; x < pictures[i].w; ++x) {
        const std::uint8_t* p = &page.rgba[(std::size_t(y0 + y) * page.width + std::size_t(x0 + x)) * 4];
        ASSERT_EQ(p[0], i + 1);
        ASSERT_EQ(p[1], x);
        ASSERT_EQ(p[2], y);
        ASSERT_TRUE(used.insert({s->texture, x0 + x, y0 + y}).second) << "overlap at " << x0 + x << "," << y0 + y;
      }
  }
  for (std::size_t id = 1; id < textures.Count(); ++id) {
    const Image& page = textures.Get(TextureId(id));
    EXPECT_EQ(page.width, 64);
    if (id + 1 < textures.Count()) {
      EXPECT_EQ(page.height, 64) << "only the last page is cut short";
    }
    EXPECT_EQ(page.height & (page.height - 1), 0) << "a power of two";
  }
  EXPECT_TRUE(atlas.Pack().sprites.empty()) << "the builder is empty after packing";
  // The packed pages stay with the atlas: installing again gives a second set, and every store
  // shows the atlas's own pixels rather than a copy of them.
  const std::size_t first = textures.Count();
  InstallAtlas(packed, textures, sprites, "again");
  ASSERT_EQ(textures.Count(), first + packed.pages.size());
  for (std::size_t i = 0; i < packed.pages.size(); ++i) {
    EXPECT_EQ(&textures.Get(TextureId(first + i)), packed.pages[i].get()) << "page " << i;
    EXPECT_EQ(&textures.Get(TextureId(1 + i)), packed.pages[i].get()) << "page " << i;
  }
}

TEST(AtlasBuilder, APictureLargerThanAPageIsRefused) {
  AtlasBuilder atlas(64);
  EXPECT_THROW(atlas.Add("big", Tagged(1, 65, 10), {1, 1}, {0.5f, 0.5f}), std::invalid_argument);
}

}  // namespace
}  // namespace vx::content

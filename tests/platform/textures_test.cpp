#include "platform/render/textures.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

// A released texture's picture is gone for good and its id is listed once; the white image, ids
// the store never gave out and ids released before stay as they are.
TEST(TextureStore, AReleasedTextureShowsWhiteIsListedOnceAndItsIdIsNeverGivenOutAgain) {
  TextureStore textures;
  const TextureId red = textures.Add({2, 1, {255, 0, 0, 255, 255, 0, 0, 255}}, "red");
  const TextureId green = textures.Add({1, 1, {0, 255, 0, 255}}, "green");
  for (const TextureId id : {red, red, TextureId(0), TextureId(99)}) textures.Release(id);
  EXPECT_EQ(textures.Released(), std::vector<TextureId>{red});
  EXPECT_EQ(textures.Get(red).width, 1);
  EXPECT_EQ(textures.Get(red).rgba, textures.Get(0).rgba);
  EXPECT_EQ(textures.Get(0).rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(textures.Get(green).rgba, (std::vector<std::uint8_t>{0, 255, 0, 255}));
  const TextureId next = textures.Add({1, 1, {0, 0, 255, 255}}, "blue");
  EXPECT_GT(next, green);
}

}  // namespace
}  // namespace vx

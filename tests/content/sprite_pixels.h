// Sprite pixels: what the content tests read back from the atlas pages: the cell a sprite covers on
// its page, the sprite shrunk to a thumbnail of 8 x 8 cells, how much two thumbnails differ and
// their mean colour.
// Only reads the texture store.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/render/sprite.h"
#include "platform/render/textures.h"

namespace vx::testing {

// The pixels of a sprite's whole picture, as (x, y) -> RGBA bytes, y down: the page holds only the
// drawn part of it, and the rest is transparent.
struct Cell {
  Image page;
  int x0, y0, w, h;
  const std::uint8_t* At(int x, int y) const {
    return &page.rgba[(std::size_t(y0 + y) * page.width + std::size_t(x0 + x)) * 4];
  }
};
Cell CellOf(const TextureStore& textures, const Sprite& sprite);

// A sprite's picture shrunk to 8 x 8 cells of alpha-weighted colour and coverage.
using Thumbnail = std::array<float, 8 * 8 * 4>;

Thumbnail ThumbnailOf(const TextureStore& textures, const Sprite& sprite);
// The same of a picture in no store.
Thumbnail ThumbnailOf(const Image& picture);

// The mean colour of what a thumbnail covers (its alpha: the mean coverage).
Color MeanColour(const Thumbnail& t);

// The mean absolute difference of two thumbnails' values (0: alike).
float Difference(const Thumbnail& a, const Thumbnail& b);

}  // namespace vx::testing

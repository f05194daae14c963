#include "backends/headless/software_rasterizer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "platform/render/flatten.h"

namespace vx {

namespace {

constexpr int kMaxSide = 16384;
// Vertices are snapped to 1/256 pixel so that edge tests are exact integer arithmetic: two
// triangles sharing an edge then never both cover, nor both miss, a pixel on it.
constexpr int kSubpixelBits = 8;
constexpr std::int64_t kSubpixel = std::int64_t{1} << kSubpixelBits;
constexpr std::int64_t kHalfSubpixel = kSubpixel / 2;
// Clamping coordinates to about a million pixels keeps every edge product inside 64 bits.
constexpr double kCoordinateLimit = 1 << 20;

// Written so that NaN gives 0.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(channel > 0 ? (channel < 1 ? channel * 255.0f + 0.5f : 255.0f) : 0.0f);
}

// Straight (not premultiplied) colour: rgb in 0..255, alpha in 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// The colour of one quad at a texture coordinate: the texel, bilinearly filtered with clamped
// edges, times the tint; a flat quad keeps only the texel's alpha. A 1 x 1 texture (every
// untextured quad) is a constant.
class Sampler {
 public:
  Sampler(const Image& texture, Color tint, bool flat)
      : texture_(texture),
        tint_(tint),
        flat_(flat),
        maxX_(static_cast<float>(texture.width - 1)),
        maxY_(static_cast<float>(texture.height - 1)) {
    if (texture.width == 1 && texture.height == 1) constant_ = Tinted(Texel(0, 0));
  }

  Rgba At(float u, float v) const {
    if (constant_) return *constant_;
    // Clamp before converting to int; written so that NaN lands on 0 too.
    const float fx = ClampTo(u * static_cast<float>(texture_.width) - 0.5f, maxX_);
    const float fy = ClampTo(v * static_cast<float>(texture_.height) - 0.5f, maxY_);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, texture_.width - 1), y1 = std::min(y0 + 1, texture_.height - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const Rgba top = Mix(Texel(x0, y0), Texel(x1, y0), tx);
    const Rgba bottom = Mix(Texel(x0, y1), Texel(x1, y1), tx);
    return Tinted(Mix(top, bottom, ty));
  }

 private:
  static float ClampTo(float value, float max) { return value > 0 ? (value < max ? value : max) : 0; }
  static Rgba Mix(Rgba p, Rgba q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }

  Rgba Texel(int x, int y) const {
    const std::uint8_t* p = &texture_.rgba[(static_cast<std::size_t>(y) * texture_.width + x) * 4];
    const float alpha = static_cast<float>(p[3]) / 255.0f;
    if (flat_) return {255.0f, 255.0f, 255.0f, alpha};
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), alpha};
  }

  Rgba Tinted(Rgba texel) const {
    return {std::clamp(texel.r * tint_.r, 0.0f, 255.0f), std::clamp(texel.g * tint_.g, 0.0f, 255.0f),
            std::clamp(texel.b * tint_.b, 0.0f, 255.0f), Clamp01(texel.a * tint_.a)};
  }

  const Image& texture_;
  Color tint_;
  bool flat_;
  float maxX_, maxY_;
  std::optional<Rgba> constant_;
};

// Source over destination, both straight alpha.
void Blend(std::uint8_t* dst, const Rgba& src) {
  if (src.a <= 0) return;
  if (dst[3] == 255) {
    const float keep = 1.0f - src.a;
    dst[0] = static_cast<std::uint8_t>(src.r * src.a + dst[0] * keep + 0.5f);
    dst[1] = static_cast<std::uint8_t>(src.g * src.a + dst[1] * keep + 0.5f);
    dst[2] = static_cast<std::uint8_t>(src.b * src.a + dst[2] * keep + 0.5f);
    return;
  }
  const float below = static_cast<float>(dst[3]) / 255.0f * (1.0f - src.a);
  const float alpha = src.a + below;
  const float toStraight = 1.0f / alpha;
  dst[0] = static_cast<std::uint8_t>((src.r * src.a + dst[0] * below) * toStraight + 0.5f);
  dst[1] = static_cast<std::uint8_t>((src.g * src.a + dst[1] * below) * toStraight + 0.5f);
  dst[2] = static_cast<std::uint8_t>((src.b * src.a + dst[2] * below) * toStraight + 0.5f);
  dst[3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
}

// A vertex in image space: fixed-point pixels, x right, y down from the top row.
struct Vertex {
  std::int64_t x = 0, y = 0;
  float u = 0, v = 0;
};

std::int64_t ToFixed(double pixels) {
  return std::llround(std::clamp(pixels, -kCoordinateLimit, kCoordinateLimit) * static_cast<double>(kSubpixel));
}

// The edge function of from -> to at sample points, stepped by whole pixels. A sample exactly on
// the edge counts as inside for only one of the two directions, so a shared edge has one owner.
struct Edge {
  std::int64_t value, stepX, stepY;

  Edge(const Vertex& from, const Vertex& to, std::int64_t x, std::int64_t y) {
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    const bool ownsTies = dy > 0 || (dy == 0 && dx < 0);
    value = dx * (y - from.y) - dy * (x - from.x) - (ownsTies ? 0 : 1);
    stepX = -dy * kSubpixel;
    stepY = dx * kSubpixel;
  }
};

std::int64_t FloorToPixel(std::int64_t fixed) { return fixed >> kSubpixelBits; }  // arithmetic shift = floor

void DrawTriangle(Image& target, Vertex a, Vertex b, Vertex c, const Sampler& sampler) {
  std::int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  // Pixels whose centres lie inside the bounding box, clipped to the image.
  const std::int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const std::int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  const int x0 = static_cast<int>(std::max<std::int64_t>(-FloorToPixel(kHalfSubpixel - minX), 0));
  const int x1 = static_cast<int>(std::min<std::int64_t>(FloorToPixel(maxX - kHalfSubpixel), target.width - 1));
  const int y0 = static_cast<int>(std::max<std::int64_t>(-FloorToPixel(kHalfSubpixel - minY), 0));
  const int y1 = static_cast<int>(std::min<std::int64_t>(FloorToPixel(maxY - kHalfSubpixel), target.height - 1));
  if (x0 > x1 || y0 > y1) return;

  const std::int64_t sampleX = x0 * kSubpixel + kHalfSubpixel, sampleY = y0 * kSubpixel + kHalfSubpixel;
  Edge opposite[3] = {Edge(b, c, sampleX, sampleY), Edge(c, a, sampleX, sampleY), Edge(a, b, sampleX, sampleY)};
  const float toWeight = 1.0f / static_cast<float>(area);
  const float du1 = b.u - a.u, du2 = c.u - a.u, dv1 = b.v - a.v, dv2 = c.v - a.v;
  for (int y = y0; y <= y1; ++y) {
    std::int64_t wa = opposite[0].value, wb = opposite[1].value, wc = opposite[2].value;
    std::uint8_t* pixel = &target.rgba[(static_cast<std::size_t>(y) * target.width + x0) * 4];
    bool entered = false;
    for (int x = x0; x <= x1; ++x, pixel += 4) {
      if ((wa | wb | wc) >= 0) {
        entered = true;
        const float lb = static_cast<float>(wb) * toWeight, lc = static_cast<float>(wc) * toWeight;
        Blend(pixel, sampler.At(a.u + lb * du1 + lc * du2, a.v + lb * dv1 + lc * dv2));
      } else if (entered) {
        break;  // a triangle covers one run per row
      }
      wa += opposite[0].stepX, wb += opposite[1].stepX, wc += opposite[2].stepX;
    }
    for (Edge& edge : opposite) edge.value += edge.stepY;
  }
}

bool IsFinite(const QuadCmd& quad) {
  const Color& c = quad.color;
  if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) return false;
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(quad.pos[k].x) || !std::isfinite(quad.pos[k].y) || !std::isfinite(quad.uv[k].x) ||
        !std::isfinite(quad.uv[k].y)) {
      return false;
    }
  }
  return true;
}

void DrawQuad(Image& target, const QuadCmd& quad, const Image& texture) {
  if (!IsFinite(quad)) return;
  Vertex corners[4];
  for (int k = 0; k < 4; ++k) {
    // Screen y is up from the bottom edge; image rows run down from the top.
    corners[k] = {ToFixed(quad.pos[k].x), ToFixed(static_cast<double>(target.height) - quad.pos[k].y), quad.uv[k].x,
                  quad.uv[k].y};
  }
  const Sampler sampler(texture, quad.color, quad.flat);
  DrawTriangle(target, corners[0], corners[1], corners[2], sampler);
  DrawTriangle(target, corners[0], corners[2], corners[3], sampler);
}

}  // namespace

Image SoftwareRasterizer::Render(const RenderList& list, const TextureStore& textures, const FontAtlas* font) {
  Image image;
  if (list.width < 1 || list.height < 1 || list.width > kMaxSide || list.height > kMaxSide) return image;
  image.width = list.width;
  image.height = list.height;
  const std::uint8_t clear[4] = {ToByte(list.clear.r), ToByte(list.clear.g), ToByte(list.clear.b),
                                 ToByte(list.clear.a)};
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy(clear, clear + 4, image.rgba.begin() + i);

  FlattenToQuads(list, font, quads_);
  for (const QuadCmd& quad : quads_) DrawQuad(image, quad, textures.Get(quad.texture));
  return image;
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
  const auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (image.width < 1 || image.height < 1 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return fail("cannot write an empty or malformed image to '" + path + "'");
  }
  std::vector<char> png;
  const auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<const char*>(data);
    static_cast<std::vector<char>*>(context)->insert(static_cast<std::vector<char>*>(context)->end(), bytes,
                                                     bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    return fail("cannot encode PNG for '" + path + "'");
  }
  // Write beside the target and rename, so a failed write never leaves a half file at path.
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return fail("cannot write PNG file '" + path + "'");
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return fail("cannot write PNG file '" + path + "': " + renameError.message());
  }
  return true;
}

}  // namespace vx

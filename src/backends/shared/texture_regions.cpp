#include "backends/shared/texture_regions.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// Bilinear filtering at a pixel centre reads the two texels either side of u * size - 0.5, and
// every pixel centre inside the quad has a u between the corners' smallest and largest. The span
// is widened by a little for the interpolation's rounding.
constexpr float kRounding = 1.0f / 64;

void TexelSpan(float lowest, float highest, int size, int& first, int& last) {
  // Clamped while still a float: a uv far outside the texture would not fit in an int.
  const auto texel = [size](float at) { return int(std::floor(std::clamp(at, -1.0f, float(size)))); };
  first = std::clamp(texel(lowest * float(size) - 0.5f - kRounding), 0, size - 1);
  last = std::clamp(texel(highest * float(size) - 0.5f + kRounding) + 1, 0, size - 1);
}

// Where along an edge, as a fraction from its start (at) to its end, filtering reads the texels
// first..last of size: the range of u whose two texels include one of them. Past the texture's
// edge, clamping repeats the edge texel, so the range does not end there.
void VisibleFractions(float at, float end, int first, int last, int size, float& from, float& to) {
  constexpr float kEverywhere = 1e30f;
  const float low = first == 0 ? -kEverywhere : (float(first) - 0.5f - kRounding) / float(size);
  const float high = last == size - 1 ? kEverywhere : (float(last) + 1.5f + kRounding) / float(size);
  const float a = (low - at) / (end - at), b = (high - at) / (end - at);
  from = std::clamp(std::min(a, b), 0.0f, 1.0f);
  to = std::clamp(std::max(a, b), 0.0f, 1.0f);
}

bool IsParallelogram(const QuadCmd& quad) {
  const Vec2 gap = quad.pos[0] + quad.pos[2] - quad.pos[1] - quad.pos[3];
  return std::abs(gap.x) < 1e-3f && std::abs(gap.y) < 1e-3f;
}

// uv changes only along the edge from corner 0 to 1 in u and from 0 to 3 in v.
bool IsUprightUv(const QuadCmd& quad) {
  const Vec2* uv = quad.uv;
  return uv[0].y == uv[1].y && uv[3].y == uv[2].y && uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].x != uv[1].x &&
         uv[0].y != uv[3].y;
}

}  // namespace

std::size_t TextureRegions::RegionHash::operator()(const Region& r) const {
  std::size_t h = r.texture;
  for (int v : {r.x0, r.y0, r.x1, r.y1}) h = h * 1000003u ^ std::size_t(std::uint32_t(v));
  return h;
}

bool TextureRegions::RegionOf(const Image& image, const QuadCmd& quad, Region& region) {
  float uLow = quad.uv[0].x, uHigh = uLow, vLow = quad.uv[0].y, vHigh = vLow;
  for (const Vec2& uv : quad.uv) {
    if (std::isnan(uv.x) || std::isnan(uv.y)) return false;
    uLow = std::min(uLow, uv.x);
    uHigh = std::max(uHigh, uv.x);
    vLow = std::min(vLow, uv.y);
    vHigh = std::max(vHigh, uv.y);
  }
  region.texture = quad.texture;
  TexelSpan(uLow, uHigh, image.width, region.x0, region.x1);
  TexelSpan(vLow, vHigh, image.height, region.y0, region.y1);
  return true;
}

const TextureRegions::Facts& TextureRegions::FactsOf(const Image& image, const Region& region) {
  // A quad cut by a scrolling clip reads a new region every frame: what is known stays bounded.
  constexpr std::size_t kMostKnown = 8192;
  if (known_.size() >= kMostKnown && !known_.contains(region)) known_.clear();
  const auto [at, added] = known_.try_emplace(region);
  Facts& facts = at->second;
  if (!added) return facts;
  facts.opaque = true;
  facts.x0 = region.x1;
  facts.y0 = region.y1;
  facts.x1 = region.x0;
  facts.y1 = region.y0;
  for (int y = region.y0; y <= region.y1; ++y) {
    const std::uint8_t* row = &image.rgba[std::size_t(y) * std::size_t(image.width) * 4];
    for (int x = region.x0; x <= region.x1; ++x) {
      const std::uint8_t alpha = row[std::size_t(x) * 4 + 3];
      facts.opaque = facts.opaque && alpha == 255;
      if (alpha == 0) continue;
      facts.visible = true;
      facts.x0 = std::min(facts.x0, x);
      facts.x1 = std::max(facts.x1, x);
      facts.y0 = std::min(facts.y0, y);
      facts.y1 = std::max(facts.y1, y);
    }
  }
  return facts;
}

bool TextureRegions::IsOpaque(const TextureStore& textures, const QuadCmd& quad) {
  // Below 1 in 8 bits the quad lets what is under it through (and so does an alpha that is NaN).
  if (!(quad.color.a * 255.0f + 0.5f >= 255.0f)) return false;
  const Image& image = textures.Get(quad.texture);
  Region region{};
  return image.width > 0 && image.height > 0 && RegionOf(image, quad, region) && FactsOf(image, region).opaque;
}

bool TextureRegions::TrimToVisible(const TextureStore& textures, QuadCmd& quad) {
  const Image& image = textures.Get(quad.texture);
  Region region{};
  if (image.width <= 0 || image.height <= 0 || !RegionOf(image, quad, region)) return true;
  const Facts& facts = FactsOf(image, region);
  if (!facts.visible) return false;
  if (!IsUprightUv(quad) || !IsParallelogram(quad)) return true;

  const Vec2 u0 = quad.uv[0], uvEnd{quad.uv[1].x, quad.uv[3].y};
  float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
  VisibleFractions(u0.x, uvEnd.x, facts.x0, facts.x1, image.width, s0, s1);
  VisibleFractions(u0.y, uvEnd.y, facts.y0, facts.y1, image.height, t0, t1);
  if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) return true;
  if (s0 >= s1 || t0 >= t1) return false;

  const Vec2 origin = quad.pos[0], along = quad.pos[1] - quad.pos[0], up = quad.pos[3] - quad.pos[0];
  const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
  for (int corner = 0; corner < 4; ++corner) {
    quad.pos[corner] = origin + along * s[corner] + up * t[corner];
    quad.uv[corner] = {u0.x + (uvEnd.x - u0.x) * s[corner], u0.y + (uvEnd.y - u0.y) * t[corner]};
  }
  return true;
}

void TextureRegions::Forget(TextureId id) {
  std::erase_if(known_, [id](const auto& entry) { return entry.first.texture == id; });
}

}  // namespace vx

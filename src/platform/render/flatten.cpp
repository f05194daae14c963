/*
 * Goes through the render list in order and writes plain quads in that same order, so later quads
 * still cover earlier ones. A quad item is copied, cut and appended by AddClipped; a text run is
 * first expanded by the font at the end of out, then cut there in place. Both paths end in
 * ClipQuad, which changes the quad it is given and reports whether to keep it.
 */
#include "platform/render/flatten.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace vx {

namespace {

// Edges closer than this (screen pixels) to an axis count as along it.
constexpr float kUpright = 1e-3f;

bool IsUpright(const QuadCmd& q) {
  const auto same = [](float a, float b) { return std::fabs(a - b) <= kUpright; };
  return same(q.pos[0].y, q.pos[1].y) && same(q.pos[2].y, q.pos[3].y) && same(q.pos[0].x, q.pos[3].x) &&
         same(q.pos[1].x, q.pos[2].x);
}

Rect Bounds(const QuadCmd& q) {
  float x0 = q.pos[0].x, x1 = x0, y0 = q.pos[0].y, y1 = y0;
  for (const Vec2& p : q.pos)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(Rect inner, Rect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

void AddClipped(QuadCmd quad, std::vector<QuadCmd>& out) {
  if (quad.clip) {
    if (!ClipQuad(quad, *quad.clip)) return;
    quad.clip.reset();
  }
  out.push_back(quad);
}

}  // namespace

bool ClipQuad(QuadCmd& quad, Rect clip) {
  const Rect bounds = Bounds(quad);
  if (Inside(bounds, clip)) return true;
  if (!IsUpright(quad)) return false;
  const Rect kept = Intersection(bounds, clip);
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones.
  if (!(kept.w > 0) || !(kept.h > 0)) return false;
  // Along the bottom edge (corner 0 to 1) and the left edge (corner 0 to 3), uv moves linearly.
  const Vec2 origin = quad.pos[0];
  // Signed on purpose: in a mirrored quad with origin.x 100 and width -40, a corner clamped to x
  // 90 gives s = -10 / -40 = 0.25. The origin is a copy because the loop overwrites corner 0
  // first.
  const float width = quad.pos[1].x - origin.x, height = quad.pos[3].y - origin.y;
  const Vec2 uv0 = quad.uv[0], alongX = quad.uv[1] - uv0, alongY = quad.uv[3] - uv0;
  for (int i = 0; i < 4; ++i) {
    Vec2& p = quad.pos[i];
    p.x = std::clamp(p.x, kept.x, kept.x + kept.w);
    p.y = std::clamp(p.y, kept.y, kept.y + kept.h);
    const float s = width != 0 ? (p.x - origin.x) / width : 0;
    const float t = height != 0 ? (p.y - origin.y) / height : 0;
    quad.uv[i] = uv0 + alongX * s + alongY * t;
  }
  return true;
}

void FlattenToQuads(const RenderList& list, const FontAtlas* font, std::vector<QuadCmd>& out) {
  out.clear();
  for (const RenderItem& item : list.items) {
    if (const auto* quad = std::get_if<QuadCmd>(&item)) {
      AddClipped(*quad, out);
    } else if (font) {
      const TextCmd& text = std::get<TextCmd>(item);
      const std::size_t first = out.size();
      font->AppendGlyphQuads(text, out);
      if (!text.clip) continue;
      // Cut the run's glyphs in place, dropping those left with nothing.
      std::size_t kept = first;
      // kept never runs ahead of i, so no glyph is overwritten before it is read.
      for (std::size_t i = first; i < out.size(); ++i)
        if (ClipQuad(out[i], *text.clip)) out[kept++] = out[i];
      out.resize(kept);
    }
  }
}

}  // namespace vx

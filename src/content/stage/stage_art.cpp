#include "content/stage/stage_art.h"

#include "content/kit/art_canvas.h"
#include "content/kit/sdf.h"
#include "platform/random.h"

namespace vx::content {

namespace {

// A box wider than the picture from y0 to y1, so no left or right edge is ever anti-aliased in.
Sdf Band(float width, float y0, float y1) { return RoundedBox({0, (y0 + y1) * 0.5f}, {width, (y1 - y0) * 0.5f}, 0); }

}  // namespace

Image DrawStageBackdrop(const StageBackdropEntry& e) {
  ArtCanvas canvas(e.pixels.x, e.pixels.y, e.edge);
  const float sx = float(e.pixels.x) / e.size.x, sy = float(e.pixels.y) / e.size.y;
  canvas.SetTransform({sx, 0, 0, -sy, e.size.x * 0.5f * sx, e.size.y * 0.5f * sy});
  const float w = e.size.x, top = e.size.y * 0.5f + 1, bottom = -top, h = e.horizon;

  // The wall reaches under the floor's edge, so that the seam is opaque.
  canvas.Fill(Band(w, h - 0.5f, top), Gradient(e.wallTop, e.wallBottom));
  canvas.Fill(Band(w, bottom, h), Gradient(e.floorTop, e.floorBottom));
  // The wall's foot catches a little light where it meets the floor.
  canvas.Fill(Band(w, h - 0.05f, h + 0.6f), Soft(WithAlpha(Shade(e.wallBottom, 1.2f), 0.5f), 0.6f * sy));

  // The beam from above, widening down to the floor, and the pool of light it leaves there.
  canvas.Fill(Polygon({{e.glow.x - 1.2f, top}, {e.glow.x + 1.2f, top}, {e.glow.x + 5.2f, h}, {e.glow.x - 5.2f, h}}),
              Soft(WithAlpha(e.light, 0.13f), 1.6f * sx));
  canvas.Fill(Ellipse({e.glow.x, h - 1.1f}, {6, 1.3f}), Soft(WithAlpha(e.light, 0.35f), 1.4f * sy));
  // The glow behind the creature: a black silhouette must stand out against it.
  canvas.Fill(Circle(e.glow, 1.5f), Soft(WithAlpha(e.light, 0.6f), 6.5f * sx));
  canvas.Fill(Circle(e.glow, 0.8f), Soft(WithAlpha(e.light, 0.25f), 3 * sx));

  SeededRandom random(std::uint64_t(e.pixels.x) * 31 + std::uint64_t(e.motes));
  for (int i = 0; i < e.motes; ++i) {
    const float y = random.Range(h + 1, top - 2);
    const float spread = 1.2f + 4 * (top - y) / (top - h);  // inside the beam
    const Vec2 at{e.glow.x + random.Range(-spread, spread) * 0.8f, y};
    canvas.Fill(Circle(at, random.Range(0.04f, 0.1f)), Soft(WithAlpha(e.light, random.Range(0.25f, 0.6f)), 2.5f));
  }

  // Darker towards the sides and the top, which only wide screens and the opening zoom show.
  canvas.Fill(Subtract(Band(w, bottom, top), Ellipse(e.glow, {9, 10.5f})), Soft(WithAlpha(e.edge, 0.85f), 6 * sx));
  return canvas.Take();
}

Image DrawPodium(const PodiumEntry& e) {
  ArtCanvas canvas(e.pixels.x, e.pixels.y, e.outline);
  const float sx = float(e.pixels.x) / e.size.x, sy = float(e.pixels.y) / e.size.y;
  const float left = -e.size.x * e.pivot.x, top = e.size.y * (1 - e.pivot.y);
  canvas.SetTransform({sx, 0, 0, -sy, -left * sx, top * sy});
  // The top is an ellipse around the pivot; the drum hangs below it.
  const float half = e.size.x * 0.44f, ry = half * 0.23f, height = half * 0.6f;
  const float outline = 0.05f * sx;

  canvas.Fill(Ellipse({0, -height - 0.1f}, {half * 1.08f, ry * 1.1f}), Soft(WithAlpha(e.outline, 0.6f), 0.25f * sx));
  Paint side = Gradient(e.sideTop, e.sideBottom);
  side.outlineWidth = outline;
  side.outline = e.outline;
  const Sdf drum = Union(RoundedBox({0, -height * 0.5f}, {half * 1.03f, height * 0.5f}, 0),
                         Ellipse({0, -height}, {half * 1.03f, ry * 1.05f}));
  canvas.Fill(drum, side);
  canvas.Fill(Intersect(drum, Band(e.size.x, -height * 0.42f, -height * 0.3f)), e.trim);
  // Light from the left front: the drum's left side lit, its right side in shadow.
  canvas.Fill(Intersect(drum, Ellipse({-half * 0.5f, -height * 0.4f}, {half * 0.35f, height})),
              Soft(WithAlpha(Shade(e.sideTop, 1.3f), 0.3f), 0.3f * sx));
  canvas.Fill(Intersect(drum, Ellipse({half * 0.95f, -height * 0.5f}, {half * 0.3f, height * 1.2f})),
              Soft(WithAlpha(e.sideBottom, 0.5f), 0.3f * sx));

  Paint surface = Flat(e.top);
  surface.outlineWidth = outline;
  surface.outline = e.outline;
  surface.shaded = true;
  surface.shade = Shade(e.top, 0.8f);
  surface.shadeShift = {0, ry * 0.35f};
  canvas.Fill(Ellipse({0, 0}, {half, ry}), surface);
  canvas.Fill(Ellipse({-half * 0.12f, ry * 0.18f}, {half * 0.7f, ry * 0.5f}),
              Soft(WithAlpha(Shade(e.top, 1.4f), 0.4f), 0.25f * sx));
  return canvas.Take();
}

}  // namespace vx::content

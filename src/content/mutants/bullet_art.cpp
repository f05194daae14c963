/*
 * Draws one projectile picture in three layers: a soft halo, the outlined body and a light patch
 * on top. DrawBullet maps the design square onto the picture with y flipped, then asks
 * BulletShapeOf for the body once and uses it both for the fill and to clip the shine.
 */
#include "content/mutants/bullet_art.h"

#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/creature_kit.h"
#include "content/kit/sdf.h"

namespace vx::content {

namespace {

// Bullets are laid out on a 48-pixel square, centre (24, 24), y up.
constexpr float kDesign = 48;
constexpr Vec2 kCentre{24, 24};

Paint Solid(Color c, float scale) {
  Paint p;
  p.fill = Shade(c, 1.2f);
  p.gradient = true;
  p.fillBottom = Shade(c, 0.85f);
  // Follows the picture size: 2 at 48 pixels, 4 at 96.
  p.outlineWidth = 2 * scale;
  p.outline = CreatureKit::Outline(c);
  return p;
}

Sdf BulletShapeOf(BulletShape shape) {
  const Vec2 c = kCentre;
  switch (shape) {
    case BulletShape::Goo:
      return SmoothUnion(Circle(c + Vec2{0, 2}, 10), Circle(c + Vec2{2, -11}, 4.5f), 6);
    case BulletShape::Needle:
      return Polygon({{24, 44}, {29, 22}, {24, 5}, {19, 22}});
    case BulletShape::Bone: {
      std::vector<Sdf> parts{Capsule({18, 12}, {30, 36}, 3.5f)};
      // Two knobs sit across each end of the slanted shaft; those at (18, 12) are centred on
      // (22.5, 9.8) and (13.5, 14.2).
      for (Vec2 end : {Vec2{18, 12}, Vec2{30, 36}})
        for (float s : {-1.0f, 1.0f}) parts.push_back(Circle(end + Vec2{s * 4.5f, s * -2.2f}, 4.5f));
      return Union(parts);
    }
    case BulletShape::Orb:
      return Circle(c, 11);
    case BulletShape::Ink: {
      std::vector<Sdf> parts{Circle(c, 9)};
      for (int i = 0; i < 6; ++i) parts.push_back(Circle(Polar(c, 11, 30 + 60.0f * float(i)), 3.5f - float(i % 2)));
      // Blending the core with a union that already holds it swells its free edge by a quarter of
      // the blend, from 9 to 10.
      return SmoothUnion(Union(parts), Circle(c, 9), 4);
    }
    case BulletShape::Ring:
      return Union(Arc(c - Vec2{0, 10}, 18, 90, 50, 2.6f), Arc(c - Vec2{0, 10}, 10, 90, 55, 2.6f));
    case BulletShape::Star:
      return Star(c, 16, 7, 5, 90);
    case BulletShape::Bolt:
      return Polygon({{28, 45}, {14, 22}, {23, 22}, {19, 3}, {34, 28}, {25, 28}});
    case BulletShape::Shard:
      return Polygon({{24, 45}, {31, 32}, {29, 10}, {24, 4}, {19, 10}, {17, 32}});
    case BulletShape::Fireball:
      return SmoothUnion(Circle(c + Vec2{0, 4}, 10), Taper(c + Vec2{0, 0}, c + Vec2{0, -19}, 7, 1), 5);
  }
  // Reached by a value that matches no case.
  return Circle(c, 10);
}

}  // namespace

Image DrawBullet(const BulletEntry& entry, int pixels) {
  ArtCanvas canvas(pixels, pixels, entry.glow);
  const float s = float(pixels) / kDesign;
  canvas.SetTransform({s, 0, 0, -s, 0, float(pixels)});
  Paint halo = Flat(WithAlpha(entry.glow, 0.55f));
  halo.edge = 12 * s;
  canvas.Fill(Circle(kCentre, 13), halo);
  const Sdf shape = BulletShapeOf(entry.shape);
  canvas.Fill(shape, Solid(entry.color, s));
  Paint shine = Flat(WithAlpha(Color::White(), 0.55f));
  // Clipped to the body, so a thin bullet gets no shine beside it.
  canvas.Fill(Intersect(shape, Circle(kCentre + Vec2{-4, 6}, 5)), shine);
  return canvas.Take();
}

}  // namespace vx::content

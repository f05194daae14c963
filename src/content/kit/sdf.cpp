/*
 * Builds 2D shapes as distance formulas, each paired with a rectangle that holds the shape. A
 * primitive works out its constants and bounds once and captures them in a lambda; a combinator
 * captures its operands by value and calls them when it is sampled, so a nested shape is a tree of
 * calls walked for each sampled point. The bounds are more than a size hint: Union, SmoothUnion
 * and Subtract skip a part whose rectangle is far enough away, so a rectangle smaller than its
 * shape could make parts vanish.
 */
#include "content/kit/sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::content {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }

Rect Around(Vec2 centre, Vec2 half) { return {centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2}; }

Rect Cover(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whether p lies at least distance outside r: then nothing within r is nearer than distance.
bool AtLeastOutside(const Rect& r, Vec2 p, float distance) {
  // The first test saves a square root: DistanceOutside is never negative, so a distance of 0 or
  // less is always met.
  return distance <= 0 || DistanceOutside(r, p) >= distance;
}

Rect Inflate(const Rect& r, float amount) { return {r.x - amount, r.y - amount, r.w + 2 * amount, r.h + 2 * amount}; }

// Reads points[0] before the loop, so the list must hold at least one point.
Rect BoundsOf(const std::vector<Vec2>& points) {
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Vec2& p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The formula moves into shared constant storage, so copying an Sdf into another shape's lambda
// shares the formula instead of duplicating the tree below it.
Sdf::Sdf(Distance distance, Rect bounds)
    : distance_(std::make_shared<const Distance>(std::move(distance))), bounds_(bounds) {}

float DistanceOutside(const Rect& r, Vec2 p) {
  // The inner max picks the side p lies beyond, and 0 stands in when p is level with the
  // rectangle. For a rectangle from (0, 0) to (10, 10) and p at (13, 14), dx is 3, dy is 4 and the
  // result is 5.
  const float dx = std::max(std::max(r.x - p.x, p.x - (r.x + r.w)), 0.0f);
  const float dy = std::max(std::max(r.y - p.y, p.y - (r.y + r.h)), 0.0f);
  return std::sqrt(dx * dx + dy * dy);
}

Vec2 Polar(Vec2 centre, float radius, float degrees) {
  return {centre.x + radius * std::cos(degrees * kDegrees), centre.y + radius * std::sin(degrees * kDegrees)};
}

Sdf Circle(Vec2 centre, float radius) {
  return Sdf([=](Vec2 p) { return Length(p - centre) - radius; }, Around(centre, {radius, radius}));
}

// A close approximation of the true distance near the edge, which is all anti-aliasing needs.
// Deeper inside a long ellipse the approximation overstates the depth, so beyond kTrustedDepth it
// is held to the depth that the scaled-circle bound guarantees, which is never too deep.
Sdf Ellipse(Vec2 centre, Vec2 radii) {
  constexpr float kTrustedDepth = 2;
  const float shortest = std::min(radii.x, radii.y);
  return Sdf(
      [=](Vec2 p) {
        const Vec2 q = p - centre;
        const float k0 = Length({q.x / radii.x, q.y / radii.y});
        const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
        // k0 is 0 at the centre and 1 on the edge. This bound is never larger in size than the
        // true distance.
        const float guaranteed = (k0 - 1) * shortest;
        // At the centre k0 and k1 are both 0, and the estimate below would divide 0 by 0.
        if (k1 < 1e-6f) return guaranteed;
        const float estimate = k0 * (k0 - 1) / k1;
        // With radii (40, 10) and p 20 along the long axis, the estimate is -20 but guaranteed is
        // -5, so -5 is returned. Outside the ellipse the inner min is -2 and the positive estimate
        // wins.
        return std::max(estimate, std::min(guaranteed, -kTrustedDepth));
      },
      Around(centre, radii));
}

Sdf RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius) {
  // Held to the shorter half side, since a larger radius would give the inner box below a negative
  // size.
  const float r = std::min({cornerRadius, halfSize.x, halfSize.y});
  return Sdf(
      [=](Vec2 p) {
        const float qx = std::fabs(p.x - centre.x) - (halfSize.x - r),
                    qy = std::fabs(p.y - centre.y) - (halfSize.y - r);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // The root measures points beyond the inner box, the min those within it. With half sides
        // (10, 6) and radius 2, a point 11 to the right has qx 3 and qy -4, giving 3 - 2 = 1; the
        // centre gives -4 - 2 = -6.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
      },
      Around(centre, halfSize));
}

Sdf Capsule(Vec2 a, Vec2 b, float r) { return Taper(a, b, r, r); }

Sdf Taper(Vec2 a, Vec2 b, float ra, float rb) {
  const Vec2 ba = b - a;
  // The floor keeps a taper whose ends coincide from dividing by zero.
  const float l2 = std::max(Dot(ba, ba), 1e-6f);
  // a2 turns negative when one end circle swallows the other, which is why the last return clamps
  // it before taking the root.
  const float rr = ra - rb, a2 = l2 - rr * rr, il2 = 1.0f / l2;
  const Rect bounds = Cover(Around(a, {ra, ra}), Around(b, {rb, rb}));
  return Sdf(
      [=](Vec2 p) {
        const Vec2 pa = p - a;
        const float y = Dot(pa, ba), z = y - l2;
        const Vec2 xv = pa * l2 - ba * y;
        // x2 is the sideways offset squared, y2 and z2 the offsets along the axis from a and from
        // b. They share the scale l2 squared, so they can be compared and added before il2 undoes
        // it.
        const float x2 = Dot(xv, xv), y2 = y * y * l2, z2 = z * z * l2;
        const float k = (rr > 0 ? 1.0f : rr < 0 ? -1.0f : 0.0f) * rr * rr * x2;
        // Past b the circle at b is nearest, before a the circle at a, and in between the slanted
        // side. Unequal radii tilt the two borders through k; with equal radii k is 0 and the
        // borders stand square to the axis.
        if ((z > 0 ? 1.0f : -1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
        if ((y > 0 ? 1.0f : -1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
        return (std::sqrt(x2 * std::max(a2, 0.0f) * il2) + y * rr) * il2 - ra;
      },
      bounds);
}

Sdf Polygon(std::vector<Vec2> points) {
  struct Edge {
    Vec2 from, along;  // from vertex i towards vertex i - 1
    float inverseLength2;
  };
  std::vector<Edge> edges;
  // j trails i and starts at the last vertex, so the first edge closes the outline.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
    const Vec2 e = points[j] - points[i];
    edges.push_back({points[i], e, 1.0f / std::max(Dot(e, e), 1e-12f)});
  }
  return Sdf(
      [edges = std::move(edges)](Vec2 p) {
        float d = 1e30f, s = 1;
        for (const Edge& edge : edges) {
          const Vec2 w = p - edge.from, e = edge.along;
          // The clamp keeps the nearest point on the edge itself, and b is the offset from it to
          // p. Squares are compared, which leaves a single root for the end.
          const Vec2 b = w - e * std::clamp(Dot(w, e) * edge.inverseLength2, 0.0f, 1.0f);
          d = std::min(d, Dot(b, b));
          // Crossing count of a ray to +x tells inside from outside (either winding).
          const bool c1 = p.y >= edge.from.y, c2 = p.y < edge.from.y + e.y, c3 = e.x * w.y > e.y * w.x;
          if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
      },
      BoundsOf(points));
}

Sdf Arc(Vec2 centre, float radius, float directionDegrees, float halfApertureDegrees, float thickness) {
  const Vec2 dir = Polar({}, 1, directionDegrees);
  const float cosAperture = std::cos(halfApertureDegrees * kDegrees);
  const Vec2 end0 = Polar(centre, radius, directionDegrees - halfApertureDegrees);
  const Vec2 end1 = Polar(centre, radius, directionDegrees + halfApertureDegrees);
  const float reach = radius + thickness;
  return Sdf(
      [=](Vec2 p) {
        const Vec2 v = p - centre;
        const float len = Length(v);
        // Comparing cosines tells whether p lies within the aperture without any angle wrapping.
        // Elsewhere, and at the centre where the division would fail, the nearer round end
        // decides.
        if (len > 1e-6f && Dot(v, dir) / len >= cosAperture) return std::fabs(len - radius) - thickness;
        return std::min(Length(p - end0), Length(p - end1)) - thickness;
      },
      Around(centre, {reach, reach}));
}

// Far larger than any picture, so that cutting a shape keeps the shape's own bounds.
constexpr float kEndless = 1e4f;

Sdf Below(float y) { return Sdf([=](Vec2 p) { return p.y - y; }, {-kEndless, y - kEndless, 2 * kEndless, kEndless}); }
Sdf Above(float y) { return Sdf([=](Vec2 p) { return y - p.y; }, {-kEndless, y, 2 * kEndless, kEndless}); }

Sdf Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees) {
  std::vector<Vec2> outline;
  // Tips and notches alternate, 180 / points degrees apart: five points from 90 degrees put a tip
  // at 90, a notch at 126 and the next tip at 162.
  for (int i = 0; i < points * 2; ++i)
    outline.push_back(
        Polar(centre, i % 2 ? innerRadius : outerRadius, rotationDegrees + 180.0f * float(i) / float(points)));
  return Polygon(std::move(outline));
}

Sdf Spiral(Vec2 centre, float outerRadius, float turns, float rotationDegrees, float thickness) {
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  // turns must be above 0: growth is the radius gained per radian, and the loop below runs up to
  // sweep.
  const float sweep = turns * kTau, growth = outerRadius / sweep;
  const Vec2 end = Polar(centre, outerRadius, rotationDegrees + turns * 360.0f);
  const float reach = outerRadius + thickness;
  return Sdf(
      [=](Vec2 p) {
        const Vec2 v = p - centre;
        const float rho = Length(v);
        float phi = std::atan2(v.y, v.x) - rotationDegrees * kDegrees;
        phi -= kTau * std::floor(phi / kTau);
        // Starting from the outer end rounds off that tip.
        float best = Length(p - end);
        // Each step of a is the next winding in p's direction. With radius 12 and 3 turns, half a
        // turn from the start the windings lie at 2, 6 and 10, so a point at 7 is 1 away from the
        // line.
        for (float a = phi; a <= sweep; a += kTau) best = std::min(best, std::fabs(rho - growth * a));
        return best - thickness;
      },
      Around(centre, {reach, reach}));
}

Sdf Union(const Sdf& a, const Sdf& b) { return Union(std::vector<Sdf>{a, b}); }

// A part whose bounds lie farther away than the nearest part found so far cannot be nearer, so
// its distance is not computed: unions of many small parts cost little away from each part.
Sdf Union(const std::vector<Sdf>& shapes) {
  Rect bounds = shapes.front().Bounds();
  for (const Sdf& s : shapes) bounds = Cover(bounds, s.Bounds());
  return Sdf(
      [=](Vec2 p) {
        float d = shapes.front()(p);
        // Once d is 0 or less no later part is asked, so the sign is right but the depth inside
        // depends on the order of the parts.
        for (std::size_t i = 1; i < shapes.size(); ++i)
          if (!AtLeastOutside(shapes[i].Bounds(), p, d)) d = std::min(d, shapes[i](p));
        return d;
      },
      bounds);
}

Sdf SmoothUnion(const Sdf& a, const Sdf& b, float k) {
  return Sdf(
      [=](Vec2 p) {
        // A part farther away than the other part's distance plus the blend radius changes nothing.
        const float da = a(p);
        // When da is -k or less this holds without looking at b, so deep inside a the result is
        // a's own depth.
        if (AtLeastOutside(b.Bounds(), p, da + k)) return da;
        const float db = b(p);
        // h runs from 0 where the distances differ by k or more to 1 where they are equal; k must
        // not be 0. With k 8 and both distances 1, the result is 1 - 2 = -1, so the gap is filled.
        // The dip is at most k / 4, the margin added to the bounds.
        const float h = std::max(k - std::fabs(da - db), 0.0f) / k;
        return std::min(da, db) - h * h * k * 0.25f;
      },
      Inflate(Cover(a.Bounds(), b.Bounds()), k * 0.25f));
}

Sdf Subtract(const Sdf& a, const Sdf& b) {
  return Sdf(
      [=](Vec2 p) {
        const float da = a(p);
        // Outside a, -da is 0 or less, so b is not sampled there at all.
        if (AtLeastOutside(b.Bounds(), p, -da)) return da;  // b cannot cut here
        return std::max(da, -b(p));
      },
      a.Bounds());
}

Sdf Intersect(const Sdf& a, const Sdf& b) {
  const Rect ra = a.Bounds(), rb = b.Bounds();
  const float x0 = std::max(ra.x, rb.x), y0 = std::max(ra.y, rb.y);
  const float x1 = std::min(ra.x + ra.w, rb.x + rb.w), y1 = std::min(ra.y + ra.h, rb.y + rb.h);
  // Rectangles that do not overlap would give a negative size, so the size stops at 0.
  return Sdf([=](Vec2 p) { return std::max(a(p), b(p)); }, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

Sdf Grow(const Sdf& a, float amount) {
  // A negative amount leaves the bounds as they were, which still hold the smaller shape.
  return Sdf([=](Vec2 p) { return a(p) - amount; }, Inflate(a.Bounds(), std::max(amount, 0.0f)));
}

Sdf Rotate(const Sdf& a, Vec2 pivot, float degrees) {
  // The sample point is turned back by the opposite angle and asked of the unturned shape, while
  // the corners below turn forwards. At 90 degrees about the origin, a sample at (0, 1) reads the
  // shape at (1, 0).
  const float c = std::cos(-degrees * kDegrees), s = std::sin(-degrees * kDegrees);
  const Rect r = a.Bounds();
  // The turned bounds: the box around the four turned corners.
  const float cf = std::cos(degrees * kDegrees), sf = std::sin(degrees * kDegrees);
  std::vector<Vec2> corners;
  for (Vec2 q : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    const Vec2 v = q - pivot;
    corners.push_back({pivot.x + v.x * cf - v.y * sf, pivot.y + v.x * sf + v.y * cf});
  }
  return Sdf(
      [=](Vec2 p) {
        const Vec2 v = p - pivot;
        return a({pivot.x + v.x * c - v.y * s, pivot.y + v.x * s + v.y * c});
      },
      BoundsOf(corners));
}

}  // namespace vx::content

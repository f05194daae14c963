// The distance shapes the art is built from, measured against distances found by brute force
// (the nearest of many points along the true outline): exact shapes must match, approximate ones
// must be close near the edge, where anti-aliasing reads them, and beyond a couple of units must
// never claim more distance than there is, because painting skips ahead by what they claim.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "content/kit/sdf.h"

namespace vx::content {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Outline {
  std::vector<Vec2> points;             // dense samples of the true edge
  std::function<bool(Vec2)> inside;
};

float TrueDistance(const Outline& o, Vec2 p) {
  float best = 1e30f;
  for (const Vec2& q : o.points) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
  return o.inside(p) ? -best : best;
}

Outline EllipseOutline(Vec2 c, Vec2 r) {
  Outline o;
  for (int i = 0; i < 4000; ++i) {
    const float t = 2 * kPi * float(i) / 4000;
    o.points.push_back({c.x + r.x * std::cos(t), c.y + r.y * std::sin(t)});
  }
  o.inside = [=](Vec2 p) {
    const float x = (p.x - c.x) / r.x, y = (p.y - c.y) / r.y;
    return x * x + y * y < 1;
  };
  return o;
}

// Even-odd rule; the polygon's edges sampled every 0.02 units.
Outline PolygonOutline(std::vector<Vec2> pts) {
  Outline o;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    const int steps = int(std::hypot(b.x - a.x, b.y - a.y) * 50) + 1;
    for (int k = 0; k <= steps; ++k) o.points.push_back(a + (b - a) * (float(k) / float(steps)));
  }
  o.inside = [pts](Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
          p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        in = !in;
    return in;
  };
  return o;
}

// Every point of a grid over the shape's bounds and a margin around them.
template <class Check>
void ForGrid(const Rect& bounds, float margin, Check check) {
  for (float y = bounds.y - margin; y <= bounds.y + bounds.h + margin; y += 1.9f)
    for (float x = bounds.x - margin; x <= bounds.x + bounds.w + margin; x += 1.9f) check(Vec2{x, y});
}

TEST(Sdf, ExactShapesMatchTheirOutlines) {
  const std::vector<Vec2> star = {{0, 40}, {9, 12}, {38, 12}, {14, -5}, {23, -32},
                                  {0, -15}, {-23, -32}, {-14, -5}, {-38, 12}, {-9, 12}};
  struct Case {
    const char* name;
    Sdf shape;
    Outline outline;
  };
  const Case cases[] = {
      {"star polygon", Polygon(star), PolygonOutline(star)},
      {"box", RoundedBox({5, 5}, {20, 10}, 0), PolygonOutline({{-15, -5}, {25, -5}, {25, 15}, {-15, 15}})},
      {"circle", Circle({3, 4}, 17), EllipseOutline({3, 4}, {17, 17})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float worst = 0;
    ForGrid(c.shape.Bounds(), 10,
            [&](Vec2 p) { worst = std::max(worst, std::fabs(c.shape(p) - TrueDistance(c.outline, p))); });
    EXPECT_LT(worst, 0.05f);
  }
}

TEST(Sdf, EllipsesAreCloseAtTheEdgeAndNeverOverstateDistance) {
  struct Case {
    Vec2 radii;
    bool checkEdge;  // long thin ellipses are only held to never overstating
  };
  for (const Case& c : {Case{{30, 26}, true}, Case{{40, 20}, true}, Case{{9, 4.5f}, true}, Case{{40, 5}, false},
                        Case{{3, 40}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.radii.x << " x " << c.radii.y);
    const Sdf shape = Ellipse({2, -3}, c.radii);
    const Outline outline = EllipseOutline({2, -3}, c.radii);
    ForGrid(shape.Bounds(), 15, [&](Vec2 p) {
      const float d = shape(p), truth = TrueDistance(outline, p);
      ASSERT_EQ(d < 0, truth < 0) << p.x << "," << p.y;
      // Painting trusts 80% of a claimed distance, and only one of more than a pixel or two.
      ASSERT_LE(std::fabs(d) * 0.8f, std::max(std::fabs(truth), 2.0f) + 0.05f)
          << p.x << "," << p.y << ": " << d << " vs " << truth;
      if (c.checkEdge && std::fabs(truth) < 1.5f) {
        ASSERT_NEAR(d, truth, 0.35f) << p.x << "," << p.y;
      }
    });
  }
}

TEST(Sdf, CombinationsFollowTheirParts) {
  const Sdf a = Circle({-10, 0}, 12), b = Circle({10, 0}, 12);
  for (Vec2 p : {Vec2{-10, 0}, Vec2{0, 0}, Vec2{10, 5}, Vec2{30, 30}, Vec2{0, 20}}) {
    EXPECT_FLOAT_EQ(Union(a, b)(p), std::min(a(p), b(p)));
    EXPECT_FLOAT_EQ(Subtract(a, b)(p), std::max(a(p), -b(p)));
    EXPECT_FLOAT_EQ(Intersect(a, b)(p), std::max(a(p), b(p)));
    EXPECT_FLOAT_EQ(Grow(a, 3)(p), a(p) - 3);
    EXPECT_LE(SmoothUnion(a, b, 8)(p), std::min(a(p), b(p)) + 1e-5f) << "a blend only adds";
  }
  // Parts far away are left out of a union without changing it.
  const Sdf many = Union({Circle({0, 0}, 2), Circle({100, 0}, 2), Circle({0, 100}, 2)});
  for (Vec2 p : {Vec2{1, 1}, Vec2{98, 3}, Vec2{50, 50}, Vec2{-4, 97}})
    EXPECT_FLOAT_EQ(many(p), std::min({Circle({0, 0}, 2)(p), Circle({100, 0}, 2)(p), Circle({0, 100}, 2)(p)}));
  // A turned shape is the same shape seen turned.
  const Sdf bar = RoundedBox({10, 0}, {10, 2}, 1);
  EXPECT_NEAR(Rotate(bar, {0, 0}, 90)({0, 10}), bar({10, 0}), 1e-5f);
  EXPECT_NEAR(Rotate(bar, {0, 0}, 90)({0, 25}), bar({25, 0}), 1e-5f);
  const Rect turned = Rotate(bar, {0, 0}, 90).Bounds();
  EXPECT_NEAR(turned.y + turned.h, 20, 1e-4f);
}

TEST(Sdf, TapersAndArcsHaveTheirEnds) {
  const Sdf taper = Taper({0, 0}, {0, 40}, 10, 2);
  EXPECT_NEAR(taper({0, -10}), 0, 1e-4f) << "round end of radius 10 at a";
  EXPECT_NEAR(taper({0, 42}), 0, 1e-4f) << "round end of radius 2 at b";
  EXPECT_LT(taper({0, 20}), -5) << "inside along the axis";
  EXPECT_NEAR(Capsule({0, 0}, {20, 0}, 3)({10, 8}), 5, 1e-4f);

  const Sdf smile = Arc({0, 0}, 10, 270, 45, 1);  // the lower quarter of a circle
  EXPECT_NEAR(smile({0, -10}), -1, 1e-4f);
  EXPECT_NEAR(smile({0, 10}), std::hypot(7.0710678f, 17.0710678f) - 1, 1e-3f)
      << "the top is no part of it: the ends are nearest";
  const Vec2 end = Polar({0, 0}, 10, 315);
  EXPECT_NEAR(smile(end + Vec2{3, 3}), std::hypot(3.0f, 3.0f) - 1, 1e-3f);
}

}  // namespace
}  // namespace vx::content

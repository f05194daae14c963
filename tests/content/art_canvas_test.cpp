// The painting of distance shapes: every pixel gets exactly the one-pixel anti-aliased coverage of
// its distance, whatever shortcuts the canvas takes over empty and solid stretches, and the
// outermost ring of the image stays unpainted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/kit/art_canvas.h"
#include "content/kit/sdf.h"

namespace vx::content {
namespace {

// The distance function is negative inside the shape and positive outside, in shape units; the
// name only labels failures.
struct ShapeCase {
  const char* name;
  Sdf shape;
};

// The shapes gather around (0, 30) with y up, which PoseTransform() brings near the middle of the
// 128 x 128 canvas. A shape placed far from there would leave the image and fail the painted
// count.
std::vector<ShapeCase> Shapes() {
  return {
      {"round ellipse", Ellipse({0, 30}, {30, 26})},
      {"flat ellipse", Ellipse({0, 30}, {40, 5})},
      {"thin tall ellipse", Rotate(Ellipse({0, 30}, {3, 40}), {0, 30}, 30)},
      {"rounded box", RoundedBox({0, 30}, {34, 20}, 12)},
      {"tapered capsule", Taper({-30, 0}, {35, 60}, 12, 2)},
      {"star", Star({0, 30}, 40, 14, 5, 90)},
      {"spiral", Spiral({0, 30}, 30, 2.5f, 20, 2)},
      {"arc", Arc({0, 20}, 30, 90, 70, 3)},
      {"union of distant parts",
       Union({Circle({-40, 0}, 6), Circle({40, 60}, 6), Polygon({{-5, 20}, {5, 20}, {0, 45}})})},
      {"smooth union", SmoothUnion(Circle({-12, 30}, 18), Circle({16, 30}, 14), 10)},
      {"ring", Subtract(Circle({0, 30}, 36), Circle({0, 30}, 28))},
  };
}

// Squashed and turned like a creature in mid-pose, so distances go through a non-uniform map.
Affine2 PoseTransform() {
  // Maps (x, y) to (64 + x, 100 - y), turning y-up shape space into rows that count downward. It
  // stands on the left of the product, so the pose is applied first and the flip last.
  const Affine2 base{1, 0, 0, -1, 64, 100};
  return base * Affine2::Trs({0, 4}, 7, {1.1f, 0.9f});
}

// Recomputes each pixel inside the ring by brute force, straight from the distance function, so a
// stretch the canvas wrongly takes for empty or solid shows up as a mismatch.
TEST(ArtCanvas, EveryPixelHasTheCoverageOfItsDistance) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    ArtCanvas canvas(128, 128, Color::Black());
    canvas.SetTransform(PoseTransform());
    canvas.Fill(c.shape, Color::White());
    const Image& img = canvas.Picture();
    const Affine2 toShape = PoseTransform().Inverse();
    // A non-uniform map has no single length factor, so distances are scaled by the geometric mean
    // of the two scales, about 0.995. The scales repeat those in PoseTransform() and must change
    // with them.
    const float scale = std::sqrt(1.1f * 0.9f);
    int wrong = 0, painted = 0;
    for (int y = 1; y < 127; ++y)
      for (int x = 1; x < 127; ++x) {
        const float d = c.shape(toShape.Apply({float(x) + 0.5f, float(y) + 0.5f})) * scale;
        // Half a pixel either side of the edge is the ramp: d = 0 gives 128, d = 0.25 gives 64,
        // and beyond 0.5 in or out the result is 0 or 255.
        const int expected = int(Clamp01(0.5f - d) * 255.0f + 0.5f);
        const int actual = img.rgba[(std::size_t(y) * 128 + x) * 4 + 3];
        // One level of difference is allowed for rounding. Mismatches are counted so that a broken
        // shape gives one failure instead of thousands.
        wrong += std::abs(expected - actual) > 1;
        painted += actual > 0;
      }
    EXPECT_EQ(wrong, 0);
    // Without this, a shape lying wholly off the canvas would pass, since expected and actual
    // would both be 0 everywhere.
    EXPECT_GT(painted, 50) << "the shape is on the canvas";
  }
}

TEST(ArtCanvas, TheOuterRingStaysUnpaintedInTheMatteColour) {
  ArtCanvas canvas(32, 32, Color{0, 1, 0, 1});
  // The identity map, so shape coordinates are pixel coordinates here.
  canvas.SetTransform({1, 0, 0, 1, 0, 0});
  canvas.Fill(RoundedBox({16, 16}, {40, 40}, 0), Color{1, 0, 0, 1});  // far larger than the image
  const Image& img = canvas.Picture();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint8_t* p = &img.rgba[(std::size_t(y) * 32 + x) * 4];
      const bool ring = x == 0 || y == 0 || x == 31 || y == 31;
      // Unpainted pixels have zero alpha but still carry the matte colour, so both channels are
      // checked.
      if (ring) {
        EXPECT_EQ(p[3], 0) << x << "," << y;
        EXPECT_EQ(p[1], 255) << "matte green at " << x << "," << y;
      } else {
        EXPECT_EQ(p[3], 255) << x << "," << y;
        EXPECT_EQ(p[0], 255) << x << "," << y;
      }
    }
}

TEST(ArtCanvas, AnOutlineOfAnyWidthPaintsAtMostTheCanvas) {
  // Neither width fits an integer, so pixel bounds derived from it must be limited before they are
  // converted.
  for (const float width : {1e30f, std::numeric_limits<float>::infinity()}) {
    ArtCanvas canvas(16, 16);
    canvas.SetTransform({1, 0, 0, 1, 0, 0});
    Paint p;
    p.outlineWidth = width;
    p.outline = {1, 0, 0, 1};
    canvas.Fill(Circle({8, 8}, 4), p);  // the sanitizers stop the test on a conversion out of range
    EXPECT_EQ(canvas.Picture().rgba.size(), 16u * 16 * 4) << width;
  }
}

TEST(ArtCanvas, OutlineGradientAndShadeLandWhereTheyShould) {
  ArtCanvas canvas(64, 64);
  canvas.SetTransform({1, 0, 0, -1, 0, 64});  // y up, origin at the bottom-left
  Paint p;
  p.fill = {1, 1, 1, 1};
  p.gradient = true;
  p.fillBottom = {0, 0, 1, 1};
  p.outlineWidth = 3;
  p.outline = {1, 0, 0, 1};
  canvas.Fill(Circle({32, 32}, 20), p);
  const Image& img = canvas.Picture();
  // Turns a y-up position into a row: yUp 53 is row 10, whose centre lies 21.5 above the circle's
  // centre, halfway across the 3-wide outline around radius 20.
  const auto at = [&](int x, int yUp) { return &img.rgba[(std::size_t(63 - yUp) * 64 + x) * 4]; };
  EXPECT_EQ(at(32, 53)[0], 255) << "the outline ring just outside the edge is red";
  EXPECT_EQ(at(32, 53)[2], 0);
  EXPECT_GT(at(32, 50)[1], 200) << "near the top the fill is almost white";
  EXPECT_LT(at(32, 14)[1], 60) << "near the bottom it is almost blue";
  EXPECT_EQ(at(32, 57)[3], 0) << "nothing beyond the outline";

  ArtCanvas shaded(64, 64);
  shaded.SetTransform({1, 0, 0, -1, 0, 64});
  Paint s = Flat(Color::White());
  s.shaded = true;
  s.shade = {0, 0, 0, 1};
  s.shadeShift = {0, -4};  // shadow along the bottom rim
  shaded.Fill(Circle({32, 32}, 20), s);
  // One channel is enough because the white fill and black shade are both grey. Height 14 is 2.5
  // inside the bottom edge, within the shift of 4.
  const auto px = [&](int x, int yUp) { return shaded.Picture().rgba[(std::size_t(63 - yUp) * 64 + x) * 4]; };
  EXPECT_LT(px(32, 14), 40) << "the bottom rim is in shade";
  EXPECT_EQ(px(32, 50), 255) << "the top rim is not";
  EXPECT_EQ(px(32, 32), 255) << "nor the middle";
}

}  // namespace
}  // namespace vx::content

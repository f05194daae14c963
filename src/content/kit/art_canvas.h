// ArtCanvas: paints Sdf shapes into one RGBA image on the CPU with one-pixel anti-aliased edges.
// A Paint gives the fill (flat or a vertical gradient), an optional outline outside the edge, an
// optional rim shade and a soft edge for glows. Shapes live in their own y-up space, mapped to
// pixels by the canvas transform. The outermost pixel ring is never painted, so atlas cells can
// sit side by side without bleeding into each other under bilinear sampling; unpainted pixels
// keep the matte colour (at alpha 0), so filtering at shape edges mixes in that colour rather than
// black. Owns its image until Take(); never touches textures or sprites.
#pragma once

#include <vector>

#include "content/kit/sdf.h"
#include "platform/math.h"
#include "platform/render/textures.h"

namespace vx::content {

struct Paint {
  Color fill = Color::White();
  // With gradient, the fill runs from fill at the top of the shape's bounds to fillBottom at its bottom.
  bool gradient = false;
  Color fillBottom = Color::White();
  float outlineWidth = 0;  // pixels outside the edge
  Color outline = Color::Black();
  // With shaded, the inside pixels whose point moved by shadeShift (shape units) falls outside
  // the shape take the shade colour: a rim of shadow on the side the shift points to.
  bool shaded = false;
  Color shade = Color::Black();
  Vec2 shadeShift;
  float edge = 1;  // width of the soft edge in pixels (1: crisp; large: a glow)
  float opacity = 1;
};

inline Paint Flat(Color c) {
  Paint p;
  p.fill = c;
  return p;
}

// A flat colour whose edge fades over edgePixels (a glow when large).
inline Paint Soft(Color c, float edgePixels) {
  Paint p = Flat(c);
  p.edge = edgePixels;
  return p;
}

// A vertical gradient from top to bottom.
inline Paint Gradient(Color top, Color bottom) {
  Paint p;
  p.fill = top;
  p.gradient = true;
  p.fillBottom = bottom;
  return p;
}

class ArtCanvas {
 public:
  // matte: the colour of the unpainted pixels (their alpha is 0); pick the colour of the edges.
  ArtCanvas(int width, int height, Color matte = Color::Black());

  // Shape space to pixel coordinates (x right, y down from the top-left corner of the image).
  void SetTransform(const Affine2& shapeToPixel);
  const Affine2& Transform() const { return toPixel_; }

  void Fill(const Sdf& shape, const Paint& paint);
  void Fill(const Sdf& shape, Color color) { Fill(shape, Flat(color)); }

  const Image& Picture() const { return image_; }
  Image Take() { return std::move(image_); }

 private:
  void Blend(int x, int y, Color c, float alpha);

  Image image_;
  Affine2 toPixel_, toShape_;
  float pixelsPerUnit_ = 1;
  std::vector<float> distances_;  // scratch of Fill: the distances of the pixels painted so far
};

// Colour helpers for the art.
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // factor < 1 darkens, > 1 lightens towards white
Color WithAlpha(Color c, float a);

}  // namespace vx::content

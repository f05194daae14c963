// The page's canvas: a WebGL 1 context on it (GL ES 2.0 for GlRenderer) and its drawing buffer
// kept at the canvas's CSS size × the device pixel ratio (at most 2), so that a high-density
// screen draws sharp; the page's style sheet sizes the canvas to the screen inside its safe areas.
// Relies on emscripten's html5 API. Must never draw: rendering belongs to GlRenderer.
#pragma once

#include <string>

#include "platform/math.h"

namespace vx {

class WebCanvas {
 public:
  // selector: the canvas, e.g. "#canvas". Throws std::runtime_error when WebGL 1 is unavailable.
  explicit WebCanvas(std::string selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  const std::string& Selector() const { return selector_; }
  // Resizes the drawing buffer to the canvas's current CSS size × pixel ratio (the page
  // resized or rotated, or moved to another screen) and returns it in pixels.
  Vec2Int FitToPage();
  // The drawing buffer's size in pixels as last fitted.
  Vec2Int PixelSize() const { return pixels_; }
  // A position in CSS pixels from the canvas's top-left corner, in screen pixels (bottom-left
  // origin, pixel centres scaled to the drawing buffer).
  Vec2 CssToPixels(double x, double y) const;
  // The other way: a screen pixel (bottom-left origin) in CSS pixels from the canvas's top-left.
  Vec2 PixelsToCss(Vec2 pixel) const;
  // The canvas's top-left corner in the page's viewport, in CSS pixels.
  Vec2 CssOrigin() const;
  // The first frame is on the canvas: the page takes its loading screen away and marks the time
  // (performance mark "vexlorn-first-frame").
  void FirstFrameShown();

 private:
  std::string selector_;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  Vec2Int pixels_;
  Vec2 cssSize_;
};

}  // namespace vx

#include "backends/web/web_canvas.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace vx {
namespace {

// The drawing buffer follows the device pixel ratio up to 2. The art's own pictures are drawn at
// about 2 pixels per CSS pixel of the phone's screen, so a 3x screen would gain only slightly
// sharper text, for more than twice the pixels to fill each frame.
constexpr double kMaxPixelRatio = 2.0;

// clang-format off
EM_JS(double, vx_canvas_left, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  return canvas ? canvas.getBoundingClientRect().left : 0;
});
// clang-format on

// clang-format off
EM_JS(double, vx_canvas_top, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  return canvas ? canvas.getBoundingClientRect().top : 0;
});
// clang-format on

// clang-format off
EM_JS(void, vx_canvas_first_frame, (), {
  performance.mark("vexlorn-first-frame");
  const loading = document.getElementById("loading");
  if (loading) loading.remove();
});
// clang-format on

}  // namespace

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;  // the page behind never shows through the game
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // the art is anti-aliased already; multisampling costs fill rate
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
  if (context_ <= 0) throw std::runtime_error("WebGL 1 is not available on " + selector_);
  emscripten_webgl_make_context_current(context_);
  FitToPage();
}

WebCanvas::~WebCanvas() { emscripten_webgl_destroy_context(context_); }

Vec2Int WebCanvas::FitToPage() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  const Vec2Int wanted{std::max(1, int(std::lround(cssWidth * ratio))),
                       std::max(1, int(std::lround(cssHeight * ratio)))};
  cssSize_ = {float(cssWidth), float(cssHeight)};
  if (wanted.x != pixels_.x || wanted.y != pixels_.y) {
    emscripten_set_canvas_element_size(selector_.c_str(), wanted.x, wanted.y);
    pixels_ = wanted;
  }
  return pixels_;
}

Vec2 WebCanvas::CssToPixels(double x, double y) const {
  const float sx = cssSize_.x > 0 ? float(pixels_.x) / cssSize_.x : 1.0f;
  const float sy = cssSize_.y > 0 ? float(pixels_.y) / cssSize_.y : 1.0f;
  return {(float(x) + 0.5f) * sx, float(pixels_.y) - (float(y) + 0.5f) * sy};
}

Vec2 WebCanvas::PixelsToCss(Vec2 pixel) const {
  const float sx = pixels_.x > 0 ? cssSize_.x / float(pixels_.x) : 1.0f;
  const float sy = pixels_.y > 0 ? cssSize_.y / float(pixels_.y) : 1.0f;
  return {pixel.x * sx, (float(pixels_.y) - pixel.y) * sy};
}

Vec2 WebCanvas::CssOrigin() const {
  return {float(vx_canvas_left(selector_.c_str())), float(vx_canvas_top(selector_.c_str()))};
}

void WebCanvas::FirstFrameShown() { vx_canvas_first_frame(); }

}  // namespace vx

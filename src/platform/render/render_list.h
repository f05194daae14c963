// The backend-neutral picture of one frame: textured, tinted quads and text runs in draw order,
// in screen pixels with the origin at the bottom-left corner (y up, like touch positions).
// Built by the render-list builder from the scene and the canvas; drawn by every backend the same
// way. UI items inside a clipping element carry the screen rectangle they are cut to; the
// flattening into quads applies it, so backends never see it. Plain data: it owns its strings and
// nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/math.h"

namespace vx {

// Index into the TextureStore; 0 is the built-in 1 x 1 white texture.
using TextureId = std::uint32_t;

// Corners in the order bottom-left, bottom-right, top-right, top-left. uv (0, 0) is the first
// pixel of the image's first row; v grows downwards through the image rows.
struct QuadCmd {
  TextureId texture = 0;
  Vec2 pos[4];
  Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  Color color;
  bool flat = false;  // the texture gives only the shape (its alpha); the colour fills it
  std::optional<Rect> clip = std::nullopt;  // drawn only inside this screen rectangle; none: whole
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A line or block of UTF-8 text laid out inside box (screen pixels). "\n" breaks lines.
struct TextCmd {
  std::string text;
  Rect box;
  float pixelSize = 16;  // font size in screen pixels (line height of the font at this size)
  Color color;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  std::optional<Rect> clip = std::nullopt;  // drawn only inside this screen rectangle; none: whole
};

using RenderItem = std::variant<QuadCmd, TextCmd>;

struct RenderList {
  int width = 0, height = 0;  // screen size in pixels
  Color clear = Color::Black();
  std::vector<RenderItem> items;  // in draw order: later items cover earlier ones
};

}  // namespace vx

#include "app/session/loading_frame.h"

#include <algorithm>

namespace vx::app {

namespace {

// The HUD's reference canvas and the loading overlay's colours (assets/scene/hud.json).
constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;
constexpr Color kBackdrop{0x14 / 255.0f, 0x18 / 255.0f, 0x33 / 255.0f, 1};
constexpr Color kTrack{1, 1, 1, 0.12f};
constexpr Color kFill{1, 0xC8 / 255.0f, 0x3D / 255.0f, 1};
// The bar, in canvas units, where the overlay's dots stand below the screen's middle.
constexpr float kBarWidth = 420, kBarHeight = 22, kBarDrop = 60;

QuadCmd Box(float x, float y, float w, float h, Color color) {
  QuadCmd quad;
  quad.pos[0] = {x, y};
  quad.pos[1] = {x + w, y};
  quad.pos[2] = {x + w, y + h};
  quad.pos[3] = {x, y + h};
  quad.color = color;
  return quad;
}

}  // namespace

void BuildLoadingFrame(RenderList& list, Vec2Int screen, float progress) {
  list.width = screen.x;
  list.height = screen.y;
  list.clear = kBackdrop;
  list.items.clear();
  const float scale = std::min(float(screen.x) / kCanvasWidth, float(screen.y) / kCanvasHeight);
  const float w = kBarWidth * scale, h = kBarHeight * scale;
  const float x = (float(screen.x) - w) * 0.5f, y = float(screen.y) * 0.5f - kBarDrop * scale - h * 0.5f;
  list.items.emplace_back(Box(x, y, w, h, kTrack));
  list.items.emplace_back(Box(x, y, w * std::clamp(progress, 0.0f, 1.0f), h, kFill));
}

}  // namespace vx::app

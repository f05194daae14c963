// The windows of the HUD scene file and how each one's close button closes it. Every window is an
// object "<name>" (hidden at start) holding a full-screen backdrop "<name>Bg", which fades in
// through CommonBlackBg, and a panel "<name>Panel"; a window with a close button has it as
// "<name>Close". Plain data for the HUD content and its tests; it never touches the scene.
#pragma once

#include <string_view>
#include <vector>

namespace vx {

class Ui;

struct HudWindow {
  std::string_view name;
  bool hasCloseButton = true;
  // The close button's action; null while the operation that closes the window is later work
  // (the button then stays unwired).
  void (*close)(Ui&) = nullptr;
};

// In drawing order, bottom first.
const std::vector<HudWindow>& HudWindows();

}  // namespace vx

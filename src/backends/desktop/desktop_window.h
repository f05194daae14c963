// The desktop's window: SDL video and events, one resizable window with an OpenGL ES 2.0 context,
// and the mouse and fingers as touch input (mouse left button = touch 0, fingers = touches 1+).
// The window's focus and minimise events are handed on as the application's events.
// Relies on SDL2; holds the SDL video subsystem for its lifetime and owns the GL context.
// Must never draw: rendering belongs to GlRenderer, which needs this window's context current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/desktop/sdl_subsystem.h"
#include "backends/shared/finger_ids.h"
#include "backends/shared/touch_tracker.h"
#include "platform/input.h"
#include "platform/math.h"

struct SDL_Window;
union SDL_Event;

namespace vx {

// What the window system said about the application since the last TakeAppEvents: focus gained
// or lost, minimised (paused: true) or restored.
struct AppEvent {
  enum class Kind { Focus, Pause } kind;
  bool value;
};

struct WindowOptions {
  int width = 540;  // window size in screen points (pixels on ordinary displays)
  int height = 960;
  std::string title = "Vexlorn";
  // The window never gets smaller than this (0: no limit), when opened or resized.
  int minimumWidth = 0, minimumHeight = 0;
  bool vsync = true;  // Present waits for the display when the driver can (benchmarks turn it off)
};

class DesktopWindow final : public InputDevice {
 public:
  // Throws std::runtime_error with SDL's message when video, the window or the context fail.
  explicit DesktopWindow(const WindowOptions& options = {});
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Handles all waiting events; false once the user asked to close the window.
  bool PumpEvents();
  void SetTitle(const std::string& title);
  // Size of the drawable area in pixels.
  Vec2Int PixelSize() const;
  // Shows the frame drawn since the last call (waits for vsync when the driver offers it).
  void Present();

  void ReadTouches(std::vector<Touch>& out) override;
  // The focus and minimise events since the last call, in order.
  std::vector<AppEvent> TakeAppEvents();

 private:
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(std::uint8_t what);
  // A mouse position in window points to screen pixels (bottom-left origin, pixel centres).
  Vec2 MouseToPixels(int x, int y) const;
  // A finger position normalised to the window to screen pixels.
  Vec2 FingerToPixels(float x, float y) const;

  SdlSubsystem video_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool open_ = true;
  TouchTracker touches_;
  FingerIds fingerIds_;  // SDL finger -> our touch id (1+)
  std::vector<AppEvent> appEvents_;
  bool minimised_ = false;
};

}  // namespace vx

/*
 * Opens the game's window with an OpenGL ES 2.0 context and turns SDL's events into touches and
 * app events. PumpEvents drains SDL's queue through HandleEvent; the results collect in touches_
 * and appEvents_ until ReadTouches and TakeAppEvents fetch them. Mouse and finger positions are
 * both converted to drawable pixels counted from the bottom left, so they share one coordinate
 * system. A request to close only clears open_, which PumpEvents returns; the window itself lasts
 * until the destructor.
 */
#include "backends/desktop/desktop_window.h"

#include <algorithm>
#include <utility>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace vx {
namespace {

constexpr int kMouseTouchId = FingerIds::kMouseTouchId;

// When the constructor throws, the class's destructor does not run, so whatever it made by hand
// must be released before calling this.
[[noreturn]] void Fail(const std::string& what, const std::string& why) {
  throw std::runtime_error(what + ": " + why);
}

// The hints must be in place before video starts.
std::uint32_t VideoFlagsWithTouchHints() {
  // Mouse and touch are handled separately; SDL's synthetic copies would report each press twice.
  // Override priority, because the environment variables of the same names would win otherwise.
  SDL_SetHintWithPriority(SDL_HINT_MOUSE_TOUCH_EVENTS, "0", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_TOUCH_MOUSE_EVENTS, "0", SDL_HINT_OVERRIDE);
  return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

// Mesa and the GL dispatch libraries are unloaded with the last context and loaded again for the
// next one, repeating their one-time set-up and leaving that set-up's allocations unreachable.
// Keeping every loaded GL library (the "*_dri.so" drivers, libEGL*, libGL*) for the whole run
// avoids both. Runs after each new context: a library may first be loaded by a later window.
bool IsGlLibrary(std::string_view path) {
  // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is
  // taken as the name. The main program's empty path matches nothing.
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  return name.find("_dri.so") != std::string_view::npos || name.starts_with("libEGL") || name.starts_with("libGL");
}

void KeepGlDriversLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // RTLD_NOLOAD only marks an object that is loaded already; it opens nothing new.
        if (IsGlLibrary(info->dlpi_name)) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        // Returning 0 goes on to the next library; any other value would end the walk.
        return 0;
      },
      nullptr);
}

}  // namespace

// The hints are set while video_'s argument is evaluated, which comes before video_ is
// constructed.
DesktopWindow::DesktopWindow(const WindowOptions& options) : video_(VideoFlagsWithTouchHints()) {
  if (!video_.Ok()) Fail("SDL video init failed", video_.Error());

  // SDL uses these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  // Only the size is taken from this copy; the title and the minimum still come from options.
  WindowOptions size = options;
  if (size.width <= 0 || size.height <= 0) {
    size = WindowOptions{};
    std::fprintf(stderr, "window: size %d x %d is not usable; opening %d x %d\n", options.width,
                 options.height, size.width, size.height);
  } else if (size.width < options.minimumWidth || size.height < options.minimumHeight) {
    // Each side is raised on its own: with a minimum of 400 x 600, a request for 300 x 800 opens
    // 400 x 800.
    size.width = std::max(size.width, options.minimumWidth);
    size.height = std::max(size.height, options.minimumHeight);
    std::fprintf(stderr, "window: size %d x %d is below the smallest the game lays out; opening %d x %d\n",
                 options.width, options.height, size.width, size.height);
  }
  // With high DPI allowed, the drawable can have more pixels than the window has points, which is
  // why mouse positions are scaled later.
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) Fail("SDL window creation failed", SDL_GetError());
  // SDL refuses a minimum that is not positive.
  if (options.minimumWidth > 0 && options.minimumHeight > 0)
    SDL_SetWindowMinimumSize(window_, options.minimumWidth, options.minimumHeight);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    // The message is copied first, because destroying the window may change SDL's last error.
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    Fail("OpenGL ES 2.0 context creation failed", why);
  }
  SDL_GL_MakeCurrent(window_, context_);
  KeepGlDriversLoaded();
  // Missing vsync is not fatal: the window works without it, and the message appears only if vsync
  // was asked for.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    std::fprintf(stderr, "vsync unavailable: %s\n", SDL_GetError());
}

DesktopWindow::~DesktopWindow() {
  // The context goes before the window it draws to, and video_, being a member, is destroyed after
  // this body.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

// The whole queue is handled even after a request to close, so events behind it are not lost.
bool DesktopWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  return open_;
}

void DesktopWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// The list is handed over and left empty, so each event is delivered once.
std::vector<AppEvent> DesktopWindow::TakeAppEvents() { return std::exchange(appEvents_, {}); }

void DesktopWindow::HandleWindowEvent(std::uint8_t what) {
  switch (what) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      appEvents_.push_back({AppEvent::Kind::Focus, true});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      appEvents_.push_back({AppEvent::Kind::Focus, false});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      appEvents_.push_back({AppEvent::Kind::Pause, true});
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Maximising a window that was not minimised must not report the end of a pause that never
      // began.
      if (minimised_) appEvents_.push_back({AppEvent::Kind::Pause, false});
      minimised_ = false;
      break;
    default:
      break;
  }
}

void DesktopWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      open_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
      // A touch held while the window loses focus would otherwise never end.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) touches_.CancelAll();
      // Gets each window event, including the two already acted on above, so losing focus both
      // cancels the touches and is reported to the app.
      HandleWindowEvent(event.window.event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        touches_.Press(kMouseTouchId, MouseToPixels(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        touches_.Release(kMouseTouchId, MouseToPixels(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Motion is passed on whether or not the button is held.
      touches_.Move(kMouseTouchId, MouseToPixels(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      touches_.Press(fingerIds_.IdFor(event.tfinger.fingerId), FingerToPixels(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      touches_.Move(fingerIds_.IdFor(event.tfinger.fingerId), FingerToPixels(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      // The finger's id is still needed to end its touch, so it is given up only afterwards.
      touches_.Release(fingerIds_.IdFor(event.tfinger.fingerId), FingerToPixels(event.tfinger.x, event.tfinger.y));
      fingerIds_.Release(event.tfinger.fingerId);
      break;
    default:
      break;
  }
}

// Adding 0.5 aims at the middle of the point, and y is flipped. With 800 x 600 points on 1600 x
// 1200 pixels, the scale is 2 and the top left point (0, 0) becomes (1, 1199).
Vec2 DesktopWindow::MouseToPixels(int x, int y) const {
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  const Vec2Int pixels = PixelSize();
  // Without a usable window size the scale falls back to 1, which avoids a division by zero.
  const float sx = pointsW > 0 ? float(pixels.x) / float(pointsW) : 1.0f;
  const float sy = pointsH > 0 ? float(pixels.y) / float(pointsH) : 1.0f;
  return {(float(x) + 0.5f) * sx, float(pixels.y) - (float(y) + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window from the top left: (0.25, 0.25) on 1600 x
// 1200 pixels becomes (400, 900).
Vec2 DesktopWindow::FingerToPixels(float x, float y) const {
  const Vec2Int pixels = PixelSize();
  return {x * float(pixels.x), (1.0f - y) * float(pixels.y)};
}

Vec2Int DesktopWindow::PixelSize() const {
  Vec2Int size;
  // Asked afresh on each call, so a resize needs no event handling here.
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::ReadTouches(std::vector<Touch>& out) { touches_.Read(out); }

}  // namespace vx

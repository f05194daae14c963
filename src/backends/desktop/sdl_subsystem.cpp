#include "backends/desktop/sdl_subsystem.h"

#include <SDL.h>

// SDL 2.26 opens a D-Bus connection (screen saver, input methods, real-time audio thread) whose
// buffers libdbus keeps until dbus_shutdown, which SDL leaves to the program and which would break
// any other D-Bus user in the process. LeakSanitizer is told to ignore exactly that library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace vx {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags) {
  ok_ = SDL_InitSubSystem(flags) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
  if (ok_) SDL_QuitSubSystem(flags_);
  // Also after a failed start: SDL may have set up its global state before failing.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace vx

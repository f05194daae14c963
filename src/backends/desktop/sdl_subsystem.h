// Reference-counted start and stop of SDL subsystems, shared by the window and the audio device.
// When the last subsystem stops, SDL is shut down completely so that its global state (hints,
// the D-Bus connection) goes too. Relies on SDL2. Must never be held by code outside the backend.
#pragma once

#include <cstdint>
#include <string>

namespace vx {

class SdlSubsystem {
 public:
  // flags are SDL_INIT_* values; Ok() tells whether they started, Error() why not.
  explicit SdlSubsystem(std::uint32_t flags);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  std::uint32_t flags_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace vx

// The application's version text as the player sees it ("0.1.0"), set by the build from the
// project's version.
#pragma once

#include <string_view>

namespace vx {

std::string_view ApplicationVersion();

}  // namespace vx

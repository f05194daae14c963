/*
 * Returns the version text that the build supplies as VX_APP_VERSION.
 */
#include "platform/app_version.h"

namespace vx {

std::string_view ApplicationVersion() { return VX_APP_VERSION; }

}  // namespace vx

// Which addresses the backends hand to a browser or fetch: http:// and https:// only, the scheme
// in any case. Pure text; relies on the standard library only.
#pragma once

#include <string_view>

namespace vx {

bool IsWebAddress(std::string_view url);

}  // namespace vx

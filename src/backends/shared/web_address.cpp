#include "backends/shared/web_address.h"

#include <cctype>
#include <string>

namespace vx {

bool IsWebAddress(std::string_view url) {
  std::string lower(url.substr(0, 8));
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace vx

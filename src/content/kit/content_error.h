// ContentError: the one error the content loader raises. Its message names the file and the entry
// that is wrong ("assets/scene/mutants.json: entry 7 (level 8): unknown shape \"blobz\""), so a
// broken scene file stops start-up with a line that says where to look. Holds only the message.
#pragma once

#include <stdexcept>
#include <string>

namespace vx {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vx

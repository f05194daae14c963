// The consent-location service's answer, read from any body and status.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/http.h"
#include "services/ads_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vx::HttpResponse response;
  response.ok = size == 0 || data[0] != 0xFF;  // one leading 0xFF byte: a failed request
  response.status = response.ok ? 200 : 503;
  response.error = response.ok ? "" : "HTTP 503";
  response.body = std::string(vx::fuzz::Text({data, size}));
  const vx::LocationAnswer answer = vx::ReadLocationAnswer(response);
  if (answer.inRegion.has_value() == !answer.problem.empty()) std::abort();  // an answer or a reason
  return 0;
}

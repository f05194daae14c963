// vx::HttpClient on the browser's fetch: each GET is a fetch of its own (a time limit for the
// whole transfer through an AbortController, a size limit for the body, http and https only;
// the browser follows redirects and applies its cross-origin rules), and its answer waits in a
// queue until Poll(). Relies on emscripten's EM_JS. The destructor abandons transfers still
// running: their answers are dropped, never delivered to a client that is gone.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/http.h"
#include "platform/pending_calls.h"

namespace vx {

struct FetchHttpLimits {
  int timeoutSeconds = 10;             // the whole transfer
  std::size_t maxBodyBytes = 1 << 20;  // a longer body ends the transfer with an error
};

class FetchHttp final : public HttpClient {
 public:
  explicit FetchHttp(FetchHttpLimits limits = {});
  ~FetchHttp() override;
  FetchHttp(const FetchHttp&) = delete;
  FetchHttp& operator=(const FetchHttp&) = delete;

  // An address that is not http:// or https:// is answered (from Poll) with an error response.
  void Get(const std::string& url, Callback callback) override;
  void Poll() override;

  // From the page's fetch: the transfer id's answer arrived.
  void Finish(int id, HttpResponse response);

 private:
  const FetchHttpLimits limits_;
  int nextId_ = 1;
  std::map<int, Callback> running_;
  PendingCalls answers_;
};

}  // namespace vx

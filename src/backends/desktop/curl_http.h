// vx::HttpClient on libcurl: each GET runs on its own worker thread (a time limit for the whole
// transfer, a size limit for the body, at most 3 redirects, http and https only) and its answer
// waits in a queue until Poll() on the main thread. Owns its worker threads: the destructor aborts
// transfers still running and joins them. Must never run a callback on a worker thread or inside
// Get().
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <string>
#include <thread>

#include "platform/http.h"
#include "platform/pending_calls.h"

namespace vx {

struct CurlHttpLimits {
  long timeoutSeconds = 10;            // connecting, and the whole transfer
  std::size_t maxBodyBytes = 1 << 20;  // a longer body ends the transfer with an error
};

class CurlHttp final : public HttpClient {
 public:
  explicit CurlHttp(CurlHttpLimits limits = {});
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // An address that is not http:// or https:// is answered (from Poll) with an error response.
  void Get(const std::string& url, Callback callback) override;
  void Poll() override;

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> finished{false};
  };

  static HttpResponse Fetch(const std::string& url, const CurlHttpLimits& limits, const std::atomic<bool>& abort);
  void JoinFinishedWorkers();

  const CurlHttpLimits limits_;
  std::atomic<bool> stopping_{false};
  std::list<Worker> workers_;  // main thread only; list keeps each Worker in place for its thread
  PendingCalls answers_;       // filled by workers; the destructor joins them before members go
};

}  // namespace vx

// One-shot HTTP GET requests, answered later on the main thread. Implemented by each backend
// (none: NoHttp). Relies on the standard library only. A backend that works on another thread
// queues the answer and delivers it from Poll(); an answer never arrives inside Get() itself.
#pragma once

#include <functional>
#include <string>

namespace vx {

struct HttpResponse {
  bool ok = false;  // a response arrived and its status is 2xx
  std::string error =
      {};           // why ok is false: transport failure or the HTTP status line; empty when ok
  long status = 0;  // the HTTP status code; 0 when no response arrived
  std::string body = {};  // the response body as received, also for a non-2xx status
};

class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;
  virtual ~HttpClient() = default;
  // Starts a GET of url; callback runs exactly once, from a later Poll().
  virtual void Get(const std::string& url, Callback callback) = 0;
  // Called once per frame on the main thread: delivers the answers that have arrived.
  virtual void Poll() {}
};

}  // namespace vx

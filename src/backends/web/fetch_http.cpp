/*
 * Runs HTTP GETs through the browser's fetch. Get files the callback under a new id and starts the
 * transfer; when that ends, the page copies the error and body into malloc'ed memory and calls
 * vx_fetch_done, which builds the response and passes it to Finish. Finish moves callback and
 * response into answers_, which Poll runs.
 */
#include "backends/web/fetch_http.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

#include "backends/shared/web_address.h"

extern "C" {
// Called by the page when a transfer ends; takes the texts it was given (malloc'ed) and frees them.
EMSCRIPTEN_KEEPALIVE void vx_fetch_done(vx::FetchHttp* client, int id, int status, char* error, char* body,
                                        int bodyBytes) {
  vx::HttpResponse response;
  response.status = status;
  if (error != nullptr) response.error = error;
  if (body != nullptr) response.body.assign(body, std::size_t(bodyBytes));
  // An error text outweighs the status: a body refused for its length can come with status 200 and
  // still is not ok.
  response.ok = response.error.empty() && status >= 200 && status < 300;
  std::free(error);
  std::free(body);
  client->Finish(id, std::move(response));
}
}

namespace {

// Clients still alive, so that an answer arriving after a client went is dropped.
// clang-format off
EM_JS(void, vx_fetch_register, (void* client, int alive), {
  Module.vxFetchClients = Module.vxFetchClients || new Set();
  if (alive) Module.vxFetchClients.add(client);
  else Module.vxFetchClients.delete(client);
});
// clang-format on

// clang-format off
EM_JS(void, vx_fetch_start, (void* client, int id, const char* urlText, int timeoutMs, int maxBytes), {
  const url = UTF8ToString(urlText);
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  const finish = (status, error, bytes) => {
    clearTimeout(timer);
    if (!Module.vxFetchClients.has(client)) return;
    const errorText = error ? vxNewUTF8(error) : 0;
    let body = 0;
    if (bytes) {
      // malloc(0) may return null, which vx_fetch_done takes to mean no body.
      body = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, body);
    }
    _vx_fetch_done(client, id, status, errorText, body, bytes ? bytes.length : 0);
  };
  fetch(url, {signal: abort.signal, cache: "no-store", credentials: "omit"})
      .then(async (response) => {
        const status = response.status;
        const reader = response.body ? response.body.getReader() : null;
        const parts = [];
        let size = 0;
        while (reader) {
          // The timer is cleared only in finish, so the time limit covers reading the whole body,
          // not just the wait for the headers.
          const part = await reader.read();
          if (part.done) break;
          size += part.value.length;
          // Checked before the part is kept: with a limit of 1000, parts of 600 and 500 stop at
          // 1100 and none of the body is delivered, while exactly 1000 passes.
          if (size > maxBytes) {
            abort.abort();
            finish(status, "the body is longer than " + maxBytes + " bytes", null);
            return;
          }
          parts.push(part.value);
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const part of parts) {
          bytes.set(part, at);
          at += part.length;
        }
        const error = response.ok ? "" : ("HTTP " + status + " " + (response.statusText || "")).trim();
        finish(status, error, bytes);
      })
      .catch((e) => {
        const timedOut = abort.signal.aborted;
        finish(0, timedOut ? "no answer within " + (timeoutMs / 1000) + " s" : "fetch failed: " + (e && e.message ? e.message : e), null);
      });
});
// clang-format on

}  // namespace

namespace vx {

FetchHttp::FetchHttp(FetchHttpLimits limits) : limits_(limits) { vx_fetch_register(this, 1); }

FetchHttp::~FetchHttp() { vx_fetch_register(this, 0); }

void FetchHttp::Get(const std::string& url, Callback callback) {
  if (!IsWebAddress(url)) {
    HttpResponse refused;
    refused.error = "only http:// and https:// addresses are fetched, not '" + url + "'";
    answers_.Deliver(std::move(callback), std::move(refused));
    return;
  }
  const int id = nextId_++;
  running_[id] = std::move(callback);
  // UTF8ToString copies the address before this returns, so url need not live as long as the
  // transfer.
  vx_fetch_start(this, id, url.c_str(), limits_.timeoutSeconds * 1000, int(limits_.maxBodyBytes));
}

// The entry is erased once answered, so an id calls back at most once, and an id without an entry
// is ignored.
void FetchHttp::Finish(int id, HttpResponse response) {
  const auto running = running_.find(id);
  if (running == running_.end()) return;
  answers_.Deliver(std::move(running->second), std::move(response));
  running_.erase(running);
}

void FetchHttp::Poll() { answers_.Run(); }

}  // namespace vx

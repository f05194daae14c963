/*
 * Fetches web addresses without holding up the caller. Get starts a thread that runs the blocking
 * Fetch and puts the callback with its response into answers_; Poll later runs those callbacks on
 * its caller's thread and joins the threads that are done. The stopping_ flag is shared by all
 * transfers, which check it through libcurl's progress callback, so the destructor can cut them
 * short.
 */
#include "backends/desktop/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace vx {
namespace {

constexpr long kMaxRedirects = 3;

// The scheme is compared in lower case, so "HTTPS" passes; an address without "://" is refused.
bool HasWebScheme(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

// Refers to the response's own body, so it must not outlive that response.
struct BodySink {
  std::string& body;
  std::size_t limit;
  bool tooLong = false;
};

// Taking fewer bytes than offered ends the transfer: a body over the limit is not read on.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* sink) {
  auto& to = *static_cast<BodySink*>(sink);
  // Checked before appending, so the body never exceeds the limit. A body of exactly 1048576 bytes
  // passes with the default limit; one more byte ends it.
  if (to.body.size() + size * count > to.limit) {
    to.tooLong = true;
    return 0;
  }
  to.body.append(data, size * count);
  return size * count;
}

// Keeps the status line of the last response, which after redirects is the final one.
std::size_t KeepStatusLine(char* data, std::size_t size, std::size_t count, void* statusLine) {
  std::string line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    *static_cast<std::string*>(statusLine) = std::move(line);
  }
  // Any other number would make libcurl fail the transfer, so ignored header lines are reported as
  // taken too.
  return size * count;
}

// A result other than 0 makes libcurl abort the transfer.
int AbortWhenAsked(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

}  // namespace

CurlHttp::CurlHttp(CurlHttpLimits limits) : limits_(limits) { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlHttp::~CurlHttp() {
  // Set before joining, or each join could last until its transfer's time limit. The global
  // cleanup has to wait until no thread uses libcurl.
  stopping_ = true;
  for (Worker& worker : workers_) worker.thread.join();
  curl_global_cleanup();
}

void CurlHttp::Get(const std::string& url, Callback callback) {
  JoinFinishedWorkers();
  if (!HasWebScheme(url)) {
    HttpResponse refused;
    refused.error = "only http:// and https:// addresses are fetched, not '" + url + "'";
    // The refusal is queued like any other answer, so callers see the callback come from Poll in
    // both cases.
    answers_.Add([callback = std::move(callback), refused = std::move(refused)]() mutable {
      callback(std::move(refused));
    });
    return;
  }
  Worker& worker = workers_.emplace_back();
  // The address is copied because the caller's string may be gone before the thread reads it.
  worker.thread = std::thread([this, &worker, url, callback = std::move(callback)]() mutable {
    HttpResponse response = Fetch(url, limits_, stopping_);
    answers_.Add([callback = std::move(callback), response = std::move(response)]() mutable {
      callback(std::move(response));
    });
    // Set last, after the answer is queued, so joining a finished worker waits only for the thread
    // to return.
    worker.finished = true;
  });
}

void CurlHttp::Poll() {
  JoinFinishedWorkers();
  answers_.Run();
}

void CurlHttp::JoinFinishedWorkers() {
  workers_.remove_if([](Worker& worker) {
    if (!worker.finished) return false;
    // Removing a Worker whose thread is still joinable would terminate the program.
    worker.thread.join();
    return true;
  });
}

HttpResponse CurlHttp::Fetch(const std::string& url, const CurlHttpLimits& limits, const std::atomic<bool>& abort) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "libcurl could not start a transfer";
    return response;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  std::string statusLine;
  BodySink sink{response.body, limits.maxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects need their own limit, since HasWebScheme sees only the first address.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &KeepStatusLine);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &statusLine);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenAsked);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
  // libcurl calls the progress function, and with it the abort check, only when this is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode result = curl_easy_perform(curl);
  // The status belongs to the handle and must be read before the cleanup frees it.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);

  // Comes first because stopping an overlong body also makes libcurl report a write error, which
  // would hide the real cause.
  if (sink.tooLong) {
    response.error = "the body is longer than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (result != CURLE_OK) {
    response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
  } else if (response.status < 200 || response.status > 299) {
    response.error = statusLine.empty() ? "HTTP status " + std::to_string(response.status) : statusLine;
  } else {
    response.ok = true;
  }
  return response;
}

}  // namespace vx

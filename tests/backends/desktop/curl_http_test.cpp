/*
 * Tests the HTTP client against real sockets on the loopback interface, so no outside network is
 * needed. A request is started with Get, and its answer comes through a callback run by a later
 * Poll; the helper Answer wraps that pair for a single request. The small server runs on its own
 * thread, because the test thread is busy polling while the reply is made. Refused schemes,
 * redirects, parallel requests and destruction with a request still open are covered.
 */
#include "backends/desktop/curl_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vx {
namespace {

// Polls until the answer arrives (at most 5 s of real time).
std::optional<HttpResponse> Answer(CurlHttp& http, const std::string& url) {
  std::optional<HttpResponse> answer;
  http.Get(url, [&](HttpResponse r) { answer = std::move(r); });
  // A refusal known at once must wait for Poll as well, so callers can rely on Get returning
  // before their callback runs.
  EXPECT_FALSE(answer) << "never answered inside Get";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return answer;
}

TEST(CurlHttp, RefusesAddressesThatAreNotHttpOrHttps) {
  CurlHttp http;
  // "httpx" catches a check that compares just the first four letters, and the last two kinds of
  // entry have no scheme at all. Status 0 means that no HTTP answer was received.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/passwd",
                          "httpx://127.0.0.1/", ""}) {
    const std::optional<HttpResponse> answer = Answer(http, url);
    ASSERT_TRUE(answer) << url;
    EXPECT_FALSE(answer->ok) << url;
    EXPECT_EQ(answer->status, 0) << url;
    EXPECT_TRUE(answer->body.empty()) << url;
    EXPECT_NE(answer->error.find("http"), std::string::npos) << url << ": " << answer->error;
  }
}

// A one-thread HTTP/1.0 server on 127.0.0.1 with a few fixed routes, for the tests only.
class LoopbackServer {
 public:
  // The port is left at 0, so the system picks a free one and getsockname reads it back; test runs
  // side by side do not collide. The thread starts last, once listener_ and port_ are set.
  LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the flag ends the loop, join waits for it, and the socket is closed only
  // when the thread can no longer use it.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      // The 20 ms timeout brings the loop back to look at stop_ even when nobody connects; a bare
      // accept would block and keep the destructor waiting in join.
      if (poll(&ready, 1, 20) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[1024];
      // TCP may deliver the request in pieces, so reading goes on until the blank line that ends
      // the headers. A GET has no body to wait for.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, std::size_t(got));
      }
      // Expects a GET request line. In "GET /hello HTTP/1.1" the path starts at index 4 and the
      // next space is at 10, so 6 characters are taken: "/hello".
      const std::string reply = Reply(request.substr(4, request.find(' ', 4) - 4));
      [[maybe_unused]] const ssize_t sent = write(client, reply.data(), reply.size());
      close(client);
    }
  }

  static std::string Reply(const std::string& path) {
    const auto response = [](const std::string& status, const std::string& headers, const std::string& body) {
      // Each entry in headers must bring its own line end, since the "\r\n" that follows it closes
      // the header block.
      return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + headers +
             "\r\n" + body;
    };
    if (path == "/hello") return response("200 OK", "", "hi there");
    if (path == "/moved") return response("302 Found", "Location: /hello\r\n", "");
    if (path == "/circle") return response("302 Found", "Location: /circle\r\n", "");
    if (path == "/to-file") return response("302 Found", "Location: file:///etc/passwd\r\n", "");
    return response("404 Not Found", "", "no such page");
  }

  int listener_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it on the test's thread while the server thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class CurlHttpLoopback : public testing::Test {
 protected:
  // A proxy from the environment would take these requests off this machine.
  void SetUp() override { setenv("no_proxy", "*", 1); }
  void TearDown() override { unsetenv("no_proxy"); }

  // Declared before http, so it is destroyed after it: the client goes away while its server still
  // runs.
  LoopbackServer server;
  CurlHttp http;
};

TEST_F(CurlHttpLoopback, DeliversBodyAndStatusFromPoll) {
  const std::optional<HttpResponse> answer = Answer(http, server.Url("/hello"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "hi there");
  EXPECT_EQ(answer->error, "");
}

TEST_F(CurlHttpLoopback, ErrorStatusKeepsBodyAndNamesTheStatusLine) {
  const std::optional<HttpResponse> answer = Answer(http, server.Url("/nothing"));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(answer->body, "no such page");
  // For an error status the transfer itself succeeded, so the body is kept and error carries the
  // server's status line.
  EXPECT_EQ(answer->error, "HTTP/1.0 404 Not Found");
}

TEST_F(CurlHttpLoopback, FollowsRedirectsButNotEndlesslyNorToOtherSchemes) {
  const std::optional<HttpResponse> moved = Answer(http, server.Url("/moved"));
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->ok) << moved->error;
  EXPECT_EQ(moved->body, "hi there");

  // /circle redirects to itself and has to end in an error, not run on. /to-file leads to a local
  // file, whose usual first entry begins with "root:"; the body must not contain it.
  for (const char* path : {"/circle", "/to-file"}) {
    const std::optional<HttpResponse> answer = Answer(http, server.Url(path));
    ASSERT_TRUE(answer) << path;
    EXPECT_FALSE(answer->ok) << path;
    EXPECT_FALSE(answer->error.empty()) << path;
    EXPECT_EQ(answer->body.find("root:"), std::string::npos) << path;
  }
}

TEST_F(CurlHttpLoopback, AnswersEveryRequestOnceEvenWhenManyRunTogether) {
  std::vector<int> calls(6, 0);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Even indexes get a 200 and odd ones a 404, so both outcomes overlap. Each callback has its
    // own counter, captured by index.
    http.Get(server.Url(i % 2 == 0 ? "/hello" : "/missing"), [&calls, i](HttpResponse) { ++calls[i]; });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool all = true;
    for (int c : calls) all = all && c > 0;
    if (all) break;
  }
  // The loop stops as soon as each counter is above 0. One more Poll gives a repeated callback the
  // chance to show up as a 2.
  http.Poll();
  EXPECT_EQ(calls, std::vector<int>(calls.size(), 1));
}

TEST(CurlHttp, DestructionAbortsRequestsStillWaiting) {
  // A listener that never accepts: the connection opens and no answer ever comes.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(silent, 8);
  socklen_t length = sizeof address;
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  setenv("no_proxy", "*", 1);
  // Lives outside the client's scope, so a callback run by the destructor would still have a valid
  // target and be noticed.
  bool called = false;
  {
    CurlHttp http;
    http.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/",
             [&](HttpResponse) { called = true; });
    // Leaves time for the connection to open, so the client is destroyed with a request under way.
    // The system completes the handshake from the listen queue without an accept.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  unsetenv("no_proxy");
  close(silent);
  EXPECT_FALSE(called) << "no callback runs after the client is gone";
}

}  // namespace
}  // namespace vx

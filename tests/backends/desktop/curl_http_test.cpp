/*
 * These tests drive CurlHttp through its Get and Poll calls. Get starts a request and the callback
 * delivers one HttpResponse later, during polling. The Answer helper turns that into a blocking
 * call for the single-request tests, while the last two tests call Get themselves to count
 * callbacks and to destroy a client in mid-request. The fixture pairs a loopback server with a
 * client that has tight limits, so redirects, oversized bodies and silence can be provoked without
 * leaving the machine.
 */
#include "backends/desktop/curl_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/loopback_server.h"

namespace vx {
namespace {

// Polls until the answer arrives (at most 5 s of real time).
std::optional<HttpResponse> Answer(CurlHttp& http, const std::string& url) {
  std::optional<HttpResponse> answer;
  http.Get(url, [&](HttpResponse r) { answer = std::move(r); });
  // Checked before the first Poll, so even an address that is refused at once must not run its
  // callback from inside Get.
  EXPECT_FALSE(answer) << "never answered inside Get";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Stops at the first answer. When the deadline passes the result stays empty, which the callers
  // report through ASSERT_TRUE.
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return answer;
}

TEST(CurlHttp, RefusesAddressesThatAreNotHttpOrHttps) {
  CurlHttp http;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/passwd",
                          "httpx://127.0.0.1/", ""}) {
    const std::optional<HttpResponse> answer = Answer(http, url);
    ASSERT_TRUE(answer) << url;
    EXPECT_FALSE(answer->ok) << url;
    // Status 0 stands for no HTTP response at all, as it does for the silent server further down.
    EXPECT_EQ(answer->status, 0) << url;
    EXPECT_TRUE(answer->body.empty()) << url;
    EXPECT_NE(answer->error.find("http"), std::string::npos) << url << ": " << answer->error;
  }
}

using testing::LoopbackReply;
using testing::LoopbackServer;

// The two 302 routes that fail lead back to themselves and to another scheme. The huge body is 3
// << 20 = 3145728 bytes, three times the fixture's limit. Paths without an entry here are
// requested on purpose to get a 404.
std::map<std::string, LoopbackReply> Routes() {
  return {{"/hello", {.body = "hi there"}},
          {"/moved", {.status = "302 Found", .headers = "Location: /hello\r\n"}},
          {"/circle", {.status = "302 Found", .headers = "Location: /circle\r\n"}},
          {"/to-file", {.status = "302 Found", .headers = "Location: file:///etc/passwd\r\n"}},
          {"/huge", {.body = std::string(3 << 20, 'x')}},
          {"/silent", {.silent = true}}};
}

class CurlHttpLoopback : public ::testing::Test {
 protected:
  // A proxy from the environment would take these requests off this machine.
  void SetUp() override { setenv("no_proxy", "*", 1); }
  void TearDown() override { unsetenv("no_proxy"); }

  // Declared before the client, so it is destroyed after it, and the client never outlives the
  // server it talks to.
  LoopbackServer server{Routes()};
  // The 2 s limit must stay below the 5 s that Answer waits; otherwise the silent route would come
  // back as no answer instead of an error. The body limit is 1 << 20 = 1048576 bytes, the number
  // the error text quotes.
  CurlHttp http{CurlHttpLimits{.timeoutSeconds = 2, .maxBodyBytes = 1 << 20}};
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
  // This path is not in Routes, so the server answers with its 404 page. An HTTP error still
  // carries a status and a body, unlike a failed connection.
  const std::optional<HttpResponse> answer = Answer(http, server.Url("/nothing"));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(answer->body, "no such page");
  EXPECT_EQ(answer->error, "HTTP/1.0 404 Not Found");
}

TEST_F(CurlHttpLoopback, FollowsRedirectsButNotEndlesslyNorToOtherSchemes) {
  const std::optional<HttpResponse> moved = Answer(http, server.Url("/moved"));
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->ok) << moved->error;
  EXPECT_EQ(moved->body, "hi there");

  for (const char* path : {"/circle", "/to-file"}) {
    const std::optional<HttpResponse> answer = Answer(http, server.Url(path));
    ASSERT_TRUE(answer) << path;
    EXPECT_FALSE(answer->ok) << path;
    EXPECT_FALSE(answer->error.empty()) << path;
    // An entry of the password file would contain this text, so finding it would mean the redirect
    // had been followed to the local file.
    EXPECT_EQ(answer->body.find("root:"), std::string::npos) << path;
  }
}

TEST_F(CurlHttpLoopback, ABodyOverTheLimitAndAServerThatNeverAnswersEndInErrors) {
  const std::optional<HttpResponse> huge = Answer(http, server.Url("/huge"));
  ASSERT_TRUE(huge);
  EXPECT_FALSE(huge->ok);
  EXPECT_EQ(huge->error, "the body is longer than 1048576 bytes");
  // Part of the body may be delivered along with the error, but never more than the limit.
  EXPECT_LE(huge->body.size(), std::size_t{1} << 20) << "nothing past the limit is kept";

  const std::optional<HttpResponse> silent = Answer(http, server.Url("/silent"));
  ASSERT_TRUE(silent) << "the time limit ends the wait";
  EXPECT_FALSE(silent->ok);
  EXPECT_EQ(silent->status, 0);
  EXPECT_FALSE(silent->error.empty());
}

TEST_F(CurlHttpLoopback, AnswersEveryRequestOnceEvenWhenManyRunTogether) {
  // One counter per request, sized before the loop because the callbacks hold a reference to the
  // vector and write by index.
  std::vector<int> calls(6, 0);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Even indexes get a page and odd ones a 404, so successes and failures are in flight
    // together. The index is captured by value because the loop variable is gone when the callback
    // runs.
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
  // One more Poll after all have answered gives a repeated callback the chance to show up; the
  // comparison wants exactly 1 in each counter, not merely more than 0.
  http.Poll();
  EXPECT_EQ(calls, std::vector<int>(calls.size(), 1));
}

TEST(CurlHttp, DestructionAbortsRequestsStillWaiting) {
  // A listener that never accepts: the connection opens and no answer ever comes.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so bind picks a free one. The getsockname call below writes the chosen
  // port back into this structure, and the URL is built from it.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(silent, 8);
  socklen_t length = sizeof address;
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  setenv("no_proxy", "*", 1);
  bool called = false;
  {
    // The inner scope destroys the client while its request is waiting. Poll is not called here,
    // so the flag stays false only if neither Get nor the destruction runs the callback.
    CurlHttp http;
    http.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/",
             [&](HttpResponse) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  unsetenv("no_proxy");
  close(silent);
  EXPECT_FALSE(called) << "no callback runs after the client is gone";
}

}  // namespace
}  // namespace vx

// The consent-region check against a real HTTP server on 127.0.0.1, through the desktop's HTTP
// client: every answer, good or bad, sets the region fields and lets start-up go on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "backends/desktop/curl_http.h"
#include "fixtures/game_fixture.h"
#include "fixtures/loopback_server.h"
#include "platform/log.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

LoopbackReply Json(const std::string& body) { return {.body = body}; }

// One path per case; the location check asks "<address>/getconfig/pubvendors".
std::map<std::string, LoopbackReply> Routes() {
  std::map<std::string, LoopbackReply> routes = {
      {"/in", Json(R"({"is_request_in_eea_or_unknown":true})")},
      {"/out", Json(R"({"is_request_in_eea_or_unknown":false,"other":1})")},
      {"/malformed", Json(R"({"is_request_in_eea_or_unknown":tr)")},
      {"/missing", Json(R"({"in_eea":false})")},
      {"/text", Json(R"({"is_request_in_eea_or_unknown":"false"})")},
      {"/array", Json(R"([false])")},
      {"/error", {.status = "500 Internal Server Error", .body = R"({"is_request_in_eea_or_unknown":false})"}},
      {"/huge", Json(std::string(4 << 20, ' ') + R"({"is_request_in_eea_or_unknown":false})")},
      {"/big", Json(R"({"is_request_in_eea_or_unknown":false,"pad":")" + std::string(40 << 10, 'x') + "\"}")},
      {"/silent", {.silent = true}},
  };
  std::map<std::string, LoopbackReply> paths;
  for (auto& [name, reply] : routes) paths[name + AdsManager::kLocationPath] = std::move(reply);
  return paths;
}

class LocationCheckTest : public GameTest {
 protected:
  // A proxy from the environment would take these requests off this machine.
  void SetUp() override { setenv("no_proxy", "*", 1); }
  void TearDown() override { unsetenv("no_proxy"); }

  // A first start whose location service is the server's path; frames run (with real time for the
  // server) until the check has answered, for at most 10 s of real time.
  void StartAsking(const std::string& path) {
    lines.Clear();
    app::SessionOptions options;
    options.answers.reset();
    options.settle = false;
    options.http = &http;
    options.locationEndpoint = server.Url(path);
    options.logSink = &lines;
    Boot(options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const AdsManager& ads = *GameManager::inst->adsManager;
    while (!ads.locationRecieved && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  LoopbackServer server{Routes()};
  CurlHttp http{CurlHttpLimits{.timeoutSeconds = 1, .maxBodyBytes = 1 << 20}};
  LogCapture lines;
};

TEST_F(LocationCheckTest, EveryAnswerSetsTheRegionAndStartUpGoesOn) {
  const struct Case {
    const char* path;
    bool inRegion;
    const char* problem;  // the log line of an answer that cannot be read; "" for a good one
  } cases[] = {
      {"/in", true, ""},
      {"/out", false, ""},
      {"/malformed", true, "the answer is not JSON"},
      {"/missing", true, "the answer has no \"is_request_in_eea_or_unknown\""},
      {"/array", true, "the answer has no \"is_request_in_eea_or_unknown\""},
      {"/text", true, "\"is_request_in_eea_or_unknown\" is not true or false"},
      {"/error", true, "the request failed (HTTP/1.0 500 Internal Server Error)"},
      {"/huge", true, "the request failed (the body is longer than 1048576 bytes)"},
      {"/big", true, "the answer has 41007 bytes, more than the 16384 read"},
      {"/silent", true, "the request failed ("},
  };
  for (const Case& c : cases) {
    StartAsking(c.path);
    const GameManager& manager = *GameManager::inst;
    ASSERT_TRUE(manager.adsManager->locationRecieved) << c.path << ": no answer in time";
    EXPECT_EQ(manager.isInEU, c.inRegion) << c.path;
    EXPECT_EQ(manager.lastDownloadedLocationIsEu, c.inRegion) << c.path;
    EXPECT_EQ(manager.showPersonalisedAds, !c.inRegion) << c.path;
    EXPECT_TRUE(lines.Contains(std::string("GameManager.inst.isInEU=") + (c.inRegion ? "True" : "False"))) << c.path;
    const std::string unknown = "the location counts as unknown (in the consent region)";
    if (*c.problem) {
      EXPECT_EQ(lines.Count(unknown), 1) << c.path;
      EXPECT_TRUE(lines.Contains(std::string("Location check: ") + c.problem)) << c.path;
    } else {
      EXPECT_EQ(lines.Count("Location check:"), 0) << c.path;
    }

    // Start-up goes on through the questions, whatever the service said.
    ASSERT_EQ(session->AnswerAge(30), "") << c.path;
    EXPECT_EQ(Ui::inst->consentForm.ActiveSelf(), c.inRegion) << c.path;
    if (c.inRegion) {
      ASSERT_EQ(session->AnswerConsent(true), "") << c.path;
    }
    session->SettleStartUp();
    EXPECT_TRUE(game().weCanStartTheGame) << c.path;
  }
}

}  // namespace
}  // namespace vx::testing

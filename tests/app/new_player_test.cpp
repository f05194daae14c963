// A scripted new player on a fresh data folder, driving the console with real touches and reading
// only what the screen shows: the hand shown and where it points, the bubble's button, the one
// button of a window in front. It must reach normal play within a bounded number of actions. A
// second player does one wrong thing at every step (drags another mutant, opens and closes a
// window, or waits 30 s) and must get through all the same. Both print the way they went.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "app/console/hud_view.h"
#include "backends/headless/fake_services.h"
#include "platform/engine.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "ui/ui.h"

namespace vx::app {
namespace {

using Json = nlohmann::ordered_json;

std::unique_ptr<GameSession> MakeSession(const SessionOptions& options) {
  auto session = std::make_unique<GameSession>(options);
  session->GetEngine().GetLog().SetEnabled(false);
  return session;
}

// The windows that stand in front of play with one button that leads on, and that button.
constexpr std::pair<const char*, const char*> kWindowButtons[] = {{"newMutantPresentation", "newMutantPresentation_ok"},
                                                                  {"victory", "rewardObj_button"}};
constexpr int kActionFrames = 6;  // a tenth of a second between two actions

class NewPlayer {
 public:
  NewPlayer() : console_(&MakeSession, 1) {}

  Json Run(const std::string& line) {
    const std::optional<Json> answer = console_.Execute(line);
    EXPECT_TRUE(answer && !answer->contains("error")) << line << ": " << (answer ? answer->dump() : "");
    return answer.value_or(Json());
  }
  // One console line, written to the transcript with what it did.
  Json Act(const std::string& line, const std::string& why) {
    ++actions_;
    transcript_.push_back(line + "    # " + why);
    Json answer = Run(line);
    const std::string settle = "step " + std::to_string(kActionFrames);
    transcript_.push_back(settle);
    Run(settle);
    return answer;
  }
  void Touch(Vec2 at, const std::string& why) {
    const std::string xy = std::to_string(at.x) + " " + std::to_string(at.y);
    transcript_.push_back("touch began " + xy);
    Run("touch began " + xy);
    Act("touch ended " + xy, why);
  }

  // What the screen offers now, in the order a player looks: a hand, the bubble's button, a
  // window's button. Returns false when it offers nothing (then the player waits).
  bool FollowTheScreen() {
    const Json tutorial = Run("tutorial");
    for (const Json& hand : tutorial["stunHands"]) {
      if (hand["stunned"] != true) continue;
      Act("tap " + Slot(hand["slot"]), "a hand on a stunned mutant");
      return true;
    }
    for (const Json& hand : tutorial["hands"]) {
      if (hand["on"] == "") continue;
      const Vec2 tip{hand["tip"][0].get<float>(), hand["tip"][1].get<float>() - 4};  // just under the fingertip
      Touch(tip, "hand " + hand["hand"].dump() + " on " + hand["on"].get<std::string>());
      return true;
    }
    if (const Json& hand = tutorial["fieldHand"]; hand.is_object() && hand["shown"] == true) {
      Act("drag " + Slot(hand["from"]) + " " + Slot(hand["to"]), "the field hand");
      return true;
    }
    if (const Json& bubble = tutorial["bubble"]; bubble.is_object() && !bubble["buttons"].empty()) {
      const Json& button = bubble["buttons"][0];
      Touch({button["screen"][0].get<float>(), button["screen"][1].get<float>()},
            "the bubble's " + button["name"].get<std::string>());
      return true;
    }
    const Json shown = Run("ui")["windows"];
    for (const auto& [window, name] : kWindowButtons) {
      if (std::find(shown.begin(), shown.end(), window) == shown.end()) continue;
      if (const auto centre = ButtonCentre(name)) {
        Touch(*centre, std::string("the ") + window + " window's button");
        return true;
      }
    }
    return false;
  }

  // Plays until the tutorial is over; doing one wrong thing at each new step when asked.
  void PlayTheTutorial(bool wrongAtEachStep, int maxActions) {
    while (actions_ < maxActions && Run("tutorial")["tutorial"] == true) {
      if (wrongAtEachStep && wrongDoneAt_.insert(StepKey()).second) DoSomethingWrong();
      if (!FollowTheScreen()) Act("wait 0.5", "nothing to touch yet");
    }
    // Every step the tutorial started reported its analytics event.
    const Json events = Run("events")["events"];
    for (const Json& event : events)
      if (event.get<std::string>().rfind("tutorial_", 0) == 0) steps_.push_back(event.get<std::string>());
  }

  // After the tutorial: the free boost drops onto the field; taking it offers the spawn boost
  // with a hand on its button.
  void TakeTheFreeBoost(int maxActions) {
    for (int i = 0; i < maxActions; ++i) {
      const Json fields = Run("dump")["fields"];
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
          if (fields["gameField"][r][c] == -1) {
            Act("take " + std::to_string(r) + " " + std::to_string(c), "the item on the field");
            FollowTheScreen();
            return;
          }
      Act("wait 1", "waiting for the first item");
    }
  }

  Console& console() { return console_; }
  Game& game() { return console_.Session()->GetGame(); }
  int Actions() const { return actions_; }
  const std::vector<std::string>& Steps() const { return steps_; }
  void Print(const char* who) const {
    std::printf("---- %s: %d actions, steps:", who, actions_);
    for (const std::string& step : steps_) std::printf(" %s", step.c_str());
    std::printf("\n---- console script:\n");
    for (const std::string& line : transcript_) std::printf("%s\n", line.c_str());
  }

 private:
  static std::string Slot(const Json& slot) { return slot[0].dump() + " " + slot[1].dump(); }

  // Where the current step is: the bubble's step, or the tutorial's own step without a bubble.
  std::string StepKey() {
    const Json tutorial = Run("tutorial");
    return tutorial["bubble"].is_object() ? tutorial["bubble"]["id"].get<std::string>()
                                          : tutorial["step"].get<std::string>();
  }

  std::optional<Vec2> ButtonCentre(const std::string& name) {
    ui::Button* button = FindButton(*Ui::inst, name);
    if (!button || !button->AcceptsTouches()) return std::nullopt;
    const Engine& engine = console_.Session()->GetEngine();
    const auto placement =
        ui::PlacementOf(button->GetGameObject(), {float(engine.ScreenWidth()), float(engine.ScreenHeight())});
    if (!placement) return std::nullopt;
    const Rect box = placement->ScreenBounds();
    return Vec2{box.x + box.w / 2, box.y + box.h / 2};
  }

  void DoSomethingWrong() {
    switch (wrongs_++ % 3) {
      case 0: {  // a mutant the hand does not point at goes to an empty slot
        const Json fields = Run("dump")["fields"]["gameField"];
        const Json hand = Run("hand")["hand"];
        std::optional<std::string> from, to;
        for (int r = 0; r < 5; ++r)
          for (int c = 0; c < 4; ++c) {
            const Json slot = Json::array({r, c});
            const bool pointed = hand.is_object() && (hand["from"] == slot || hand["to"] == slot);
            if (!from && fields[r][c].get<int>() > 0 && !pointed) from = Slot(slot);
            if (fields[r][c] == 0) to = Slot(slot);
          }
        if (from && to) {
          Act("drag " + *from + " " + *to, "wrong: another mutant");
          return;
        }
        break;
      }
      case 1:
        if (const auto settings = ButtonCentre("settingsBtn")) {
          Touch(*settings, "wrong: the settings button (under a window it touches the window)");
          if (const auto close = ButtonCentre("settingsMenuClose")) Touch(*close, "wrong: and closed again");
          return;
        }
        break;
      default:
        break;
    }
    Act("wait 30", "wrong: waiting half a minute");
  }

  Console console_;
  int actions_ = 0, wrongs_ = 0;
  std::vector<std::string> transcript_, steps_;
  std::set<std::string> wrongDoneAt_;
};

// Normal play as the screen and the data folder show it.
void ExpectNormalPlay(NewPlayer& player) {
  const Json tutorial = player.Run("tutorial");
  EXPECT_EQ(tutorial["tutorial"], false);
  EXPECT_TRUE(tutorial["bubble"].is_null());
  EXPECT_TRUE(tutorial["hands"].empty());
  const Json hud = player.Run("ui")["hud"];
  for (const char* group : {"top", "bot", "hpUi", "buttonsUi", "bestiaryBtn", "rewardBtn"})
    EXPECT_NE(std::find(hud.begin(), hud.end(), group), hud.end()) << group << " in " << hud.dump();
  for (const char* button : {"upgradesBtn", "mutationsBtn", "chestsBtn", "bestiaryBtn", "rewardBtn"}) {
    const ui::Button* found = FindButton(*Ui::inst, button);
    EXPECT_TRUE(found && found->GetGameObject().ActiveInHierarchy()) << button;
  }
  EXPECT_EQ(player.Run("dump")["doSaves"], true);
  const Json file = player.Run("save-file");
  EXPECT_EQ(file["file"], true);
  EXPECT_EQ(file["members"]["tutorial"], "False");
}

// The whole chain, once each and in order, as its analytics events tell it ("start2" begins the
// tutorial, "bossDead2" completes it).
void ExpectTheChain(const std::vector<std::string>& steps) {
  EXPECT_EQ(steps, (std::vector<std::string>{"tutorial_start", "tutorial_begin", "tutorial_start3",
                                             "tutorial_firstEnemy", "tutorial_pressUpgrades", "tutorial_doUpgrade",
                                             "tutorial_closeUpgrade", "tutorial_boss1", "tutorial_boss2",
                                             "tutorial_doboss1", "tutorial_bossDead1", "tutorial_complete"}));
}

TEST(NewPlayer, FollowingOnlyTheHandsAndButtonsLeadsIntoNormalPlay) {
  NewPlayer player;
  ASSERT_EQ(player.Run("tutorial")["tutorial"], true) << "a fresh data folder starts the tutorial";
  const Json file = player.Run("save-file");
  EXPECT_TRUE(!file.value("file", false) || file["members"].value("tutorial", "") == "True")
      << "nothing saved beyond the start: " << file.dump();
  player.PlayTheTutorial(false, 120);
  player.Print("a new player");
  ExpectTheChain(player.Steps());
  EXPECT_LT(player.Actions(), 120);
  ExpectNormalPlay(player);

  player.TakeTheFreeBoost(30);
  EXPECT_TRUE(player.game().boost_spawn) << "the free boost is the spawn boost";
  EXPECT_FALSE(player.game().freeBoost);
}

TEST(NewPlayer, OneWrongThingAtEveryStepStillLeadsIntoNormalPlay) {
  NewPlayer player;
  player.PlayTheTutorial(true, 250);
  player.Print("a new player who does something else at every step");
  ExpectTheChain(player.Steps());
  EXPECT_LT(player.Actions(), 250);
  ExpectNormalPlay(player);
}

}  // namespace
}  // namespace vx::app

// The console's commands for the start-up questions and the outside services behind them: the age
// gate and the consent form answered through their widgets, the consent-location service's
// address, and the advert provider.
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "platform/ads.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/age_gate.h"
#include "ui/ui.h"

namespace vx::app {

namespace {

// A location answer from a real service takes real time; the client's own time limit is shorter.
constexpr auto kLocationWait = std::chrono::seconds(15);

// The switch names each provider and has no default, so a compiler can warn when a new one is
// added without a word here. The final return serves only a value outside those cases.
const char* ProviderName(AdvertProvider provider) {
  switch (provider) {
    case AdvertProvider::Fake:
      return "fake";
    case AdvertProvider::None:
      return "none";
    case AdvertProvider::House:
      return "house";
  }
  return "?";
}

// The state shared by the answers of Age, Consent and Endpoint. It dereferences Ui::inst and
// GameManager::inst without a test, so both must exist when it is called.
nlohmann::ordered_json Questions(const Game& game) {
  const Ui& ui = *Ui::inst;
  const GameManager& manager = *GameManager::inst;
  return {{"selectedAge", manager.selectedAge},
          {"ageGate", ui.selectAge.ActiveSelf()},
          {"consentForm", ui.consentForm.ActiveSelf()},
          {"shownGDPRConsentForm", manager.shownGDPRConsentForm},
          {"showPersonalisedAds", manager.showPersonalisedAds},
          {"startUpGoesOn", game.weContinuedCreateAlready}};
}

}  // namespace

// The answer goes through the session, which returns an empty string on success or the reason for
// refusing. A refusal becomes an error before any frame is stepped.
Console::Json Console::Age(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::int32_t age = line.Int32(0);
  if (age < 0 || age > 100)
    throw ArgumentError("the slider sets an age of 0 (none) to 100, not " + std::to_string(age));
  const auto* gate = Ui::inst->selectAge.GetComponent<AgeGateMenuExample>();
  if (const std::string refused = session_->AnswerAge(age); !refused.empty()) throw std::runtime_error(refused);
  // One frame runs before the state is read, so the answer shows what the game made of the choice.
  session_->Step(1);
  Json answer = Questions(GetGame());
  answer["shown"] = gate && gate->currentYearText ? gate->currentYearText->text : "";
  answer["frame"] = Frame();
  return answer;
}

// Works like Age: check the word, answer through the session, step one frame, then report.
// Anything but the exact words yes and no is refused before the session is touched.
Console::Json Console::Consent(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::string word = line.Word(0);
  if (word != "yes" && word != "no") throw ArgumentError("consent takes yes or no, not '" + word + "'");
  if (const std::string refused = session_->AnswerConsent(word == "yes"); !refused.empty())
    throw std::runtime_error(refused);
  session_->Step(1);
  Json answer = Questions(GetGame());
  answer["frame"] = Frame();
  return answer;
}

// The address is stored before the reopening so that the new start can use it. The command then
// steps frames until the location arrives or the time is up. Running out of time is no error:
// locationRecieved is simply false in the answer.
Console::Json Console::Endpoint(const CommandLine& line) {
  line.ExpectArgs(1);
  endpoint_ = line.Word(0);
  Reopen();
  // The check asks on the first frame; a real service answers in real time.
  const AdsManager& ads = *GameManager::inst->adsManager;
  // A steady clock is used because changes to the system's time of day cannot move the deadline.
  const auto deadline = std::chrono::steady_clock::now() + kLocationWait;
  int frames = 0;
  while (!ads.locationRecieved && std::chrono::steady_clock::now() < deadline) {
    session_->Step(1);
    ++frames;
    // The short sleep lets real time pass between frames instead of spinning. With 2 ms a frame
    // and a wait of 15 seconds, the loop steps about 7500 frames at most. No sleep follows the
    // frame on which the answer arrives.
    if (!ads.locationRecieved) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const GameManager& manager = *GameManager::inst;
  Json answer{{"endpoint", *endpoint_},
              {"locationRecieved", ads.locationRecieved},
              {"isInEU", manager.isInEU},
              {"lastDownloadedLocationIsEu", manager.lastDownloadedLocationIsEu}};
  answer.update(Questions(GetGame()));
  answer["frames"] = frames;
  answer["frame"] = Frame();
  return answer;
}

// An unknown word throws before the reopening, so both the chosen provider and the running game
// stay as they were. A valid word reopens the game even if that provider was already chosen.
Console::Json Console::Adverts(const CommandLine& line) {
  line.ExpectArgs(1);
  const std::string word = line.Word(0);
  if (word == "none") adverts_ = AdvertProvider::None;
  else if (word == "house") adverts_ = AdvertProvider::House;
  else if (word == "fake") adverts_ = AdvertProvider::Fake;
  else throw ArgumentError("adverts takes none, house or fake, not '" + word + "'");
  Reopen();
  return {{"adverts", ProviderName(adverts_)},
          {"ready", session_->Ads().IsRewardedReady()},
          {"adsSetUp", GameManager::inst->adsManager->isInit},
          {"frame", Frame()}};
}

}  // namespace vx::app

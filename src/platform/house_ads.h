// HouseAds: an advert service of the game's own, so that the whole advert path can be played
// without an outside service. Its one advert is a full-screen card in the engine's scene, above
// everything and taking every touch: the house's own advertisement, a countdown of
// kCountdownSeconds of real time and a close button. Closed after the countdown, the card reports
// the reward and then the close; closed before, only the close. An advert is ready kLoadSeconds
// after Init and again that long after each card closes; the changes are reported. Owns the card (kept across scene
// loads) and its pending events. Attach it to the engine that polls it before that engine's first frame; that engine
// must outlive every call but the destructor. Events arrive from Poll(), never inside the call that caused them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"
#include "platform/pending_calls.h"
#include "platform/scene/object_ref.h"

namespace vx {

class Engine;

namespace ui {
class Button;
class Text;
}  // namespace ui

class HouseAds final : public AdsService {
 public:
  static constexpr double kCountdownSeconds = 5;
  static constexpr double kLoadSeconds = 1;

  // The card's words; countdown's "{0}" is the whole seconds left.
  struct Texts {
    std::string tag = "Advert";
    std::string title = "Vexlorn";
    std::string body = "";
    std::string countdown = "Reward in {0} s";
    std::string done = "Reward earned!";
  };
  // The card's pictures, by name in the engine's sprite store; a name it lacks draws plain shapes.
  struct Look {
    std::string panel, button, circle;
  };

  void Attach(Engine& engine) { engine_ = &engine; }
  // For the next card shown.
  void SetTexts(Texts texts) { texts_ = std::move(texts); }
  void SetLook(Look look) { look_ = std::move(look); }

  void SetListener(AdsEvents events) override { events_ = std::move(events); }
  // The house advert is the same for every player and needs no network: these change nothing.
  void SetNetworkStateTracking(bool) override {}
  void SetUserAge(int) override {}
  void SetConsent(bool) override {}
  void SetMetaData(const std::string&, const std::string&) override {}
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void LoadInterstitial() override {}
  bool IsRewardedReady() const override { return initialised_ && loaded_ && !showing_; }
  void ShowRewarded(const std::string& placement) override;
  // The countdown and the loading wait while the application is in the background.
  void SetPaused(bool paused) override { paused_ = paused; }
  void Poll() override;

  // The card's close button while a card is shown; null otherwise.
  ui::Button* CloseButton() const;
  bool CardShown() const;

 private:
  void BuildCard();
  void ShowCountdown();
  void Close();
  void Notice(AdEvent event);
  void Availability(bool available);

  Engine* engine_ = nullptr;
  Texts texts_;
  Look look_;
  AdsEvents events_;
  PendingCalls pending_;
  bool initialised_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  bool ended_ = false;
  bool paused_ = false;
  double loading_ = 0;  // seconds of loading done
  double elapsed_ = 0;  // seconds of the countdown done
  std::string placement_;
  ObjectRef card_;
  ui::Text* countdownText_ = nullptr;
  ui::Button* closeButton_ = nullptr;
};

}  // namespace vx

/*
 * Stands in for a rewarded video with a card drawn in the game's own scene. Poll drives the cycle:
 * it counts a load time, reports availability, and while the card is shown counts down until the
 * reward is earned. ShowRewarded opens the card and Close ends the showing, which starts the next
 * load. Events are queued in pending_ and run at the end of Poll, so handlers are not called from
 * inside ShowRewarded or the close click.
 */
#include "platform/house_ads.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_builder.h"

namespace vx {

namespace {

using ui::Element;
using ui::kStretch;
using ui::Label;
using ui::Picture;

// Above every canvas of the game.
constexpr int kCardSortingOrder = 1000;
// What a service answers when it has nothing to show.
constexpr int kNoAdvertCode = 509;

}  // namespace

// Both arguments are ignored. Only the load clock restarts: an advert already loaded or showing
// stays as it is.
void HouseAds::Init(const std::string&, const std::vector<AdUnit>&) {
  initialised_ = true;
  loading_ = 0;
}

void HouseAds::ShowRewarded(const std::string& placement) {
  if (!IsRewardedReady() || !engine_) {
    // A refused request changes no state; the failure is reported from the queue like the other
    // events.
    pending_.Add([this] {
      if (events_.onFailed)
        events_.onFailed(AdEvent::RewardedVideoShowFailed, AdError{kNoAdvertCode, "no house advert is loaded"});
    });
    return;
  }
  placement_ = placement;
  showing_ = true;
  // Spends the loaded advert. Loading does not resume until Close clears showing_.
  loaded_ = false;
  ended_ = false;
  elapsed_ = 0;
  Availability(false);
  // Must precede ShowCountdown, since the first build sets countdownText_.
  BuildCard();
  card_.SetActive(true);
  ShowCountdown();
  Notice(AdEvent::RewardedVideoOpened);
  Notice(AdEvent::RewardedVideoStarted);
}

void HouseAds::Poll() {
  if (engine_ && !paused_) {
    // Real time, so a game that stops or slows its own clock does not hold up the advert.
    const double dt = engine_->GetTime().UnscaledDeltaTime();
    if (initialised_ && !loaded_ && !showing_) {
      loading_ += dt;
      if (loading_ >= kLoadSeconds) {
        loaded_ = true;
        Availability(true);
      }
    }
    if (showing_) {
      elapsed_ += dt;
      // The ended_ test sends the notice once, although elapsed_ keeps growing while the card
      // stays open.
      if (!ended_ && elapsed_ >= kCountdownSeconds) {
        ended_ = true;
        Notice(AdEvent::RewardedVideoEnded);
      }
      ShowCountdown();
    }
  }
  // Outside the condition above, so queued events are delivered even while paused or without an
  // engine. Events added earlier in this same call go out here too.
  pending_.Run();
}

// Going through CardShown avoids handing out a pointer into a card that has been destroyed.
ui::Button* HouseAds::CloseButton() const { return CardShown() ? closeButton_ : nullptr; }

bool HouseAds::CardShown() const { return showing_ && card_.Alive() && card_.ActiveSelf(); }

void HouseAds::BuildCard() {
  // The card is built once and then hidden and shown again, so look_ and the fixed texts are taken
  // at the first showing; only the countdown line is rewritten later.
  if (card_.Alive()) return;
  Engine& engine = *engine_;
  Scene& scene = engine.GetScene();
  card_ = scene.CreateObject("HouseAdvert");
  card_.AddComponent<ui::Canvas>().sortingOrder = kCardSortingOrder;
  // Without this a scene load would destroy the card and leave closeButton_ and countdownText_
  // pointing at freed components.
  scene.KeepOnLoad(card_);

  Picture(engine, Element(scene, "HouseAdvertBackdrop", card_, kStretch), "", {0.06f, 0.07f, 0.16f, 0.97f});
  const ObjectRef panel = Element(scene, "HouseAdvertPanel", card_, {.size = {920, 1320}, .position = {0, -20}});
  Picture(engine, panel, look_.panel, {0.17f, 0.2f, 0.44f, 1});

  const ObjectRef tag = Element(scene, "HouseAdvertTag", panel, {{0, 1}, {0, 1}, {0, 1}, {240, 70}, {40, -40}});
  Picture(engine, tag, look_.button, {1, 0.69f, 0.13f, 1});
  Label(Element(scene, "HouseAdvertTagText", tag, kStretch), texts_.tag, 40, {0.06f, 0.07f, 0.16f, 1});

  Label(Element(scene, "HouseAdvertTitle", panel, {.size = {820, 170}, .position = {0, 400}}), texts_.title, 140,
        {1, 0.83f, 0.3f, 1});
  // Three of the game's creatures, as round shapes in their colours.
  const Color creatures[] = {{0.49f, 0.88f, 0.54f, 1}, {0.77f, 0.55f, 1, 1}, {1, 0.48f, 0.27f, 1}};
  // The bodies sit at x -270, 0 and 270, the middle one 260 wide and the others 190, leaving gaps
  // of 45. Eye and pupil scale with the body: for 260 the eye is 93.6 wide and raised by 26, the
  // pupil 41.6 wide.
  for (int i = 0; i < 3; ++i) {
    const float size = i == 1 ? 260.0f : 190.0f;
    const ObjectRef body =
        Element(scene, "HouseAdvertCreature", panel, {.size = {size, size}, .position = {float(i - 1) * 270.0f, 110}});
    Picture(engine, body, look_.circle, creatures[i]);
    const ObjectRef eye =
        Element(scene, "HouseAdvertEye", body, {.size = {size * 0.36f, size * 0.36f}, .position = {0, size * 0.1f}});
    Picture(engine, eye, look_.circle, {1, 1, 1, 1});
    const ObjectRef pupil =
        Element(scene, "HouseAdvertPupil", eye, {.size = {size * 0.16f, size * 0.16f}, .position = {size * 0.03f, 0}});
    Picture(engine, pupil, look_.circle, {0.06f, 0.07f, 0.16f, 1});
  }
  Label(Element(scene, "HouseAdvertBody", panel, {.size = {800, 200}, .position = {0, -190}}), texts_.body, 54,
        {0.79f, 0.82f, 1, 1});
  countdownText_ = &Label(Element(scene, "HouseAdvertCountdown", panel, {.size = {820, 120}, .position = {0, -450}}),
                          "", 56, {1, 1, 1, 1});

  // A child of the card rather than the panel, so it sits 30 units in from the card's top right
  // corner.
  const ObjectRef close = Element(scene, "HouseAdvertClose", card_, {{1, 1}, {1, 1}, {1, 1}, {130, 130}, {-30, -30}});
  Picture(engine, close, look_.circle, {0.9f, 0.28f, 0.3f, 1});
  closeButton_ = &close.AddComponent<ui::Button>();
  closeButton_->AddClickListener([this] { Close(); });
  Label(Element(scene, "HouseAdvertCloseText", close, kStretch), "×", 96, {1, 1, 1, 1});
}

void HouseAds::ShowCountdown() {
  if (!countdownText_) return;
  // Rounded up, so 0.2 seconds left still reads 1. Poll sets ended_ before calling here, so the
  // finished text replaces the number before it could show 0.
  const int left = int(std::ceil(kCountdownSeconds - elapsed_));
  countdownText_->text = ended_ ? texts_.done : ui::WithValues(texts_.countdown, {std::to_string(left)});
}

void HouseAds::Close() {
  // A second click on a closed card must not queue another reward.
  if (!showing_) return;
  showing_ = false;
  card_.SetActive(false);
  // The next advert needs the full load time, counted from the closing.
  loading_ = 0;
  if (ended_) {
    // Queued before the closed notice, so the reward is announced first; closing before the
    // countdown ends gives only the notice. The reward holds its own copy of the placement, which
    // a later ShowRewarded may overwrite.
    pending_.Add([this, reward = AdReward{placement_, "Reward", 1}] {
      if (events_.onRewarded) events_.onRewarded(reward);
    });
  }
  Notice(AdEvent::RewardedVideoClosed);
}

void HouseAds::Notice(AdEvent event) {
  // The placement is copied now, while the handler is looked up at delivery, so one set in between
  // still gets the event.
  pending_.Add([this, event, placement = placement_] {
    if (events_.onNotice) events_.onNotice(event, placement);
  });
}

void HouseAds::Availability(bool available) {
  pending_.Add([this, available] {
    if (events_.onAvailability) events_.onAvailability(AdEvent::RewardedVideoAvailabilityChanged, available);
  });
}

}  // namespace vx

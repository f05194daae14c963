// AdsManager: the rewarded adverts of the game, on the root object beside GameManager: it listens
// to the advert service (a paid advert completes the pending reward through Game::AdsCompleted)
// and shows a rewarded advert when a window asks. It also runs the in-app review prompt. The
// set-up with age and consent comes with the consent flow; until then the listener is connected at
// start. It relies on the engine's AdsService and ReviewService; it never pays anything itself.
#pragma once

#include "platform/routine/routine.h"
#include "platform/scene/behaviour.h"

namespace vx {

class AdsManager : public BehaviourOf<AdsManager> {
 public:
  bool isInit = false;
  // A review flow is prepared, between the request and its launch.
  bool _playReviewInfo = false;

  // Connects the service's events to the game.
  void EnableAdNetwork();
  // Shows a rewarded advert when one is ready; otherwise logs that none is and leaves the
  // pending reward and its window as they are.
  void ShowRewardedAd();
  // Asks the review service for a review flow and, when one comes, launches it (ShowReview). Run it
  // as a routine of this behaviour.
  Routine LoadReview();
  // Launches the prepared flow; a launch that works marks the review as shown in Game, so that the
  // game never asks again. A failed step leaves it unmarked: the next boss asks again.
  Routine ShowReview();
};

}  // namespace vx

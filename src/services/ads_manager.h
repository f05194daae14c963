// AdsManager: the rewarded adverts of the game, on the root object beside GameManager: it listens
// to the advert service (a paid advert completes the pending reward through Game::AdsCompleted)
// and shows a rewarded advert when a window asks. The set-up with age and consent comes with the
// consent flow; until then the listener is connected at start. It relies on the engine's
// AdsService; it never pays anything itself.
#pragma once

#include "platform/scene/behaviour.h"

namespace vx {

class AdsManager : public BehaviourOf<AdsManager> {
 public:
  bool isInit = false;

  // Connects the service's events to the game.
  void EnableAdNetwork();
  // Shows a rewarded advert when one is ready; otherwise logs that none is and leaves the
  // pending reward and its window as they are.
  void ShowRewardedAd();
};

}  // namespace vx

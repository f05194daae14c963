// The tutorial's field hand: it looks for the lowest-level pair of equal mutants and, after a
// short pause, slides from the first of the two to the second, over and over, until the next
// step or the next drop replaces it.
#include "ui/tutorial_hand.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"

namespace vx {

namespace {
constexpr int kHighestPairLevel = 9;
constexpr float kHandScale = 0.7f;
constexpr double kHandDelaySeconds = 1.3;  // real time
constexpr double kSlideSeconds = 1;
}  // namespace

void Game::FindSlotsForHandAndAdd() {
  Scene& scene = GetScene();
  scene.Destroy(tutorialHandObj);
  tutorialHandObj = {};
  const auto pair = LowestEqualPair(kHighestPairLevel, [](Vec2Int) { return true; });
  if (!pair) return;
  const Vec2Int first = pair->first, second = pair->second;
  tutorialHandObj = scene.Instantiate(tutorialHand, {0, 0, 0}, {}, GetGameObject());
  tutorialHandObj.SetLocalScale({kHandScale, kHandScale, 0});
  tutorialHandObj.SetActive(false);
  auto& path = tutorialHandObj.AddComponent<TutorialHandPath>();
  path.from = first;
  path.to = second;
  // A hand replaced before its pause is over never starts: the call belongs to this hand.
  const ObjectRef hand = tutorialHandObj, self = GetGameObject();
  GetEngine().Tweens().DelayedCall(kHandDelaySeconds, [self, hand, first, second] {
    Game* game = self.GetComponent<Game>();
    if (game && hand.Alive() && game->tutorialHandObj == hand) game->MoveTutorialHand(first, second);
  });
}

void Game::MoveTutorialHand(Vec2Int from, Vec2Int to) {
  const ObjectRef hand = tutorialHandObj;
  if (!hand.Alive()) return;
  TweenSystem& tweens = GetEngine().Tweens();
  hand.SetActive(true);
  tweens.KillTweensOf(hand);
  const Vec2 start = ReturnPosition(float(from.x), float(from.y));
  const Vec2 end = ReturnPosition(float(to.x), float(to.y));
  hand.SetPosition({start.x, start.y, 0});
  tweens.Move(hand, {end.x, end.y, 0}, kSlideSeconds).OnComplete([this, from, to] { MoveTutorialHand(from, to); });
}

}  // namespace vx

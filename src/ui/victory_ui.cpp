#include "ui/victory_ui.h"

#include <string>

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/text_slots.h"

namespace vx {

namespace {

constexpr double kRewardDelaySeconds = 1;

}  // namespace

void VictoryUi::Init(std::int32_t no, const AddAfterAds& whatToAdd) {
  SetText(bosstxt, "#" + std::to_string(no));
  for (ObjectRef hidden : {rewardObj, rewardObj_chest1, rewardObj_chest2, rewardObj_chest3}) hidden.SetActive(false);
  SetText(FirstText(rewardObj_coins), "+" + std::to_string(whatToAdd.add_coins));
  const std::int32_t counts[] = {whatToAdd.add_chest1, whatToAdd.add_chest2, whatToAdd.add_chest3};
  const ObjectRef icons[] = {rewardObj_chest1, rewardObj_chest2, rewardObj_chest3};
  for (int i = 0; i < 3; ++i) {
    if (counts[i] <= 0) continue;
    SetText(FirstText(rewardObj_chesttxt), "x" + std::to_string(counts[i]));
    icons[i].SetActive(true);
    break;
  }
  SetText(take_txt, GameManager::inst->GetText("ui_take"));
  if (portrait) {
    portrait->sprite = portraitOf ? portraitOf(no) : nullptr;
    portrait->enabled = portrait->sprite != nullptr;
  }
  // Real time: the window opens while the game may be paused. The call finds the window again by
  // its object, so a window destroyed meanwhile is simply skipped.
  const ObjectRef self = GetGameObject();
  GetEngine().Tweens().DelayedCall(kRewardDelaySeconds, [self] {
    if (auto* window = self.GetComponent<VictoryUi>()) window->ShowReward();
  }, true);
}

void VictoryUi::ShowReward() { rewardObj.SetActive(true); }

}  // namespace vx

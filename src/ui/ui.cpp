// In progress: being written now.
#include "ui/ui.h"

#include "platform/scene/scene.h"
#include "services/game_manager.h"

namespace vx {

Ui* Ui::inst = nullptr;

void Ui::Awake() {
  if (!inst) inst = this;
  else if (inst != this) GetScene().Destroy(GetGameObject());
  if (inst == this) GetScene().KeepOnLoad(GetGameObject());
}

void Ui::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void Ui::Update() {}
void Ui::UpdateCoins(std::int64_t) {}
void Ui::UpdateCry(std::int64_t) {}
void Ui::UpdateKeys(std::int64_t) {}
void Ui::UpdateResources(std::int64_t, std::int64_t, std::int64_t) {}
void Ui::UpdateChestsBtn() {}
void Ui::SetEnemyName(const std::string&) {}
void Ui::SetEnemyHp(float, float, bool) {}
void Ui::SetSpawnTimer(float, float, bool) {}
void Ui::UpdateBossTimer(std::int32_t) {}
void Ui::SetProgressDots(std::int32_t, std::int32_t, bool) {}
void Ui::ShowFightBtn() {}
void Ui::ShowSpawnUI(bool) {}
void Ui::EnableBonusBtn(bool) {}
void Ui::UpdateBonusBtn(std::int32_t) {}
void Ui::AnimRewardBtn() {}
void Ui::AddNewOnBestiary(bool) {}
void Ui::ShowUi(bool) {}
void Ui::ShowBossFightUi(bool) {}
void Ui::ShowWinScreen() {}
void Ui::ActivateBoost(const std::string&, float) {}
void Ui::CooldownEnded(bool) {}
void Ui::FightBossButtonTriggered() {}
void Ui::ShowScreen(const std::string&) {}
void Ui::CloseWindow(const std::string&) {}
void Ui::ShowVictory(std::int32_t, const AddAfterAds&) {}
void Ui::HideVictory() {}
void Ui::AddDrop(const std::string&) {}
void Ui::ShowSettings(bool) {}
void Ui::ShowConsentForm(bool) {}
void Ui::ShowSelectAge(bool) {}
void Ui::HideLoading() {}
void Ui::ShowAllAchivements() {}
void Ui::ActivateLoginBtn(bool) {}
Game& Ui::TheGame() const { return *GameManager::inst->game; }

}  // namespace vx

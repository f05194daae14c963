// Rewards after adverts: every reward that is taken at once or by watching an advert is paid here,
// by the key in doAfterAds, and the pending reward is cleared so that it is paid only once.
#include <array>
#include <string>

#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr std::array<const char*, 6> kBoostKinds{"spawn", "speed", "crit", "damage", "coins", "auto"};
constexpr float kBoostSeconds = 45;
constexpr int kBonusSeconds = 1800;

bool IsBoostKind(const std::string& key) {
  for (const char* kind : kBoostKinds)
    if (key == kind) return true;
  return false;
}

}  // namespace

void Game::AdsCompleted() {
  const std::string key = doAfterAds;
  Ui& ui = *Ui::inst;
  bool paid = true;
  if (key == "offline") {
    ui.offline.SetActive(false);
    SpawnDrop();
    showingPresentation = false;
  } else if (key == "adsBonus" || key == "chest") {
    SpawnDrop();
    showingPresentation = false;
  } else if (key == "bonus") {
    ui.bonus.SetActive(false);
    bonusTimer = kBonusSeconds;
    ui.EnableBonusBtn(false);
    ui.UpdateBonusBtn(kBonusSeconds);
    SpawnDrop();
    showingPresentation = false;
  } else if (key == "victory") {
    SpawnDrop();
    if (!tutorial) showingPresentation = false;
    ContinueAfterBoss();
  } else if (IsBoostKind(key)) {
    ui.HideBoostOffer();
    dropItemTik = GetEngine().GetRandom().Range(60.0f, 120.0f);
    GetEngine().GetLog().Info(">Activate boost: " + key);
    ActivateBoost(true, key);
    ui.ActivateBoost(key, kBoostSeconds);
    showingPresentation = false;
  } else {
    paid = false;
  }
  doAfterAds.clear();
  addAfterAds = AddAfterAds();
  // What was paid is kept at once: a game closed right after taking a reward still has it.
  if (paid) SaveSystem::SaveGame();
}

}  // namespace vx

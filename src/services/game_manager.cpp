#include "services/game_manager.h"

#include "core/game.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "services/ads_manager.h"

namespace vx {

GameManager* GameManager::inst = nullptr;

void GameManager::Awake() {
  if (!inst) inst = this;
  else if (inst != this) GetScene().Destroy(GetGameObject());
  if (inst == this) {
    GetScene().KeepOnLoad(GetGameObject());
    adsManager = GetGameObject().GetComponent<AdsManager>();
  }
}

void GameManager::OnDestroy() {
  if (inst == this) inst = nullptr;
}

std::string GameManager::GetText(const std::string& txtId) const { return lang ? lang->GetString(txtId) : txtId; }

void GameManager::ChangeLanguage(const std::string& toWhat) {
  lang = std::make_shared<const Lang>(textTable, toWhat, GetEngine().GetLog());
}

void GameManager::PlaySound(const std::string& whatToPlay) {
  if (game && game->outbox) game->outbox->PlaySound(whatToPlay);
}

void GameManager::StopMusic() {
  if (game && game->outbox) game->outbox->StopMusic();
}

void GameManager::LogAnalyticsEvent(const std::string& whatEvent, const std::string& whatExactly, std::int64_t no) {
  if (game && game->outbox) game->outbox->LogAnalyticsEvent(whatEvent, whatExactly, no);
}

}  // namespace vx

/*
 * Keeps the single GameManager and forwards requests for texts, sounds and analytics to the parts
 * that do the work. Awake claims the instance and finds the siblings; without a SoundManager the
 * sound calls do nothing. Texts come back as their keys until ChangeLanguage has loaded a table.
 */
#include "services/game_manager.h"

#include <exception>
#include <optional>
#include <utility>

#include "audio/sound_manager.h"
#include "core/game.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "services/ads_manager.h"
#include "services/analytics_events.h"

namespace vx {

GameManager* GameManager::inst = nullptr;

void GameManager::Awake() {
  if (!inst) inst = this;
  else if (inst != this) GetScene().Destroy(GetGameObject());
  if (inst == this) {
    GetScene().KeepOnLoad(GetGameObject());
    soundManager = GetGameObject().GetComponent<SoundManager>();
    adsManager = GetGameObject().GetComponent<AdsManager>();
    // The player's comfort options hold from the first frame of play.
    GetEngine().LoadComfort();
  }
}

void GameManager::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the surviving instance.
  if (inst == this) inst = nullptr;
}

std::string GameManager::GetText(const std::string& txtId) const { return lang ? lang->GetString(txtId) : txtId; }

void GameManager::ChangeLanguage(const std::string& toWhat) {
  // The assignment happens only after Lang is built, so a LangError leaves the previous language
  // in place.
  lang = std::make_shared<const Lang>(textTable, toWhat, GetEngine().GetLog());
}

void GameManager::PlaySound(const std::string& whatToPlay, int step) {
  if (soundManager) soundManager->Play(whatToPlay, step);
}

void GameManager::StopMusic() {
  if (soundManager) soundManager->StopMusic();
}

void GameManager::LogAnalyticsEvent(const std::string& whatEvent, const std::string& whatExactly, std::int64_t no) {
  std::optional<AnalyticsEventOut> event = MapAnalyticsEvent(whatEvent, whatExactly, no);
  if (!event) return;
  try {
    // Only the parameters are moved out; the handler below still needs the name.
    GetEngine().GetServices().analytics.LogEvent(event->name, std::move(event->params));
  } catch (const std::exception& e) {
    GetEngine().GetLog().Error("analytics event " + event->name + " not sent: " + e.what());
  }
}

}  // namespace vx

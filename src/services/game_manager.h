// GameManager: the application root on the "GameManager" object, beside Game. It keeps the one
// instance (GameManager::inst), the text table of the chosen language, the remote settings the
// boss flow reports, the games service's achievement identifiers, the player's age and consent
// answers with the start-up gate that waits for them, its siblings SoundManager and AdsManager,
// and the entry points through which every part reaches texts, sounds and analytics.
// It relies on Lang for the texts, the SoundManager for sound and the engine's AnalyticsService for
// events; it must never hold game state (Game does).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/achievement_ids.h"
#include "platform/scene/behaviour.h"
#include "services/lang.h"

namespace vx {

class AdsManager;
class Game;
class SoundManager;

class GameManager : public BehaviourOf<GameManager> {
 public:
  static GameManager* inst;

  std::shared_ptr<const Lang> lang;  // shared by clones: the table never changes once loaded
  Game* game = nullptr;
  // The siblings on the same object, found in Awake; null when the object has none.
  SoundManager* soundManager = nullptr;
  AdsManager* adsManager = nullptr;
  // Read from the settings file at start (empty identifiers until then).
  AchievementIds achievementIds;
  // The text resource "alltexts" (XML), handed in by whoever loads the package before the
  // language is chosen.
  std::string textTable;
  // The analytics provider's dependency check: 0 available, 7 (the start) unavailable otherwise.
  std::int32_t dependencyStatus = 7;
  // The remote settings, read once analytics has started (analytics_setup.cpp).
  std::int64_t config_boss_defeat_ads = -1;
  std::int64_t config_not_watched_seconds_ads = -1;
  bool config_show_banner = false;
  std::int32_t offlineTime = 6;
  // The application is in the background (as last reported).
  bool isGamePaused = false;
  // Wiring: tools that read the log (the console, the tests) keep it on after start-up.
  bool keepLogAfterStart = false;

  // ---- the player's age and consent answers (kept in the save record) ----
  std::int32_t ageOfConsent = 13;
  std::int32_t selectedAge = 0;  // 0: not asked yet
  bool shownGDPRConsentForm = false;
  bool showPersonalisedAds = false;
  bool isInEU = false;
  bool lastDownloadedLocationIsEu = false;
  // The pages the age gate and the settings window link to (assets/settings/links.json); empty: no link.
  std::string privacyPolicyUrl;
  std::string termsOfServiceUrl;
  std::string socialPageUrl;

  // ---- the start-up gate (consent.cpp) ----
  // True when start-up may go on now; otherwise it opens the age gate (no age yet) or the consent
  // form (an adult in the consent region who has not answered) and start-up waits for the answer.
  // Sets adverts up when it lets start-up go on.
  bool GameLoadComplete();
  // Whether adverts may be set up with the answers given; nothing in the game calls it.
  bool CanCreateAds() const;

  // The cloud copy: forwards savedData to Game::SaveGame (persistence/cloud_save.cpp).
  void SaveGame(std::vector<std::uint8_t> savedData);

  // The single-instance rule: a second GameManager destroys its own object.
  void Awake() override;
  void OnDestroy() override;

  // ---- the application's life (app_lifecycle.cpp) ----
  // Subscribes to scene loads; the first load starts the game.
  void OnEnable() override;
  void OnSceneLoaded(const std::string& sceneName, const std::string& mode);
  // Starts the game once (Game.Init), sets the frame rate, switches the log off and starts the
  // analytics provider's dependency check.
  void InitGame();
  // Loads the active scene again; nothing in the game calls it.
  void RestartScene();
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;
  // Replaces any pending reminder by one for offlineTime hours from now.
  void AddNotification();

  // ---- analytics and remote settings (analytics_setup.cpp) ----
  // The dependency check's answer: analytics starts when the provider is available.
  void OnAnalyticsDependencies(bool available);
  // Turns collection on, registers the remote settings' defaults and fetches them.
  void InitializeAnalytics();

  // The text of txtId in the current language (the key itself when missing).
  std::string GetText(const std::string& txtId) const;
  // Loads the section toWhat of textTable (English with a warning when missing). Throws LangError
  // for a table that is not valid XML or has no English section.
  void ChangeLanguage(const std::string& toWhat);
  // Sound through the sibling SoundManager; nothing without one. step raises a sound that rises
  // with a level (the merge chime).
  void PlaySound(const std::string& whatToPlay, int step = 0);
  void StopMusic();
  // Sends the analytics event that the game's words map to (MapAnalyticsEvent), if any; an error
  // of the service is logged and the game goes on.
  void LogAnalyticsEvent(const std::string& whatEvent, const std::string& whatExactly, std::int64_t no);

 private:
  // Leaving the foreground or quitting: the reminder is scheduled and the cloud copy written.
  void Leave();
  // Returning to the foreground: the reminder is cancelled and the time away paid.
  void Return();
  bool subscribedToSceneLoads_ = false;
};

}  // namespace vx

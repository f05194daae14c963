// GameManager's part in the application's life: starting the game once the scene has loaded,
// and leaving and returning (the reminder notification on leaving, the time away paid on return).
#include <string>

#include "core/game.h"
#include "persistence/save_system.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/notifications.h"
#include "platform/scene/scene.h"
#include "services/game_manager.h"

namespace vx {

namespace {
constexpr const char* kChannelId = "channel_id";
constexpr int kFrameRate = 60;
}  // namespace

void GameManager::OnEnable() {
  GetEngine().GetLog().Info("GameManager enabled");
  if (subscribedToSceneLoads_) return;
  subscribedToSceneLoads_ = true;
  // The listener outlives this behaviour only as a handle: it does nothing once the object is gone.
  const ObjectRef self = GetGameObject();
  GetScene().AddSceneLoadedListener([self](const std::string& name) {
    if (GameManager* manager = self.GetComponent<GameManager>(); manager && manager == inst)
      manager->OnSceneLoaded(name, "Single");
  });
}

void GameManager::OnSceneLoaded(const std::string& sceneName, const std::string& mode) {
  GetEngine().GetLog().Info("OnSceneLoaded: " + sceneName + " mode: " + mode);
  InitGame();
  NotificationService& notifications = GetEngine().GetServices().notifications;
  notifications.CancelAll();
  notifications.RegisterChannel(kChannelId, "Default Channel", "Generic notifications");
}

void GameManager::InitGame() {
  if (!game) {
    game = GetGameObject().GetComponent<Game>();
    if (game) game->Init();
  }
  GetEngine().GetTime().SetTargetFrameRate(kFrameRate);
  if (!keepLogAfterStart) GetEngine().GetLog().SetEnabled(false);
  // The answer comes from a later frame; the manager may be gone by then.
  const ObjectRef self = GetGameObject();
  GetEngine().GetServices().analytics.CheckDependencies([self](bool available) {
    if (GameManager* manager = self.GetComponent<GameManager>()) manager->OnAnalyticsDependencies(available);
  });
}

void GameManager::RestartScene() { GetScene().LoadScene(GetScene().ActiveSceneName()); }

void GameManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && isGamePaused) Return();
  if (!hasFocus && !isGamePaused) Leave();
  isGamePaused = !hasFocus;
  GetEngine().GetLog().Info("isGamePaused=" + Culture::FormatBool(isGamePaused));
}

void GameManager::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus && !isGamePaused) Leave();
  if (!pauseStatus && isGamePaused) Return();
  isGamePaused = pauseStatus;
  GetEngine().GetLog().Info("isGamePaused=" + Culture::FormatBool(isGamePaused));
}

void GameManager::OnApplicationQuit() {
  Engine& engine = GetEngine();
  engine.GetLog().Info("Application ending after " +
                       engine.GetCulture().FormatGeneral(engine.GetTime().RealtimeSinceStartup(), 15) + " seconds");
  Leave();
}

void GameManager::AddNotification() {
  NotificationService& notifications = GetEngine().GetServices().notifications;
  notifications.CancelAll();
  Notification reminder;
  reminder.title = "Hurry to collect!";
  reminder.text = "Your offline earnings are maxed out!";
  reminder.smallIcon = "icon_s";
  reminder.largeIcon = "icon_l";
  reminder.fireInSeconds = double(offlineTime) * 60 * 60;
  reminder.channelId = kChannelId;
  notifications.Schedule(reminder);
}

void GameManager::Leave() {
  AddNotification();
  // The cloud copy catches up with the last save while the player is away.
  SaveSystem::WriteCloudCopy();
}

void GameManager::Return() {
  GetEngine().GetServices().notifications.CancelAll();
  SaveSystem::RestoreTimeSave(true);
}

}  // namespace vx

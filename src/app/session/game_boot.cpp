#include "app/session/game_boot.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "audio/sound_manager.h"
#include "content/game_content.h"
#include "content/hud/hud_content.h"
#include "economy/achievement_ids.h"
#include "persistence/save_system.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/house_ads.h"
#include "platform/local_games_service.h"
#include "platform/notice_banner.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/storage/files.h"
#include "platform/widgets/widget_builder.h"
#include "pool/pool_manager.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "services/service_settings.h"

namespace vx::app {

namespace {
// The camera of play: at (0, -1) with half height 10, where the field expects it.
constexpr Vec3 kCameraPosition{0, -1, 0};
constexpr float kCameraSize = 10;
constexpr const char* kPlaySceneName = "Game";

// The settings of the package's outside services.
constexpr const char* kAchievementIdsFile = "settings/achievements.json";
constexpr const char* kAdvertSettingsFile = "settings/adverts.json";
constexpr const char* kPageAddressesFile = "settings/links.json";

// A settings file is a few lines; a larger one is refused unread.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

// The file's text; throws Error naming what it is and the path (in the reason) when it cannot be
// read or is too large.
template <class Error = std::runtime_error>
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes, const std::string& what) {
  std::string error;
  std::optional<std::string> text = ReadFileText(path, maxBytes, &error);
  if (!text) throw Error("cannot read the " + what + ": " + error);
  return std::move(*text);
}

std::string ReadTextTable(const std::string& assetsDir) {
  return ReadWholeFile<LangError>(assetsDir + "/" + std::string(kTextTableFile), kMaxTextTableBytes, "text table");
}

// Throws std::runtime_error naming the file when it is missing or broken.
AchievementIds ReadAchievementIds(const std::string& assetsDir) {
  const std::string path = assetsDir + "/" + kAchievementIdsFile;
  return AchievementIds::Parse(ReadWholeFile(path, kMaxSettingsBytes, "achievement identifiers"), path);
}

// Throws std::runtime_error naming the file when it is missing or broken.
PageAddresses ReadPageAddresses(const std::string& assetsDir) {
  const std::string path = assetsDir + "/" + kPageAddressesFile;
  return PageAddresses::Parse(ReadWholeFile(path, kMaxSettingsBytes, "page addresses"), path);
}
}  // namespace

AdvertSettings ReadAdvertSettings(const std::string& assetsDir) {
  const std::string path = assetsDir + "/" + kAdvertSettingsFile;
  return AdvertSettings::Parse(ReadWholeFile(path, kMaxSettingsBytes, "advert settings"), path);
}

// The scene the game plays in: the camera and the HUD. Built at boot and again by a reload; the
// root object, the templates and the pools survive loads.
void BuildPlayScene(Engine& engine, const std::string& assetsDir) {
  ObjectRef cameraObject = engine.GetScene().CreateObject("Main Camera");
  cameraObject.SetPosition(kCameraPosition);
  cameraObject.AddComponent<Camera>().orthographicSize = kCameraSize;
  InstallHud(engine, assetsDir);
  for (Camera* camera : engine.GetScene().FindObjectsOfType<Camera>())
    camera->SetPixelSize(engine.ScreenWidth(), engine.ScreenHeight());
}

Game& BootGame(Engine& engine, const std::string& assetsDir, const GameContent& content, bool keepLog) {
  const DeviceInfo& device = engine.GetServices().device;
  // First of all: every number the game writes from here on (texts, logs, the save) is in the
  // device's conventions.
  engine.GetCulture() = Culture::FromName(device.NumberLocale());
  Scene& scene = engine.GetScene();
  PoolManager::Bind(engine);
  ObjectRef root = scene.CreateObject("GameManager");
  Game& game = root.AddComponent<Game>();
  // Before GameManager, whose Awake finds its siblings.
  root.AddComponent<SoundManager>();
  AdsManager& ads = root.AddComponent<AdsManager>();
  GameManager& manager = root.AddComponent<GameManager>();
  manager.keepLogAfterStart = keepLog;
  manager.achievementIds = ReadAchievementIds(assetsDir);
  const AdvertSettings adverts = ReadAdvertSettings(assetsDir);
  ads.appKey = adverts.appKey;
  ads.adPlatform = adverts.adPlatform;
  ads.locationEndpoint = adverts.locationEndpoint;
  const PageAddresses pages = ReadPageAddresses(assetsDir);
  manager.privacyPolicyUrl = pages.privacyPolicy;
  manager.termsOfServiceUrl = pages.termsOfService;
  manager.socialPageUrl = pages.socialPage;
  manager.textTable = ReadTextTable(assetsDir);
  try {
    manager.ChangeLanguage(device.SystemLanguage());
  } catch (const LangError& error) {  // the table read, but broken: the message names it
    throw LangError(assetsDir + "/" + std::string(kTextTableFile) + ": " + error.what());
  }

  InstallGameContent(engine, game, content);
  // Loading the scene starts the game: GameManager's scene-loaded hook runs Game.Init.
  scene.RegisterSceneBuilder(kPlaySceneName, [&engine, assetsDir](Scene&) { BuildPlayScene(engine, assetsDir); });
  SaveSystem::Reset(engine.GetServices().files);
  scene.LoadSceneNow(kPlaySceneName);
  return game;
}

void DressHouseAdverts(HouseAds& house) {
  const GameManager& manager = *GameManager::inst;
  house.SetTexts({.tag = manager.GetText("house_ad_tag"),
                  .title = manager.GetText("house_ad_title"),
                  .body = manager.GetText("house_ad_body"),
                  .countdown = manager.GetText("house_ad_countdown"),
                  .done = manager.GetText("house_ad_done")});
  house.SetLook({.panel = "hud_window", .button = "hud_wideButton", .circle = "hud_circle"});
}

void ShowProgressNotKept(Engine& engine, const std::string& dataFolder) {
  ShowNoticeBanner(engine, ui::WithValues(GameManager::inst->GetText("ui_progress_not_kept"), {dataFolder}),
                   "hud_window");
}

Vec2 SlotScreenPosition(Engine& engine, const Game& game, Vec2Int slot) {
  const Vec2 standing = game.ReturnPositionWithOffset(float(slot.x), float(slot.y));
  Camera* camera = engine.MainCamera();
  if (!camera) return {};
  const Vec3 screen = camera->WorldToScreenPoint({standing.x, standing.y + game.fieldBlockSize * 0.25f, 0});
  return screen.xy();
}

void DressAchievements(LocalGamesService& games, Engine& engine) {
  const GameManager& manager = *GameManager::inst;
  std::vector<LocalGamesService::Description> descriptions;
  for (const AchievementIds::Achievement& achievement : manager.achievementIds.All())
    descriptions.push_back({.id = achievement.id,
                            .title = manager.GetText(achievement.constant + "_title"),
                            .description = manager.GetText(achievement.constant + "_desc"),
                            .steps = achievement.steps});
  games.Describe(std::move(descriptions));
  games.SetScreenTexts({.title = manager.GetText("ui_achievements"),
                        .unlocked = manager.GetText("achievements_unlocked"),
                        .locked = manager.GetText("achievements_locked"),
                        .steps = manager.GetText("achievements_steps")});
  games.Screen().SetLook({.panel = "hud_window",
                          .row = "hud_bar",
                          .circle = "hud_circle",
                          .ring = "hud_ring",
                          .diamond = "hud_diamond",
                          .lockBody = "hud_button",
                          .track = "hud_track",
                          .fill = "hud_fill"});
  games.Screen().Attach(engine);
}

std::string UserArtCacheDir() { return (XdgCacheHome("vexlorn") / "art").string(); }

}  // namespace vx::app

#include "app/session/game_boot.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "audio/sound_manager.h"
#include "content/game_content.h"
#include "content/hud/hud_content.h"
#include "economy/achievement_ids.h"
#include "persistence/save_system.h"
#include "platform/device.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/storage/files.h"
#include "pool/pool_manager.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"

namespace vx::app {

namespace {
// The camera of play: at (0, -1) with half height 10, where the field expects it.
constexpr Vec3 kCameraPosition{0, -1, 0};
constexpr float kCameraSize = 10;
constexpr const char* kPlaySceneName = "Game";

// The games service's identifiers of the achievements, beside the other settings of the package.
constexpr const char* kAchievementIdsFile = "settings/achievements.json";

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadTextTable(const std::string& assetsDir) {
  const std::string path = assetsDir + "/" + std::string(kTextTableFile);
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) throw LangError("cannot read the text table " + path);
  return *text;
}

// Throws std::runtime_error naming the file when it is missing or broken.
AchievementIds ReadAchievementIds(const std::string& assetsDir) {
  const std::string path = assetsDir + "/" + kAchievementIdsFile;
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) throw std::runtime_error("cannot read the achievement identifiers " + path);
  return AchievementIds::Parse(*text, path);
}
}  // namespace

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
  ads.EnableAdNetwork();
  manager.textTable = ReadTextTable(assetsDir);
  manager.ChangeLanguage(engine.GetServices().device.SystemLanguage());

  InstallGameContent(engine, game, content);
  // Loading the scene starts the game: GameManager's scene-loaded hook runs Game.Init.
  scene.RegisterSceneBuilder(kPlaySceneName, [&engine, assetsDir](Scene&) { BuildPlayScene(engine, assetsDir); });
  SaveSystem::Reset(engine.GetServices().files);
  scene.LoadSceneNow(kPlaySceneName);
  return game;
}

std::string UserArtCacheDir() { return (XdgCacheHome("vexlorn") / "art").string(); }

}  // namespace vx::app

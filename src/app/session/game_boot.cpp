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

Game& BootGame(Engine& engine, GameOutbox& outbox, const std::string& assetsDir, const GameContent& content) {
  Scene& scene = engine.GetScene();
  ObjectRef cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetPosition(kCameraPosition);
  cameraObject.AddComponent<Camera>().orthographicSize = kCameraSize;
  for (Camera* camera : scene.FindObjectsOfType<Camera>()) camera->SetPixelSize(engine.ScreenWidth(), engine.ScreenHeight());

  PoolManager::Bind(engine);
  ObjectRef root = scene.CreateObject("GameManager");
  Game& game = root.AddComponent<Game>();
  game.outbox = &outbox;
  // Before GameManager, whose Awake finds its siblings.
  root.AddComponent<SoundManager>();
  AdsManager& ads = root.AddComponent<AdsManager>();
  GameManager& manager = root.AddComponent<GameManager>();
  manager.achievementIds = ReadAchievementIds(assetsDir);
  ads.EnableAdNetwork();
  manager.textTable = ReadTextTable(assetsDir);
  manager.ChangeLanguage(engine.GetServices().device.SystemLanguage());

  InstallGameContent(engine, game, content);
  InstallHud(engine, assetsDir);
  SaveSystem::Reset(engine.GetServices().files);
  game.Init();
  return game;
}

std::string UserArtCacheDir() { return (XdgCacheHome("vexlorn") / "art").string(); }

void StartPlay(Game& game) {
  game.tutorial = false;
  game.NextCreateAll();
}

}  // namespace vx::app

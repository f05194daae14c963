#include "app/session/game_boot.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "content/game_content.h"
#include "content/hud_content.h"
#include "platform/device.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::app {

namespace {
// The camera of play: at (0, -1) with half height 10, where the field expects it.
constexpr Vec3 kCameraPosition{0, -1, 0};
constexpr float kCameraSize = 10;

std::string ReadTextTable(const std::string& assetsDir) {
  const std::string path = assetsDir + "/" + std::string(kTextTableFile);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LangError("cannot read the text table " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

Game& BootGame(Engine& engine, GameOutbox& outbox, const std::string& assetsDir, const GameContent* prepared) {
  Scene& scene = engine.GetScene();
  ObjectRef cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetPosition(kCameraPosition);
  cameraObject.AddComponent<Camera>().orthographicSize = kCameraSize;
  for (Camera* camera : scene.FindObjectsOfType<Camera>()) camera->SetPixelSize(engine.ScreenWidth(), engine.ScreenHeight());

  PoolManager::Bind(engine);
  ObjectRef root = scene.CreateObject("GameManager");
  Game& game = root.AddComponent<Game>();
  game.outbox = &outbox;
  GameManager& manager = root.AddComponent<GameManager>();
  manager.textTable = ReadTextTable(assetsDir);
  manager.ChangeLanguage(engine.GetServices().device.SystemLanguage());

  std::shared_ptr<const GameContent> drawn;
  if (!prepared) prepared = (drawn = PrepareGameContent(assetsDir)).get();
  InstallGameContent(engine, game, *prepared);
  InstallHud(engine, assetsDir);
  game.Init();
  return game;
}

void StartPlay(Game& game) {
  Ui& ui = *Ui::inst;
  game.tutorial = false;
  game.weCanStartTheGame = true;
  ui.HideLoading();
  ui.top.SetActive(true);
  ui.bot.SetActive(true);
  if (!game.bgs.empty()) {
    game.GetScene().Destroy(game.bg);
    const int index = (game.currectEnemyLevel - 1) % int(game.bgs.size());
    game.bg = game.GetScene().Instantiate(game.bgs[index], {0, game.fieldBlockSize * -0.3f, 10}, {}, game.GetGameObject());
  }
  if (game.bonusTimer < 1) {
    ui.EnableBonusBtn(true);
  } else {
    ui.EnableBonusBtn(false);
    ui.UpdateBonusBtn(game.bonusTimer);
  }
  for (int r = 0; r < int(game.gameField.size()); ++r)
    for (int c = 0; c < int(game.gameField[r].size()); ++c)
      if (game.gameField[r][c].stat > 0) game.AddMonsterOnSlot({r, c}, false);
  game.dropItemTik = game.GetEngine().GetRandom().Range(15.0f, 60.0f);
  game.FreeSlotForSpawnCheck();
  ui.SetSpawnTimer(game.tik, game.spawnTime, false);
  ui.UpdateResources(game.coins, game.cry, game.keys);
  PoolManager::WarmPoolWithRandomSprites(game.coinObj, 30, game.coinObjSprites);
  PoolManager::WarmPool(game.cryObj, 10);
  PoolManager::WarmPool(game.keysObj, 10);
  PoolManager::WarmPool(game.hitNum, 20);
  // The reveal: the HUD groups and the first enemy.
  for (ObjectRef group : {ui.hpUi, ui.fightBossBtnCont, ui.buttonsUi, ui.bestiaryBtn}) group.SetActive(true);
  game.AddEnemy(true, true);
}

}  // namespace vx::app

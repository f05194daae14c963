#include "app/session/game_boot.h"

#include "content/content.h"
#include "pool/pool_manager.h"
#include "platform/scene/camera.h"

namespace vx::app {

namespace {
// The camera of play: at (0, -1) with half height 10, where the field expects it.
constexpr Vec3 kCameraPosition{0, -1, 0};
constexpr float kCameraSize = 10;
}  // namespace

Game& BootGame(Engine& engine, GameOutbox& outbox, const std::string& assetsDir,
               const MergeFieldContent* prepared) {
  Scene& scene = engine.GetScene();
  ObjectRef cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetPosition(kCameraPosition);
  cameraObject.AddComponent<Camera>().orthographicSize = kCameraSize;
  for (Camera* camera : scene.FindObjectsOfType<Camera>()) camera->SetPixelSize(engine.ScreenWidth(), engine.ScreenHeight());

  PoolManager::Bind(engine);
  ObjectRef root = scene.CreateObject("GameManager");
  scene.KeepOnLoad(root);
  Game& game = root.AddComponent<Game>();
  game.outbox = &outbox;
  if (prepared) InstallMergeFieldContent(engine, game, *prepared);
  else LoadMergeFieldContent(engine, game, assetsDir);
  game.Init();
  return game;
}

void StartMergeFieldPlay(Game& game) {
  game.tutorial = false;
  game.weCanStartTheGame = true;
  for (int r = 0; r < int(game.gameField.size()); ++r)
    for (int c = 0; c < int(game.gameField[r].size()); ++c)
      if (game.gameField[r][c].stat > 0) game.AddMonsterOnSlot({r, c}, false);
  game.dropItemTik = game.GetEngine().GetRandom().Range(15.0f, 60.0f);
  game.FreeSlotForSpawnCheck();
  game.outbox->SetSpawnTimer(game.tik, game.spawnTime, false);
}

}  // namespace vx::app

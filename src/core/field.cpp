// Building the merge field and its geometry.
#include <string>

#include "core/char_controller.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "pool/pool_manager.h"

namespace vx {

namespace {
constexpr float kTileDepth = 20;
constexpr float kBackgroundDepth = 10;
constexpr float kOuterRingAlpha = 0.09f;
constexpr float kInnerRingAlpha = 0.24f;
}  // namespace

void Game::Init() { CreateAll(); }

// The field part of start-up (CreateAll, startup.cpp, goes on from here).
void Game::BuildField() {
  PoolManager::Instance()->root = GetGameObject();

  Engine& engine = GetEngine();
  _cam = engine.MainCamera();
  // Without a camera the geometry falls back to the origin, a half height of 5 and a 9:16 aspect.
  const Vec3 camPos = _cam ? _cam->GetGameObject().Position() : Vec3{};
  camHalfHeight = _cam ? _cam->orthographicSize : 5;
  camHalfWidth = (_cam ? _cam->Aspect() : 0.5625f) * camHalfHeight;
  topLeftPosition = {camPos.x - camHalfWidth, camPos.y + camHalfHeight, camPos.z + 0};
  if (_cam) _cam->backgroundColor = bgColor;

  // The rows share half the screen's height: a half height of 10 and 5 rows give blocks of 2.
  fieldBlockSize = camHalfHeight / float(fieldNoLenY);
  fieldStartX = camHalfWidth - fieldBlockSize * float(fieldNoLenX) * 0.5f;
  // Measured from the top edge, this puts the centre of row 0 at the camera's height. With blocks
  // of 2 and 5 rows the centres lie at 0 to -8 below it, leaving half a block free at the bottom.
  fieldStartY = -camHalfHeight - fieldBlockSize * 0.5f;
  engine.GetLog().Info("fieldBlockSize=" + engine.GetCulture().FormatGeneral(fieldBlockSize, 7));

  // Tiles are placed through ReturnPosition, so the corner, block size and start offsets must be
  // set by now.
  BuildTiles();
  basicEnemyPosition = {camPos.x + fieldBlockSize / 3, camPos.y + 1.5f * fieldBlockSize, camPos.z + 0};
  enemyPosition = basicEnemyPosition;
  bg = GetScene().Instantiate(bgStart, {0, fieldBlockSize * -0.3f, kBackgroundDepth}, {}, GetGameObject());
}

void Game::BuildTiles() {
  Scene& scene = GetScene();
  Random& random = GetEngine().GetRandom();
  const ObjectRef self = GetGameObject();
  // -1 means not measured yet; the first tile placed sets the scale that all later ones share.
  savedScale = -1;
  tilesPlaceObjs.clear();
  gameField.assign(fieldNoLenY, {});
  auto place = [&](const std::vector<ObjectRef>& templates, float i, float j) -> ObjectRef {
    if (templates.empty()) return {};
    const ObjectRef tmpl = templates[random.Range(0, int(templates.size()))];
    const Vec2 centre = ReturnPosition(i, j);
    ObjectRef tile = scene.Instantiate(tmpl, {centre.x, centre.y, kTileDepth}, {}, self);
    if (savedScale == -1) {
      const auto* sr = tile.GetComponent<SpriteRenderer>();
      const float width = sr && sr->sprite ? sr->sprite->size.x * tile.LossyScale().x : 0;
      // A tile 4 units wide on a block of 2 gives 0.5; the 0.95 below then leaves a thin gap
      // between neighbours. A tile without a measurable sprite falls back to 1.
      savedScale = width > 0 ? fieldBlockSize / width : 1;
    }
    tile.SetLocalScale({savedScale * 0.95f, savedScale * 0.95f, 0});
    // Border and small tiles are collected too, so ApplyLowSettings reaches them as well as the
    // field's own.
    if (auto* p = tile.GetComponent<PlaceObj>()) tilesPlaceObjs.push_back(p);
    return tile;
  };
  // Runs two tiles past the field on each side: 5 columns make j go from -2 to 6. Slots are
  // appended in loop order, which keeps gameField[i][j] at row i, column j.
  for (int i = -2; i <= fieldNoLenY + 1; ++i)
    for (int j = -2; j <= fieldNoLenX + 1; ++j) {
      const ObjectRef tile = place(bgTiles, float(i), float(j));
      if (i >= 0 && i < fieldNoLenY && j >= 0 && j < fieldNoLenX) {
        gameFieldItem slot;
        // Here x is the column and y the row, the reverse of the Vec2Int positions passed to Slot,
        // where x is the row.
        slot.x = j;
        slot.y = i;
        slot.placeObj = tile;
        // The top row starts with a level-1 mutant in each slot; the others start empty.
        slot.stat = i == 0 ? 1 : 0;
        gameField[i].push_back(slot);
        continue;
      }
      const bool outer = i == -2 || j == -2 || i == fieldNoLenY + 1 || j == fieldNoLenX + 1;
      if (auto* p = tile.GetComponent<PlaceObj>()) p->ToAlpha(outer ? kOuterRingAlpha : kInnerRingAlpha);
    }
  // Small tiles sit where four field tiles meet, hence the half steps and one fewer per direction.
  for (int i = 0; i <= fieldNoLenY - 2; ++i)
    for (int j = 0; j <= fieldNoLenX - 2; ++j) place(bgSmallTiles, float(i) + 0.5f, float(j) + 0.5f);
}

Vec2 Game::ReturnPosition(float i, float j) const {
  const float b = fieldBlockSize;
  return {topLeftPosition.x + fieldStartX + b * j + b / 2, topLeftPosition.y + fieldStartY - b * i + b / 2};
}

Vec3 Game::ReturnPositionWithZ(float i, float j, float Z) const {
  const Vec2 p = ReturnPosition(i, j);
  return {p.x, p.y, Z};
}

Vec2 Game::ReturnPositionWithOffset(float i, float j) const {
  const float b = fieldBlockSize;
  // A quarter block lower than the tile's centre: with blocks of 2, creatures stand 0.5 below it.
  return {topLeftPosition.x + fieldStartX + b * j + b / 2, topLeftPosition.y + fieldStartY - b * i + b / 4};
}

bool Game::IsOnField(Vec2Int pos) const {
  // The row is checked before it indexes gameField, so an outside row or an unbuilt field yields
  // false.
  return pos.x >= 0 && pos.x < int(gameField.size()) && pos.y >= 0 && pos.y < int(gameField[pos.x].size());
}

}  // namespace vx

// GameState: the one record of game state. Every field lives here under its own name with its
// initial value; it is a plain aggregate with no behaviour, which Game inherits and wires to the
// scene. The field registry (game_fields.cpp) must list every member: the build checks that the two
// agree, so a new field is registered for the tools that read the state by name or the build stops.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/records.h"
#include "core/upgrades.h"
#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/component_ref.h"
#include "platform/scene/object_ref.h"

namespace vx {

class ParticleSystem;
class PlaceObj;

struct GameState {
  // ---- field and geometry ----
  std::vector<std::vector<gameFieldItem>> gameField;
  std::int32_t fieldNoLenY = 5;
  std::int32_t fieldNoLenX = 4;
  float fieldBlockSize = 1;
  // The main camera: a root object that a scene load destroys while the game's own object survives.
  ComponentRef<Camera> _cam;
  float camHalfHeight = 0;
  float camHalfWidth = 0;
  Vec3 topLeftPosition;
  float fieldStartX = 0;
  float fieldStartY = 0;
  Vec3 basicEnemyPosition;
  Vec3 enemyPosition;
  float savedScale = -1;
  Vec2 _camtransformposition{0, -1};
  // Plain pointers: the tiles are children of the game's own object and never destroyed apart from it.
  std::vector<PlaceObj*> tilesPlaceObjs;
  Vec2Int currentSelectingPos = kNoSelection;
  bool dragging = false;
  ObjectRef currentDraggingMc;

  // ---- spawning ----
  float tik = 0;
  float spawnTime = 8;
  float doubleSpawn = 0.01f;
  float higherLevel = 0.01f;
  bool weHaveSlotForSpawn = true;
  std::int32_t currectSpawnLevel = 1;
  std::int32_t newOne_currectSpawnLevel = 1;

  // ---- enemy, boss and combat ----
  std::int32_t currectEnemyLevel = 1;
  std::int32_t currectEnemySubLevel = 0;
  // Loaded from a save and not yet counted up by an enemy: a save now stores the sub-level as it
  // stands, which is already one less than the enemy to come.
  bool subLevelAwaitsEnemy = false;
  std::int32_t maxSublevels = 0;
  float currectEnemyHp = 0;
  float currectEnemyMaxHp = 0;
  Color enemyColor;
  ObjectRef enemyInst;
  bool addingNewEnemy = true;
  bool isBoss = false;
  bool forceShowBossFightBtn = false;
  std::int32_t bossTime = 0;
  float bossTimeTik = 0;
  float critChance = 0.1f;
  float critDamage = 1;
  float attackSpeed = 1;
  std::int32_t critsInARow = 0;

  // ---- economy and drops ----
  std::int64_t coins = 1000;
  std::int64_t cry = 10;
  std::int64_t keys = 0;
  std::int64_t spentCoins = 0;
  std::int32_t chest1Number = 0, chest2Number = 0, chest3Number = 0;
  std::int32_t chest1Cost = 15, chest2Cost = 30, chest3Cost = 60;
  std::int32_t bonusTimer = 0;
  float bonusTimerTik = 0;
  float dropItemTik = 0;
  bool freeBoost = false;

  // ---- boosts and upgrades ----
  bool boost_spawn = false, boost_speed = false, boost_crit = false, boost_damage = false,
       boost_coins = false, boost_auto = false;
  ObjectRef boostEffectObj;
  std::string savedBoost;
  float savedBoostTime = -1;
  // Seconds of play since the auto boost last merged a pair (0 while it is off).
  float autoMergeTik = 0;
  Upgrades upgrades;

  // ---- services, saving and start-up ----
  std::string soundOptions = "all";
  double savedTime = 0;
  double showOfflineDropOnStart = -1.0;
  std::string doAfterAds;
  AddAfterAds addAfterAds;
  bool reviewShowed = false;
  bool weContinuedCreateAlready = false;
  bool weCanStartTheGame = false;
  bool fpsCounted = false;
  float m_startedToCountFps = 0;
  float m_nextTimeToCountFps = 10;

  // ---- tutorial and presentation ----
  bool tutorial = true;
  std::string tutorialStep = "start";
  bool tutorialLetMerge = false;
  bool tutorialLetSpawn = false;
  ObjectRef currentTutorialObj, tutorialHandObj;
  bool showingPresentation = false;
  std::int32_t currentShowingPresentationIndex = -1;
  bool currentShowingenemies = true;
  bool wasbtnsuivisiblebeforepresentation = false;
  bool fightbossbtncontwasvisiblebeforepresentation = false;
  ObjectRef presentationObj, presentationBgObj, presentationBg_podiumObj, mobPresentInst, mobPresentBg;

  // ---- scene instances owned by the game ----
  ObjectRef bg;
  ObjectRef bsBg;
  ObjectRef bossFightEffectObj;
  ObjectRef bossLostBannerObj;  // says that the fight was lost, until the level's enemies come back
  ObjectRef bgWindowPart;
  // Plain pointers: the systems belong to bgWindowPart, a child of the game's own object that is
  // created at start-up and never destroyed.
  std::vector<ParticleSystem*> bgWindowPartModules;

  // ---- templates and values set in the scene ----
  std::vector<ObjectRef> bgs;
  ObjectRef bgStart;
  ObjectRef bossBg, bossFightEffect;
  ObjectRef bossLostBanner;  // its first text shows the text table's "ui_boss_lost"
  Color bgColor{0.1f, 0.1f, 0.15f, 1};
  std::vector<ObjectRef> monsters;
  std::vector<EnemiesArray> enemies, minions;
  Color enemyDamageColor{1, 0.4f, 0.4f, 1};
  std::vector<ObjectRef> bgTiles;
  std::vector<ObjectRef> bgSmallTiles;
  std::string lowMatherial = kFlatMaterial;
  ObjectRef hitNum;
  ObjectRef coinObj;
  std::vector<const Sprite*> coinObjSprites;  // sprites live in the SpriteStore for the whole run
  ObjectRef cryObj, keysObj;
  std::vector<ImpactTypeArray> bulletImpactEffects;
  std::vector<ObjectRef> skillImpactEffects, dieEffects, bossDieEffects;
  ObjectRef bgWindowPt;
  ObjectRef spawnEffect, startSpawnEffect, combineEffect;
  ObjectRef takeDropEffect, stunEffect;
  std::vector<ObjectRef> boostEffects;
  ObjectRef fullsceenTakeBonusEffect, presentObj;
  std::vector<ObjectRef> chestObjs, boostObjs;
  std::vector<ObjectRef> tutorialObjs;
  ObjectRef tutorialHand;
  ObjectRef presentationBg, presentationBg_podium;
};

static_assert(std::is_aggregate_v<GameState>,
              "GameState stays a plain aggregate: the field registry counts its members");

}  // namespace vx

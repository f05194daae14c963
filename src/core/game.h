// Game: the one gameplay controller and the one record of game state. Every field of the state
// record lives here under its own name with its initial value; the operations are defined in the
// files of the subsystem that owns them (field.cpp, tick.cpp, spawning.cpp, merging.cpp, ...).
// Relies on the platform layer through its Engine and on the pools; it owns the merge field and
// the upgrade catalogue. Calls into subsystems not built yet go through its GameOutbox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_outbox.h"
#include "core/records.h"
#include "core/upgrades.h"
#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"

namespace vx {

class Camera;
class CharController;
class DropItem;
class ParticleSystem;
class PlaceObj;
struct SavedGameMeta;

class Game : public BehaviourOf<Game> {
 public:
  // ---- field and geometry ----
  std::vector<std::vector<gameFieldItem>> gameField;
  std::int32_t fieldNoLenY = 5;
  std::int32_t fieldNoLenX = 4;
  float fieldBlockSize = 1;
  Camera* _cam = nullptr;
  float camHalfHeight = 0;
  float camHalfWidth = 0;
  Vec3 topLeftPosition;
  float fieldStartX = 0;
  float fieldStartY = 0;
  Vec3 basicEnemyPosition;
  Vec3 enemyPosition;
  float savedScale = -1;
  Vec2 _camtransformposition{0, -1};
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
  ObjectRef bgWindowPart;
  std::vector<ParticleSystem*> bgWindowPartModules;

  // ---- templates and values set in the scene ----
  std::vector<ObjectRef> bgs;
  ObjectRef bgStart;
  ObjectRef bossBg, bossFightEffect;
  Color bgColor{0.1f, 0.1f, 0.15f, 1};
  std::vector<ObjectRef> monsters;
  std::vector<EnemiesArray> enemies, minions;
  Color enemyDamageColor{1, 0.4f, 0.4f, 1};
  std::vector<ObjectRef> bgTiles;
  std::vector<ObjectRef> bgSmallTiles;
  std::string lowMatherial = "low";
  ObjectRef hitNum;
  ObjectRef coinObj;
  std::vector<const Sprite*> coinObjSprites;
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

  // ---- wiring (not part of the state record) ----
  // Receives the calls into subsystems not built yet; never null while the game runs.
  GameOutbox* outbox = nullptr;

  // ---- field building and geometry (field.cpp) ----
  void Init();
  void CreateAll();

  // ---- start of play (startup.cpp); runs once per run, later calls do nothing ----
  void NextCreateAll();
  Vec2 ReturnPosition(float i, float j) const;
  Vec3 ReturnPositionWithZ(float i, float j, float Z) const;
  Vec2 ReturnPositionWithOffset(float i, float j) const;
  gameFieldItem& Slot(Vec2Int pos) { return gameField[pos.x][pos.y]; }
  bool IsOnField(Vec2Int pos) const;

  // ---- frame update (tick.cpp) ----
  void Update() override;
  // The skill period of the boss countdown, in ticks, for an enemy level.
  static int BossSkillPeriod(int level);

  // ---- spawning (spawning.cpp) ----
  void AddMonsterOnFreeSlot();
  CharController* AddMonsterOnSlot(Vec2Int pos, bool withAnimation);
  bool FreeSlotForSpawnCheck();
  // The drawn size of a mutant of level n (x and y scale).
  float MutantScale(int n) const;
  ObjectRef ReturnMonsterByLvl(int lvl);

  // ---- drag and merge (merging.cpp) ----
  bool CheckObject(Vec2Int pos);
  void SelectPlacesOfLevel(Vec2Int pos);
  void SelectPlacesOfLevel();

  // ---- attacks and damage (combat/attacks.cpp) ----
  // The mutant on objPos (x = row, y = column) throws one bullet at the enemy.
  void Fire(Vec2Int objPos, bool bossFire);
  Vec2 ReturnFirePosition(float i, float j, Vec2 offcet) const;
  static float DistanceTwoPoints(float x1, float y1, float x2, float y2);
  // A bullet thrown by a mutant of level stat has landed.
  void DoDamage(ObjectRef go, int stat);
  void Damage(Vec2 hitPosition, float dmg, bool canCrit, bool alwaysCrit);
  // Returns go to its pool after wait seconds (a routine of the game).
  void RetunToPool(ObjectRef go, float wait);
  void ChangeBackColor();

  // ---- hit numbers and impact effects (combat/hit_numbers.cpp) ----
  // isCrit is the kind: 0 plain, 1 critical, 2 skill strike, 3 coins gained.
  void AddHitNumber(Vec2 pos, float damage, int isCrit);
  void RemoveHitNumber(ObjectRef go);
  void AddImpactEffect(const std::string& effectType, Vec2 pos);

  // ---- enemy roster and progression (combat/enemies.cpp) ----
  void AddEnemy(bool withAnimation, bool withLongAnimation);
  void AddingEnemyEnd();
  void EnemyDie(bool weWon);
  ObjectRef ReturnEnemyByLvl(int lvl, bool isBoss, int subLevel, int maxSubLevel);
  // The number of regular sub-levels of an enemy level.
  static int MaxSublevelsOf(int level, bool inTutorial);

  // ---- boss fight (combat/boss.cpp) ----
  void FightBossTriggerOrContinue();
  void AddBoss();
  void ShowBoss(int part);
  // "boss", "doStuns", "simple", "skill1" or "skill2"; anything else does nothing.
  void FireBoss(const std::string& ability);
  void ShowStun(Vec2Int pos, bool show);
  void ShowStunHand(Vec2Int from);
  void BossDead(bool weWon);
  void ShowVictory();
  void ContinueAfterBoss();

  // ---- currency payouts and pickups (economy/currency.cpp) ----
  void SpawnCoins();
  void SpawnCry();
  void SpawnCoin(int num);
  void SpawnKeys(Vec2 pos);
  void CollectCoin(ObjectRef go);
  void CollectCry(ObjectRef go);
  void CollectKeys(ObjectRef go);

  // ---- the pending reward's payout and stored chests (economy/reward_drop.cpp) ----
  void SpawnDrop();
  void AddChest(const std::string& id);

  // ---- rewards after adverts (services/advert_rewards.cpp) ----
  void AdsCompleted();

  // ---- upgrade effects and boosts (core/boosts.cpp) ----
  void ApplyUpdate(const std::string& id);
  void ActivateBoost(bool activate, const std::string& what);

  // ---- items, chests and the bonus (economy/items.cpp) ----
  void DropAnItem(const std::string& whatItem, bool usedropItemTik);
  void TakeDropItem(DropItem& item);
  void RemoveDropItem(DropItem& item);
  void OpenChest(const std::string& id);
  void BonusDrop();

  // ---- achievements (economy/achievements.cpp) ----
  void UnlockAchivement(const std::string& id, float progress);
  void UnlockBackdateAchivements();

  // ---- offline earnings (persistence/restore.cpp) ----
  // Pays time away of ten minutes or more (capped at GameManager's offlineTime hours) through the
  // offline window, 5 real seconds later. silent is not used.
  void OfflineDrop(double timePassed, bool silent);

  // ---- the cloud copy of the save (persistence/cloud_save.cpp) ----
  // Reads the copy and restores it through the stale-save rule, then starts play (NextCreateAll).
  void TryCloudSave();
  void OnSavedGameOpened(bool status, const SavedGameMeta& game);
  void LoadGameData(const SavedGameMeta& game);
  void OnSavedGameDataRead(bool status, const std::vector<std::uint8_t>& data);
  // Writes savedData (the bytes of a save record) as the copy, when the player is signed in.
  void SaveGame(std::vector<std::uint8_t> savedData);
  void OnSavedGameWritten(bool status);

  // ---- operations of subsystems not built yet: forwarded to the outbox ----
  void ApplyLowSettings() { outbox->ApplyLowSettings(); }
  void ShowNewMutantPresentation(int level) { outbox->ShowNewMutantPresentation(level); }
  void FindSlotsForHandAndAdd() { outbox->FindSlotsForHandAndAdd(); }
  void ContinueTutorial(const std::string& what) { outbox->ContinueTutorial(what); }
  void AddTutorial(const std::string& step) { outbox->AddTutorial(step); }

 private:
  // The boss branch of EnemyDie, after its common first steps (combat/boss.cpp).
  void BossEnemyDie(bool weWon);
  // The common last steps of EnemyDie: save, consent form.
  void FinishEnemyDie();
  void HandleTouches();
  void RunAttacks();
  void RunSpawnTimer();
  void RunBossCountdown();
  void RunBonusTimer();
  void RunItemDrop();
  void RunFrameRateProbe();
  void UpdateSpawnBar();
  void BuildTiles();
};

}  // namespace vx

// Game: the one gameplay controller. It inherits the record of game state (GameState, where every
// field lives) and adds the wiring: the operations, defined in the files of the subsystem that owns
// them (field.cpp, tick.cpp, spawning.cpp, merging.cpp, ...), and their private helpers. Relies on
// the platform layer through its Engine and on the pools; it owns the merge field and the upgrade
// catalogue.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/game_state.h"
#include "core/records.h"
#include "platform/math.h"
#include "platform/scene/behaviour.h"

namespace vx {

class CharController;
class DropItem;
struct SavedGameMeta;

class Game : public BehaviourOf<Game>, public GameState {
 public:
  // The camera's half height in play: a little more than the 10 the field is built for, so that
  // the HUD's bars at the top and bottom of the screen never cover the field on any screen shape.
  static constexpr float kPlayCameraSize = 10.5f;
  // The highest level two mutants merge from: the next one must still fit the level's int. Two
  // mutants above it swap instead, like two of different levels.
  static constexpr int kTopMergeLevel = std::numeric_limits<int>::max() - 1;
  // The boss intro's camera half height, and the boss's scale in the intro and the fight in units
  // of the field's scale (savedScale): together, how large a boss is ever shown.
  static constexpr float kIntroCameraSize = 4;
  static constexpr float kBossScale = 0.7f;

  // ---- field building and geometry (field.cpp) ----
  void Init();
  Vec2 ReturnPosition(float i, float j) const;
  Vec3 ReturnPositionWithZ(float i, float j, float Z) const;
  Vec2 ReturnPositionWithOffset(float i, float j) const;
  gameFieldItem& Slot(Vec2Int pos) { return gameField[pos.x][pos.y]; }
  bool IsOnField(Vec2Int pos) const;

  // ---- start-up sequence (startup.cpp) ----
  // Builds the field, loads the save and asks the start-up gate.
  void CreateAll();
  // After the gate: the games service's sign-in (once per run).
  void ContinueCreateAll();
  // After sign-in (and the cloud copy): play begins (once per run).
  void NextCreateAll();
  void AddMonsterOnSlotOnStart(Vec2Int pos);
  // The reveal of the HUD and the first enemy.
  void ShowUiOnStartAfterDelay();

  // ---- quality fallback and window particles (backdrop.cpp) ----
  // The floor tiles take the cheap material and become more transparent for the rest of the run.
  void ApplyLowSettings();
  // Starts (true) or winds down the window particles behind the field.
  void StartStopBgPt(bool start, float simspeed);

  // ---- tutorial (ui/tutorial.cpp, ui/tutorial_hand.cpp) ----
  void AddTutorial(const std::string& step);
  void ContinueTutorial(const std::string& was);
  // Points the field hand at the lowest-level pair of equal mutants (none: no hand).
  void FindSlotsForHandAndAdd();
  // Shows the field hand and slides it from one slot's tile centre to the other's, again and again.
  void MoveTutorialHand(Vec2Int from, Vec2Int to);

  // ---- bestiary and creature presentations (ui/presentation.cpp) ----
  // Opens the bestiary where it was last left.
  void ShowMutantPresentation();
  // Shows one creature on the stage: the boss of an enemy level or a mutant level (lowered to the
  // last one there is, raised to 1).
  void ShowMutantPresentation(bool enemy, std::int32_t mutantLevel);
  void ShowMutantPresentation_enemy();
  void ShowMutantPresentation_monster();
  void ShowMutantPresentation_Next();
  void ShowMutantPresentation_Prev();
  void ShowNewMutantPresentation(std::int32_t _lvlMutant);
  // Closes any presentation.
  void EndPresentation();
  void SetShowingPresentation(bool how);
  // The spawn-level showcase, parts 1 to 3, and the slow camera drift: nothing in the game starts
  // them (the console can).
  void ShowNewMutant(int part);
  void ContinueWithCamera();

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
  // The merge of a drop onto an equal mutant, also made by the auto boost (merging.cpp).
  void MergeOnto(Vec2Int origin, Vec2Int target);
  // The first two slots, row by row, of the lowest level up to highestLevel that has two usable
  // mutants; none when no level has.
  std::optional<std::pair<Vec2Int, Vec2Int>> LowestEqualPair(int highestLevel,
                                                             const std::function<bool(Vec2Int)>& usable);
  // The auto boost's merges (auto_merge.cpp): the cadence, whether they may happen now, which
  // mutants may take part, and the carry of one mutant onto its partner and its landing.
  void RunAutoMerge();
  bool AutoMergeRuns() const;
  bool AutoMergeable(Vec2Int pos);
  void CarryOntoPartner(Vec2Int from, Vec2Int to);
  void LandAutoMerge(Vec2Int from, Vec2Int to, ObjectRef mover, ObjectRef partner);
  void BuildField();
  void BuildTiles();
  // Start-up: creates the stored mutants at once in the tutorial, else returns them to pop in.
  std::vector<Vec2Int> PlaceStoredMutants();
  void SchedulePopIns(std::vector<Vec2Int> waiting);
  void EndTutorial();
  // A clone of a creature template standing still on the presentation layer, a child of the game.
  ObjectRef SpawnPresented(ObjectRef creature, Vec3 position);
};

}  // namespace vx

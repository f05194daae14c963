// GameContent: every part of the world content prepared for installing (merge field, enemy
// roster, effects, items, the presentations' stage, sounds, the tutorial's bubble, the HUD's
// icons), so that code
// booting many engines (tests, the console's reseeding) draws the art once. Plain shared data,
// immutable once prepared.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace vx {

class Engine;
class Game;
struct EffectsContent;
struct EnemyRosterContent;
struct IconsContent;
struct ItemsContent;
struct MergeFieldContent;
struct SoundContent;
struct StageContent;
struct TutorialContent;

struct GameContent {
  std::shared_ptr<const MergeFieldContent> field;
  std::shared_ptr<const EnemyRosterContent> enemies;
  std::shared_ptr<const EffectsContent> effects;
  std::shared_ptr<const ItemsContent> items;
  std::shared_ptr<const StageContent> stage;
  std::shared_ptr<const SoundContent> sounds;
  std::shared_ptr<const TutorialContent> tutorial;
  std::shared_ptr<const IconsContent> icons;
};

// The parts PrepareGameContent prepares, for a progress display.
inline constexpr int kGameContentParts = 8;

// Reads, checks, draws and synthesises all of it; throws ContentError naming the file and entry.
// The atlases and the sounds are kept in artCacheDir between runs (one file each) and taken from
// there while the content code and the scene files are the same; empty: made every time. Each
// part done adds one to *partsDone (when given), from whichever thread prepared it.
std::shared_ptr<const GameContent> PrepareGameContent(const std::string& assetsDir, const std::string& artCacheDir,
                                                      std::atomic<int>* partsDone = nullptr);
// Builds the templates into engine and fills the template fields of game, in dependency order;
// the sounds go to the SoundManager beside game, when it has one; the icons go to the sprite
// store, where the HUD built afterwards finds them.
void InstallGameContent(Engine& engine, Game& game, const GameContent& prepared);

}  // namespace vx

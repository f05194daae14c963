// EnemySheet: what assets/scene/enemies.json says about the enemy side of the game: the sorting
// layers it draws on, the hit-flash colour, the frame of regular enemies and of bosses, their
// animation sequences and the pose table they move by, the enemy families with their regular
// enemies, the "mix" group, the bosses of the roster in level order, the level backgrounds, the
// boss backdrop and the boss-fight effect. Reading checks everything the art and the templates
// rely on and throws a ContentError naming the file and the entry otherwise; it never draws or
// touches the scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/field/field_sheet.h"
#include "content/mutants/mutant_sheet.h"
#include "platform/math.h"

namespace vx::content {

// The body plans of the enemies: one per family, and the odd ones of the "mix" group.
enum class EnemyPlan { Mushroom, Golem, Ghost, Beetle, Robot, Eyebat, Cactus };

const char* PlanName(EnemyPlan plan);

// The name of the group of regular enemies that any family may draw its extra enemies from.
inline constexpr const char* kMixGroup = "mix";

struct EnemyLook {
  EnemyPlan plan = EnemyPlan::Mushroom;
  MutantPalette colors;  // body, lighter parts, accents (spots, glows, spines)
  int features = 1;      // how many of the plan's extra parts: 1..3
  // A boss's marks of rank, each drawn only when given.
  std::optional<Color> crown, armour, cape;
};

struct EnemyEntry {
  std::string name;    // template name
  std::string family;  // CharController.basicType
  EnemyLook look;
  float moveY = 0;  // world units the creature stands above its home point
  int lvl = 0;      // CharController.lvl: the boss's level, a regular enemy's place in its group
};

// One frame cell of a kind of creature and where the creature stands in it. Creatures are laid
// out in creature space (about 128 units tall, feet at the origin); designUnits says how many of
// those units the frame's side spans, so a frame with more of them leaves more room around the
// creature (a boss's crown, a looming attack).
struct CreatureFrame {
  int cellPixels = 160;     // side of one animation frame in the atlas
  float designUnits = 128;  // creature-space units across the frame
  float spriteSize = 3.8f;  // world units of a frame at scale 1
  Vec2 pivot{0.5f, 0.07f};  // the feet point, 0..1 from the bottom-left of a frame
  Vec2 colliderSize{3, 3};  // local units
  Vec2 colliderOffset{0, 1.5f};
};

struct FamilyEntry {
  std::string name;  // the group name and every member's basicType
  EnemyPlan plan = EnemyPlan::Mushroom;
  std::vector<EnemyEntry> minions;  // in the order the sub-levels meet them
};

struct BossEntry {
  int level = 1;
  std::string name;  // the roster name: the boss's display name is the text "boss_" + name
  EnemyEntry creature;
};

// Props standing on the near hills of a landscape.
enum class LandscapeProps { Mushrooms, Mesas, Graves, Reeds, Chimneys };

struct LandscapeEntry {
  std::string name;      // template name
  int pixels = 512;      // side of the drawn image
  Vec2 size{26, 26};     // world units
  float horizon = 0.6f;  // height of the near hills' foot, 0..1 from the bottom
  Color skyTop, skyBottom;
  Color sun;  // a soft disc low in the sky (alpha 0: none)
  Color farHills, nearHills, ground;
  Color sparkle;  // small lights scattered over the sky (stars, fireflies)
  int sparkles = 20;
  LandscapeProps props = LandscapeProps::Mushrooms;
};

struct BossBackdropEntry {
  std::string name;
  int pixels = 384;
  Vec2 size{22, 22};
  int rays = 14;
  Color centre, rayA, rayB, edge;  // the glow, the two ray colours, the vignette
};

// One particle system of the boss-fight effect, repeated at every emitter.
struct FightParticles {
  SparkShape sprite = SparkShape::Glow;
  float rate = 4;      // particles per second per emitter
  float lifetime = 3;  // seconds
  Vec2 speed{1, 2};    // world units per second, min and max
  Vec2 size{0.5f, 1};  // sprite scale, min and max
  float endSize = 0.2f;
  float rotationSpeed = 0;  // degrees per second
  float gravity = 0;        // world units per second squared (negative floats up)
  float direction = 90;     // degrees, 90 = up
  float spread = 60;        // degrees
  Color startColor, endColor;
};

struct FightEffectEntry {
  std::string name;
  float sparkSize = 0.5f;      // world units of the particle sprites at size 1
  std::vector<Vec2> emitters;  // local points across the field
  std::vector<FightParticles> systems;
};

struct EnemyLayers {
  std::vector<std::string> order;  // the layers this content needs, drawn first to last
  std::string enemies, backgrounds, bossBg, effects;
};

struct EnemySheet {
  EnemyLayers layers;
  Color enemyDamageColor;
  CreatureFrame minionFrame, bossFrame;
  std::vector<SequenceEntry> sequences;  // one per pose, in Pose order
  PoseTable poses;
  // The pose whose drawn frames each pose's sequence shows (in Pose order): itself, or for a pose
  // the game never shows an enemy in (carried, stunned, cheering), a drawn pose it borrows from.
  std::vector<Pose> frameSource;
  std::vector<FamilyEntry> families;
  std::vector<EnemyEntry> mix;
  std::vector<BossEntry> bosses;  // levels 1..count in order
  std::vector<LandscapeEntry> backgrounds;
  BossBackdropEntry bossBg;
  FightEffectEntry bossFightEffect;

  const FamilyEntry* FindFamily(const std::string& name) const;
  bool IsDrawn(Pose pose) const { return frameSource[static_cast<int>(pose)] == pose; }
};

EnemySheet ReadEnemySheet(const std::string& path);

}  // namespace vx::content

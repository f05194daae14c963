// ItemsSheet: what assets/scene/items.json says about the items that drop onto the merge field
// and the boost screen effects: the sorting layers, the size of an item picture and its idle
// loop, the six boost items (one per boost kind, in the game's order), the present, the three
// chest tiers, the pulsing edge glow and the rising particles of each boost's screen effect, and
// the burst shown when a reward is paid out. Reading checks every value the art and the
// templates rely on and throws a ContentError naming the file and the entry otherwise; it never
// draws or touches the scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/kit/burst_entry.h"
#include "platform/math.h"

namespace vx::content {

// The boost kinds in the order of Game::boostObjs and Game::boostEffects.
inline constexpr std::array<const char*, 6> kBoostKinds = {"spawn", "speed", "crit", "damage", "coins", "auto"};

// The symbol inside a boost bubble.
enum class BoostIcon { Egg, Chevrons, Star, Sword, Coin, Gear };

// The pictures of the effects' particles: white ones are tinted by the particle colours; the
// coin is drawn in gold.
enum class ItemSpark { Glow, Star, Plus, Chevron, Flame, Coin, Gear, Ring };

struct ItemLayers {
  std::string items, effects;
};

// Every item picture: a square of pixels shown as size world units at scale 1 (the game shows
// items at 0.2375 x the tile scale, so about 4 units fill a tile), tapped within a square
// collider of side collider, looping frames at fps.
struct ItemFrame {
  int pixels = 128;
  float size = 4;
  float collider = 3.7f;
  int frames = 8;
  float fps = 6;
};

struct BoostItemEntry {
  std::string name, kind;
  BoostIcon icon = BoostIcon::Egg;
  Color bubble, symbol, accent;  // the bubble, the symbol and its second colour
};

struct PresentEntry {
  std::string name;
  Color box, ribbon;
};

// What a chest's body is made of: planks with grain, or metal with a shine.
enum class ChestMaterial { Wood, Metal };

// A chest of tier 1..3: its body, the bands and lock of trim, and the gems of the higher tiers
// (tier 1 has none; tier 3 is crowned with one).
struct ChestEntry {
  std::string name;
  int tier = 1;
  ChestMaterial material = ChestMaterial::Wood;
  Color body, trim, gem;
};

// One particle system of an effect: it bursts once when shown and then emits rate particles a
// second while the effect lives (rate 0: the burst only).
using EmitterEntry = ParticleSystemEntry<ItemSpark>;

// The glow bands along the left and right screen edges of a boost effect (the effect is shown at
// the origin while the camera looks at (0, -1) with half height 10): a white band picture of
// pixels, shown as size world units centred at (+-x, y), its bright side outwards, its
// brightness pulsing by pulse (0..1) over frames at fps.
struct EdgeGlowEntry {
  Vec2Int pixels{32, 128};
  Vec2 size{2, 24};
  float x = 4.9f, y = -1;
  int frames = 8;
  float fps = 5;
  float pulse = 0.35f;
};

struct BoostEffectEntry {
  std::string name, kind;
  Color edge;  // the edge glow's colour (alpha 0: no glow)
  std::vector<EmitterEntry> emitters;
};

struct BonusEffectEntry {
  std::string name;
  float selfDestructIn = 2;  // seconds; no particle outlives it
  std::vector<EmitterEntry> emitters;
};

struct ItemsSheet {
  ItemLayers layers;
  ItemFrame frame;
  float sparkSize = 0.5f;              // world units of a particle picture at size 1
  std::vector<BoostItemEntry> boosts;  // the six kinds in kBoostKinds order
  PresentEntry present;
  std::vector<ChestEntry> chests;  // tiers 1, 2, 3
  EdgeGlowEntry edgeGlow;
  std::vector<BoostEffectEntry> boostEffects;  // the six kinds in kBoostKinds order
  BonusEffectEntry bonus;
};

// Reads and checks the file at path.
ItemsSheet ReadItemsSheet(const std::string& path);

}  // namespace vx::content

// MutantSheet: what assets/scene/mutants.json says about the mutants: the frame cell and sprite
// size shared by all of them, their animation sequences and the pose table they move by, the
// projectiles, and one entry per level (shape, colours, feature count, projectile). Reading checks
// everything the art and the templates rely on and throws a ContentError naming the file and the
// entry otherwise; it never draws or touches the scene.
#pragma once

#include <string>
#include <vector>

#include "content/kit/pose_sheet.h"
#include "platform/math.h"

namespace vx::content {

// The ten body plans; each gives a group of three levels its silhouette.
enum class MutantShape { Blob, Spiky, Horned, Cyclops, Tentacled, Winged, Crowned, Armoured, Crystal, Flame };

enum class BulletShape { Goo, Needle, Bone, Orb, Ink, Ring, Star, Bolt, Shard, Fireball };

const char* ShapeName(MutantShape shape);

struct BulletEntry {
  std::string name;
  BulletShape shape = BulletShape::Goo;
  Color color, glow;
};

struct MutantPalette {
  Color body;    // main skin
  Color belly;   // lighter patches: belly, inner flame, facets
  Color accent;  // horns, spikes, crown, armour, shards
};

struct MutantEntry {
  int level = 1;
  MutantShape shape = MutantShape::Blob;
  MutantPalette colors;
  int features = 1;  // how many of the shape's extra parts (spikes, horns, tentacles …): 1..3
  // How large the creature is drawn in its frame. The field shows the first of each group of three
  // smaller than the last of the group before; this makes up for it, so that on the field a level
  // never looks smaller than the one below it.
  float scale = 1;
  std::string bullet;  // name of a BulletEntry
};

// The level badge of a mutant on the field: a plate drawn once and tinted with its rim colour,
// the number over it, and the halo behind the creatures of levels past the roster.
struct LevelBadgeEntry {
  int pixels = 48;          // side of the plate's picture in the atlas
  float size = 1.1f;        // the plate's side in the mutant's units at full size
  Vec2 at{1.3f, -0.3f};     // the plate's centre from the feet point, in the mutant's units
  float fontSize = 0.7f;    // of the number, in the mutant's units at full size
  Color number, shadow;     // the number's fill and its drop shadow
  Vec2 shadowOffset;        // in font sizes
  float bold = 0;           // offset of the faux-bold double, in font sizes; 0: none
  std::vector<Color> rims;  // by tier of levelsPerRim levels
  int levelsPerRim = 10;
  std::vector<Color> halos;  // by pass beyond the roster
  int haloPixels = 96;
  float haloSize = 3.2f;  // the halo's side in the mutant's units
  Vec2 haloAt{0, 1.2f};   // its centre from the feet point
};

struct MutantSheet {
  int cellPixels = 128;      // side of one animation frame in the atlas
  float spriteSize = 3.2f;   // world units of a frame at scale 1
  Vec2 pivot{0.5f, 0.25f};   // the feet point, 0..1 from the bottom-left of a frame
  Vec2 colliderSize{2, 2};   // local units
  Vec2 colliderOffset{0, 1};
  int bulletPixels = 48;
  float bulletSize = 0.6f;   // world units
  std::vector<SequenceEntry> sequences;  // one per pose, in Pose order
  PoseTable poses;
  std::vector<BulletEntry> bullets;
  std::vector<MutantEntry> mutants;      // levels 1..count in order
  LevelBadgeEntry badge;

  const BulletEntry* FindBullet(const std::string& name) const;
};

// Reads and checks the file at path.
MutantSheet ReadMutantSheet(const std::string& path);

}  // namespace vx::content

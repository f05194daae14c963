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
  std::string bullet;  // name of a BulletEntry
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

  const BulletEntry* FindBullet(const std::string& name) const;
};

// Reads and checks the file at path.
MutantSheet ReadMutantSheet(const std::string& path);

}  // namespace vx::content

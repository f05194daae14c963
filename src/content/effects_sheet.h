// EffectsSheet: what assets/scene/effects.json says about the world effects: the sorting layers
// they draw on, the coin, crystal and key pickups, the floating hit number, the particle bursts
// (impact families resolved per projectile in that projectile's colours, the two skill strikes,
// the enemy and boss deaths, the tap flash), the stun marker and the pointing hand. Reading
// checks every value the art and the templates rely on and throws a ContentError naming the file
// and the entry otherwise; it never draws or touches the scene.
#pragma once

#include <string>
#include <vector>

#include "content/mutant_sheet.h"
#include "platform/math.h"

namespace vx::content {

// The particle pictures of the bursts.
enum class EffectSprite { Glow, Star, Shard, Smoke, Ring, Bolt };

// One particle system that bursts once when its effect is shown.
struct BurstSystem {
  EffectSprite sprite = EffectSprite::Glow;
  int burst = 10;
  float lifetime = 0.5f;    // seconds
  Vec2 speed{1, 2};         // world units per second, min and max
  Vec2 size{0.5f, 1};       // sprite scale, min and max
  float endSize = 0.2f;     // size at the end of life, as a factor of the start size
  float rotationSpeed = 0;  // degrees per second
  float gravity = 0;        // world units per second squared (negative floats up)
  float direction = 90;     // degrees, 90 = up
  float spread = 360;       // degrees around direction
  Vec2 rotation{0, 360};    // start rotation in degrees, min and max
  Vec2 offset;              // world units from the effect's origin
  Color startColor, endColor;
};

// A burst effect: its template name, how long one showing lasts (the pool's release delay for
// pooled effects, the self-destruct time for cloned ones) and its particle systems.
struct BurstEffect {
  std::string name;
  float lifetime = 1;  // seconds; no particle outlives it
  std::vector<BurstSystem> systems;
};

// The impact effects of one projectile: ImpactTypeArray.type and its variants.
struct ImpactFamily {
  std::string type;
  std::vector<BurstEffect> variants;
};

struct EffectLayers {
  std::string pickups, hitNumber, effects, stun, hand;
};

struct CoinEntry {
  std::string name;
  int pixels = 64;
  float size = 0.7f;  // world units at scale 1
  Color face, rim;
  int faces = 4;       // pictures of the spinning coin, from facing to turned by maxTurn
  float maxTurn = 70;  // degrees, below 85 (edge-on shows nothing)
};

struct CrystalEntry {
  std::string name;
  int pixels = 64;
  float size = 0.6f;
  Color body, light;
};

struct KeyEntry {
  std::string name;
  int pixels = 64;
  float size = 0.65f;
  Color metal, gem;
};

struct HitNumberEntry {
  std::string name;
  int order = 100;  // sorting order within its layer
  Color color;
  float textScale = 0.1f;  // scale of the label: font size 5 reads 5 x textScale world units tall
  Color shadow;            // the drop shadow's colour (alpha 0: none)
  Vec2 shadowOffset;       // in font sizes
  float bold = 0;          // the faux-bold double's offset to the right, in font sizes (0: none)
};

// A looping picture sequence drawn procedurally: the stun marker and the pointing hand.
struct MarkerEntry {
  std::string name;
  int pixels = 96;  // side of one frame
  float size = 1;   // world units of a frame's side at scale 1
  int frames = 8;
  float fps = 10;
  int order = 0;       // sorting order within its layer
  Color main, accent;  // stun: the stars and the dizzy ring; hand: the skin and the cuff
};

struct EffectsSheet {
  EffectLayers layers;
  float sparkSize = 0.5f;  // world units of a particle picture at size 1
  CoinEntry coin;
  CrystalEntry crystal;
  KeyEntry key;
  HitNumberEntry hitNumber;
  std::vector<ImpactFamily> impacts;  // one per projectile, in the file's order
  std::vector<BurstEffect> skills;    // exactly two: "skill1", then "skill2"
  std::vector<BurstEffect> die, bossDie;
  BurstEffect takeDrop;
  MarkerEntry stun, hand;
};

// Reads and checks the file at path. Every impact family names a projectile of bullets and takes
// its colours; every projectile must have a family.
EffectsSheet ReadEffectsSheet(const std::string& path, const std::vector<BulletEntry>& bullets);

}  // namespace vx::content

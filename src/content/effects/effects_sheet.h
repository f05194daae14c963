// EffectsSheet: what assets/scene/effects.json says about the world effects: the sorting layers
// they draw on, the coin, crystal and key pickups, the floating hit number, the particle bursts
// (impact families resolved per projectile in that projectile's colours, the two skill strikes,
// the enemy and boss deaths, the tap flash), the projectiles' flight trails (also in their
// colours), the banner of a lost boss fight, the stun marker, the pointing hand and the window
// particles behind the field.
// Reading checks every value the art and the templates rely on and throws a ContentError naming
// the file and the entry otherwise; it never draws or touches the scene.
#pragma once

#include <string>
#include <vector>

#include "content/kit/burst_entry.h"
#include "content/mutants/mutant_sheet.h"
#include "platform/math.h"

namespace vx::content {

// The impact effects of one projectile: ImpactTypeArray.type and its variants.
struct ImpactFamily {
  std::string type;
  std::vector<BurstEffect> variants;
};

// What a projectile leaves behind in flight: steadily emitting systems in its colours.
struct TrailFamily {
  std::string type;  // the projectile's name, as its SimpleBullet's impact type names it
  std::vector<ParticleEntry> systems;
};

struct EffectLayers {
  std::string pickups, hitNumber, effects, stun, hand, window;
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
  Color outline;           // the ring of copies around the label (alpha 0: none)
  float outlineWidth = 0;  // in font sizes
};

// The banner that says a boss fight was lost: a ribbon with folded tails and the game's text on it.
struct BannerEntry {
  std::string name;
  int pixelsWide = 512, pixelsHigh = 128;  // the ribbon's picture
  Vec2 size{9, 2.25f};                     // world units
  int order = 150;                         // sorting order within its layer
  Color ribbon, text;                      // the band (its tails and outline are shades of it); the letters
  float fontSize = 1.2f;                   // world units: the largest the text is drawn at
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

// The window particles behind the field: looping systems that play until the game winds them
// down, which speeds up the first three. The effect lives as long as the game.
struct WindowEffectEntry {
  std::string name;
  std::vector<ParticleEntry> systems;  // at least three, each with a rate
};

struct EffectsSheet {
  EffectLayers layers;
  float sparkSize = 0.5f;  // world units of a particle picture at size 1
  CoinEntry coin;
  CrystalEntry crystal;
  KeyEntry key;
  HitNumberEntry hitNumber;
  std::vector<ImpactFamily> impacts;  // one per projectile, in the file's order
  std::vector<TrailFamily> trails;    // one per projectile, in the file's order
  std::vector<BurstEffect> skills;    // exactly two: "skill1", then "skill2"
  std::vector<BurstEffect> die, bossDie;
  BurstEffect takeDrop;
  BannerEntry bossLost;
  MarkerEntry stun, hand;
  WindowEffectEntry window;
};

// Reads and checks the file at path. Every impact family and every trail names a projectile of
// bullets and takes its colours; every projectile must have a family and a trail.
EffectsSheet ReadEffectsSheet(const std::string& path, const std::vector<BulletEntry>& bullets);

// The three pickups of the file at path (coin, crystal, key), checked as above; the rest of the
// file is not read. For the HUD, whose currency icons are the pickups' pictures.
struct PickupEntries {
  CoinEntry coin;
  CrystalEntry crystal;
  KeyEntry key;
};
PickupEntries ReadPickupEntries(const std::string& path);

}  // namespace vx::content

// FieldSheet: what assets/scene/field.json says about the merge field's scene: the camera
// background colour, the sorting layers in draw order, the floor and corner tiles with their
// slot colours, the spawn / start-spawn / merge effects and the start background. Reading checks
// every value the art and the templates rely on and throws a ContentError naming the file and the
// entry otherwise; it never draws or touches the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

namespace vx::content {

enum class TileStyle { Plain, Striped, Speckled, Diamond, Stud };
enum class SparkShape { Glow, Star };

struct TileEntry {
  std::string name;  // template name
  TileStyle style = TileStyle::Plain;
  Color col, selectedCol, stunCol;  // the PlaceObj colours
};

struct ParticleEntry {
  SparkShape sprite = SparkShape::Glow;
  int burst = 10;
  float lifetime = 0.6f;  // seconds
  Vec2 speed{1, 2};       // world units per second, min and max
  Vec2 size{0.5f, 1};     // sprite scale, min and max
  float endSize = 0.2f;   // size at the end of life, as a factor of the start size
  float rotationSpeed = 0;  // degrees per second
  float gravity = 0;        // world units per second squared
  Color startColor, endColor;
};

struct EffectEntry {
  std::string name;  // template name
  float returnToPoolIn = 1.5f;  // seconds
  std::vector<ParticleEntry> systems;
};

struct BackdropEntry {
  std::string name;  // template name
  int pixels = 512;  // side of the drawn image
  Vec2 size{24, 24};  // world units
  Color top, bottom;  // the gradient
  Color glow;         // the soft round lights scattered over it
  int glows = 12;
};

struct FieldSheet {
  Color bgColor;
  std::vector<std::string> layers;  // sorting layers, drawn first to last
  int tilePixels = 128;
  float tileSize = 1;       // world units; the game scales floor tiles to one block from this
  int cornerPixels = 32;
  float cornerSize = 0.25f;  // world units, scaled like the floor tiles
  float sparkSize = 0.5f;    // world units of the particle sprites at size 1
  std::vector<TileEntry> tiles, corners;
  EffectEntry spawn, startSpawn, combine;
  BackdropEntry backdrop;
};

FieldSheet ReadFieldSheet(const std::string& path);

}  // namespace vx::content

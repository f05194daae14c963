// FieldSheet: what assets/scene/field.json says about the merge field's scene: the camera
// background colour, the sorting layers in draw order, the floor and corner tiles with their
// slot colours and their material under low quality, the spawn / start-spawn / merge effects and the start background.
// Reading checks every value the art and the templates rely on and throws a ContentError naming the file and the entry
// otherwise; it never draws or touches the scene.
#pragma once

#include <string>
#include <vector>

#include "content/kit/burst_entry.h"
#include "platform/math.h"

namespace vx::content {

enum class TileStyle { Plain, Striped, Speckled, Diamond, Stud };
enum class SparkShape { Glow, Star };

struct TileEntry {
  std::string name;  // template name
  TileStyle style = TileStyle::Plain;
  Color col, selectedCol, stunCol;  // the PlaceObj colours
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
  std::string lowMaterial;                 // a renderer material (kFlatMaterial, kDefaultMaterial)
  BurstEffect spawn, startSpawn, combine;  // pooled ("returnToPoolIn"); their sparks are Glow or Star
  BackdropEntry backdrop;
};

FieldSheet ReadFieldSheet(const std::string& path);

}  // namespace vx::content

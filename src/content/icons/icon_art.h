// Icon art: the symbols of the upgrade rows that no other picture of the game already shows, one
// idea each: a mutant with an up arrow (spawn level), a stopwatch (spawn speed), two mutants
// (double spawns), a star over chevrons (higher-level spawns), a sword (attack power), a thrown
// ball with motion lines (attack speed), a crosshair (critical chance), an explosion (critical
// damage), the golden burst of the special strike and the lightning of the ultimate smite. Drawn
// in the items' style (outlined in a darker shade, lit from the top) on a clear square, to sit on
// a row's round badge. Pure drawing into new images; never touches textures or the scene.
#pragma once

#include "platform/render/textures.h"

namespace vx::content {

enum class UpgradeSymbol {
  RisingMutant,
  Stopwatch,
  TwoMutants,
  RankStar,
  Sword,
  FastThrow,
  Crosshair,
  Explosion,
  StrikeBurst,
  Lightning,
};

// The symbol centred in a square of pixels.
Image DrawUpgradeSymbol(UpgradeSymbol symbol, int pixels);

}  // namespace vx::content

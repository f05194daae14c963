// Easing curves for tweens: maps normalised time u in [0, 1] to eased progress. Pure functions
// with no state; E(0) = 0 and E(1) = 1 exactly, and the Back family overshoots on purpose.
// Must never depend on the tween system or the scene.
#pragma once

namespace vx {

// Penner family. OutQuad is the default of every tween that names no ease.
enum class Ease { Linear, InQuad, OutQuad, InCubic, OutCubic, InCirc, InExpo, InBack, OutBack, InOutBack };

// Eased progress at u; u is clamped to [0, 1] first, so the ends are exact.
float Evaluate(Ease ease, float u);

}  // namespace vx

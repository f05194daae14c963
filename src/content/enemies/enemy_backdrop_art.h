// Enemy backdrop art: the level backgrounds (a tinted landscape: gradient sky with small lights
// and a low sun, far and near hills, the theme's silhouettes standing between them, the ground)
// and the boss backdrop (a burst of rays from behind the boss with a dark vignette). Pure
// drawing into new images; never touches textures or the scene.
#pragma once

#include "content/enemies/enemy_sheet.h"
#include "platform/render/textures.h"

namespace vx::content {

Image DrawLandscape(const LandscapeEntry& entry);
Image DrawBossBackdrop(const BossBackdropEntry& entry);

}  // namespace vx::content

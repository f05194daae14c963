// EffectsContent: the world effects prepared for installing: the checked scene data of
// effects.json (with the impact families resolved in their projectiles' colours) and every picture
// drawn and packed into atlas pages. Plain data, immutable once prepared, so one copy can be
// installed into many engines.
#pragma once

#include <string>

#include "content/kit/atlas_builder.h"
#include "content/kit/content_atlas.h"
#include "content/effects/effects_sheet.h"

namespace vx {

struct EffectsContent {
  std::string file;  // the scene file read, named by errors found while installing
  content::EffectsSheet sheet;
  content::PackedAtlas atlas;
  content::AtlasOrigin origin;  // drawn or loaded from the art cache, and how long it took
};

}  // namespace vx

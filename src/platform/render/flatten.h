// Turns a render list into the plain quads every backend draws, so that all backends draw the
// same picture. Relies on the FontAtlas for text; must never draw, upload or keep state itself.
#pragma once

#include <vector>

#include "platform/render/font.h"
#include "platform/render/render_list.h"

namespace vx {

// Replaces out with the list's quads in draw order, each text run expanded into its glyph quads.
// With no font, text runs are left out.
void FlattenToQuads(const RenderList& list, const FontAtlas* font, std::vector<QuadCmd>& out);

}  // namespace vx

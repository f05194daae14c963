// Turns a render list into the plain quads every backend draws, so that all backends draw the
// same picture, and cuts clipped items to their clip rectangle there. Relies on the FontAtlas for
// text; must never draw, upload or keep state itself.
#pragma once

#include <vector>

#include "platform/render/font.h"
#include "platform/render/render_list.h"

namespace vx {

// Replaces out with the list's quads in draw order, each text run expanded into its glyph quads.
// With no font, text runs are left out. The quads come out cut to their item's clip, with no clip
// left on them.
void FlattenToQuads(const RenderList& list, const FontAtlas* font, std::vector<QuadCmd>& out);

// Cuts quad to clip: an upright rectangle (edges along the screen axes, mirrored or not) keeps the
// part inside, its uv cut to match; any other shape stays whole only when it lies entirely inside.
// False when nothing of it is left to draw.
bool ClipQuad(QuadCmd& quad, Rect clip);

}  // namespace vx

// The picture a program shows from its first frame while the game's content is being prepared:
// the loading overlay's colours and a bar that fills as the content's parts are done, laid out
// on the HUD's portrait canvas. Plain render-list building; it never touches an engine.
#pragma once

#include "platform/math.h"
#include "platform/render/render_list.h"

namespace vx::app {

// Replaces list with the loading picture for a screen of screen pixels; progress is 0..1.
void BuildLoadingFrame(RenderList& list, Vec2Int screen, float progress);

}  // namespace vx::app

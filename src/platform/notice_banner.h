// The notice banner: a short notice the program gives the player over the game (the data folder
// cannot be written, so progress is not kept): a strip near the top of the screen, below the HUD's
// top bar, on a canvas of its own above everything, its text wrapped to the strip
// ("NoticeBannerText"), and a close button ("NoticeBannerClose") that hides it. Only the strip
// takes touches; the game plays on below it. The banner belongs to the engine's scene and is kept
// across scene loads.
#pragma once

#include <string>

#include "platform/scene/object_ref.h"

namespace vx {

class Engine;

// Builds the banner with this text on engine's scene and shows it; panel is the strip's picture in
// the engine's sprite store (a plain shape when missing). Returns the banner's root, inactive once
// closed.
ObjectRef ShowNoticeBanner(Engine& engine, const std::string& text, const std::string& panel);

}  // namespace vx

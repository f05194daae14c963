// The demo scene that the programs show until the game replaces it: the 4 × 5 field of tiles,
// a few animated and tweened creatures, a spark effect, and a canvas with a title and a button that
// counts its clicks. Built only from the platform layer, in code.
#pragma once

#include "platform/engine.h"
#include "platform/scene/object_ref.h"

namespace vx::demo {

struct DemoScene {
  ObjectRef camera;
  ObjectRef field;      // parent of the 20 tiles
  ObjectRef button;     // the canvas button
  ObjectRef label;      // its text
  ObjectRef creatures;  // parent of the creatures
  int clicks = 0;
};

// Builds the scene into the engine's scene (textures and sprites into its stores). The returned
// record must outlive the engine's frames: the button's listener counts into it.
void BuildDemoScene(Engine& engine, DemoScene& out);

// The label text for a number of clicks.
std::string ClickLabel(int clicks);

}  // namespace vx::demo

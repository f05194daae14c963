// StageSheet: what assets/scene/stage.json says about the stage the presentations show a creature
// on: the sorting layer, the backdrop (a dark hall with a light falling on the creature, a floor
// and a vignette; large enough to fill a wide screen) and the podium the creature stands on (its
// pivot is the middle of its top). Reading checks every value the art relies on and throws a
// ContentError naming the file and the entry otherwise; it never draws or touches the scene.
#pragma once

#include <string>

#include "platform/math.h"

namespace vx::content {

// Lengths are world units at scale 1, about the picture's centre, y up.
struct StageBackdropEntry {
  std::string name;
  Vec2Int pixels{640, 416};
  Vec2 size{40, 26};
  float horizon = -3;  // where the floor meets the wall
  Color wallTop, wallBottom, floorTop, floorBottom;
  Color light;  // the light falling on the creature, its glow and the dust in it
  Vec2 glow;    // the middle of the glow behind the creature
  Color edge;   // the vignette
  int motes = 24;
};

struct PodiumEntry {
  std::string name;
  Vec2Int pixels{360, 210};
  Vec2 size{7.2f, 4.2f};
  Vec2 pivot{0.5f, 0.8f};  // 0..1 from the bottom-left corner: the middle of the top
  Color top, sideTop, sideBottom, trim, outline;
};

struct StageSheet {
  std::string layer;
  StageBackdropEntry backdrop;
  PodiumEntry podium;
};

StageSheet ReadStageSheet(const std::string& path);

}  // namespace vx::content

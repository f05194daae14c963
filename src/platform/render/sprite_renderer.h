// Components that put sprites into the world picture: SpriteRenderer draws one sprite at its
// object's transform; SortingGroup makes a subtree sort as one unit (its layer and order), with
// the subtree's renderers ordered among themselves by their own layer and order. SortingLayers is
// the ordered list of layer names (unknown names sort as the first layer). The material names a
// renderer may draw with are kDefaultMaterial and kFlatMaterial.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace vx {

// The sprite's picture as drawn.
inline constexpr const char* kDefaultMaterial = "default";
// The cheap material: the picture gives only the shape (its alpha), filled with the renderer's
// colour, so shading and surface detail drop out. Any name other than these two draws as default.
inline constexpr const char* kFlatMaterial = "flat";

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  bool enabled = true;
  const Sprite* sprite = nullptr;  // null draws nothing
  Color color;
  // Extra multiplier that an animation clip player sets (hit flash, fades). A colour channel above
  // 1 washes the picture toward that channel's full value instead: 1.5 halfway, 2 all the way. The
  // sprite's shape is drawn a second time over it (flat), filled with the channels' excess, so a
  // flash toward white keeps a coloured creature's hue rather than darkening it.
  Color tint;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
  std::string material = kDefaultMaterial;
};

class SortingGroup : public ComponentOf<SortingGroup> {
 public:
  bool enabled = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

class SortingLayers {
 public:
  SortingLayers() = default;
  explicit SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {}
  // Position of the layer in draw order; an unknown name gives 0.
  int IndexOf(const std::string& name) const;
  bool Contains(const std::string& name) const;
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_{"Default"};
};

}  // namespace vx

// The portrait UI canvas: the Canvas component on the root object of a UI tree, its scale to the
// screen, the order canvases and their elements are drawn and hit in, and where any element
// lands on screen. Relies on the scene hierarchy and RectTransform layout; must never draw, read
// input or change the scene.
//
// Scaling: a screen of w x h pixels shows the canvas at scale s = min(w / refW, h / refH), so the
// whole reference rectangle (1080 x 1920 by default) is always visible. The canvas rectangle is the
// full screen in canvas units, (w / s) x (h / s) with its origin at the bottom-left screen corner:
// on a screen wider or taller than the reference the canvas is larger than the reference in that
// direction, and elements anchored to an edge stay on the real screen edge.
//
// World space (worldSpace set): the canvas is a rectangle of referenceResolution canvas units
// centred on its object, placed in the world by the object's transform (position, z rotation,
// scale) with worldUnitsPerUnit world units per canvas unit, and seen through the engine's main
// camera; without a camera it covers nothing. It draws and takes touches with the other canvases.
//
// Draw order: canvases by sortingOrder, equal orders in creation order; inside a canvas its
// objects in hierarchy order (depth-first, parent first, siblings in sibling order), so the last
// sibling draws on top. An element belongs to its top-most Canvas: a Canvas nested inside another
// adds nothing, and a canvas's own transform is ignored (it always covers the screen).
#pragma once

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/widgets/rect_transform.h"

namespace vx {
class Scene;
}

namespace vx::ui {

class Canvas : public ComponentOf<Canvas> {
 public:
  bool enabled = true;  // a disabled canvas draws none of its elements and takes no touches
  Vec2 referenceResolution{1080, 1920};  // canvas units; a non-positive or NaN side counts as the default
  int sortingOrder = 0;                  // higher draws later, on top
  bool worldSpace = false;
  float worldUnitsPerUnit = 0.01f;  // world space only; a non-positive or NaN value counts as the default

  // Screen pixels per canvas unit for a screen of screenSize pixels.
  float ScaleFactor(Vec2 screenSize) const;
  // The canvas rectangle's size in canvas units (the screen divided by the scale).
  Vec2 Size(Vec2 screenSize) const;
  // The placement of the canvas object itself: the canvas rectangle from the bottom-left corner
  // of the screen, or in world space its rectangle about its object, mapped to the screen.
  UiPlacement RootPlacement(Vec2 screenSize) const;
};

// Replaces out with the enabled canvases on active objects that are not inside another Canvas,
// in draw order. out is the caller's scratch (kept between calls).
void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out);

// Where an element (any object at or below a Canvas) lies for a screen of screenSize pixels;
// nullopt when the object is dead or under no canvas.
std::optional<UiPlacement> PlacementOf(ObjectRef element, Vec2 screenSize);

// Calls visit(ObjectRef, const UiPlacement&) for the canvas object and every object below it that
// is active in the hierarchy, in draw order. visit must not change the hierarchy.
template <class Visit>
void WalkCanvas(const Canvas& canvas, Vec2 screenSize, Visit&& visit);

// ---- template ------------------------------------------------------------------------------------

namespace detail {
template <class Visit>
void WalkElement(ObjectRef object, const UiPlacement& placement, Visit& visit) {
  visit(object, placement);
  const int count = object.ChildCount();
  for (int i = 0; i < count; ++i) {
    const ObjectRef child = object.Child(i);
    if (child.ActiveInHierarchy()) WalkElement(child, PlaceChild(placement, child), visit);
  }
}
}  // namespace detail

template <class Visit>
void WalkCanvas(const Canvas& canvas, Vec2 screenSize, Visit&& visit) {
  const ObjectRef root = canvas.GetGameObject();
  if (root.ActiveInHierarchy()) detail::WalkElement(root, canvas.RootPlacement(screenSize), visit);
}

}  // namespace vx::ui

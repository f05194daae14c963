/*
 * Turns canvas settings and a screen size into the root placement from which the rest of a UI tree
 * is laid out. A screen canvas derives its placement from the scale and size, a world-space one
 * from its object and the main camera. PlacementOf climbs to the outermost canvas, then applies
 * PlaceChild on the way back down.
 */
#include "platform/widgets/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace vx::ui {

namespace {

constexpr Vec2 kDefaultReference{1080, 1920};
constexpr float kDefaultWorldUnitsPerUnit = 0.01f;

// NaN fails the comparison and infinity fails isfinite, so both give the fallback and the
// divisions stay defined.
float ValidSide(float side, float fallback) { return side > 0 && std::isfinite(side) ? side : fallback; }

}  // namespace

float Canvas::ScaleFactor(Vec2 screenSize) const {
  const float refW = ValidSide(referenceResolution.x, kDefaultReference.x);
  const float refH = ValidSide(referenceResolution.y, kDefaultReference.y);
  // For 2160 x 2400 and the default reference this is min(2, 1.25) = 1.25, which makes Size 1728 x
  // 1920.
  return std::max(0.0f, std::min(screenSize.x / refW, screenSize.y / refH));
}

Vec2 Canvas::Size(Vec2 screenSize) const {
  const float scale = ScaleFactor(screenSize);
  return scale > 0 ? Vec2{screenSize.x / scale, screenSize.y / scale} : Vec2{};
}

UiPlacement Canvas::RootPlacement(Vec2 screenSize) const {
  if (worldSpace) {
    const Vec2 size{ValidSide(referenceResolution.x, kDefaultReference.x),
                    ValidSide(referenceResolution.y, kDefaultReference.y)};
    const Rect rect{-size.x / 2, -size.y / 2, size.x, size.y};
    const ObjectRef self = GetGameObject();
    const Engine* engine = self.Alive() ? GetScene().GetEngine() : nullptr;
    const Camera* camera = engine ? engine->MainCamera() : nullptr;
    // The all-zero matrix collapses every point, and its zero determinant makes Contains reject
    // every touch.
    if (!camera) return {Affine2{0, 0, 0, 0, 0, 0}, rect};
    const float unit = ValidSide(worldUnitsPerUnit, kDefaultWorldUnitsPerUnit);
    // Applied right to left: canvas units to the object's local units, then to the world, then to
    // the screen.
    return {camera->WorldToScreen() * self.LocalToWorld() * Affine2{unit, 0, 0, unit, 0, 0}, rect};
  }
  const float scale = ScaleFactor(screenSize);
  const Vec2 size = Size(screenSize);
  return {Affine2{scale, 0, 0, scale, 0, 0}, Rect{0, 0, size.x, size.y}};
}

void CollectCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  scene.ForEachObjectOfType<Canvas>([&out](Canvas& canvas) {
    // The search starts at the parent so that a canvas does not find itself.
    if (canvas.enabled && !canvas.GetGameObject().Parent().GetComponentInParent<Canvas>()) out.push_back(&canvas);
  });
  // A stable insertion sort: canvases are few, and std::stable_sort would allocate every frame.
  const auto byOrder = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
  // upper_bound places an item after its equals, which keeps creation order. Orders 0, 2, 1 become
  // 0, 1, 2 by rotating the last item in front of the 2.
  for (auto it = out.begin(); it != out.end(); ++it)
    std::rotate(std::upper_bound(out.begin(), it, *it, byOrder), it, it + 1);
}

std::optional<UiPlacement> PlacementOf(ObjectRef element, Vec2 screenSize) {
  if (!element.Alive()) return std::nullopt;
  // The top-most canvas wins: an object is placed by its parent whenever the parent is placed.
  if (const ObjectRef parent = element.Parent())
    if (const auto placed = PlacementOf(parent, screenSize)) return PlaceChild(*placed, element);
  if (const Canvas* canvas = element.GetComponent<Canvas>()) return canvas->RootPlacement(screenSize);
  return std::nullopt;
}

}  // namespace vx::ui

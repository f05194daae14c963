// Small builders for UI made in code rather than read from the HUD's file: an element with its
// anchored layout, a picture from the engine's sprite store (a plain shape when the name is
// missing) and a label that shrinks to fit its box. Used by the platform's own screens (the house
// advert card, the local achievements screen); they add components and never keep anything.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/math.h"
#include "platform/scene/object_ref.h"

namespace vx {

class Engine;
class Scene;

namespace ui {

class Image;
class Text;

// Where an element sits in its parent: anchors, pivot, size beyond the anchor box and the
// anchored position, in canvas units.
struct Layout {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 size{0, 0};
  Vec2 position{0, 0};
};

// Covers the whole parent.
inline constexpr Layout kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// A new object under parent with a RectTransform laid out as layout says.
ObjectRef Element(Scene& scene, const std::string& name, ObjectRef parent, const Layout& layout);
// An Image of the sprite of that name on object; an empty or unknown name draws a plain rectangle.
Image& Picture(Engine& engine, ObjectRef object, const std::string& sprite, Color color);
// A Text on object at size, shrinking (down to 40 % of it) when the text does not fit its box.
Text& Label(ObjectRef object, const std::string& text, float size, Color color);

// A label's words from a pattern of the text table: each "{N}" becomes values[N]; a number with
// no value stays as it is.
std::string WithValues(const std::string& pattern, std::initializer_list<std::string> values);

}  // namespace ui
}  // namespace vx

/*
 * Builds UI objects in code: Element makes the object and its rectangle, and Picture and Label add
 * what is drawn on it, returning the new component so that the caller can adjust it further.
 * WithValues fills the numbered marks of a text pattern.
 */
#include "platform/widgets/widget_builder.h"

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"

namespace vx::ui {

namespace {
// The smallest share of its size a label shrinks to.
constexpr float kSmallestLabel = 0.4f;
}  // namespace

ObjectRef Element(Scene& scene, const std::string& name, ObjectRef parent, const Layout& layout) {
  ObjectRef object = scene.CreateObject(name, parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = layout.anchorMin;
  rect.anchorMax = layout.anchorMax;
  rect.pivot = layout.pivot;
  rect.sizeDelta = layout.size;
  object.SetLocalPosition({layout.position.x, layout.position.y, 0});
  return object;
}

Image& Picture(Engine& engine, ObjectRef object, const std::string& sprite, Color color) {
  auto& image = object.AddComponent<Image>();
  // An empty name skips the sprite store and leaves the sprite null.
  image.sprite = sprite.empty() ? nullptr : engine.Sprites().Find(sprite);
  image.color = color;
  return image;
}

Text& Label(ObjectRef object, const std::string& text, float size, Color color) {
  auto& label = object.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.autoSize = true;
  // A size of 40 gives a range of 16 to 40.
  label.autoSizeMin = size * kSmallestLabel;
  label.autoSizeMax = size;
  return label;
}

std::string WithValues(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string text = pattern;
  int index = 0;
  for (const std::string& value : values) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // The search resumes after the inserted value, so a value that contains its own mark, such as
    // "{0}" at index 0, is not replaced again without end.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace vx::ui

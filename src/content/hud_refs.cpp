/*
 * Looks up HUD objects and their widgets by name and turns a missing one into a ContentError with
 * the file and object name, so callers get references and need no null checks.
 */
#include "content/hud_refs.h"

#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace vx {

ObjectRef HudRefs::Object(const std::string& name) const {
  const ObjectRef object = tree_.Find(name);
  if (!object) Fail(name, "is missing");
  return object;
}

template <class W>
W& HudRefs::Widget(const std::string& name, const char* what) const {
  // Object fails first when the name itself is unknown, so the message below always means an
  // existing object without that widget.
  W* widget = Object(name).GetComponent<W>();
  if (!widget) Fail(name, std::string("has no ") + what + " widget");
  return *widget;
}

ui::Text& HudRefs::Text(const std::string& name) const { return Widget<ui::Text>(name, "text"); }
ui::Button& HudRefs::Button(const std::string& name) const { return Widget<ui::Button>(name, "button"); }
ui::Image& HudRefs::Image(const std::string& name) const { return Widget<ui::Image>(name, "image"); }

ui::Text& HudRefs::TextBelow(const std::string& name) const {
  ui::Text* text = Object(name).GetComponentInChildren<ui::Text>(true);
  if (!text) Fail(name, "has no text widget at or below it");
  return *text;
}

// Always throws; the callers dereference their pointers right after their checks because of that.
void HudRefs::Fail(const std::string& name, const std::string& problem) const {
  throw ContentError(file_ + ": object \"" + name + "\" " + problem);
}

}  // namespace vx

/*
 * Resolves names against the tree and turns a failed lookup into an exception, so callers get
 * references and need no null checks. Widget lookups go through Object first, so an absent object
 * is reported as missing and not as lacking a widget. Object failures end in Fail; SpriteNamed
 * words its own message, as a sprite is not an object.
 */
#include "content/hud/hud_refs.h"

#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"

namespace vx {

ObjectRef HudRefs::Object(const std::string& name) const {
  const ObjectRef object = tree_.Find(name);
  if (!object) Fail(name, "is missing");
  return object;
}

// Defined here because the header only forward-declares the widget classes; the one-line functions
// below use it with the full types. The word in what goes into the message, as in "has no text
// widget".
template <class W>
W& HudRefs::Widget(const std::string& name, const char* what) const {
  W* widget = Object(name).GetComponent<W>();
  if (!widget) Fail(name, std::string("has no ") + what + " widget");
  return *widget;
}

ui::Text& HudRefs::Text(const std::string& name) const { return Widget<ui::Text>(name, "text"); }
ui::Button& HudRefs::Button(const std::string& name) const { return Widget<ui::Button>(name, "button"); }
ui::Image& HudRefs::Image(const std::string& name) const { return Widget<ui::Image>(name, "image"); }
ui::ScrollView& HudRefs::Scroll(const std::string& name) const { return Widget<ui::ScrollView>(name, "scroll"); }

ui::Text& HudRefs::TextBelow(const std::string& name) const {
  ui::Text* text = Object(name).GetComponentInChildren<ui::Text>(true);
  if (!text) Fail(name, "has no text widget at or below it");
  return *text;
}

const std::string& HudRefs::TextKeyOf(const std::string& name) const {
  // Returns the first key whose object matches. Nothing needs returning after the loop, because
  // Fail is [[noreturn]].
  const ObjectRef object = Object(name);
  for (const content::UiTree::TextKey& key : tree_.TextKeys())
    if (key.object == object) return key.key;
  Fail(name, "has no text key");
}

const Sprite& HudRefs::SpriteNamed(const SpriteStore& sprites, const std::string& name) const {
  const Sprite* sprite = sprites.Find(name);
  if (!sprite) throw ContentError(file_ + ": sprite \"" + name + "\" is missing");
  return *sprite;
}

void HudRefs::Fail(const std::string& name, const std::string& problem) const {
  throw ContentError(file_ + ": object \"" + name + "\" " + problem);
}

}  // namespace vx

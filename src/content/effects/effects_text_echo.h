// TextEcho: sits on a child of a world-space label, next to a ui::Text of its own, and repeats the
// label's text a little offset from it: behind it in a dark colour as a drop shadow or as one of
// a ring of copies that outline it, or over it in the label's own colour as a faux-bold double, so
// that thin numbers read on bright creatures. It
// follows the label's text, size and alignment every frame, and stays hidden from the moment it is
// shown until its first update, so that a pooled label given new text by its spawner never shows
// its last use's text. Relies on its parent's Text; it never changes the label.
#pragma once

#include "platform/math.h"
#include "platform/scene/behaviour.h"

namespace vx::ui {
class Text;
}

namespace vx::content {

class TextEcho : public BehaviourOf<TextEcho> {
 public:
  bool followColor = false;  // true: the label's colour; false: color, its alpha times the label's
  Color color = Color::Black();
  Vec2 offset;  // from the label, in font sizes (0.05: a twentieth of a line)

  void OnEnable() override;
  void Update() override;

 private:
  // The two Texts, looked up again only when the object they were found on is not the one asked
  // about any more (another parent, or a clone holding its template's): a component lives exactly
  // as long as its object, none is removed on its own, so a pointer holds while its object does.
  ObjectRef ownObject_, labelObject_;
  ui::Text* own_ = nullptr;
  const ui::Text* label_ = nullptr;
};

}  // namespace vx::content

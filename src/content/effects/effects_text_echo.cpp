/*
 * Enabling hides the object's own text; each update then finds it and the parent's, copies
 * content, layout, colour and visibility across, and repositions the object.
 */
#include "content/effects/effects_text_echo.h"

#include "platform/scene/scene.h"
#include "platform/widgets/text.h"

namespace vx::content {

void TextEcho::OnEnable() {
  if (auto* own = GetGameObject().GetComponent<ui::Text>()) own->enabled = false;
}

void TextEcho::Update() {
  const ObjectRef self = GetGameObject(), parent = self.Parent();
  if (!own_ || ownObject_ != self) {
    own_ = self.GetComponent<ui::Text>();
    ownObject_ = self;
  }
  if (!label_ || labelObject_ != parent) {
    label_ = parent.GetComponent<ui::Text>();
    labelObject_ = parent;
  }
  // With either Text missing nothing is copied, so a freshly enabled echo stays hidden; the lookup
  // repeats next frame.
  if (!own_ || !label_) return;
  own_->text = label_->text;
  own_->fontSize = label_->fontSize;
  own_->autoSize = label_->autoSize;
  own_->autoSizeMin = label_->autoSizeMin, own_->autoSizeMax = label_->autoSizeMax;
  own_->align = label_->align;
  own_->valign = label_->valign;
  // Multiplying alphas makes the echo fade with its label: 0.5 under a label at 0.4 gives 0.2.
  own_->color = followColor ? label_->color : Color{color.r, color.g, color.b, color.a * label_->color.a};
  own_->enabled = label_->enabled;
  // Offset 0.05 at font size 5 becomes 0.25 in the parent's units.
  self.SetLocalPosition({offset.x * label_->fontSize, offset.y * label_->fontSize, 0});
}

}  // namespace vx::content

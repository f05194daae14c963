/*
 * Holds the slider's fraction and copies it into the anchors of the fill and handle before telling
 * listeners.
 */
#include "platform/widgets/slider.h"

#include <cmath>

#include "platform/scene/scene.h"
#include "platform/widgets/rect_transform.h"

namespace vx::ui {

void Slider::SetValue(float value) {
  if (std::isnan(value)) return;
  const float old = value_;
  value_ = Clamp01(value);
  MoveVisuals();
  // Listeners run last, so they see the new Value and the moved anchors. Setting 1.5 when the
  // value is already 1 clamps to 1 and calls nobody.
  if (value_ != old) onValueChanged_.Invoke(value_);
}

bool Slider::AcceptsTouches() const { return enabled && interactable && GetGameObject().ActiveInHierarchy(); }

void Slider::RemapReferences(const CloneMap& map) {
  map.Remap(fillRect);
  map.Remap(handleRect);
}

void Slider::MoveVisuals() const {
  if (RectTransform* fill = fillRect.GetComponent<RectTransform>()) fill->anchorMax.x = value_;
  if (RectTransform* handle = handleRect.GetComponent<RectTransform>()) handle->anchorMin.x = handle->anchorMax.x = value_;
}

}  // namespace vx::ui

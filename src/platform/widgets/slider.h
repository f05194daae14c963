// Slider: a normalised value in [0, 1] that a touch drags along the width of the slider's
// rectangle (left = 0, right = 1). Setting the value moves the optional fill and handle elements
// (their anchors follow the value) and tells the value-changed listeners when it changed.
// Owns its value and listeners; relies on UiInput for touches and on RectTransforms for the fill
// and handle. It must never run listeners for a value that did not change.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/widgets/listeners.h"

namespace vx::ui {

class Slider : public ComponentOf<Slider> {
 public:
  bool enabled = true;
  bool interactable = true;
  ObjectRef fillRect;    // its RectTransform's anchorMax.x follows the value (a bar growing to the right)
  ObjectRef handleRect;  // its RectTransform's anchors' x follow the value (a knob)

  float Value() const { return value_; }
  // Clamps to [0, 1] (NaN: unchanged), moves the fill and handle, and runs the listeners with the
  // new value when it differs from the old one.
  void SetValue(float value);

  ListenerId AddValueChangedListener(std::function<void(float)> listener) { return onValueChanged_.Add(std::move(listener)); }
  bool RemoveValueChangedListener(ListenerId id) { return onValueChanged_.Remove(id); }
  void RemoveAllListeners() { onValueChanged_.Clear(); }

  // Whether a touch may drag it: enabled, interactable and on an object active in the hierarchy.
  bool AcceptsTouches() const;

  void RemapReferences(const CloneMap& map) override;

 private:
  void MoveVisuals() const;

  float value_ = 0;
  ListenerList<float> onValueChanged_;
};

}  // namespace vx::ui

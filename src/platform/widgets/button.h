// Button: runs its click listeners when a touch that began on it ends on it (UiInput decides
// that), or when code calls Click. A button that is not interactable ignores touches and is drawn
// with the Image on its object tinted by disabledColor (the image keeps its own colour; the tint
// is applied at drawing time). Owns its listeners; relies on UiInput for touches. It must never
// run a listener on its own. Listeners are copied with the component when a template is
// instantiated.
#pragma once

#include <functional>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/widgets/listeners.h"

namespace vx::ui {

class Button : public ComponentOf<Button> {
 public:
  bool enabled = true;
  bool interactable = true;
  Color disabledColor{0.78f, 0.78f, 0.78f, 1};  // multiplies the image while not interactable

  // Returns the id RemoveClickListener takes; an empty function is not added (0).
  ListenerId AddClickListener(std::function<void()> listener) { return onClick_.Add(std::move(listener)); }
  bool RemoveClickListener(ListenerId id) { return onClick_.Remove(id); }
  void RemoveAllListeners() { onClick_.Clear(); }
  std::size_t ListenerCount() const { return onClick_.Count(); }

  // Runs the click listeners now, in the order they were added, whatever the button's state.
  void Click() const { onClick_.Invoke(); }
  // Whether a touch may press it: enabled, interactable and on an object active in the hierarchy.
  bool AcceptsTouches() const;

 private:
  ListenerList<> onClick_;
};

}  // namespace vx::ui

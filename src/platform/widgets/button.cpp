/*
 * Decides whether a button can take a touch right now.
 */
#include "platform/widgets/button.h"

namespace vx::ui {

bool Button::AcceptsTouches() const { return enabled && interactable && GetGameObject().ActiveInHierarchy(); }

}  // namespace vx::ui

// The two small text moves every window and panel makes: write a text widget the scene may not
// have provided, and find the first text widget at or below an object (hidden ones included).
#pragma once

#include <string>
#include <utility>

#include "platform/scene/scene.h"
#include "platform/widgets/text.h"

namespace vx {

inline void SetText(ui::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

inline ui::Text* FirstText(ObjectRef holder) { return holder.GetComponentInChildren<ui::Text>(true); }

}  // namespace vx

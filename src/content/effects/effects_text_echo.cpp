#include "content/effects/effects_text_echo.h"

#include "platform/scene/scene.h"
#include "platform/widgets/text.h"

namespace vx::content {

void TextEcho::OnEnable() {
  if (auto* own = GetGameObject().GetComponent<ui::Text>()) own->enabled = false;
}

void TextEcho::Update() {
  auto* own = GetGameObject().GetComponent<ui::Text>();
  const auto* label = GetGameObject().Parent().GetComponent<ui::Text>();
  if (!own || !label) return;
  own->text = label->text;
  own->fontSize = label->fontSize;
  own->autoSize = label->autoSize;
  own->autoSizeMin = label->autoSizeMin, own->autoSizeMax = label->autoSizeMax;
  own->align = label->align;
  own->valign = label->valign;
  own->color = followColor ? label->color : Color{color.r, color.g, color.b, color.a * label->color.a};
  own->enabled = label->enabled;
  GetGameObject().SetLocalPosition({offset.x * label->fontSize, offset.y * label->fontSize, 0});
}

}  // namespace vx::content

/*
 * Chooses a label's font size and line breaks and keeps them in its mutable fields. ForceLayout
 * picks the box, from the canvas placement when there is one and otherwise from WorldTextBox, and
 * hands it to LayOut, which measures through the font. ResolvedFontSize and Shown then answer from
 * those fields.
 */
#include "platform/widgets/text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/font.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"

namespace vx::ui {

float Text::LayOut(const FontAtlas* font, Vec2 boxSize, float scale) const {
  const bool wraps = wrap && std::isfinite(boxSize.x);
  const bool grows = scale > 1;
  grown_ = grows;
  if ((!autoSize && !wraps && !grows) || !font) {
    fittedFont_ = nullptr;  // nothing fitted: the next automatic layout measures
    return resolvedSize_ = fontSize;
  }
  // Without autoSize the designed size is the floor: fontSize 36 at scale 1.5 searches 36 to 54,
  // while at scale 1 both ends are 36 and only the line breaks are worked out.
  const float lo = autoSize ? std::min(autoSizeMin, autoSizeMax) : fontSize;
  const float hi = (autoSize ? std::max(autoSizeMin, autoSizeMax) : fontSize) * (grows ? scale : 1);
  // The scale needs no field of its own, since it takes effect only through hi.
  const bool unchanged = resolvedSize_ >= 0 && font == fittedFont_ && boxSize == fittedBox_ && lo == fittedMin_ &&
                         hi == fittedMax_ && wraps == fittedWrap_ && text == fittedText_;
  if (unchanged) return resolvedSize_;
  fittedText_ = text, fittedBox_ = boxSize, fittedMin_ = lo, fittedMax_ = hi, fittedFont_ = font, fittedWrap_ = wraps;
  if (!wraps) return resolvedSize_ = font->FitPixelSize(text, boxSize, lo, hi);
  return resolvedSize_ = font->FitWrappedPixelSize(text, boxSize, lo, hi, &wrapped_);
}

void Text::ForceLayout() {
  const ObjectRef self = GetGameObject();
  Engine* engine = self.Alive() ? GetScene().GetEngine() : nullptr;
  if (!engine || !engine->Font()) return;
  const Vec2 screen{float(engine->ScreenWidth()), float(engine->ScreenHeight())};
  if (const auto placement = PlacementOf(self, screen)) {
    LayOut(engine->Font(), {placement->rect.w, placement->rect.h}, engine->TextScale());
  } else {
    const auto box = WorldTextBox(*this);
    LayOut(engine->Font(), box ? Vec2{box->w, box->h} : kUnbounded, engine->TextScale());
  }
}

std::optional<Rect> WorldTextBox(const Text& text) {
  const RectTransform* rt = text.GetGameObject().GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Vec2 size{std::max(0.0f, rt->sizeDelta.x), std::max(0.0f, rt->sizeDelta.y)};
  // Pivot (0.5, 0) with size 100 by 40 spans x from -50 to 50 and y from 0 to 40.
  return Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
}

}  // namespace vx::ui

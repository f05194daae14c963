// Text: a label drawn with the engine's font. Under a Canvas it fills its element's rectangle and
// its font size is in canvas units; anywhere else it is world-space text, sized in world units,
// boxed by its RectTransform's size delta (world units) when it has one and otherwise anchored at
// its object's position by its alignment, and sorted among the sprites by its sorting layer and
// order. Relies on the FontAtlas for measuring; it owns its string and never draws itself (the
// render-list builder turns it into a TextCmd). Text is drawn upright: a z rotation of its
// element only moves its box.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/render/render_list.h"
#include "platform/scene/component.h"

namespace vx {
class FontAtlas;
}

namespace vx::ui {

class Text : public ComponentOf<Text> {
 public:
  bool enabled = true;
  std::string text;  // UTF-8; "\n" breaks lines
  Color color;
  float fontSize = 36;  // canvas units (world units for world-space text)
  // With autoSize the largest size in [autoSizeMin, autoSizeMax] at which the text fits its box.
  bool autoSize = false;
  float autoSizeMin = 10, autoSizeMax = 72;
  // Long lines break at spaces to fit the box's width; with autoSize, a size is chosen for the
  // wrapped text, so a long text wraps before it shrinks.
  bool wrap = false;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  // World-space text only: where it sorts among the sprites.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The size the text is drawn at, in the units of fontSize: fontSize, or with autoSize the size
  // chosen by the latest layout (fontSize before any); with larger text, the size that layout grew it to.
  float ResolvedFontSize() const { return (autoSize || grown_) && resolvedSize_ >= 0 ? resolvedSize_ : fontSize; }
  // The text as drawn: with wrap, as the latest layout broke it; otherwise text.
  const std::string& Shown() const { return fittedFont_ && fittedWrap_ ? wrapped_ : text; }
  // Lays the text out now with its engine's font and screen size, so that ResolvedFontSize is
  // current before the next frame is drawn. Does nothing outside an engine or without a font.
  void ForceLayout();
  // Chooses and remembers the size for a box of boxSize (units of fontSize; kUnbounded for text
  // without a box, which then gets autoSizeMax). Without a font, or without autoSize, the size is
  // fontSize; a reversed autoSize range is read the right way round. Text, box and range that did
  // not change since the last call are not measured again. A scale above 1 (larger text) raises
  // the designed size and the range's top by it, as far as the text still fits its box: no text
  // is drawn smaller than designed, nor grown out of its box.
  float LayOut(const FontAtlas* font, Vec2 boxSize, float scale = 1) const;
  static constexpr Vec2 kUnbounded{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};

 private:
  mutable float resolvedSize_ = -1;  // none yet
  mutable bool grown_ = false;       // the latest layout was given a scale above 1
  // What resolvedSize_ was fitted to.
  mutable std::string fittedText_;
  mutable Vec2 fittedBox_;
  mutable float fittedMin_ = 0, fittedMax_ = 0;
  mutable bool fittedWrap_ = false;
  mutable std::string wrapped_;
  mutable const FontAtlas* fittedFont_ = nullptr;
};

// The box of world-space text in its object's frame, world units: its RectTransform's rectangle
// (the size delta about the pivot), or nullopt without one, when the text is unbounded and its
// alignment anchors it at the object's origin.
std::optional<Rect> WorldTextBox(const Text& text);

}  // namespace vx::ui

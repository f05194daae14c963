/*
 * Copies quads through unchanged and has the font expand each text run in its place, so draw order
 * is kept.
 */
#include "platform/render/flatten.h"

#include <variant>

namespace vx {

void FlattenToQuads(const RenderList& list, const FontAtlas* font, std::vector<QuadCmd>& out) {
  out.clear();
  for (const RenderItem& item : list.items) {
    if (const auto* quad = std::get_if<QuadCmd>(&item)) {
      out.push_back(*quad);
    } else if (font) {
      font->AppendGlyphQuads(std::get<TextCmd>(item), out);
    }
  }
}

}  // namespace vx

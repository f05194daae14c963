// The font: a glyph atlas baked once from TrueType bytes, and the text layout that turns a TextCmd
// into textured glyph quads. Relies on stb_truetype (hidden in font.cpp) and on the TextureStore,
// which receives the atlas image. Must never touch a backend or draw anything itself; the atlas
// is immutable after Bake, so one FontAtlas serves every backend and every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/render/render_list.h"
#include "platform/render/textures.h"

namespace vx {

class FontAtlas {
 public:
  // Bakes U+0020..U+007E, U+00A0..U+017F, the en and em dashes, the ellipsis and the euro sign
  // (those the font has) into one white RGBA texture (coverage in alpha) added to textures.
  // bakePixelHeight is the glyph size in the atlas; about 48 keeps large labels sharp.
  // On bad bytes or a bad size: nullopt, *error says why, and nothing is added to textures.
  static std::optional<FontAtlas> Bake(const std::vector<std::uint8_t>& ttf, float bakePixelHeight,
                                       TextureStore& textures, std::string* error);
  // The whole file, or nullopt with *error naming the path.
  static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::string* error);

  // Width of the widest line and the height of all lines (lines x LineHeight), in pixels, for
  // UTF-8 text drawn at pixelSize. Text with n line breaks has n + 1 lines.
  Vec2 Measure(std::string_view utf8, float pixelSize) const;
  // Distance between baselines of consecutive lines at pixelSize, in pixels.
  float LineHeight(float pixelSize) const;
  // The largest size in [minSize, maxSize] at which the text fits boxSize (pixels); minSize when
  // it fits at no size in that range.
  float FitPixelSize(std::string_view utf8, Vec2 boxSize, float minSize, float maxSize) const;
  // The text with line breaks put in at spaces, so that at pixelSize no line is wider than width
  // where a break can help (a single word wider than width keeps a line of its own); its own
  // breaks stay.
  std::string Wrap(std::string_view utf8, float pixelSize, float width) const;
  // As FitPixelSize, for the text wrapped to the box's width at each size tried: the largest size,
  // in steps of one pixel from maxSize, whose wrapped text fits the box (minSize when none does),
  // with *wrapped the text as wrapped at that size.
  float FitWrappedPixelSize(std::string_view utf8, Vec2 boxSize, float minSize, float maxSize,
                            std::string* wrapped) const;

  // Appends one quad per visible glyph of text.text, laid out in text.box by text.align and
  // text.valign, in screen pixels (y up). Code points the atlas lacks are drawn as '?';
  // control characters other than '\n' are ignored.
  void AppendGlyphQuads(const TextCmd& text, std::vector<QuadCmd>& out) const;

  TextureId Texture() const { return texture_; }

 private:
  struct Face;  // the parsed font, kept for kerning

  // Metrics in units of the pixel size (1 = the font's ascent-to-descent height).
  struct Glyph {
    int index = 0;  // glyph index in the font
    float advance = 0;
    Rect ink;  // relative to the pen on the baseline, y up; empty for blanks
    Rect uv;   // in the atlas, (0, 0) = first pixel of the first row
  };

  FontAtlas() = default;

  // Calls place(glyph, penX) for each glyph of one line (no '\n' inside) and returns the line's
  // advance width, all in units of the pixel size.
  template <typename Place>
  float LayOutLine(std::string_view line, Place&& place) const;
  float LineWidth(std::string_view line) const;
  // The glyph of a code point, else '?', else null.
  const Glyph* Find(char32_t codePoint) const;

  std::shared_ptr<const Face> face_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  TextureId texture_ = 0;
  float ascent_ = 0;     // top of the tallest glyphs above the baseline, units of the pixel size
  float lineGap_ = 0;    // extra space between lines, units of the pixel size
  float kernScale_ = 0;  // font units to units of the pixel size
};

}  // namespace vx

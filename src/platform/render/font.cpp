/*
 * Bakes a TrueType font into one atlas texture and lays out UTF-8 text against it. Baking checks
 * the bytes, packs and renders the glyphs with stb_truetype, and stores metrics as fractions of
 * the font's pixel size, so layout at another size is just a multiplication. Measuring, wrapping
 * and drawing share LayOutLine and so agree on widths, kerning and missing characters. The parsed
 * face outlives baking because layout still looks up kerning in it.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

// stb_truetype packs with stb_rect_pack when it is included first; libstb is built that way, so
// the shared stbrp_rect layout must come from the same header.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/storage/files.h"

namespace vx {

namespace {

// Glyphs are rendered at twice the bake size along both axes, yet stb still reports offsets and
// advances in bake pixels, so this enlarges the atlas rectangles but not the layout metrics.
constexpr int kOversample = 2;
constexpr int kPadding = 2;  // texels between glyphs, so bilinear sampling never bleeds
constexpr int kMaxAtlasSide = 4096;
constexpr float kMinBakeHeight = 4, kMaxBakeHeight = 256;
constexpr char32_t kReplacement = 0xFFFD;

// Ascending and without duplicates. The gap from 0x7F to 0x9F holds control codes, which IsControl
// drops during layout.
std::vector<int> BakedCodePoints() {
  std::vector<int> codePoints;
  for (int c = 0x20; c <= 0x7E; ++c) codePoints.push_back(c);
  for (int c = 0xA0; c <= 0x17F; ++c) codePoints.push_back(c);
  // Dashes, the quotation marks of English and German, the ellipsis and the euro sign.
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2026, 0x20AC}) codePoints.push_back(c);
  return codePoints;
}

// Besides the low codes this covers DEL and 0x80 to 0x9F. The '\r' of a "\r\n" break is dropped
// here too, instead of showing up as '?'.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Decodes the code point at s[i] and moves i past it. A malformed sequence gives U+FFFD and
// consumes one byte, so decoding always advances.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // Plain char may be signed; without the cast, bytes above 0x7F could turn negative and break the
  // mask tests.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // length stays 0 for a lead byte that cannot start a sequence, such as a stray continuation
  // byte. smallest is the lowest code point that needs this many bytes.
  std::size_t length = 0;
  char32_t codePoint = 0, smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  }
  bool valid = length > 0 && i + length <= s.size();
  // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC,
  // the euro sign.
  for (std::size_t k = 1; valid && k < length; ++k) {
    valid = (byte(i + k) & 0xC0) == 0x80;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past the end of
  // Unicode.
  valid = valid && codePoint >= smallest && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
  i += valid ? length : 1;
  return valid ? codePoint : kReplacement;
}

// Passes each line without its '\n'. Empty text gives one empty line and "a\n" gives "a" and an
// empty line, matching the count of breaks plus one that AppendGlyphQuads uses for the block
// height.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// Does no bounds check: the caller must know that count bytes, at most 4, exist from at.
std::uint32_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int k = 0; k < count; ++k) value = (value << 8) | bytes[at + k];
  return value;
}

// stb_truetype trusts the table directory; refuse one that points past the end of the bytes, which
// is what truncated or foreign files look like.
bool TablesInside(const std::vector<std::uint8_t>& bytes, std::size_t directory) {
  if (directory + 12 > bytes.size()) return false;
  const std::size_t tableCount = ReadBigEndian(bytes, directory + 4, 2);
  // Twelve header bytes, then 16 per table: 10 tables need 172 bytes after the directory offset.
  // Checked first because the loop reads those records.
  if (directory + 12 + 16 * tableCount > bytes.size()) return false;
  for (std::size_t t = 0; t < tableCount; ++t) {
    const std::size_t entry = directory + 12 + 16 * t;
    // Summed in 64 bits, since a 32-bit offset plus length could wrap round to a small number and
    // pass. Table offsets count from the start of the file, not from the directory.
    const std::uint64_t end = std::uint64_t{ReadBigEndian(bytes, entry + 8, 4)} + ReadBigEndian(bytes, entry + 12, 4);
    if (end > bytes.size()) return false;
  }
  return true;
}

// One coverage byte per texel, row after row. chars[k] belongs to the code point at index k of the
// list given to Pack.
struct PackedAtlas {
  int width = 0, height = 0;
  std::vector<unsigned char> coverage;
  std::vector<stbtt_packedchar> chars;
};

// Packs at growing power-of-two sizes until every glyph fits, then renders once.
std::optional<PackedAtlas> Pack(const stbtt_fontinfo& info, std::vector<int>& codePoints, float pixelHeight) {
  PackedAtlas atlas;
  atlas.chars.resize(codePoints.size());
  stbtt_pack_range range{};
  range.font_size = pixelHeight;
  // The range keeps raw pointers into codePoints and atlas.chars, so neither vector may be resized
  // until rendering is done.
  range.array_of_unicode_codepoints = codePoints.data();
  range.num_chars = static_cast<int>(codePoints.size());
  range.chardata_for_range = atlas.chars.data();
  std::vector<stbrp_rect> rects(codePoints.size());

  // Doubles width and height in turn: 256 x 256, 512 x 256, 512 x 512 and so on up to 4096 x 4096.
  for (int w = 256, h = 256; w <= kMaxAtlasSide; (w == h ? w : h) *= 2) {
    atlas.coverage.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_pack_context context{};
    // Stride 0 means rows without gaps, which CoverageToImage relies on when it copies the bytes
    // straight through.
    if (!stbtt_PackBegin(&context, atlas.coverage.data(), w, h, 0, kPadding, nullptr)) return std::nullopt;
    stbtt_PackSetOversampling(&context, kOversample, kOversample);
    const int count = stbtt_PackFontRangesGatherRects(&context, &info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&context, rects.data(), count);
    const bool fits =
        std::all_of(rects.begin(), rects.begin() + count, [](const stbrp_rect& r) { return r.was_packed != 0; });
    const bool rendered = fits && stbtt_PackFontRangesRenderIntoRects(&context, &info, &range, 1, rects.data()) != 0;
    // Reached whether or not the glyphs fitted, because it frees what PackBegin allocated for this
    // size.
    stbtt_PackEnd(&context);
    if (rendered) {
      atlas.width = w, atlas.height = h;
      return atlas;
    }
  }
  return std::nullopt;
}

Image CoverageToImage(const PackedAtlas& atlas) {
  Image image{atlas.width, atlas.height, {}};
  image.rgba.reserve(atlas.coverage.size() * 4);
  for (unsigned char alpha : atlas.coverage) image.rgba.insert(image.rgba.end(), {255, 255, 255, alpha});
  return image;
}

}  // namespace

// info points into bytes, so after Load bytes must not change and the Face must not be copied. It
// lives behind a shared_ptr, which lets copies of a FontAtlas share one.
struct FontAtlas::Face {
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};

  // False for bytes that are not a TrueType font stb can read safely.
  bool Load(const std::vector<std::uint8_t>& ttf) {
    bytes = ttf;
    if (bytes.size() < 16) return false;  // the longest header stb reads before checking anything
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    // The order matters: the directory is checked before stbtt_InitFont follows its offsets. A
    // negative offset means stb did not recognise the format.
    return offset >= 0 && TablesInside(bytes, static_cast<std::size_t>(offset)) &&
           stbtt_InitFont(&info, bytes.data(), offset) != 0;
  }
};

std::optional<FontAtlas> FontAtlas::Bake(const std::vector<std::uint8_t>& ttf, float bakePixelHeight,
                                         TextureStore& textures, std::string* error) {
  const auto fail = [&](std::string message) -> std::optional<FontAtlas> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // The negated test also turns away NaN.
  if (!(bakePixelHeight >= kMinBakeHeight && bakePixelHeight <= kMaxBakeHeight)) {
    return fail("font bake size must be between " + std::to_string(kMinBakeHeight) + " and " +
                std::to_string(kMaxBakeHeight) + " pixels, got " + std::to_string(bakePixelHeight));
  }
  auto face = std::make_shared<Face>();
  if (!face->Load(ttf)) {
    return fail("font data is not a readable TrueType font (" + std::to_string(ttf.size()) + " bytes)");
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
  // This difference divides the metrics below, so it must be positive. descent is normally
  // negative, below the baseline.
  if (ascent - descent <= 0) return fail("font has no usable vertical metrics");

  std::vector<int> codePoints = BakedCodePoints();
  // Glyph index 0 means the font lacks the character. Dropping these before Pack keeps
  // codePoints[k] and chars[k] in step, and leaves them out of glyphs_ so that Find falls back to
  // '?'.
  std::erase_if(codePoints, [&](int c) { return stbtt_FindGlyphIndex(&face->info, c) == 0; });
  if (codePoints.empty()) return fail("font has none of the Latin characters");
  const std::optional<PackedAtlas> packed = Pack(face->info, codePoints, bakePixelHeight);
  if (!packed) {
    return fail("font glyphs at " + std::to_string(bakePixelHeight) + " pixels do not fit a " +
                std::to_string(kMaxAtlasSide) + " x " + std::to_string(kMaxAtlasSide) + " atlas");
  }

  FontAtlas font;
  // With ascent 800 and descent -200 the height is 1000 font units: ascent_ becomes 0.8 and a line
  // gap of 100 becomes 0.1.
  const float unitsHeight = static_cast<float>(ascent - descent);
  font.ascent_ = static_cast<float>(ascent) / unitsHeight;
  font.lineGap_ = static_cast<float>(std::max(lineGap, 0)) / unitsHeight;
  font.kernScale_ = 1.0f / unitsHeight;
  // Packed metrics are pixels at the bake size; an advance of 24 baked at 48 becomes 0.5, the same
  // unit as the vertical metrics.
  const float toPixelUnits = 1.0f / bakePixelHeight;
  const float toU = 1.0f / static_cast<float>(packed->width), toV = 1.0f / static_cast<float>(packed->height);
  for (std::size_t k = 0; k < codePoints.size(); ++k) {
    const stbtt_packedchar& c = packed->chars[k];
    Glyph glyph;
    glyph.index = stbtt_FindGlyphIndex(&face->info, codePoints[k]);
    glyph.advance = c.xadvance * toPixelUnits;
    // Blanks such as the space keep an empty ink rectangle but still have their advance;
    // AppendGlyphQuads skips them by that.
    if (!stbtt_IsGlyphEmpty(&face->info, glyph.index)) {
      // stb measures y downwards from the baseline; the ink rectangle is y up.
      glyph.ink = {c.xoff * toPixelUnits, -c.yoff2 * toPixelUnits, (c.xoff2 - c.xoff) * toPixelUnits,
                   (c.yoff2 - c.yoff) * toPixelUnits};
      glyph.uv = {c.x0 * toU, c.y0 * toV, static_cast<float>(c.x1 - c.x0) * toU, static_cast<float>(c.y1 - c.y0) * toV};
    }
    font.glyphs_.emplace(static_cast<char32_t>(codePoints[k]), glyph);
  }
  font.face_ = std::move(face);
  // Added after the last check that can fail, so a refused font leaves the store untouched.
  font.texture_ = textures.Add(CoverageToImage(*packed), "font");
  return font;
}

std::optional<std::vector<std::uint8_t>> FontAtlas::ReadFile(const std::string& path, std::string* error) {
  // Font files run to a few megabytes; a much larger one is refused unread.
  constexpr std::size_t kMaxFontBytes = std::size_t{64} << 20;
  std::string why;
  const std::optional<std::string> bytes = ReadFileText(path, kMaxFontBytes, &why);
  if (!bytes) {
    if (error) *error = "cannot open font file '" + path + "': " + why;
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  // U+FFFD is not among the baked characters, so malformed UTF-8 also ends up as '?'.
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

template <typename Place>
float FontAtlas::LayOutLine(std::string_view line, Place&& place) const {
  float pen = 0;
  int previous = -1;
  // No increment here: NextCodePoint moves i on by at least one byte.
  for (std::size_t i = 0; i < line.size();) {
    const char32_t codePoint = NextCodePoint(line, i);
    const Glyph* glyph = IsControl(codePoint) ? nullptr : Find(codePoint);
    if (!glyph) continue;
    // Kerning shifts the pen before the glyph is placed. Advances 0.5 and 0.6 with a kern of -0.05
    // place glyphs at 0 and 0.45 and return 1.05. A skipped character leaves previous alone, so
    // its neighbours kern with each other.
    if (previous >= 0)
      pen += kernScale_ * static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, previous, glyph->index));
    place(*glyph, pen);
    pen += glyph->advance;
    previous = glyph->index;
  }
  return pen;
}

float FontAtlas::LineWidth(std::string_view line) const {
  return LayOutLine(line, [](const Glyph&, float) {});
}

// The 1 is the ascent-to-descent height: size 20 with a gap of 0.1 gives 22.
float FontAtlas::LineHeight(float pixelSize) const { return pixelSize * (1.0f + lineGap_); }

Vec2 FontAtlas::Measure(std::string_view utf8, float pixelSize) const {
  if (!(pixelSize > 0) || !std::isfinite(pixelSize)) return {};
  float widest = 0;
  int lines = 0;
  ForEachLine(utf8, [&](std::string_view line) {
    widest = std::max(widest, LineWidth(line));
    ++lines;
  });
  return {widest * pixelSize, static_cast<float>(lines) * LineHeight(pixelSize)};
}

float FontAtlas::FitPixelSize(std::string_view utf8, Vec2 boxSize, float minSize, float maxSize) const {
  // Width and height grow in proportion to the size, so one measurement at size 1 is enough. A
  // unit size of 5 x 1.1 in a box of 100 x 44 allows 20 by width and 40 by height, so 20 is taken
  // if maxSize permits.
  const Vec2 unit = Measure(utf8, 1.0f);
  float size = maxSize;
  if (unit.x > 0) size = std::min(size, boxSize.x / unit.x);
  if (unit.y > 0) size = std::min(size, boxSize.y / unit.y);
  // Applied last, so minSize wins even when the text overflows the box.
  return std::max(size, minSize);
}

std::string FontAtlas::Wrap(std::string_view utf8, float pixelSize, float width) const {
  std::string out;
  const float limit = pixelSize > 0 ? width / pixelSize : 0;  // in units of the pixel size
  ForEachLine(utf8, [&](std::string_view line) {
    if (!out.empty()) out += '\n';
    // An offset rather than a pointer, because appending to out may move its storage.
    std::size_t lineStart = out.size();
    std::size_t from = 0;
    // from equals line.size() after a trailing space; that last, empty word finds no further space
    // and ends the loop.
    while (from <= line.size()) {
      const std::size_t space = line.find(' ', from);
      const std::string_view word =
          line.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from);
      const bool lineEmpty = out.size() == lineStart;
      // The first word of a line goes in unmeasured, so an overlong word is kept whole. With limit
      // 10, a line of 4 and a space of 0.5, a word of 5 stays (9.5) and one of 6 moves down
      // (10.5), the break replacing the space.
      if (!lineEmpty && LineWidth(std::string_view(out).substr(lineStart)) + LineWidth(" ") + LineWidth(word) > limit) {
        out += '\n';
        lineStart = out.size();
      } else if (!lineEmpty) {
        out += ' ';
      }
      out += word;
      if (space == std::string_view::npos) break;
      from = space + 1;
    }
  });
  return out;
}

float FontAtlas::FitWrappedPixelSize(std::string_view utf8, Vec2 boxSize, float minSize, float maxSize,
                                     std::string* wrapped) const {
  // Line breaks shift with the size, so the fit cannot be computed by scaling as in FitPixelSize.
  // From 20 down to 17.5 this tries 20, 19 and 18, then falls back to 17.5 unmeasured. wrapped
  // must not be null.
  for (float size = maxSize; size > minSize; size -= 1) {
    std::string text = Wrap(utf8, size, boxSize.x);
    const Vec2 measured = Measure(text, size);
    // The width still needs checking, since a single word may be wider than the box.
    if (measured.x <= boxSize.x && measured.y <= boxSize.y) {
      *wrapped = std::move(text);
      return size;
    }
  }
  *wrapped = Wrap(utf8, minSize, boxSize.x);
  return minSize;
}

void FontAtlas::AppendGlyphQuads(const TextCmd& text, std::vector<QuadCmd>& out) const {
  const float size = text.pixelSize;
  if (!(size > 0) || !std::isfinite(size)) return;
  const Rect& box = text.box;
  const float lineHeight = LineHeight(size);
  const float blockHeight = static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n') + 1) * lineHeight;
  const float boxTop = box.y + box.h;
  // y grows upwards, so the block hangs down from blockTop. A 22 pixel block centred in a box with
  // y 100 and height 60 starts at 141 and ends at 119, leaving 19 on both sides.
  const float blockTop = text.valign == TextVAlign::Top      ? boxTop
                         : text.valign == TextVAlign::Bottom ? box.y + blockHeight
                                                             : box.y + (box.h + blockHeight) * 0.5f;
  // Half the line gap goes above the ascent, the rest falls below the descent. From a top of 141
  // at size 20, with gap 0.1 and ascent 0.8, the baseline is 141 - 17 = 124.
  const float firstBaseline = blockTop - (lineGap_ * 0.5f + ascent_) * size;
  // Each baseline is counted from firstBaseline, not from the rounded one before it, so rounding
  // errors do not add up.
  int lineIndex = 0;
  ForEachLine(text.text, [&](std::string_view line) {
    const float width = LineWidth(line) * size;
    // A line wider than the box overhangs on the right, on the left or equally on both sides,
    // depending on the alignment.
    const float left = text.align == TextAlign::Left    ? box.x
                       : text.align == TextAlign::Right ? box.x + box.w - width
                                                        : box.x + (box.w - width) * 0.5f;
    // Whole-pixel baselines keep glyph edges crisp.
    const float baseline = std::round(firstBaseline - static_cast<float>(lineIndex++) * lineHeight);
    LayOutLine(line, [&](const Glyph& glyph, float pen) {
      if (glyph.ink.w <= 0 || glyph.ink.h <= 0) return;
      const float x0 = left + (pen + glyph.ink.x) * size, x1 = x0 + glyph.ink.w * size;
      const float y0 = baseline + glyph.ink.y * size, y1 = y0 + glyph.ink.h * size;
      const float u0 = glyph.uv.x, u1 = glyph.uv.x + glyph.uv.w;
      const float v0 = glyph.uv.y, v1 = glyph.uv.y + glyph.uv.h;  // v0 is the glyph's top row
      // clip keeps its empty default here; FlattenToQuads applies the run's clip afterwards.
      out.push_back(QuadCmd{
          texture_, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}, text.color});
    });
  });
}

}  // namespace vx

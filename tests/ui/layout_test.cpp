// The HUD and the field at several screen shapes: no HUD control or bar covers a tile of the
// field or a mutant on it, from a tall phone to a tablet and a wide desktop window; and with larger
// text, the windows' texts grow only as far as they still fit, overlapping nothing new, and the
// settings window stays on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/char_controller.h"
#include "platform/comfort.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/textures.h"
#include "platform/scene/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A text's line boxes less a pixel all round: lines of boxes that touch by design may meet in
// their leading, which draws nothing.
Rect Inner(const Rect& r) { return {r.x + 1, r.y + 1, r.w - 2, r.h - 2}; }

std::string Text(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.w)) + " x " +
         std::to_string(int(r.h)) + ")";
}

class ScreenShapeTest : public UiTest {
 protected:
  // The part of a sprite's rectangle its visible pixels fill, as fractions from its bottom-left
  // corner: pictures have transparent margins, which may lie under the HUD.
  Rect OpaquePart(const Sprite& sprite) {
    const Image& image = engine().Textures().Get(sprite.texture);
    const int x0 = int(sprite.uv.x * float(image.width)), x1 = int((sprite.uv.x + sprite.uv.w) * float(image.width));
    const int y0 = int(sprite.uv.y * float(image.height)), y1 = int((sprite.uv.y + sprite.uv.h) * float(image.height));
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3] > 25) {
          left = std::min(left, x), right = std::max(right, x + 1), top = std::min(top, y),
          bottom = std::max(bottom, y + 1);
        }
    if (left >= right) return {0, 0, 0, 0};
    const float w = float(x1 - x0), h = float(y1 - y0);
    // The texture holds only the sprite's drawn part.
    const Rect& d = sprite.drawn;
    return {d.x + float(left - x0) / w * d.w, d.y + float(y1 - bottom) / h * d.h, float(right - left) / w * d.w,
            float(bottom - top) / h * d.h};
  }
  // The screen rectangle of a sprite's visible pixels as the main camera shows them.
  Rect ScreenRect(const SpriteRenderer& renderer) {
    const Camera& camera = *engine().MainCamera();
    const Sprite& sprite = *renderer.sprite;
    const ObjectRef object = renderer.GetGameObject();
    const Vec3 position = object.Position();
    const Vec3 scale = object.LossyScale();
    Rect part = OpaquePart(sprite);
    if (renderer.flipX != (scale.x < 0)) part.x = 1 - part.x - part.w;
    const Vec2 size{sprite.size.x * std::abs(scale.x), sprite.size.y * std::abs(scale.y)};
    const Vec2 low{position.x - sprite.pivot.x * size.x + part.x * size.x,
                   position.y - sprite.pivot.y * size.y + part.y * size.y};
    const Vec2 high{low.x + part.w * size.x, low.y + part.h * size.y};
    const Vec3 a = camera.WorldToScreenPoint({low.x, low.y, 0});
    const Vec3 b = camera.WorldToScreenPoint({high.x, high.y, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // Every drawn sprite at or below the object.
  std::vector<Rect> Drawn(ObjectRef object) {
    std::vector<Rect> rects;
    for (const SpriteRenderer* r : object.GetComponentsInChildren<SpriteRenderer>(false))
      if (r->enabled && r->sprite && r->color.a > 0) rects.push_back(ScreenRect(*r));
    return rects;
  }
  // The HUD pictures a player sees in play, by object name (the groups' own images and those of
  // their controls).
  std::vector<std::pair<std::string, Rect>> HudRects() {
    const Vec2 screen{float(engine().ScreenWidth()), float(engine().ScreenHeight())};
    std::vector<std::pair<std::string, Rect>> rects;
    for (const ui::Image* image : ui().GetGameObject().GetComponentsInChildren<ui::Image>(false)) {
      const ObjectRef object = image->GetGameObject();
      if (image->color.a <= 0.05f || object.IsChildOf(ui().tutorialHands[0].Parent())) continue;
      if (const auto placement = ui::PlacementOf(object, screen))
        rects.emplace_back(object.Name(), placement->ScreenBounds());
    }
    return rects;
  }
  // How a text is drawn now: its size, whether it fits its box, and the screen rectangle its
  // letters take (placed in the box by its alignment).
  struct DrawnText {
    std::string name;
    float size = 0;
    bool fits = false;
    Rect rect;
  };
  std::vector<DrawnText> DrawnTexts(ObjectRef root) {
    const Vec2 screen{float(engine().ScreenWidth()), float(engine().ScreenHeight())};
    std::vector<DrawnText> drawn;
    for (ui::Text* text : root.GetComponentsInChildren<ui::Text>(false)) {
      const auto placement = ui::PlacementOf(text->GetGameObject(), screen);
      if (!text->enabled || text->text.empty() || !placement || placement->rect.w <= 0) continue;
      text->ForceLayout();
      const float size = text->ResolvedFontSize();
      const Vec2 measured = engine().Font()->Measure(text->Shown(), size);
      const Rect box = placement->ScreenBounds();
      const float k = box.w / placement->rect.w;  // pixels per canvas unit
      const float w = measured.x * k, h = measured.y * k;
      const float x = text->align == TextAlign::Left    ? box.x
                      : text->align == TextAlign::Right ? box.x + box.w - w
                                                        : box.x + (box.w - w) / 2;
      const float y = text->valign == TextVAlign::Bottom ? box.y
                      : text->valign == TextVAlign::Top  ? box.y + box.h - h
                                                         : box.y + (box.h - h) / 2;
      drawn.push_back({text->GetGameObject().Name(),
                       size,
                       measured.x <= placement->rect.w + 0.5f && measured.y <= placement->rect.h + 0.5f,
                       {x, y, w, h}});
    }
    return drawn;
  }
};

TEST_F(ScreenShapeTest, NoHudPictureCoversTheFieldOrItsMutantsAtAnyScreenShape) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{540, 1260}, Shape{540, 1170}, Shape{540, 960}, Shape{768, 1024}, Shape{1024, 768},
                            Shape{1280, 720}, Shape{360, 640}}) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    app::SessionOptions options;
    options.width = shape.width;
    options.height = shape.height;
    Boot(options);
    Quiet();
    for (int c = 0; c < 4; ++c) {
      Put(0, c, 12);
      Put(4, c, 20 + c);
    }
    Step(30);
    std::vector<std::pair<std::string, Rect>> field;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        for (const Rect& rect : Drawn(Slot(r, c).placeObj)) field.emplace_back("tile", rect);
        if (Slot(r, c).obj)
          for (const Rect& rect : Drawn(Slot(r, c).obj)) field.emplace_back("mutant", rect);
      }
    for (const auto& [hud, hudRect] : HudRects())
      for (const auto& [what, rect] : field)
        EXPECT_FALSE(Overlap(hudRect, rect))
            << hud << " " << Text(hudRect) << " covers a " << what << " " << Text(rect);
  }
}

TEST_F(ScreenShapeTest, LargerTextGrowsTheWindowsTextsAsFarAsTheyFitAndOverlapsNothingNew) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{360, 640}, Shape{540, 960}, Shape{1280, 720}}) {
    app::SessionOptions options;
    options.width = shape.width;
    options.height = shape.height;
    options.fontPath = VX_FONT_PATH;  // text is measured with the font players see
    Boot(options);
    Quiet();
    for (const char* window : {"settingsMenu", "upgrades"}) {
      SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + " " + window);
      const ObjectRef root = scene().Find(window);
      if (std::string(window) == "upgrades") ui().ShowScreen("upgrades");
      else ASSERT_TRUE(TapOn("settingsBtn"));
      Step(2);
      ASSERT_TRUE(root.ActiveInHierarchy());
      if (std::string(window) == "settingsMenu") {
        // The stacked rows, the comfort toggles among them, keep the panel on the screen.
        const auto panel =
            ui::PlacementOf(scene().Find("settingsMenuPanel"), {float(shape.width), float(shape.height)});
        ASSERT_TRUE(panel);
        const Rect bounds = panel->ScreenBounds();
        EXPECT_TRUE(bounds.x >= 0 && bounds.y >= 0 && bounds.x + bounds.w <= float(shape.width) &&
                    bounds.y + bounds.h <= float(shape.height))
            << Text(bounds);
      }
      const std::vector<DrawnText> designed = DrawnTexts(root);
      engine().SetComfort({false, false, true, false});
      const std::vector<DrawnText> larger = DrawnTexts(root);
      engine().SetComfort({});
      ASSERT_EQ(larger.size(), designed.size());
      int grown = 0;
      for (std::size_t i = 0; i < larger.size(); ++i) {
        SCOPED_TRACE(designed[i].name);
        EXPECT_GE(larger[i].size, designed[i].size - 1e-3f) << "never smaller";
        EXPECT_LE(larger[i].size, designed[i].size * kLargerTextScale + 1e-3f);
        if (designed[i].fits) {
          EXPECT_TRUE(larger[i].fits) << "grown out of its box";
        }
        grown += larger[i].size > designed[i].size * 1.1f;
        for (std::size_t j = i + 1; j < larger.size(); ++j) {
          if (Overlap(designed[i].rect, designed[j].rect)) continue;
          EXPECT_FALSE(Overlap(Inner(larger[i].rect), Inner(larger[j].rect)))
              << "now over " << designed[j].name << ": " << Text(larger[i].rect) << " and " << Text(larger[j].rect);
        }
      }
      EXPECT_GT(grown, int(larger.size()) / 4) << "most texts have room to grow";
      if (std::string(window) == "upgrades") ui().CloseWindow("upgrades");
      else ui().ShowSettings(false);
      Step(2);
    }
  }
}

}  // namespace
}  // namespace vx::testing

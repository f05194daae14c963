#include "platform/notice_banner.h"

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_builder.h"

namespace vx {

namespace {

using ui::Element;
using ui::Label;
using ui::Picture;

// Above the game's canvases and the platform's full-screen cards alike.
constexpr int kBannerSortingOrder = 1100;

// Canvas units (the canvas is at least 1080 x 1920).
constexpr float kMargin = 24;
constexpr float kTop = 150;                   // below the HUD's top bar, whose buttons stay free
constexpr float kWidth = 1080 - 2 * kMargin;  // the game's column, whatever the screen's shape
constexpr float kTextInset = 48;              // clear of the strip's rounded ends
constexpr float kHeight = 250;
constexpr float kCloseSize = 96;

constexpr Color kStrip{0.42f, 0.09f, 0.12f, 0.96f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClose{0.06f, 0.07f, 0.16f, 0.85f};

}  // namespace

ObjectRef ShowNoticeBanner(Engine& engine, const std::string& text, const std::string& panel) {
  Scene& scene = engine.GetScene();
  const ObjectRef card = scene.CreateObject("NoticeBanner");
  card.AddComponent<ui::Canvas>().sortingOrder = kBannerSortingOrder;
  scene.KeepOnLoad(card);
  const ObjectRef strip =
      Element(scene, "NoticeBannerStrip", card, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kWidth, kHeight}, {0, -kTop}});
  Picture(engine, strip, panel, kStrip);

  const ObjectRef words =
      Element(scene, "NoticeBannerText", strip,
              {{0, 0}, {1, 1}, {0, 0.5f}, {-2 * kTextInset - kCloseSize, -2 * kMargin}, {kTextInset, 0}});
  ui::Text& label = Label(words, text, 40, kWhite);
  label.wrap = true;
  label.align = TextAlign::Left;

  const ObjectRef close = Element(scene, "NoticeBannerClose", strip,
                                  {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {kCloseSize, kCloseSize}, {-kMargin, 0}});
  Picture(engine, close, "", kClose);
  // Hidden, not destroyed: the button is still inside its click.
  close.AddComponent<ui::Button>().AddClickListener([card] { card.SetActive(false); });
  Label(Element(scene, "NoticeBannerCloseText", close, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 4}}), "×", 72,
        kWhite);
  return card;
}

}  // namespace vx

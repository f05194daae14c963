/*
 * Builds a full-screen card listing achievements and hides it again on demand. Show throws away
 * the previous card and has Build make a new object tree: backdrop, panel with title and rule, a
 * clipped viewport holding the scrolling list, one row per entry, and the close button. The
 * members point at widgets inside that tree, so they are good only as long as the card lives.
 * Nothing is built while engine_ is null, and the accessors answer null while the card is hidden.
 */
#include "platform/achievements_screen.h"

#include <string>

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"
#include "platform/widgets/widget_builder.h"

namespace vx {

namespace {

using ui::Element;
using ui::kStretch;
using ui::Label;
using ui::Layout;
using ui::Picture;

// Above every canvas of the game.
constexpr int kCardSortingOrder = 1000;

// The panel and its parts, canvas units (the canvas is at least 1080 x 1920).
constexpr Vec2 kPanelSize{980, 1800};
// The title ends 120 below the panel's top (24 + 96) and the rule ends at 140 (134 + 6), so the
// list starts 10 below the rule. Moving either means checking this value.
constexpr float kListTop = 150;    // from the panel's top edge to the list's
constexpr float kListBottom = 40;  // from the list's bottom edge to the panel's
constexpr float kListWidth = 900;
// From the row's top, the title takes 16 to 66, the description 70 to 110 and the bar 118 to 142.
// A lower row would push the bar, which hangs from the bottom edge, into the description.
constexpr float kRowHeight = 164;
constexpr float kRowStep = 172;   // a row and the gap below it
// The icon is 104 wide and centred at 72, so it ends at 124 and the text starts 16 after it.
constexpr float kTextLeft = 140;  // right of the icon
constexpr float kRowRight = 28;   // the margin at the row's right end
constexpr float kStateWidth = 220;  // the state text, beside the title

// The game's windows' colours.
constexpr Color kBackdrop{0.06f, 0.07f, 0.16f, 0.97f};
constexpr Color kPanel{0.15f, 0.17f, 0.32f, 1};
constexpr Color kRowColor{0.11f, 0.13f, 0.27f, 1};
constexpr Color kRule{1, 1, 1, 0.13f};
constexpr Color kInk{0.06f, 0.07f, 0.16f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPale{0.79f, 0.82f, 1, 1};
constexpr Color kTrack{0.04f, 0.05f, 0.11f, 1};
constexpr Color kClose{0.9f, 0.28f, 0.3f, 1};

// What a row's state looks like: the icon, the state text and the bar's fill.
struct StateLook {
  Color icon, text, fill;
};

// Locked leaves the switch for the last return, which therefore also serves a value outside the
// enumerators.
StateLook LookOf(AchievementRow::State state) {
  switch (state) {
    case AchievementRow::State::Unlocked:
      return {{1, 0.78f, 0.24f, 1}, {0.55f, 0.94f, 0.6f, 1}, {0.55f, 0.94f, 0.6f, 1}};
    case AchievementRow::State::InProgress:
      return {{0.31f, 0.76f, 0.97f, 1}, {1, 0.78f, 0.24f, 1}, {1, 0.78f, 0.24f, 1}};
    case AchievementRow::State::Locked:
      break;
  }
  return {{0.27f, 0.3f, 0.5f, 1}, {1, 1, 1, 0.6f}, {0.49f, 0.53f, 0.79f, 1}};
}

// Anchored at the parent's top-left corner, pivot there too.
Layout TopLeft(Vec2 size, Vec2 position) { return {{0, 1}, {0, 1}, {0, 1}, size, position}; }

}  // namespace

// Forgets the card without destroying it or touching the engine. From then on Show does nothing
// until engine_ is set again.
void AchievementsScreen::Detach() {
  engine_ = nullptr;
  card_ = {};
  title_ = nullptr;
  scroll_ = nullptr;
  closeButton_ = nullptr;
  rows_.clear();
}

void AchievementsScreen::Show(const std::string& title, const std::vector<AchievementRow>& rows) {
  if (!engine_) return;
  // The old card may be showing or merely hidden by Close. It has to go before Build overwrites
  // card_, the handle used to destroy it.
  if (card_.Alive()) engine_->GetScene().Destroy(card_);
  Build(title, rows);
}

// Hides the card rather than destroying it, because the close button's own listener calls this and
// the button is part of the card. The next Show destroys it.
void AchievementsScreen::Close() {
  if (card_.Alive()) card_.SetActive(false);
  rows_.clear();  // the next Show builds them anew
}

bool AchievementsScreen::Shown() const { return card_.Alive() && card_.ActiveSelf(); }

// After Close the pointer still leads to a button in the hidden card, so it is withheld until the
// screen is shown again; Scroll and Title follow the same rule.
ui::Button* AchievementsScreen::CloseButton() const { return Shown() ? closeButton_ : nullptr; }

ui::ScrollView* AchievementsScreen::Scroll() const { return Shown() ? scroll_ : nullptr; }

const ui::Text* AchievementsScreen::Title() const { return Shown() ? title_ : nullptr; }

// Needs engine_ set, which Show has checked. Siblings made later draw above earlier ones, so the
// order of the blocks matters.
void AchievementsScreen::Build(const std::string& title, const std::vector<AchievementRow>& rows) {
  Engine& engine = *engine_;
  Scene& scene = engine.GetScene();
  card_ = scene.CreateObject("AchievementsScreen");
  card_.AddComponent<ui::Canvas>().sortingOrder = kCardSortingOrder;
  scene.KeepOnLoad(card_);
  // The backdrop takes the touches that miss the panel, so the game below gets none.
  Picture(engine, Element(scene, "AchievementsBackdrop", card_, kStretch), "", kBackdrop);
  const ObjectRef panel = BuildPanel(card_, title);

  const float viewportHeight = kPanelSize.y - kListTop - kListBottom;
  const ObjectRef viewport = Element(scene, "AchievementsScroll", panel,
                                     {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kListWidth, viewportHeight}, {0, -kListTop}});
  // Without clipping, rows scrolled out of the viewport would draw over the title and past the
  // panel's lower edge.
  viewport.GetComponent<ui::RectTransform>()->clipsChildren = true;
  // Clear, so that a drag starting between two rows scrolls too.
  Picture(engine, viewport, "", Color::Clear());
  // The last row has no gap below it: 9 rows need 172 * 8 + 164 = 1540 and fit the 1610 of the
  // viewport, while 10 need 1712 and scroll. The empty case is apart because size() - 1 would wrap
  // around to a huge number.
  const float listHeight = rows.empty() ? 0 : kRowStep * float(rows.size() - 1) + kRowHeight;
  const ObjectRef list = Element(scene, "AchievementsList", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, listHeight}, {}});
  scroll_ = &viewport.AddComponent<ui::ScrollView>();
  scroll_->content = list;
  // A Show that follows another without a Close between them still has the views of the destroyed
  // card here.
  rows_.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) BuildRow(list, int(i), rows[i]);

  // Last, so that it draws and takes touches above everything else on the panel.
  const ObjectRef close = Element(scene, "AchievementsClose", panel, {{1, 1}, {1, 1}, {1, 1}, {96, 96}, {-20, -20}});
  Picture(engine, close, look_.circle, kClose);
  closeButton_ = &close.AddComponent<ui::Button>();
  // The listener keeps this pointer, so the screen object must stay at its address as long as the
  // button can be clicked.
  closeButton_->AddClickListener([this] { Close(); });
  Label(Element(scene, "AchievementsCloseText", close, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 4}}), "×", 72,
        kWhite);
}

ObjectRef AchievementsScreen::BuildPanel(ObjectRef card, const std::string& title) {
  Engine& engine = *engine_;
  Scene& scene = engine.GetScene();
  const ObjectRef panel = Element(scene, "AchievementsPanel", card, {.size = kPanelSize});
  Picture(engine, panel, look_.panel, kPanel);
  // The width is the panel's less 240, which leaves 120 free on each side. The close button
  // reaches 116 in from the right edge (96 + 20), so a title within its box stays clear of it.
  title_ = &Label(Element(scene, "AchievementsTitle", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {-240, 96}, {0, -24}}), title,
                  60, kWhite);
  // 80 less than the panel makes the rule 900 wide, the same as kListWidth.
  Picture(engine, Element(scene, "AchievementsRule", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 6}, {0, -134}}), "",
          kRule);
  return panel;
}

// Places the row by index alone, row 2 at 344 below the list's top, and appends its view to rows_.
// Build calls it in ascending order on an emptied rows_, so a view's position there equals its
// index.
void AchievementsScreen::BuildRow(ObjectRef list, int index, const AchievementRow& row) {
  Engine& engine = *engine_;
  Scene& scene = engine.GetScene();
  const std::string name = "AchievementsRow_" + std::to_string(index);
  const StateLook look = LookOf(row.state);
  const ObjectRef object =
      Element(scene, name, list, {{0, 1}, {1, 1}, {0.5f, 1}, {0, kRowHeight}, {0, -kRowStep * float(index)}});
  Picture(engine, object, look_.row, kRowColor);
  BuildIcon(object, row.state);

  // 900 - 140 - 28 = 732. The title gets 502 of it and ends at 642; the state text starts at 652.
  const float textWidth = kListWidth - kTextLeft - kRowRight;
  RowView view{.row = object};
  view.title =
      &Label(Element(scene, name + "_title", object, TopLeft({textWidth - kStateWidth - 10, 50}, {kTextLeft, -16})),
             row.title, 40, kWhite);
  view.title->align = TextAlign::Left;
  view.state =
      &Label(Element(scene, name + "_state", object, {{1, 1}, {1, 1}, {1, 1}, {kStateWidth, 50}, {-kRowRight, -16}}),
             row.stateText, 34, look.text);
  view.state->align = TextAlign::Right;
  view.description = &Label(Element(scene, name + "_desc", object, TopLeft({textWidth, 40}, {kTextLeft, -70})),
                            row.description, 30, kPale);
  view.description->align = TextAlign::Left;

  const ObjectRef track =
      Element(scene, name + "_track", object, {{0, 0}, {0, 0}, {0, 0}, {textWidth, 24}, {kTextLeft, 22}});
  // The bar and the icon's pictures are decoration and opt out of touches, leaving them to the row
  // behind.
  Picture(engine, track, look_.track, kTrack).raycastTarget = false;
  view.fill = &Picture(engine, Element(scene, name + "_fill", track, kStretch), look_.fill, look.fill);
  view.fill->raycastTarget = false;
  view.fill->fillMode = ui::Image::FillMode::Horizontal;
  // The progress is passed on as it came, with no clamping here, and for locked rows as well.
  view.fill->SetFillAmount(row.progress);
  // The view holds bare pointers into the card, which is why Detach, Close and Build each empty
  // rows_.
  rows_.push_back(view);
}

// Draws a disc in the state's colour with a mark on it. The object names are the same in every
// row, unlike those BuildRow makes, so a name alone does not tell which row an icon belongs to.
void AchievementsScreen::BuildIcon(ObjectRef row, AchievementRow::State state) {
  Engine& engine = *engine_;
  Scene& scene = engine.GetScene();
  const ObjectRef icon =
      Element(scene, "AchievementsIcon", row, {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {104, 104}, {72, 0}});
  Picture(engine, icon, look_.circle, LookOf(state).icon).raycastTarget = false;
  switch (state) {
    case AchievementRow::State::Unlocked:  // a gem
      Picture(engine, Element(scene, "AchievementsIconMark", icon, {.size = {52, 64}}), look_.diamond, kInk)
          .raycastTarget = false;
      return;
    case AchievementRow::State::InProgress:  // a ring
      Picture(engine, Element(scene, "AchievementsIconMark", icon, {.size = {56, 56}}), look_.ring, kInk)
          .raycastTarget = false;
      return;
    case AchievementRow::State::Locked: {  // a padlock: its shackle above its body
      const Color lock{1, 1, 1, 0.8f};
      // Around the disc's centre the shackle spans -10 to 34 and the body -32 to 8. They overlap
      // by 18, and the body, made second, covers the ring's lower part so that only an arch stands
      // out.
      Picture(engine, Element(scene, "AchievementsIconShackle", icon, {.size = {40, 44}, .position = {0, 12}}),
              look_.ring, lock)
          .raycastTarget = false;
      Picture(engine, Element(scene, "AchievementsIconBody", icon, {.size = {56, 40}, .position = {0, -12}}),
              look_.lockBody, lock)
          .raycastTarget = false;
      return;
    }
  }
}

}  // namespace vx

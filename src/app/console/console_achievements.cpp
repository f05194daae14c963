// The console's view of the achievements: what the local games service holds (progress and step
// counts by identifier), and its screen as a player sees it: whether it is open, its title, each
// row's texts, bar and whether any of it lies inside the list's viewport, and the scroll offset.
// The screen's close button is pressed with `press AchievementsClose`.
#include <string>

#include "app/console/command_line.h"
#include "app/console/console.h"
#include "core/game_fields.h"
#include "platform/engine.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text.h"

namespace vx::app {

namespace {

std::string TextOf(const ui::Text* text) { return text ? text->text : ""; }

// Whether some of the element is on screen inside the clip it is cut to.
bool Visible(ObjectRef element, Vec2 screen) {
  const auto placement = ui::PlacementOf(element, screen);
  if (!placement || !element.ActiveInHierarchy()) return false;
  const Rect bounds = placement->ScreenBounds();
  const Rect seen = placement->clip ? Intersection(bounds, *placement->clip) : bounds;
  return Intersection(seen, {0, 0, screen.x, screen.y}).w > 0;
}

}  // namespace

Console::Json Console::Achievements(const CommandLine& line) {
  line.ExpectArgs(0);
  const AchievementsScreen& screen = games_.Screen();
  Json view{{"open", screen.Shown()}};
  if (screen.Shown()) {
    const Engine& engine = session_->GetEngine();
    const Vec2 size{float(engine.ScreenWidth()), float(engine.ScreenHeight())};
    view["title"] = TextOf(screen.Title());
    Json rows = Json::array();
    for (const AchievementsScreen::RowView& row : screen.Rows())
      rows.push_back({{"title", TextOf(row.title)},
                      {"description", TextOf(row.description)},
                      {"state", TextOf(row.state)},
                      {"bar", FloatToJson(row.fill ? row.fill->FillAmount() : 0)},
                      {"visible", Visible(row.row, size)}});
    view["rows"] = std::move(rows);
    const ui::ScrollView* scroll = screen.Scroll();
    view["scroll"] = {{"offset", FloatToJson(scroll->content.LocalPosition().y)},
                      {"max", FloatToJson(scroll->MaxOffset(size))}};
  }
  return {{"progress", games_.Progress()}, {"steps", games_.Steps()}, {"screen", std::move(view)}};
}

}  // namespace vx::app

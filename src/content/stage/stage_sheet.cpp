/*
 * Reads the stage's scene file into plain structs and stops at the first value the drawing code
 * could not use. Each section is read field by field, then searched for unread keys, then checked
 * for ranges that depend on its fields.
 */
#include "content/stage/stage_sheet.h"

#include <cmath>

#include "content/kit/json_entry.h"

namespace vx::content {

namespace {

Vec2Int Pixels(const JsonEntry& e) {
  const Vec2 p = e.Pair("pixels");
  // The test is a negated "all in range", so a NaN fails as well. Whole numbers make the casts
  // below exact; 640.5 is refused.
  if (!(p.x >= 16 && p.x <= 2048 && p.y >= 16 && p.y <= 2048 && p.x == std::floor(p.x) && p.y == std::floor(p.y)))
    e.Fail("\"pixels\" must be whole numbers within 16..2048");
  return {int(p.x), int(p.y)};
}

Vec2 Size(const JsonEntry& e) {
  const Vec2 size = e.Pair("size");
  // The art divides pixels by size to get its scale, e.g. 640 / 40 = 16 pixels per unit, so zero
  // must not pass.
  if (!(size.x > 0 && size.y > 0)) e.Fail("\"size\" must be above zero");
  return size;
}

StageBackdropEntry ReadBackdrop(const JsonEntry& top) {
  const JsonEntry e = top.Object("backdrop");
  StageBackdropEntry b;
  b.name = e.String("name");
  b.pixels = Pixels(e);
  b.size = Size(e);
  b.horizon = e.Float("horizon");
  b.wallTop = e.ColorOf("wallTop");
  b.wallBottom = e.ColorOf("wallBottom");
  b.floorTop = e.ColorOf("floorTop");
  b.floorBottom = e.ColorOf("floorBottom");
  b.light = e.ColorOf("light");
  b.glow = e.Pair("glow");
  b.edge = e.ColorOf("edge");
  b.motes = e.IntIn("motes", 0, 200);
  e.RejectUnread();
  // Heights run from the centre: a size of 26 allows a horizon strictly between -13 and 13.
  if (!(std::fabs(b.horizon) < b.size.y / 2)) e.Fail("\"horizon\" must lie inside the picture");
  return b;
}

PodiumEntry ReadPodium(const JsonEntry& top) {
  const JsonEntry e = top.Object("podium");
  PodiumEntry p;
  p.name = e.String("name");
  p.pixels = Pixels(e);
  p.size = Size(e);
  p.pivot = e.Pair("pivot");
  p.top = e.ColorOf("top");
  p.sideTop = e.ColorOf("sideTop");
  p.sideBottom = e.ColorOf("sideBottom");
  p.trim = e.ColorOf("trim");
  p.outline = e.ColorOf("outline");
  e.RejectUnread();
  if (!(p.pivot.x >= 0 && p.pivot.x <= 1 && p.pivot.y >= 0 && p.pivot.y <= 1)) e.Fail("\"pivot\" must lie within 0..1");
  return p;
}

}  // namespace

StageSheet ReadStageSheet(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonEntry top(root, path, "");
  if (!root.is_object()) top.Fail("the file must hold a JSON object");
  StageSheet sheet;
  sheet.layer = top.String("layer");
  sheet.backdrop = ReadBackdrop(top);
  sheet.podium = ReadPodium(top);
  top.RejectUnread();
  // Both names key sprites in one atlas, so they must differ.
  if (sheet.backdrop.name == sheet.podium.name) top.Fail("the backdrop and the podium need names of their own");
  return sheet;
}

}  // namespace vx::content

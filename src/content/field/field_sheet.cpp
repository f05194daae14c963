/*
 * Turns the field's JSON file into a FieldSheet, or throws rather than returning a partly checked
 * one. ReadFieldSheet wraps the root in a JsonEntry and passes it, or an object inside it, to one
 * helper per section. Each object has RejectUnread called once its last field is read, and checks
 * that compare several values follow. Names are compared last, because they come from the tiles,
 * the corners, the effects and the backdrop together.
 */
#include "content/field/field_sheet.h"

#include <algorithm>

#include "content/kit/json_entry.h"
#include "platform/render/sprite_renderer.h"

namespace vx::content {

namespace {

// The layers the merge field's templates draw on; the file may name more.
constexpr const char* kRequiredLayers[] = {"Background", "Field", "Mutants", "Effects"};

// Keeps the file's order, which becomes the draw order; only repeats and missing layers are
// refused.
std::vector<std::string> ReadLayers(const JsonEntry& top) {
  std::vector<std::string> layers = top.Strings("layers");
  // Each name is looked up among those before it, so the later of a pair is reported: in Field,
  // Mutants, Field the entry at i = 2 finds index 0 and fails. At i = 0 the searched range is
  // empty.
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (std::find(layers.begin(), layers.begin() + std::ptrdiff_t(i), layers[i]) != layers.begin() + std::ptrdiff_t(i))
      top.Fail("layers: \"" + layers[i] + "\" is listed twice");
  // Only presence is checked here, not the order of the required layers among themselves.
  for (const char* name : kRequiredLayers)
    if (std::find(layers.begin(), layers.end(), name) == layers.end())
      top.Fail(std::string("layers: missing layer \"") + name + "\"");
  return layers;
}

// The styles argument limits which style names a list accepts, so a floor tile cannot ask for a
// stud nor a corner for stripes.
std::vector<TileEntry> ReadTiles(const JsonEntry& top, const std::string& key,
                                std::initializer_list<std::pair<const char*, TileStyle>> styles) {
  std::vector<TileEntry> out;
  const auto entries = top.Objects(key, [&](std::size_t i, const nlohmann::json&) {
    return key + " entry " + std::to_string(i);
  });
  for (const JsonEntry& e : entries) {
    TileEntry t;
    t.name = e.String("name");
    t.style = e.Choice<TileStyle>("style", styles);
    t.col = e.ColorOf("col");
    t.selectedCol = e.ColorOf("selectedCol");
    t.stunCol = e.ColorOf("stunCol");
    e.RejectUnread();
    out.push_back(t);
  }
  // An empty array passes the loop untouched, so it is refused here; otherwise the game's tile
  // list would end up empty.
  if (out.empty()) top.Fail(key + ": at least one tile is needed");
  return out;
}

// The field's sparks burst straight from the effect's origin in every direction; they spin and
// fall as the file says.
ParticleEntry ReadParticles(const JsonEntry& e) {
  // Just these two sprites are accepted because the field atlas holds no others; SparkName would
  // show anything else as the glow.
  ParticleEntry p = ReadParticleFields(e, {{"glow", EffectSprite::Glow}, {"star", EffectSprite::Star}});
  p.rotationSpeed = e.Float("rotationSpeed");
  p.gravity = e.Float("gravity");
  e.RejectUnread();
  // Equal ends pass, so a size of [0.5, 0.5] is fine while [1, 0.5] and [-0.1, 1] fail. A speed
  // may be negative as long as its ends are in order.
  if (p.speed.x > p.speed.y || p.size.x > p.size.y || p.size.x < 0)
    e.Fail("\"speed\" and \"size\" must be [min, max] with min <= max");
  return p;
}

BurstEffect ReadEffect(const JsonEntry& effects, const std::string& key) {
  const JsonEntry e = effects.Object(key);
  BurstEffect effect;
  effect.name = e.String("name");
  effect.lifetime = e.Positive("returnToPoolIn");
  const auto systems = e.Objects("systems", [&](std::size_t i, const nlohmann::json&) {
    return "effects, " + key + ", systems entry " + std::to_string(i);
  });
  for (const JsonEntry& s : systems) effect.systems.push_back(ReadParticles(s));
  e.RejectUnread();
  if (effect.systems.empty()) e.Fail("systems: at least one particle system is needed");
  return effect;
}

BackdropEntry ReadBackdrop(const JsonEntry& top) {
  const JsonEntry e = top.Object("bgStart");
  BackdropEntry b;
  b.name = e.String("name");
  b.pixels = e.IntIn("pixels", 16, 2048);
  b.size = e.Pair("size");
  b.top = e.ColorOf("top");
  b.bottom = e.ColorOf("bottom");
  b.glow = e.ColorOf("glow");
  b.glows = e.IntIn("glows", 0, 64);
  e.RejectUnread();
  // DrawBackdrop divides by size.y and derives the image width from the ratio: 512 pixels with a
  // size of 48 by 24 give an image 1024 wide.
  if (!(b.size.x > 0 && b.size.y > 0)) e.Fail("\"size\" must be above zero");
  return b;
}

// Every template of the file needs a name of its own (its sprite is found by that name too).
void RequireDistinctNames(const JsonEntry& top, const FieldSheet& sheet) {
  std::vector<std::string> names;
  for (const TileEntry& t : sheet.tiles) names.push_back(t.name);
  for (const TileEntry& t : sheet.corners) names.push_back(t.name);
  for (const BurstEffect* e : {&sheet.spawn, &sheet.startSpawn, &sheet.combine}) names.push_back(e->name);
  names.push_back(sheet.backdrop.name);
  // The count includes the name itself, so a unique name gives exactly 1. Floor and corner tiles
  // must differ from each other too, as both are stored in the atlas under "Tile_" plus their
  // name.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].empty() || std::count(names.begin(), names.end(), names[i]) > 1)
      top.Fail("template name \"" + names[i] + "\" is empty or used twice");
}

}  // namespace

FieldSheet ReadFieldSheet(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  JsonEntry top(root, path, "");
  // Checked before any field is read, but after top exists, since top supplies the file name for
  // the error.
  if (!root.is_object()) top.Fail("the file must hold a JSON object");
  FieldSheet sheet;
  sheet.bgColor = top.ColorOf("bgColor");
  sheet.layers = ReadLayers(top);
  const JsonEntry frames = top.Object("frames");
  sheet.tilePixels = frames.IntIn("tilePixels", 16, 512);
  sheet.tileSize = frames.Positive("tileSize");
  sheet.cornerPixels = frames.IntIn("cornerPixels", 8, 256);
  sheet.cornerSize = frames.Positive("cornerSize");
  sheet.sparkSize = frames.Positive("sparkSize");
  frames.RejectUnread();
  sheet.tiles = ReadTiles(top, "tiles", {{"plain", TileStyle::Plain}, {"striped", TileStyle::Striped},
                                          {"speckled", TileStyle::Speckled}});
  sheet.corners = ReadTiles(top, "cornerTiles", {{"diamond", TileStyle::Diamond}, {"stud", TileStyle::Stud}});
  // Each accepted name maps to itself, so the choice serves as a list of permitted materials and
  // the text is stored as the renderer knows it.
  sheet.lowMaterial =
      top.Choice<std::string>("lowMaterial", {{kFlatMaterial, kFlatMaterial}, {kDefaultMaterial, kDefaultMaterial}});
  const JsonEntry effects = top.Object("effects");
  sheet.spawn = ReadEffect(effects, "spawn");
  sheet.startSpawn = ReadEffect(effects, "startSpawn");
  sheet.combine = ReadEffect(effects, "combine");
  effects.RejectUnread();
  sheet.backdrop = ReadBackdrop(top);
  // Has to follow the last section read from top, or a section still to come would count as
  // unread.
  top.RejectUnread();
  RequireDistinctNames(top, sheet);
  return sheet;
}

}  // namespace vx::content

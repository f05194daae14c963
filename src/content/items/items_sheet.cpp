#include "content/items/items_sheet.h"

#include <algorithm>

#include "content/kit/json_entry.h"

namespace vx::content {

namespace {

// Particles may fly for at most this long in a boost's screen effect (a boost runs 45 s).
constexpr float kMaxLoopLifetime = 10;

// The kind at index i of a list that must follow the game's order.
void RequireKind(const JsonEntry& e, std::size_t i, const std::string& kind) {
  if (i < kBoostKinds.size() && kind == kBoostKinds[i]) return;
  std::string order;
  for (const char* k : kBoostKinds) order += std::string(order.empty() ? "" : ", ") + k;
  e.Fail("kind \"" + kind + "\" is out of place: the kinds go " + order);
}

constexpr PictureNames<ItemSpark> kSparkNames = {
    {"glow", ItemSpark::Glow}, {"star", ItemSpark::Star}, {"plus", ItemSpark::Plus}, {"chevron", ItemSpark::Chevron},
    {"flame", ItemSpark::Flame}, {"coin", ItemSpark::Coin}, {"gear", ItemSpark::Gear}, {"ring", ItemSpark::Ring}};

// The emission of a boost's screen effect and of the payout burst.
constexpr EmissionRule kLooping{200, true};
constexpr EmissionRule kBurst{200, false};

// One emitter; "mirror": true adds its mirror image across the vertical axis (offset x and
// direction flipped), so that an effect can run up both screen edges from one entry.
void ReadEmitter(const JsonEntry& e, const EmissionRule& rule, float lifetimeLimit, const char* limitName,
                 std::vector<EmitterEntry>& out) {
  EmitterEntry s = ReadParticleSystem(e, kSparkNames, rule);
  ReadParticleMotion(e, s);
  const bool mirror = e.Has("mirror") && e.Bool("mirror");
  e.RejectUnread();
  RequireParticleRanges(e, s);
  RequireWithin(e, s, limitName, lifetimeLimit);
  out.push_back(s);
  if (mirror) {
    s.offset.x = -s.offset.x;
    s.direction = 180 - s.direction;
    s.rotationSpeed = -s.rotationSpeed;
    out.push_back(s);
  }
}

std::vector<EmitterEntry> ReadEmitters(const JsonEntry& e, const EmissionRule& rule, float lifetimeLimit,
                                       const char* limitName) {
  std::vector<EmitterEntry> out;
  for (const JsonEntry& s : e.Objects("emitters", DescribedByName(e.Where() + ", emitters")))
    ReadEmitter(s, rule, lifetimeLimit, limitName, out);
  if (out.empty()) e.Fail("emitters: at least one particle system is needed");
  return out;
}

ItemLayers ReadLayers(const JsonEntry& top) {
  const JsonEntry e = top.Object("layers");
  ItemLayers layers{e.String("items"), e.String("effects")};
  e.RejectUnread();
  return layers;
}

ItemFrame ReadFrame(const JsonEntry& top) {
  const JsonEntry e = top.Object("frame");
  ItemFrame f{e.IntIn("pixels", 32, 512), e.Positive("size"), e.Positive("collider"), e.IntIn("frames", 1, 24),
              e.Positive("fps")};
  e.RejectUnread();
  // A collider wider than the picture would take taps meant for the next slot.
  if (f.collider > f.size) e.Fail("\"collider\" must not be larger than \"size\"");
  return f;
}

// A list of one entry per boost kind in the game's order ("boosts", "boostEffects"): "name" and
// "kind" are read here, the rest of each entry by readRest(e, entry); what names the entries in
// the message on a wrong count.
template <class Entry, class ReadRest>
std::vector<Entry> ReadPerKind(const JsonEntry& top, const std::string& key, const char* what, ReadRest readRest) {
  std::vector<Entry> out;
  for (const JsonEntry& e : top.Objects(key, DescribedByName(key))) {
    Entry entry;
    entry.name = e.String("name");
    entry.kind = e.String("kind");
    RequireKind(e, out.size(), entry.kind);
    readRest(e, entry);
    e.RejectUnread();
    out.push_back(std::move(entry));
  }
  if (out.size() != kBoostKinds.size())
    top.Fail(key + ": exactly 6 " + what + " are needed, one per boost kind");
  return out;
}

std::vector<BoostItemEntry> ReadBoosts(const JsonEntry& top) {
  return ReadPerKind<BoostItemEntry>(top, "boosts", "items", [](const JsonEntry& e, BoostItemEntry& b) {
    b.icon = e.Choice<BoostIcon>("icon", {{"egg", BoostIcon::Egg},
                                          {"chevrons", BoostIcon::Chevrons},
                                          {"star", BoostIcon::Star},
                                          {"sword", BoostIcon::Sword},
                                          {"coin", BoostIcon::Coin},
                                          {"gear", BoostIcon::Gear}});
    b.bubble = e.ColorOf("bubble");
    b.symbol = e.ColorOf("symbol");
    b.accent = e.ColorOf("accent");
  });
}

PresentEntry ReadPresent(const JsonEntry& top) {
  const JsonEntry e = top.Object("present");
  PresentEntry p{e.String("name"), e.ColorOf("box"), e.ColorOf("ribbon")};
  e.RejectUnread();
  return p;
}

std::vector<ChestEntry> ReadChests(const JsonEntry& top) {
  std::vector<ChestEntry> out;
  for (const JsonEntry& e : top.Objects("chests", DescribedByName("chests"))) {
    ChestEntry c{e.String("name"),
                 int(out.size()) + 1,
                 e.Choice<ChestMaterial>("material", {{"wood", ChestMaterial::Wood}, {"metal", ChestMaterial::Metal}}),
                 e.ColorOf("body"),
                 e.ColorOf("trim"),
                 e.ColorOf("gem")};
    e.RejectUnread();
    out.push_back(std::move(c));
  }
  if (out.size() != 3) top.Fail("chests: exactly 3 tiers are needed");
  return out;
}

EdgeGlowEntry ReadEdgeGlow(const JsonEntry& top) {
  const JsonEntry e = top.Object("edgeGlow");
  EdgeGlowEntry g;
  const Vec2 pixels = e.Pair("pixels");
  g.pixels = {int(pixels.x), int(pixels.y)};
  if (float(g.pixels.x) != pixels.x || float(g.pixels.y) != pixels.y || g.pixels.x < 8 || g.pixels.y < 8 ||
      g.pixels.x > 512 || g.pixels.y > 512)
    e.Fail("\"pixels\" must be two whole numbers within 8..512");
  g.size = e.Pair("size");
  if (!(g.size.x > 0 && g.size.y > 0)) e.Fail("\"size\" must be above zero both ways");
  g.x = e.Float("x");
  g.y = e.Float("y");
  g.frames = e.IntIn("frames", 1, 24);
  g.fps = e.Positive("fps");
  g.pulse = e.Float("pulse");
  e.RejectUnread();
  if (g.pulse < 0 || g.pulse > 1) e.Fail("\"pulse\" must lie within 0..1");
  return g;
}

std::vector<BoostEffectEntry> ReadBoostEffects(const JsonEntry& top) {
  return ReadPerKind<BoostEffectEntry>(top, "boostEffects", "effects", [](const JsonEntry& e, BoostEffectEntry& b) {
    b.edge = e.ColorOf("edge");
    b.emitters = ReadEmitters(e, kLooping, kMaxLoopLifetime, "the loop limit");
  });
}

BonusEffectEntry ReadBonus(const JsonEntry& top) {
  const JsonEntry e = top.Object("bonus");
  BonusEffectEntry b;
  b.name = e.String("name");
  b.selfDestructIn = e.Positive("selfDestructIn");
  b.emitters = ReadEmitters(e, kBurst, b.selfDestructIn, "selfDestructIn");
  e.RejectUnread();
  return b;
}

// Every template needs a name of its own (its pictures are found by that name too).
void RequireDistinctNames(const JsonEntry& top, const ItemsSheet& sheet) {
  std::vector<std::string> names{sheet.present.name, sheet.bonus.name};
  for (const BoostItemEntry& b : sheet.boosts) names.push_back(b.name);
  for (const ChestEntry& c : sheet.chests) names.push_back(c.name);
  for (const BoostEffectEntry& b : sheet.boostEffects) names.push_back(b.name);
  for (const std::string& name : names)
    if (name.empty() || std::count(names.begin(), names.end(), name) > 1)
      top.Fail("template name \"" + name + "\" is empty or used twice");
}

}  // namespace

ItemsSheet ReadItemsSheet(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonEntry top(root, path, "");
  if (!root.is_object()) top.Fail("the file must hold a JSON object");
  ItemsSheet sheet;
  sheet.layers = ReadLayers(top);
  sheet.frame = ReadFrame(top);
  sheet.sparkSize = top.Positive("sparkSize");
  sheet.boosts = ReadBoosts(top);
  sheet.present = ReadPresent(top);
  sheet.chests = ReadChests(top);
  sheet.edgeGlow = ReadEdgeGlow(top);
  sheet.boostEffects = ReadBoostEffects(top);
  sheet.bonus = ReadBonus(top);
  top.RejectUnread();
  RequireDistinctNames(top, sheet);
  return sheet;
}

}  // namespace vx::content

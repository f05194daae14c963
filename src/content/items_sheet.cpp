/*
 * Turns a JSON file into an ItemsSheet, checking the values on the way and failing at the first
 * bad one. ReadItemsSheet parses the file and hands the root entry to one reader per section; each
 * pulls its keys and then calls RejectUnread, so that call has to come after the section's last
 * read. Boost effects and the bonus share ReadEmitters, which differs between them only in the
 * emission mode and the lifetime limit passed in. Checks that span several sections, such as
 * distinct names, run last, on the filled sheet.
 */
#include "content/items_sheet.h"

#include <algorithm>

#include "content/json_entry.h"

namespace vx::content {

namespace {

// Particles may fly for at most this long in a boost's screen effect (a boost runs 45 s).
constexpr float kMaxLoopLifetime = 10;

// "boosts entry 2 (BoostCrit)": the name is added when the entry has one.
auto Described(const std::string& what) {
  // Captures what by value because the returned lambda is called after Described has returned and
  // its parameter is gone.
  return [what](std::size_t i, const nlohmann::json& value) {
    std::string text = what + " entry " + std::to_string(i);
    // The contains test must come before the indexing: operator[] on a const nlohmann::json object
    // is undefined for a missing key. An entry without a string name is described by its index
    // alone.
    if (value.is_object() && value.contains("name") && value["name"].is_string())
      text += " (" + value["name"].get<std::string>() + ")";
    return text;
  };
}

// Callers pass the field's own initial value as fallback, so the defaults of optional keys stay in
// the struct and are not repeated here.
float FloatOr(const JsonEntry& e, const std::string& key, float fallback) {
  return e.Has(key) ? e.Float(key) : fallback;
}
Vec2 PairOr(const JsonEntry& e, const std::string& key, Vec2 fallback) { return e.Has(key) ? e.Pair(key) : fallback; }

// Equal ends pass, so [3, 3] gives a fixed value.
void RequireRange(const JsonEntry& e, const char* key, Vec2 range) {
  if (range.x > range.y) e.Fail(std::string("\"") + key + "\" must be [min, max] with min <= max");
}

// The kind at index i of a list that must follow the game's order.
void RequireKind(const JsonEntry& e, std::size_t i, const std::string& kind) {
  // The bound is tested first, so a seventh entry (i = 6) falls through to the failure instead of
  // reading past the array. Since each place accepts one kind, a repeated kind fails too: "crit"
  // at i = 1, where "speed" belongs, is refused.
  if (i < kBoostKinds.size() && kind == kBoostKinds[i]) return;
  std::string order;
  for (const char* k : kBoostKinds) order += std::string(order.empty() ? "" : ", ") + k;
  e.Fail("kind \"" + kind + "\" is out of place: the kinds go " + order);
}

// How an effect's particles are let out: all at once when shown, or also steadily while it lives.
enum class Emission { Burst, Looping };

// One emitter; "mirror": true adds its mirror image across the vertical axis (offset x and
// direction flipped), so that an effect can run up both screen edges from one entry.
void ReadEmitter(const JsonEntry& e, Emission emission, float lifetimeLimit, const char* limitName,
                 std::vector<EmitterEntry>& out) {
  EmitterEntry s;
  s.sprite = e.Choice<ItemSpark>("sprite", {{"glow", ItemSpark::Glow},
                                            {"star", ItemSpark::Star},
                                            {"plus", ItemSpark::Plus},
                                            {"chevron", ItemSpark::Chevron},
                                            {"flame", ItemSpark::Flame},
                                            {"coin", ItemSpark::Coin},
                                            {"gear", ItemSpark::Gear},
                                            {"ring", ItemSpark::Ring}});
  if (emission == Emission::Looping) {
    // A looping emitter must have a rate above zero, while its burst is optional and may be 0. In
    // burst mode rate is not read at all, and at least one particle is required, or the emitter
    // would show nothing.
    s.rate = e.Positive("rate");
    if (s.rate > 100) e.Fail("\"rate\" must be at most 100 particles a second");
    if (e.Has("burst")) s.burst = e.IntIn("burst", 0, 200);
  } else {
    s.burst = e.IntIn("burst", 1, 200);
  }
  s.lifetime = e.Positive("lifetime");
  s.speed = e.Pair("speed");
  s.size = e.Pair("size");
  s.endSize = e.Float("endSize");
  s.startColor = e.ColorOf("startColor");
  s.endColor = e.ColorOf("endColor");
  s.rotationSpeed = FloatOr(e, "rotationSpeed", s.rotationSpeed);
  s.gravity = FloatOr(e, "gravity", s.gravity);
  s.direction = FloatOr(e, "direction", s.direction);
  s.spread = FloatOr(e, "spread", s.spread);
  s.rotation = PairOr(e, "rotation", s.rotation);
  s.offset = PairOr(e, "offset", s.offset);
  const bool mirror = e.Has("mirror") && e.Bool("mirror");
  // Runs once the optional keys have been asked for, so a misspelt one is reported rather than
  // silently leaving its default in place.
  e.RejectUnread();
  RequireRange(e, "speed", s.speed);
  RequireRange(e, "size", s.size);
  RequireRange(e, "rotation", s.rotation);
  // Testing size.x is enough: RequireRange has already made sure that size.y is not below it.
  if (s.size.x < 0 || s.endSize < 0) e.Fail("\"size\" and \"endSize\" must not be negative");
  if (s.spread < 0 || s.spread > 360) e.Fail("\"spread\" must lie within 0..360");
  // A lifetime equal to the limit passes. With selfDestructIn at 2, a bonus particle may live 2
  // seconds but not 2.5.
  if (s.lifetime > lifetimeLimit)
    e.Fail("lifetime " + std::to_string(s.lifetime) + " outlasts " + limitName + " " + std::to_string(lifetimeLimit));
  out.push_back(s);
  if (mirror) {
    // The first copy is already in out, so s can be changed in place. Direction is in degrees and
    // 180 - direction flips it left to right: 60 becomes 120, while 90 stays 90. Spin changes sign
    // so that the two sides turn in opposite senses.
    s.offset.x = -s.offset.x;
    s.direction = 180 - s.direction;
    s.rotationSpeed = -s.rotationSpeed;
    out.push_back(s);
  }
}

std::vector<EmitterEntry> ReadEmitters(const JsonEntry& e, Emission emission, float lifetimeLimit,
                                       const char* limitName) {
  std::vector<EmitterEntry> out;
  // The label starts with the owning effect's own location, so a failure in a nested emitter names
  // both the effect and the emitter's index.
  for (const JsonEntry& s : e.Objects("emitters", Described(e.Where() + ", emitters")))
    ReadEmitter(s, emission, lifetimeLimit, limitName, out);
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
  // Values are matched to ItemFrame's fields by position, so the order here must follow the
  // struct's declaration.
  ItemFrame f{e.IntIn("pixels", 32, 512), e.Positive("size"), e.Positive("collider"), e.IntIn("frames", 1, 24),
              e.Positive("fps")};
  e.RejectUnread();
  // A collider wider than the picture would take taps meant for the next slot.
  if (f.collider > f.size) e.Fail("\"collider\" must not be larger than \"size\"");
  return f;
}

std::vector<BoostItemEntry> ReadBoosts(const JsonEntry& top) {
  std::vector<BoostItemEntry> out;
  for (const JsonEntry& e : top.Objects("boosts", Described("boosts"))) {
    BoostItemEntry b;
    b.name = e.String("name");
    b.kind = e.String("kind");
    // out.size() is this entry's index, as the entry is appended only at the end of the loop body.
    RequireKind(e, out.size(), b.kind);
    b.icon = e.Choice<BoostIcon>("icon", {{"egg", BoostIcon::Egg},
                                          {"chevrons", BoostIcon::Chevrons},
                                          {"star", BoostIcon::Star},
                                          {"sword", BoostIcon::Sword},
                                          {"coin", BoostIcon::Coin},
                                          {"gear", BoostIcon::Gear}});
    b.bubble = e.ColorOf("bubble");
    b.symbol = e.ColorOf("symbol");
    b.accent = e.ColorOf("accent");
    e.RejectUnread();
    out.push_back(std::move(b));
  }
  // Surplus entries have already failed in RequireKind, so this catches a list that is too short.
  if (out.size() != kBoostKinds.size()) top.Fail("boosts: exactly 6 items are needed, one per boost kind");
  return out;
}

PresentEntry ReadPresent(const JsonEntry& top) {
  const JsonEntry e = top.Object("present");
  PresentEntry p{e.String("name"), e.ColorOf("box"), e.ColorOf("ribbon")};
  e.RejectUnread();
  return p;
}

std::vector<ChestEntry> ReadChests(const JsonEntry& top) {
  std::vector<ChestEntry> out;
  for (const JsonEntry& e : top.Objects("chests", Described("chests"))) {
    ChestEntry c{e.String("name"), int(out.size()) + 1, e.ColorOf("wood"), e.ColorOf("trim"), e.ColorOf("gem")};
    e.RejectUnread();
    out.push_back(std::move(c));
  }
  // Unlike the boost lists, nothing inside the loop stops a fourth chest, so this check covers
  // both too few and too many.
  if (out.size() != 3) top.Fail("chests: exactly 3 tiers are needed");
  return out;
}

EdgeGlowEntry ReadEdgeGlow(const JsonEntry& top) {
  const JsonEntry e = top.Object("edgeGlow");
  EdgeGlowEntry g;
  const Vec2 pixels = e.Pair("pixels");
  g.pixels = {int(pixels.x), int(pixels.y)};
  // Comparing the truncated value with the original finds fractions: 32.5 becomes 32, which no
  // longer equals 32.5.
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
  std::vector<BoostEffectEntry> out;
  for (const JsonEntry& e : top.Objects("boostEffects", Described("boostEffects"))) {
    BoostEffectEntry b;
    b.name = e.String("name");
    b.kind = e.String("kind");
    RequireKind(e, out.size(), b.kind);
    b.edge = e.ColorOf("edge");
    // Must precede RejectUnread below, since it is what reads the "emitters" key.
    b.emitters = ReadEmitters(e, Emission::Looping, kMaxLoopLifetime, "the loop limit");
    e.RejectUnread();
    out.push_back(std::move(b));
  }
  if (out.size() != kBoostKinds.size()) top.Fail("boostEffects: exactly 6 effects are needed, one per boost kind");
  return out;
}

BonusEffectEntry ReadBonus(const JsonEntry& top) {
  const JsonEntry e = top.Object("bonus");
  BonusEffectEntry b;
  b.name = e.String("name");
  b.selfDestructIn = e.Positive("selfDestructIn");
  // selfDestructIn has to be read first, because it serves as the lifetime limit of these
  // emitters.
  b.emitters = ReadEmitters(e, Emission::Burst, b.selfDestructIn, "selfDestructIn");
  e.RejectUnread();
  return b;
}

// Every template needs a name of its own (its pictures are found by that name too).
void RequireDistinctNames(const JsonEntry& top, const ItemsSheet& sheet) {
  // Collects 17 names in all: the present, the bonus, six boosts, three chests and six effects.
  // They share one namespace, so a chest may not reuse a boost's name.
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
  // Comes after all the section readers, as each of them marks its own top-level key as read.
  top.RejectUnread();
  RequireDistinctNames(top, sheet);
  return sheet;
}

}  // namespace vx::content

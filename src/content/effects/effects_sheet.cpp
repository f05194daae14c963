/*
 * Turns the effects JSON into a checked EffectsSheet, failing on the first bad entry instead of
 * passing it on. ReadEffectsSheet reads the sections in turn, and the small readers below each
 * take one section and reject keys nobody read. Impacts and trails are written as colour-neutral
 * recipes that are matched by name to the projectiles passed in, then copied out in each
 * projectile's colours. Checks that span sections, such as distinct template names, run last, when
 * the sheet is full. ReadPickupEntries is a second, narrower way in that reads just the coin,
 * crystal and key.
 */
#include "content/effects/effects_sheet.h"

#include <algorithm>
#include <cmath>

#include "content/kit/json_entry.h"

namespace vx::content {

namespace {

// The words a system may use for its picture; ReadSystemFields and the trail and window readers
// share this table.
constexpr SpriteNames kSprites = {
    {"glow", EffectSprite::Glow},   {"star", EffectSprite::Star}, {"shard", EffectSprite::Shard},
    {"smoke", EffectSprite::Smoke}, {"ring", EffectSprite::Ring}, {"bolt", EffectSprite::Bolt}};

// Which of its projectile's colours an impact recipe's system takes (its own colours multiplied).
enum class Tint { None, Color, Glow };

// One system as written in the file, its tint still unapplied; InColoursOf turns it into a plain
// ParticleEntry.
struct RecipeSystem {
  ParticleEntry system;
  Tint tint = Tint::None;
};

// An impact burst before it has a projectile; Resolve makes one BurstEffect from it for each
// projectile that lists it.
struct Recipe {
  std::string name;
  float returnToPoolIn = 0.6f;
  std::vector<RecipeSystem> systems;
};

// A trail lets its particles out steadily while its projectile flies and leaves them behind it;
// they must be gone soon after it lands, so that the trail stays short.
constexpr EmissionRule kTrailEmission{0, true};
constexpr float kMaxTrailLifetime = 0.5f;

// The window particles loop; winding down lets the ones in flight finish, so none may fly long.
constexpr EmissionRule kWindowEmission{200, true};
constexpr float kMaxWindowLifetime = 10;
// The game winds down the first three systems at their own speeds.
constexpr std::size_t kMinWindowSystems = 3;

// "skills entry 1 (SkillUltimateSmite)": the name is added when the entry has one.
auto Described(const std::string& what) {
  // Captures the text by value, because the returned function is called after the parameter is
  // gone; a reference would dangle.
  return [what](std::size_t i, const nlohmann::json& value) {
    std::string text = what + " entry " + std::to_string(i);
    for (const char* key : {"name", "type"})
      if (value.is_object() && value.contains(key) && value[key].is_string()) {
        // The first key found wins, so a name goes before a type; impacts and trails have no name
        // and are described by their type. Other value kinds are skipped, since get<std::string>()
        // would throw a JSON error in place of the real message.
        text += " (" + value[key].get<std::string>() + ")";
        break;
      }
    return text;
  };
}

// Reads the fields of one system, the motion ones optional (an absent one keeps the record's
// default); the caller reads any extra field and then rejects the unread.
ParticleEntry ReadSystemFields(const JsonEntry& e) {
  ParticleEntry s = ReadParticleFields(e, kSprites);
  // Motion is read before the range check, so that the check sees the final values of the record.
  ReadParticleMotion(e, s);
  RequireParticleRanges(e, s);
  return s;
}

// A named burst effect whose showing lasts lifetimeKey seconds ("returnToPoolIn" or "selfDestructIn").
BurstEffect ReadBurst(const JsonEntry& e, const char* lifetimeKey) {
  BurstEffect effect;
  effect.name = e.String("name");
  effect.lifetime = e.Positive(lifetimeKey);
  const std::string where = e.Where() + ", systems";
  // The burst's own description is put in front, so a message about a system also tells which
  // burst it belongs to.
  for (const JsonEntry& s : e.Objects("systems", Described(where))) {
    effect.systems.push_back(ReadSystemFields(s));
    s.RejectUnread();
    // Each system is held against the burst's lifetime, because the whole effect is released at
    // that moment. That is why the lifetime is read before the systems.
    RequireWithin(s, effect.systems.back(), lifetimeKey, effect.lifetime);
  }
  e.RejectUnread();
  if (effect.systems.empty()) e.Fail("systems: at least one particle system is needed");
  return effect;
}

// An absent minimum is deliberate here: an empty list passes, and ReadEffectsSheet sets the count
// that each section needs.
std::vector<BurstEffect> ReadBursts(const JsonEntry& top, const std::string& key, const char* lifetimeKey) {
  std::vector<BurstEffect> out;
  for (const JsonEntry& e : top.Objects(key, Described(key))) out.push_back(ReadBurst(e, lifetimeKey));
  return out;
}

Tint ReadTint(const JsonEntry& s) {
  // Leaving the key out means the same as writing "none". Call this before RejectUnread, or a
  // valid "tint" would count as an unread key.
  if (!s.Has("tint")) return Tint::None;
  return s.Choice<Tint>("tint", {{"none", Tint::None}, {"color", Tint::Color}, {"glow", Tint::Glow}});
}

std::vector<Recipe> ReadRecipes(const JsonEntry& top) {
  std::vector<Recipe> out;
  for (const JsonEntry& e : top.Objects("impactRecipes", Described("impactRecipes"))) {
    Recipe r;
    r.name = e.String("name");
    // Names must be unique because ReadImpacts looks recipes up by name and takes the first match,
    // so a second one could never be reached.
    if (std::any_of(out.begin(), out.end(), [&](const Recipe& o) { return o.name == r.name; }))
      e.Fail("recipe \"" + r.name + "\" is listed twice");
    r.returnToPoolIn = e.Positive("returnToPoolIn");
    for (const JsonEntry& s : e.Objects("systems", Described(e.Where() + ", systems"))) {
      // Braced initialisers run left to right, so the particle fields are read first and the tint
      // second, both before the unread keys are rejected.
      RecipeSystem rs{ReadSystemFields(s), ReadTint(s)};
      s.RejectUnread();
      RequireWithin(s, rs.system, "returnToPoolIn", r.returnToPoolIn);
      r.systems.push_back(rs);
    }
    e.RejectUnread();
    if (r.systems.empty()) e.Fail("systems: at least one particle system is needed");
    out.push_back(std::move(r));
  }
  return out;
}

// The recipe's systems in the projectile's colours.
std::vector<ParticleEntry> InColoursOf(const std::vector<RecipeSystem>& systems, const BulletEntry& bullet) {
  std::vector<ParticleEntry> out;
  for (const RecipeSystem& rs : systems) {
    // Works on a copy: the recipe keeps its own colours and can be used again for the next
    // projectile.
    ParticleEntry s = rs.system;
    if (rs.tint != Tint::None) {
      const Color tint = rs.tint == Tint::Color ? bullet.color : bullet.glow;
      // Multiplying keeps the recipe's shading: a channel of 0.5 under a tint of 0.8 becomes 0.4,
      // while a full 1 takes the tint as it is.
      s.startColor = s.startColor * tint;
      s.endColor = s.endColor * tint;
    }
    out.push_back(s);
  }
  return out;
}

BurstEffect Resolve(const Recipe& recipe, const BulletEntry& bullet) {
  // Both names go into the template name, so one recipe shared by two projectiles still gives two
  // different templates: projectile "A" with recipe "B" becomes "Impact_A_B".
  return {"Impact_" + bullet.name + "_" + recipe.name, recipe.returnToPoolIn, InColoursOf(recipe.systems, bullet)};
}

// Finds the projectile by exact name and returns a reference into the caller's vector, so it is
// valid only as long as that vector is left unchanged. The dereference at the end relies on Fail
// not returning.
const BulletEntry& BulletNamed(const JsonEntry& e, const std::vector<BulletEntry>& bullets, const std::string& name) {
  const auto bullet =
      std::find_if(bullets.begin(), bullets.end(), [&](const BulletEntry& b) { return b.name == name; });
  if (bullet == bullets.end()) e.Fail("no projectile \"" + name + "\" in mutants.json");
  return *bullet;
}

// Trail recipes: named lists of steadily emitting systems, each optionally in its projectile's colours.
std::vector<std::pair<std::string, std::vector<RecipeSystem>>> ReadTrailRecipes(const JsonEntry& top) {
  std::vector<std::pair<std::string, std::vector<RecipeSystem>>> out;
  for (const JsonEntry& e : top.Objects("trailRecipes", Described("trailRecipes"))) {
    const std::string name = e.String("name");
    if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.first == name; }))
      e.Fail("recipe \"" + name + "\" is listed twice");
    std::vector<RecipeSystem> systems;
    for (const JsonEntry& s : e.Objects("systems", Described(e.Where() + ", systems"))) {
      // Read with the trail's emission rule instead of through ReadSystemFields, which serves the
      // bursts; the motion and range steps are the same.
      ParticleEntry p = ReadParticleSystem(s, kSprites, kTrailEmission);
      ReadParticleMotion(s, p);
      RequireParticleRanges(s, p);
      const Tint tint = ReadTint(s);
      s.RejectUnread();
      // A trail has no lifetime key of its own, so the fixed limit stands in for it, with a phrase
      // for the message in place of a key.
      RequireWithin(s, p, "the trail limit", kMaxTrailLifetime);
      systems.push_back({p, tint});
    }
    e.RejectUnread();
    if (systems.empty()) e.Fail("systems: at least one particle system is needed");
    out.emplace_back(name, std::move(systems));
  }
  return out;
}

std::vector<TrailFamily> ReadTrails(const JsonEntry& top, const std::vector<BulletEntry>& bullets) {
  const auto recipes = ReadTrailRecipes(top);
  std::vector<TrailFamily> out;
  for (const JsonEntry& e : top.Objects("trails", Described("trails"))) {
    TrailFamily family;
    family.type = e.String("type");
    // The type is looked up at once, so an unknown projectile is reported before the recipe is
    // considered. AddTrails later compares this same type with a bullet's impactType.
    const BulletEntry& bullet = BulletNamed(e, bullets, family.type);
    if (std::any_of(out.begin(), out.end(), [&](const TrailFamily& o) { return o.type == family.type; }))
      e.Fail("type \"" + family.type + "\" is listed twice");
    const std::string name = e.String("recipe");
    e.RejectUnread();
    const auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const auto& r) { return r.first == name; });
    if (recipe == recipes.end()) e.Fail("unknown recipe \"" + name + "\"");
    family.systems = InColoursOf(recipe->second, bullet);
    out.push_back(std::move(family));
  }
  // The reverse check: above, each trail must name a known projectile once; here each projectile
  // must have a trail. Adding a projectile to mutants.json therefore requires a trail here as
  // well.
  for (const BulletEntry& b : bullets)
    if (std::none_of(out.begin(), out.end(), [&](const TrailFamily& f) { return f.type == b.name; }))
      top.Fail("trails: no trail for projectile \"" + b.name + "\" of mutants.json");
  return out;
}

std::vector<ImpactFamily> ReadImpacts(const JsonEntry& top, const std::vector<BulletEntry>& bullets) {
  const std::vector<Recipe> recipes = ReadRecipes(top);
  std::vector<ImpactFamily> out;
  for (const JsonEntry& e : top.Objects("impacts", Described("impacts"))) {
    ImpactFamily family;
    family.type = e.String("type");
    const BulletEntry& bullet = BulletNamed(e, bullets, family.type);
    if (std::any_of(out.begin(), out.end(), [&](const ImpactFamily& o) { return o.type == family.type; }))
      e.Fail("type \"" + family.type + "\" is listed twice");
    const std::vector<std::string> variants = e.Strings("variants");
    e.RejectUnread();
    // The upper limit applies to each family, not to the number of recipes in the file.
    if (variants.empty() || variants.size() > 3) e.Fail("variants: 1 to 3 recipes are needed");
    for (std::size_t i = 0; i < variants.size(); ++i) {
      // Counts over the whole list, so a repeated recipe fails at its first appearance, before it
      // could be resolved into two templates of the same name.
      if (std::count(variants.begin(), variants.end(), variants[i]) > 1)
        e.Fail("variants: \"" + variants[i] + "\" is listed twice");
      const auto recipe =
          std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == variants[i]; });
      if (recipe == recipes.end()) e.Fail("variants: unknown recipe \"" + variants[i] + "\"");
      family.variants.push_back(Resolve(*recipe, bullet));
    }
    out.push_back(std::move(family));
  }
  // As with the trails, a projectile without a family is an error of the whole file, so it is
  // reported on the top entry.
  for (const BulletEntry& b : bullets)
    if (std::none_of(out.begin(), out.end(), [&](const ImpactFamily& f) { return f.type == b.name; }))
      top.Fail("impacts: no family for projectile \"" + b.name + "\" of mutants.json");
  return out;
}

EffectLayers ReadLayers(const JsonEntry& top) {
  const JsonEntry e = top.Object("layers");
  // Filled by position: the order must follow the fields of EffectLayers, and as all are strings
  // the compiler would not notice a swap. Whether the scene has these layers is checked at install
  // time by RequireLayers.
  EffectLayers layers{e.String("pickups"), e.String("hitNumber"), e.String("effects"),
                      e.String("stun"),    e.String("hand"),      e.String("window")};
  e.RejectUnread();
  return layers;
}

CoinEntry ReadCoin(const JsonEntry& top) {
  const JsonEntry e = top.Object("coin");
  CoinEntry c;
  c.name = e.String("name");
  c.pixels = e.IntIn("pixels", 16, 512);
  c.size = e.Positive("size");
  c.face = e.ColorOf("face");
  c.rim = e.ColorOf("rim");
  c.faces = e.IntIn("faces", 1, 8);
  c.maxTurn = e.Float("maxTurn");
  e.RejectUnread();
  // Half-open range: 0 passes and 85 does not, which keeps a face short of the edge-on view at 90
  // degrees. The negated form also turns away a NaN.
  if (!(c.maxTurn >= 0 && c.maxTurn < 85)) e.Fail("\"maxTurn\" must be 0 or more and below 85 degrees");
  // Several faces need a turn to differ by; a single facing coin may keep 0.
  if (c.faces > 1 && c.maxTurn == 0) e.Fail("\"maxTurn\" must be above zero for more than one face");
  return c;
}

CrystalEntry ReadCrystal(const JsonEntry& top) {
  const JsonEntry e = top.Object("crystal");
  // Filled by position, so a field added to CrystalEntry must be added here in the same place.
  CrystalEntry c{e.String("name"), e.IntIn("pixels", 16, 512), e.Positive("size"), e.ColorOf("body"),
                 e.ColorOf("light")};
  e.RejectUnread();
  return c;
}

KeyEntry ReadKey(const JsonEntry& top) {
  const JsonEntry e = top.Object("key");
  KeyEntry k{e.String("name"), e.IntIn("pixels", 16, 512), e.Positive("size"), e.ColorOf("metal"), e.ColorOf("gem")};
  e.RejectUnread();
  return k;
}

HitNumberEntry ReadHitNumber(const JsonEntry& top) {
  const JsonEntry e = top.Object("hitNumber");
  // Positional as well; color, shadow and outline share a type, so swapping them would still
  // compile.
  HitNumberEntry h{e.String("name"),        e.Int("order"),       e.ColorOf("color"),
                   e.Positive("textScale"), e.ColorOf("shadow"),  e.Pair("shadowOffset"),
                   e.Float("bold"),         e.ColorOf("outline"), e.Float("outlineWidth")};
  e.RejectUnread();
  // Zero is allowed and switches the part off: AddEchoes makes no bold double at 0, and no outline
  // copies at an outlineWidth of 0.
  if (h.bold < 0 || h.bold > 0.2f) e.Fail("\"bold\" must lie within 0..0.2 font sizes");
  if (h.outlineWidth < 0 || h.outlineWidth > 0.2f) e.Fail("\"outlineWidth\" must lie within 0..0.2 font sizes");
  return h;
}

BannerEntry ReadBanner(const JsonEntry& top, const std::string& key) {
  const JsonEntry e = top.Object(key);
  BannerEntry b;
  b.name = e.String("name");
  const Vec2 pixels = e.Pair("pixels");
  // The fractions are cut off for the picture, while the checks below use the uncut pair: a height
  // of 16.9 passes and is drawn 16 pixels high.
  b.pixelsWide = int(pixels.x), b.pixelsHigh = int(pixels.y);
  b.size = e.Pair("size");
  b.order = e.Int("order");
  b.ribbon = e.ColorOf("ribbon");
  b.text = e.ColorOf("text");
  b.fontSize = e.Positive("fontSize");
  e.RejectUnread();
  // Together the limits also cap the height: a width of at most 1024 and at least twice the height
  // leaves at most 512.
  if (!(pixels.y >= 16 && pixels.x >= 2 * pixels.y && pixels.x <= 1024))
    e.Fail("\"pixels\" must be [w, h] with h at least 16, w at least 2 h and at most 1024");
  // Must come before the shape check, which divides by the height.
  if (!(b.size.x > 0 && b.size.y > 0)) e.Fail("\"size\" must be positive");
  // Allows 5 percent of difference, so that the ribbon is not visibly stretched: pixels of 512 by
  // 128 have a ratio of 4, so the size may have a ratio from 3.8 to 4.2.
  if (std::fabs(b.size.x / b.size.y - pixels.x / pixels.y) > 0.05f * pixels.x / pixels.y)
    e.Fail("\"size\" must have the shape of \"pixels\"");
  if (b.fontSize > b.size.y) e.Fail("\"fontSize\" must fit the banner's height");
  return b;
}

// The stun marker and the hand: main and accent name the colours their art needs.
MarkerEntry ReadMarker(const JsonEntry& top, const std::string& key, const char* main, const char* accent) {
  const JsonEntry e = top.Object(key);
  MarkerEntry m;
  m.name = e.String("name");
  m.pixels = e.IntIn("pixels", 16, 512);
  m.size = e.Positive("size");
  m.frames = e.IntIn("frames", 1, 32);
  m.fps = e.Positive("fps");
  m.order = e.Int("order");
  // The key comes from the caller, so the stun marker reads "stars" and the hand reads "skin" into
  // the same field.
  m.main = e.ColorOf(main);
  m.accent = e.ColorOf(accent);
  e.RejectUnread();
  return m;
}

WindowEffectEntry ReadWindow(const JsonEntry& top) {
  const JsonEntry e = top.Object("window");
  WindowEffectEntry w;
  w.name = e.String("name");
  for (const JsonEntry& s : e.Objects("systems", Described(e.Where() + ", systems"))) {
    ParticleEntry p = ReadParticleSystem(s, kSprites, kWindowEmission);
    ReadParticleMotion(s, p);
    s.RejectUnread();
    RequireParticleRanges(s, p);
    // The looping window has no release time, so its systems are held against the fixed limit
    // instead.
    RequireWithin(s, p, "the window limit", kMaxWindowLifetime);
    w.systems.push_back(p);
  }
  e.RejectUnread();
  if (w.systems.size() < kMinWindowSystems) e.Fail("systems: at least 3 particle systems are needed");
  return w;
}

// Every template of the file needs a name of its own (its pictures are found by that name too).
void RequireDistinctNames(const JsonEntry& top, const EffectsSheet& sheet) {
  // Trails are not listed, since they become children of existing projectile templates and create
  // none of their own.
  std::vector<std::string> names{sheet.coin.name,      sheet.crystal.name,  sheet.key.name,
                                 sheet.hitNumber.name, sheet.takeDrop.name, sheet.stun.name,
                                 sheet.hand.name,      sheet.window.name,   sheet.bossLost.name};
  // Joined names can meet even when their parts differ: projectile "A_B" with recipe "C" and
  // projectile "A" with recipe "B_C" both give "Impact_A_B_C", which is caught here.
  for (const ImpactFamily& f : sheet.impacts)
    for (const BurstEffect& v : f.variants) names.push_back(v.name);
  for (const auto* list : {&sheet.skills, &sheet.die, &sheet.bossDie})
    for (const BurstEffect& e : *list) names.push_back(e.name);
  for (const std::string& name : names)
    if (name.empty() || std::count(names.begin(), names.end(), name) > 1)
      top.Fail("template name \"" + name + "\" is empty or used twice");
}

}  // namespace

EffectsSheet ReadEffectsSheet(const std::string& path, const std::vector<BulletEntry>& bullets) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonEntry top(root, path, "");
  // Checked before the first section is read, so a file holding a list or a bare value gets this
  // message.
  if (!root.is_object()) top.Fail("the file must hold a JSON object");
  EffectsSheet sheet;
  sheet.layers = ReadLayers(top);
  sheet.sparkSize = top.Positive("sparkSize");
  sheet.coin = ReadCoin(top);
  sheet.crystal = ReadCrystal(top);
  sheet.key = ReadKey(top);
  sheet.hitNumber = ReadHitNumber(top);
  sheet.impacts = ReadImpacts(top, bullets);
  sheet.trails = ReadTrails(top, bullets);
  sheet.skills = ReadBursts(top, "skills", "selfDestructIn");
  // The game shows skill "skill1" with the first and "skill2" with the second.
  if (sheet.skills.size() != 2) top.Fail("skills: exactly 2 effects are needed (skill1, skill2)");
  sheet.die = ReadBursts(top, "die", "returnToPoolIn");
  if (sheet.die.empty()) top.Fail("die: at least one effect is needed");
  sheet.bossDie = ReadBursts(top, "bossDie", "returnToPoolIn");
  if (sheet.bossDie.empty()) top.Fail("bossDie: at least one effect is needed");
  sheet.takeDrop = ReadBurst(top.Object("takeDrop"), "selfDestructIn");
  sheet.bossLost = ReadBanner(top, "bossLost");
  sheet.stun = ReadMarker(top, "stun", "stars", "ring");
  sheet.hand = ReadMarker(top, "hand", "skin", "cuff");
  sheet.window = ReadWindow(top);
  // Has to stay below the last section read: a new section read after this line would be rejected
  // as an unknown key.
  top.RejectUnread();
  RequireDistinctNames(top, sheet);
  return sheet;
}

PickupEntries ReadPickupEntries(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonEntry top(root, path, "");
  if (!root.is_object()) top.Fail("the file must hold a JSON object");
  // Does not reject unread keys at the top, because the other sections of the same file are left
  // unread here; the three entries still reject their own.
  return {ReadCoin(top), ReadCrystal(top), ReadKey(top)};
}

}  // namespace vx::content

/*
 * Parses the enemy JSON into an EnemySheet and fails on the first entry that breaks a rule, so no
 * half-checked sheet is returned. ReadEnemySheet gives the root to one reader per section; the
 * readers take the keys they know, refuse leftovers through RejectUnread and then check values
 * against each other. Bosses take their body plan from their family, so families have to be read
 * before them. Names are compared across sections at the end, when every section is filled.
 */
#include "content/enemies/enemy_sheet.h"

#include <algorithm>
#include <map>

#include "content/kit/json_entry.h"
#include "content/kit/pose_sheet.h"

namespace vx::content {

namespace {

// The plan names as the file spells them. Each is paired with its value, so the order here is
// free, unlike in PlanName.
constexpr std::initializer_list<std::pair<const char*, EnemyPlan>> kPlans = {
    {"mushroom", EnemyPlan::Mushroom}, {"golem", EnemyPlan::Golem}, {"ghost", EnemyPlan::Ghost},
    {"beetle", EnemyPlan::Beetle},     {"robot", EnemyPlan::Robot}, {"eyebat", EnemyPlan::Eyebat},
    {"cactus", EnemyPlan::Cactus}};

CreatureFrame ReadFrame(const JsonEntry& top, const std::string& key) {
  const JsonEntry e = top.Object(key);
  CreatureFrame f;
  f.cellPixels = e.IntIn("cellPixels", 16, 512);
  f.designUnits = e.Positive("designUnits");
  f.spriteSize = e.Positive("spriteSize");
  f.pivot = e.Pair("pivot");
  f.colliderSize = e.Pair("colliderSize");
  f.colliderOffset = e.Pair("colliderOffset");
  // Whatever has not been read by now counts as an unknown key, so a new key must be read above
  // this call.
  e.RejectUnread();
  if (f.pivot.x < 0 || f.pivot.x > 1 || f.pivot.y < 0 || f.pivot.y > 1) e.Fail("\"pivot\" must lie within 0..1");
  if (!(f.colliderSize.x > 0 && f.colliderSize.y > 0)) e.Fail("\"colliderSize\" must be above zero");
  return f;
}

EnemyLayers ReadLayers(const JsonEntry& top) {
  const JsonEntry e = top.Object("sortingLayers");
  EnemyLayers layers;
  layers.order = e.Strings("order");
  // A layer listed twice has no single place in the order. MergeSortingLayers would find the
  // second A of A, B, A before B and report a contradiction with the engine's layers, so the
  // repeat is refused here with a clearer message.
  for (std::size_t i = 0; i < layers.order.size(); ++i)
    if (std::count(layers.order.begin(), layers.order.end(), layers.order[i]) > 1)
      e.Fail("order: \"" + layers.order[i] + "\" is listed twice");
  // Installing adds only the layers in "order" to the engine, so a role naming any other layer
  // could leave its renderers on a layer that does not exist.
  const auto named = [&](const char* key) {
    std::string name = e.String(key);
    if (std::find(layers.order.begin(), layers.order.end(), name) == layers.order.end())
      e.Fail(std::string("\"") + key + "\" names layer \"" + name + "\", which is not in \"order\"");
    return name;
  };
  layers.enemies = named("enemies");
  layers.backgrounds = named("backgrounds");
  layers.bossBg = named("bossBg");
  layers.effects = named("effects");
  e.RejectUnread();
  return layers;
}

// The look of one creature; regalia are read only where the caller allows them (bosses).
EnemyLook ReadLook(const JsonEntry& e, EnemyPlan plan, bool regalia) {
  // Does not call RejectUnread on e, because the caller still has keys of its own to read. That
  // also guards regalia: on a minion the key stays unread here, and the caller's RejectUnread then
  // refuses it.
  EnemyLook look;
  look.plan = plan;
  const JsonEntry colors = e.Object("colors");
  look.colors.body = colors.ColorOf("body");
  look.colors.belly = colors.ColorOf("belly");
  look.colors.accent = colors.ColorOf("accent");
  colors.RejectUnread();
  look.features = e.IntIn("features", 1, 3);
  if (regalia && e.Has("regalia")) {
    const JsonEntry r = e.Object("regalia");
    // Each piece is optional on its own; one that is not listed keeps the default of EnemyLook.
    if (r.Has("crown")) look.crown = r.ColorOf("crown");
    if (r.Has("armour")) look.armour = r.ColorOf("armour");
    if (r.Has("cape")) look.cape = r.ColorOf("cape");
    r.RejectUnread();
  }
  return look;
}

// "borrowedPoses": {"carry": "stay", ...}: each listed pose shows the frames of a pose that is
// drawn (not itself borrowed); every other pose is drawn.
std::vector<Pose> ReadFrameSources(const JsonEntry& top) {
  static constexpr std::initializer_list<std::pair<const char*, Pose>> kPoses = {
      {"stay", Pose::Stay}, {"attack", Pose::Attack}, {"carry", Pose::Carry}, {"idle", Pose::Idle}, {"win", Pose::Win}};
  // Indexed by pose number and starting with every pose as its own source. The entries are pushed
  // in the order of kPoses, so that list must follow the order of the Pose values.
  std::vector<Pose> source;
  for (const auto& [name, pose] : kPoses) source.push_back(pose);
  const JsonEntry e = top.Object("borrowedPoses");
  for (const auto& [name, pose] : kPoses)
    if (e.Has(name)) source[static_cast<int>(pose)] = e.Choice<Pose>(name, kPoses);
  e.RejectUnread();
  // Runs after all entries are read, since a lender may itself be listed later. If carry borrows
  // from idle and idle from stay, carry fails, because idle has no pictures of its own. A pose
  // that names itself simply counts as drawn.
  for (const auto& [name, pose] : kPoses) {
    const Pose lender = source[static_cast<int>(pose)];
    if (lender != pose && source[static_cast<int>(lender)] != lender)
      e.Fail(std::string("\"") + name + "\" borrows from \"" + PoseName(lender) + "\", which is borrowed itself");
  }
  return source;
}

// Serves both families and the mix. With a plan given, all enemies share it and a "plan" key on
// one of them is refused as unread; without one, each enemy must name its own.
std::vector<EnemyEntry> ReadMinions(const JsonEntry& group, const std::string& key, const std::string& family,
                                    std::optional<EnemyPlan> plan) {
  std::vector<EnemyEntry> out;
  // Error messages start with the enclosing entry if there is one, so a minion is reported within
  // its family and a mix enemy under the bare key.
  const std::string where = group.Where().empty() ? key : group.Where() + ", " + key;
  for (const JsonEntry& e : group.Objects(key, DescribedByName(where))) {
    EnemyEntry m;
    m.name = e.String("name");
    m.family = family;
    m.look = ReadLook(e, plan ? *plan : e.Choice<EnemyPlan>("plan", kPlans), false);
    m.moveY = e.Float("moveY");
    // The level is the position in the list, counted from 1, so reordering the entries in the file
    // changes the levels.
    m.lvl = int(out.size()) + 1;
    e.RejectUnread();
    out.push_back(m);
  }
  if (out.empty()) group.Fail(key + ": at least one enemy is needed");
  return out;
}

std::vector<FamilyEntry> ReadFamilies(const JsonEntry& top) {
  std::vector<FamilyEntry> out;
  for (const JsonEntry& e : top.Objects("families", DescribedByName("families"))) {
    FamilyEntry f;
    f.name = e.String("name");
    // The roster keeps the mix group in the same list as the families, so a family of that name
    // could not be told apart from it.
    if (f.name.empty() || f.name == kMixGroup) e.Fail("a family needs a name other than \"\" and \"mix\"");
    if (std::any_of(out.begin(), out.end(), [&](const FamilyEntry& o) { return o.name == f.name; }))
      e.Fail("family \"" + f.name + "\" is listed twice");
    f.plan = e.Choice<EnemyPlan>("plan", kPlans);
    f.minions = ReadMinions(e, "minions", f.name, f.plan);
    e.RejectUnread();
    out.push_back(std::move(f));
  }
  if (out.empty()) top.Fail("families: at least one family is needed");
  return out;
}

// Runs on raw JSON before the entry is checked, so it tests each type before reading. The index
// counts from 0: a first entry with level 3 reads "bosses entry 0 (level 3)".
std::string DescribeBoss(std::size_t i, const nlohmann::json& value) {
  std::string text = "bosses entry " + std::to_string(i);
  if (value.is_object() && value.contains("level") && value["level"].is_number_integer())
    text += " (level " + std::to_string(value["level"].get<int>()) + ")";
  return text;
}

// Levels must be exactly 1..count, each once; the result is in level order.
std::vector<BossEntry> ReadBosses(const JsonEntry& top, const EnemySheet& sheet) {
  const auto entries = top.Objects("bosses", DescribeBoss);
  if (entries.empty()) top.Fail("bosses: at least one boss is needed");
  const int count = int(entries.size());
  // Each boss goes straight into the slot of its level, so levels 2, 3, 1 in the file fill slots
  // 1, 2, 0. With as many slots as entries, levels within range and no repeats, no slot can stay
  // empty.
  std::vector<BossEntry> byLevel(entries.size());
  // Remembers which entry took a level, so that the message about a duplicate can name both.
  std::map<int, std::size_t> entryOfLevel;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JsonEntry& e = entries[i];
    BossEntry b;
    b.level = e.Int("level");
    b.name = e.String("name");
    b.creature.name = e.String("template");
    b.creature.family = e.String("family");
    // Looks in the families already read into the sheet. The mix group is not among them, so a
    // boss cannot belong to it.
    const FamilyEntry* family = sheet.FindFamily(b.creature.family);
    if (!family) e.Fail("unknown family \"" + b.creature.family + "\"");
    b.creature.look = ReadLook(e, family->plan, true);
    b.creature.moveY = e.Float("moveY");
    b.creature.lvl = b.level;
    e.RejectUnread();
    if (b.name.empty()) e.Fail("\"name\" must not be empty");
    // Has to come before byLevel is indexed below, as the level is still an unchecked number from
    // the file.
    if (b.level < 1 || b.level > count)
      e.Fail("level " + std::to_string(b.level) + " is outside 1.." + std::to_string(count) + " (one boss per level)");
    if (auto [it, fresh] = entryOfLevel.emplace(b.level, i); !fresh)
      e.Fail("duplicate level " + std::to_string(b.level) + " (entry " + std::to_string(it->second) + " has it too)");
    byLevel[b.level - 1] = std::move(b);
  }
  return byLevel;
}

LandscapeEntry ReadLandscape(const JsonEntry& e) {
  LandscapeEntry b;
  b.name = e.String("name");
  b.pixels = e.IntIn("pixels", 16, 2048);
  b.size = e.Pair("size");
  b.horizon = e.Float("horizon");
  b.skyTop = e.ColorOf("skyTop");
  b.skyBottom = e.ColorOf("skyBottom");
  b.sun = e.ColorOf("sun");
  b.farHills = e.ColorOf("farHills");
  b.nearHills = e.ColorOf("nearHills");
  b.ground = e.ColorOf("ground");
  b.sparkle = e.ColorOf("sparkle");
  // Zero is allowed and gives a sky without sparkles.
  b.sparkles = e.IntIn("sparkles", 0, 200);
  b.props = e.Choice<LandscapeProps>("props", {{"mushrooms", LandscapeProps::Mushrooms},
                                               {"mesas", LandscapeProps::Mesas},
                                               {"graves", LandscapeProps::Graves},
                                               {"reeds", LandscapeProps::Reeds},
                                               {"chimneys", LandscapeProps::Chimneys}});
  e.RejectUnread();
  if (!(b.size.x > 0 && b.size.y > 0)) e.Fail("\"size\" must be above zero");
  if (!(b.horizon > 0.1f && b.horizon < 0.9f)) e.Fail("\"horizon\" must lie within 0.1..0.9");
  return b;
}

BossBackdropEntry ReadBossBackdrop(const JsonEntry& top) {
  const JsonEntry e = top.Object("bossBg");
  BossBackdropEntry b;
  b.name = e.String("name");
  b.pixels = e.IntIn("pixels", 16, 2048);
  b.size = e.Pair("size");
  b.rays = e.IntIn("rays", 4, 64);
  b.centre = e.ColorOf("centre");
  b.rayA = e.ColorOf("rayA");
  b.rayB = e.ColorOf("rayB");
  b.edge = e.ColorOf("edge");
  e.RejectUnread();
  if (!(b.size.x > 0 && b.size.y > 0)) e.Fail("\"size\" must be above zero");
  return b;
}

FightParticles ReadFightParticles(const JsonEntry& e) {
  FightParticles p;
  p.sprite = e.Choice<SparkShape>("sprite", {{"glow", SparkShape::Glow}, {"star", SparkShape::Star}});
  // Rate and lifetime must both be above zero; BuildFightEffect sizes its particle limit from
  // their product.
  p.rate = e.Positive("rate");
  p.lifetime = e.Positive("lifetime");
  p.speed = e.Pair("speed");
  p.size = e.Pair("size");
  p.endSize = e.Float("endSize");
  p.rotationSpeed = e.Float("rotationSpeed");
  p.gravity = e.Float("gravity");
  p.direction = e.Float("direction");
  p.spread = e.Float("spread");
  p.startColor = e.ColorOf("startColor");
  p.endColor = e.ColorOf("endColor");
  e.RejectUnread();
  // BuildFightEffect takes x as the minimum and y as the maximum. Speeds may be negative, sizes
  // may not; equal ends give a fixed value.
  if (p.speed.x > p.speed.y || p.size.x > p.size.y || p.size.x < 0)
    e.Fail("\"speed\" and \"size\" must be [min, max] with min <= max");
  return p;
}

FightEffectEntry ReadFightEffect(const JsonEntry& top) {
  const JsonEntry e = top.Object("bossFightEffect");
  FightEffectEntry effect;
  effect.name = e.String("name");
  effect.sparkSize = e.Positive("sparkSize");
  const JsonEntry emitters = e.Object("emitters");
  // The "from" point is always the first emitter, and the loop below adds the others relative to
  // it.
  effect.emitters.push_back(emitters.Pair("from"));
  const Vec2 to = emitters.Pair("to");
  // A count of 1 leaves only "from": the loop does not run, so its division by count - 1 never
  // meets zero. From x = -2 to x = 2, a count of 5 gives -2, -1, 0, 1, 2.
  const int count = emitters.IntIn("count", 1, 16);
  emitters.RejectUnread();
  // Evenly along the line from "from" to "to".
  for (int i = 1; i < count; ++i)
    effect.emitters.push_back(effect.emitters.front() + (to - effect.emitters.front()) * (float(i) / float(count - 1)));
  for (const JsonEntry& s : e.Objects("systems", [](std::size_t i, const nlohmann::json&) {
         return "bossFightEffect, systems entry " + std::to_string(i);
       }))
    effect.systems.push_back(ReadFightParticles(s));
  e.RejectUnread();
  if (effect.systems.empty()) e.Fail("systems: at least one particle system is needed");
  return effect;
}

// Every template of the file needs a name of its own (its sprites are found by that name too),
// and so does every boss in the roster (its display name comes from it).
void RequireDistinctNames(const JsonEntry& top, const EnemySheet& sheet) {
  // Gathers the names of all kinds into one list, so a minion and a background cannot share one
  // either.
  std::vector<std::string> templates;
  for (const FamilyEntry& f : sheet.families)
    for (const EnemyEntry& m : f.minions) templates.push_back(m.name);
  for (const EnemyEntry& m : sheet.mix) templates.push_back(m.name);
  for (const BossEntry& b : sheet.bosses) templates.push_back(b.creature.name);
  for (const LandscapeEntry& b : sheet.backgrounds) templates.push_back(b.name);
  templates.push_back(sheet.bossBg.name);
  templates.push_back(sheet.bossFightEffect.name);
  // A name always counts itself once, so only a count above 1 is a repeat.
  for (const std::string& name : templates)
    if (name.empty() || std::count(templates.begin(), templates.end(), name) > 1)
      top.Fail("template name \"" + name + "\" is empty or used twice");
  // Boss names are compared only with each other; one may equal a template name.
  for (const BossEntry& b : sheet.bosses)
    if (std::count_if(sheet.bosses.begin(), sheet.bosses.end(), [&](const BossEntry& o) { return o.name == b.name; }) >
        1)
      top.Fail("boss name \"" + b.name + "\" is used by more than one level");
}

}  // namespace

// The array is indexed by the plan's value, so a new plan needs its name at the matching place.
const char* PlanName(EnemyPlan plan) {
  static constexpr const char* kNames[] = {"mushroom", "golem", "ghost", "beetle", "robot", "eyebat", "cactus"};
  return kNames[static_cast<int>(plan)];
}

// Returns a pointer into families, valid only while that vector is unchanged, or null if no family
// has the name.
const FamilyEntry* EnemySheet::FindFamily(const std::string& name) const {
  for (const FamilyEntry& f : families)
    if (f.name == name) return &f;
  return nullptr;
}

EnemySheet ReadEnemySheet(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonEntry top(root, path, "");
  // Tested before any key is read, so a file holding a list, say, gets this message and not one
  // about a missing key.
  if (!root.is_object()) top.Fail("the file must hold a JSON object");
  EnemySheet sheet;
  sheet.layers = ReadLayers(top);
  sheet.enemyDamageColor = top.TintOf("enemyDamageColor");
  sheet.minionFrame = ReadFrame(top, "minionFrame");
  sheet.bossFrame = ReadFrame(top, "bossFrame");
  sheet.sequences = ReadSequences(top);
  sheet.poses = ReadPoseTable(top);
  sheet.frameSource = ReadFrameSources(top);
  sheet.families = ReadFamilies(top);
  // kMixGroup serves as the JSON key and as the family name of these enemies.
  sheet.mix = ReadMinions(top, kMixGroup, kMixGroup, std::nullopt);
  // Gets the partly filled sheet and needs its families in place.
  sheet.bosses = ReadBosses(top, sheet);
  for (const JsonEntry& e : top.Objects("backgrounds", DescribedByName("backgrounds")))
    sheet.backgrounds.push_back(ReadLandscape(e));
  if (sheet.backgrounds.empty()) top.Fail("backgrounds: at least one background is needed");
  sheet.bossBg = ReadBossBackdrop(top);
  sheet.bossFightEffect = ReadFightEffect(top);
  // Must follow the last section read from the top level, or sections still to come would be
  // refused as unknown.
  top.RejectUnread();
  RequireDistinctNames(top, sheet);
  return sheet;
}

}  // namespace vx::content

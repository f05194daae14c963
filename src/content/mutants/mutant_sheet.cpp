/*
 * Turns the mutants' JSON file into a MutantSheet, stopping at the first broken rule.
 * ReadMutantSheet loads the file and walks its sections; small readers fetch values by key through
 * a JsonEntry and report errors through it. In the readers here RejectUnread follows the last read
 * of an object, because a key counts as known only once it has been asked for. The order of
 * sections matters in one place: mutants refer to bullets by name, so the bullets must already be
 * in the sheet.
 */
#include "content/mutants/mutant_sheet.h"

#include <algorithm>
#include <map>

#include "content/kit/json_entry.h"

namespace vx::content {

namespace {

// The check runs before any key is looked up, so a file holding an array or a bare number is
// reported as that and not as a missing section.
JsonEntry TopLevel(const nlohmann::json& root, const std::string& path) {
  JsonEntry top(root, path, "");
  if (!root.is_object()) top.Fail("the file must hold a JSON object");
  return top;
}

// Keeps the bullets in file order and labels each one by its index from 0 for error messages.
std::vector<BulletEntry> ReadBullets(const JsonEntry& top) {
  std::vector<BulletEntry> out;
  const auto entries = top.Objects("bullets", [](std::size_t i, const nlohmann::json&) {
    return "bullets entry " + std::to_string(i);
  });
  for (const JsonEntry& e : entries) {
    BulletEntry b;
    b.name = e.String("name");
    b.shape = e.Choice<BulletShape>(
        "shape", {{"goo", BulletShape::Goo}, {"needle", BulletShape::Needle}, {"bone", BulletShape::Bone},
                  {"orb", BulletShape::Orb}, {"ink", BulletShape::Ink}, {"ring", BulletShape::Ring},
                  {"star", BulletShape::Star}, {"bolt", BulletShape::Bolt}, {"shard", BulletShape::Shard},
                  {"fireball", BulletShape::Fireball}});
    b.color = e.ColorOf("color");
    b.glow = e.ColorOf("glow");
    e.RejectUnread();
    // Compares with the bullets already accepted, so the later of two equal names is the one
    // reported. Names must be unique because FindBullet stops at the first match.
    if (std::any_of(out.begin(), out.end(), [&](const BulletEntry& o) { return o.name == b.name; }))
      e.Fail("bullet name \"" + b.name + "\" is used twice");
    out.push_back(b);
  }
  if (out.empty()) top.Fail("bullets: at least one bullet is needed");
  return out;
}

// Works on the raw JSON before ReadMutant has checked it, so it tests for an object, the key and
// the type itself; indexing a const object by an absent key is undefined. The second entry with
// level 7 becomes "entry 1 (level 7)", but with level "7" in quotes just "entry 1".
std::string DescribeMutant(std::size_t i, const nlohmann::json& value) {
  std::string text = "entry " + std::to_string(i);
  if (value.is_object() && value.contains("level") && value["level"].is_number_integer())
    text += " (level " + std::to_string(value["level"].get<int>()) + ")";
  return text;
}

// The sheet is still being filled when this runs; only its bullets are used.
MutantEntry ReadMutant(const JsonEntry& e, const MutantSheet& sheet) {
  MutantEntry m;
  m.level = e.Int("level");
  m.shape = e.Choice<MutantShape>(
      "shape", {{"blob", MutantShape::Blob}, {"spiky", MutantShape::Spiky}, {"horned", MutantShape::Horned},
                {"cyclops", MutantShape::Cyclops}, {"tentacled", MutantShape::Tentacled},
                {"winged", MutantShape::Winged}, {"crowned", MutantShape::Crowned},
                {"armoured", MutantShape::Armoured}, {"crystal", MutantShape::Crystal},
                {"flame", MutantShape::Flame}});
  const JsonEntry colors = e.Object("colors");
  m.colors.body = colors.ColorOf("body");
  m.colors.belly = colors.ColorOf("belly");
  m.colors.accent = colors.ColorOf("accent");
  colors.RejectUnread();
  m.features = e.IntIn("features", 1, 3);
  m.scale = e.Positive("scale");
  m.bullet = e.String("bullet");
  e.RejectUnread();
  // Resolving the name here means a later FindBullet on the finished sheet finds it. The entry
  // keeps the name, not the pointer, so it does not depend on where the bullets are stored.
  if (!sheet.FindBullet(m.bullet)) e.Fail("unknown bullet \"" + m.bullet + "\"");
  return m;
}

// Levels must be exactly 1..count: in range and each once. The result is in level order.
std::vector<MutantEntry> ReadMutants(const JsonEntry& top, const MutantSheet& sheet) {
  const auto entries = top.Objects("mutants", DescribeMutant);
  if (entries.empty()) top.Fail("mutants: at least one mutant is needed");
  // The highest level is the number of entries, not a fixed constant, so adding a mutant means
  // adding the next level.
  const int count = static_cast<int>(entries.size());
  std::vector<MutantEntry> byLevel(entries.size());
  std::map<int, std::size_t> entryOfLevel;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MutantEntry m = ReadMutant(entries[i], sheet);
    // With count entries, all within 1..count and none repeated, every slot of byLevel gets
    // filled. Levels 3, 1, 2 land in slots 2, 0, 1; levels 1, 2, 4 fail because 4 is above 3. The
    // index below relies on Fail not returning.
    if (m.level < 1 || m.level > count)
      entries[i].Fail("level " + std::to_string(m.level) + " is outside 1.." + std::to_string(count) +
                      " (one entry per level)");
    // emplace leaves an existing element alone, so on a duplicate it->second is still the index of
    // the earlier entry.
    if (auto [it, fresh] = entryOfLevel.emplace(m.level, i); !fresh)
      entries[i].Fail("duplicate level " + std::to_string(m.level) + " (entry " + std::to_string(it->second) +
                      " has it too)");
    byLevel[m.level - 1] = m;
  }
  return byLevel;
}

// Reads a list of hex colours in file order; one malformed text or an empty list fails the whole
// entry.
std::vector<Color> ReadColors(const JsonEntry& e, const std::string& key) {
  std::vector<Color> out;
  for (const std::string& text : e.Strings(key)) {
    Color c;
    if (!ParseHexColor(text, c)) e.Fail(key + ": colour \"" + text + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    out.push_back(c);
  }
  if (out.empty()) e.Fail(key + ": at least one colour is needed");
  return out;
}

LevelBadgeEntry ReadLevelBadge(const JsonEntry& top) {
  const JsonEntry e = top.Object("levelBadge");
  LevelBadgeEntry b;
  b.pixels = e.IntIn("pixels", 8, 256);
  b.size = e.Positive("size");
  b.at = e.Pair("at");
  b.fontSize = e.Positive("fontSize");
  b.number = e.ColorOf("number");
  b.shadow = e.ColorOf("shadow");
  b.shadowOffset = e.Pair("shadowOffset");
  // Read with Float instead of Positive because 0 is a valid setting: no doubled number.
  b.bold = e.Float("bold");
  b.rims = ReadColors(e, "rims");
  // The lower bound of 1 lets a level be divided by this to find its rim.
  b.levelsPerRim = e.IntIn("levelsPerRim", 1, 1000);
  b.halos = ReadColors(e, "halos");
  b.haloPixels = e.IntIn("haloPixels", 8, 512);
  b.haloSize = e.Positive("haloSize");
  b.haloAt = e.Pair("haloAt");
  e.RejectUnread();
  return b;
}

}  // namespace

// Indexed by the enum's value, so the names must stay in the order of MutantShape, and a new shape
// needs its name at the same place or the read runs past the array.
const char* ShapeName(MutantShape shape) {
  static constexpr const char* kNames[] = {"blob",   "spiky",   "horned",   "cyclops", "tentacled",
                                           "winged", "crowned", "armoured", "crystal", "flame"};
  return kNames[static_cast<int>(shape)];
}

// Returns a pointer into the sheet's own vector, valid only while that sheet lives and its bullets
// are not changed; nullptr if no name matches exactly.
const BulletEntry* MutantSheet::FindBullet(const std::string& name) const {
  for (const BulletEntry& b : bullets)
    if (b.name == name) return &b;
  return nullptr;
}

MutantSheet ReadMutantSheet(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonEntry top = TopLevel(root, path);
  MutantSheet sheet;
  const JsonEntry frame = top.Object("frame");
  sheet.cellPixels = frame.IntIn("cellPixels", 16, 512);
  sheet.spriteSize = frame.Positive("spriteSize");
  sheet.pivot = frame.Pair("pivot");
  frame.RejectUnread();
  const JsonEntry collider = top.Object("collider");
  sheet.colliderSize = collider.Pair("size");
  sheet.colliderOffset = collider.Pair("offset");
  collider.RejectUnread();
  // Uses the same key names as the frame section, but they fill the bullet fields and have lower
  // pixel limits.
  const JsonEntry bulletFrame = top.Object("bulletFrame");
  sheet.bulletPixels = bulletFrame.IntIn("cellPixels", 8, 256);
  sheet.bulletSize = bulletFrame.Positive("spriteSize");
  bulletFrame.RejectUnread();
  sheet.sequences = ReadSequences(top);
  sheet.poses = ReadPoseTable(top);
  sheet.bullets = ReadBullets(top);
  // Must come after ReadBullets, or every mutant's bullet name would be unknown.
  sheet.mutants = ReadMutants(top, sheet);
  sheet.badge = ReadLevelBadge(top);
  // Stays last: the sections above, including those read by the sequence and pose readers, must
  // have been asked for first.
  top.RejectUnread();
  return sheet;
}

}  // namespace vx::content

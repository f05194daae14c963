/*
 * Builds the animation list and the pose table from a scene file's top entry. ReadSequences fills
 * one slot per pose, and ReadPoseTable goes down through ReadPhases, ReadPhase and ReadWave to the
 * single curves. Each nested object is checked for unknown fields once its reads are done, but the
 * top entry is not, so that check is left to the caller. Values are checked on the way in, which
 * lets PoseTable::At rely on each pose having at least one phase.
 */
#include "content/kit/pose_sheet.h"

#include <cstdio>
#include <string>
#include <utility>

#include "content/kit/json_entry.h"

namespace vx::content {

namespace {

// The numbers of a phase by their keys, each with the value it has when the file leaves it out.
struct PoseNumber {
  const char* key;
  // A pointer to the member lets one table serve both the plain numbers and the waves, so a new
  // curve needs just one more row to be read in both places.
  PoseCurve PosePhase::*curve;
};
constexpr PoseNumber kNumbers[] = {{"squashX", &PosePhase::squashX}, {"squashY", &PosePhase::squashY},
                                   {"lift", &PosePhase::lift},       {"tilt", &PosePhase::tilt},
                                   {"feetSwing", &PosePhase::feetSwing}, {"spin", &PosePhase::spin}};

void ReadWave(const JsonEntry& waves, const std::string& key, PoseCurve& curve) {
  const JsonEntry e = waves.Object(key);
  curve.amp = e.Float("amp");
  curve.wave = e.Choice<PoseWave>("wave", {{"sine", PoseWave::Sine},
                                           {"arch", PoseWave::Arch},
                                           {"sway", PoseWave::Sway},
                                           {"ramp", PoseWave::Ramp}});
  if (e.Has("shift")) {
    // Only the sine formula uses the shift, so on another wave it would silently do nothing.
    if (curve.wave != PoseWave::Sine) e.Fail("only a \"sine\" wave has a \"shift\"");
    curve.shift = e.Float("shift");
  }
  e.RejectUnread();
}

PosePhase ReadPhase(const JsonEntry& e) {
  PosePhase p;
  if (e.Has("until")) p.until = e.Float("until");
  // A number that is left out keeps PosePhase's default: 1 for the two squashes, 0 for the others.
  for (const PoseNumber& n : kNumbers)
    if (e.Has(n.key)) (p.*n.curve).base = e.Float(n.key);
  // Tested after the defaults are in place, so a phase that gives neither squash passes.
  if (!(p.squashX.base > 0 && p.squashY.base > 0)) e.Fail("\"squashX\" and \"squashY\" must be above zero");
  if (e.Has("mood"))
    p.mood = e.Choice<Mood>("mood", {{"calm", Mood::Calm},
                                     {"fierce", Mood::Fierce},
                                     {"shout", Mood::Shout},
                                     {"surprised", Mood::Surprised},
                                     {"dizzy", Mood::Dizzy},
                                     {"happy", Mood::Happy}});
  if (e.Has("arms"))
    p.arms = e.Choice<ArmPose>(
        "arms", {{"rest", ArmPose::Rest}, {"up", ArmPose::Up}, {"throw", ArmPose::Throw}, {"windUp", ArmPose::WindUp}});
  if (e.Has("dangling")) p.dangling = e.Bool("dangling");
  if (e.Has("tucked")) p.tucked = e.Bool("tucked");
  if (e.Has("waves")) {
    const JsonEntry waves = e.Object("waves");
    for (const PoseNumber& n : kNumbers)
      if (waves.Has(n.key)) ReadWave(waves, n.key, p.*n.curve);
    // Catches a wave given for a name that is not in kNumbers, such as a misspelt one.
    waves.RejectUnread();
  }
  e.RejectUnread();
  return p;
}

// The phases of one pose: every one but the last ends at a progress above the one before.
std::vector<PosePhase> ReadPhases(const JsonEntry& poses, const std::string& name) {
  // Objects takes the describing text as the entry's whole place and adds no parent, so the parent
  // goes in here: "poses, attack entry 1".
  const std::string where = poses.Where() + ", " + name;
  const auto entries = poses.Objects(name, [&](std::size_t i, const nlohmann::json&) {
    return where + " entry " + std::to_string(i);
  });
  if (entries.empty()) poses.Fail(name + ": at least one phase is needed");
  std::vector<PosePhase> out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JsonEntry& e = entries[i];
    const PosePhase p = ReadPhase(e);
    const bool last = i + 1 == entries.size();
    // These tests still work after ReadPhase, because Has looks at the JSON and not at what has
    // been read.
    if (last && e.Has("until")) e.Fail("the last phase lasts to the end: it has no \"until\"");
    if (!last && !e.Has("until")) e.Fail("missing field \"until\" (only the last phase goes without)");
    const float after = out.empty() ? 0 : out.back().until;
    // With ends at 0.3 and 0.6, the second passes because it lies above 0.3; a repeated 0.3 would
    // make a phase that no frame reaches. An end of exactly 1 leaves the last phase just the final
    // frame, whose progress is 1.
    if (!last && !(p.until > after && p.until <= 1)) {
      char bound[32];
      // %g writes a short bound such as 0.3, where std::to_string would give 0.300000.
      std::snprintf(bound, sizeof bound, "%g", after);
      e.Fail(std::string("\"until\" must lie above ") + bound + " and at most 1");
    }
    out.push_back(p);
  }
  return out;
}

}  // namespace

std::vector<SequenceEntry> ReadSequences(const JsonEntry& top) {
  // Sized up front and filled by pose index, so the file may list the poses in any order.
  std::vector<SequenceEntry> out(kPoseCount);
  std::vector<bool> seen(kPoseCount, false);
  const auto entries = top.Objects("sequences", [](std::size_t i, const nlohmann::json&) {
    return "sequences entry " + std::to_string(i);
  });
  for (const JsonEntry& e : entries) {
    SequenceEntry s;
    s.pose = e.Choice<Pose>("pose", {{"stay", Pose::Stay}, {"attack", Pose::Attack}, {"carry", Pose::Carry},
                                     {"idle", Pose::Idle}, {"win", Pose::Win}});
    s.frames = e.IntIn("frames", 1, 16);
    s.fps = e.Positive("fps");
    s.loop = e.Bool("loop");
    e.RejectUnread();
    const int index = static_cast<int>(s.pose);
    // Without this a second entry would quietly replace the first.
    if (seen[index]) e.Fail(std::string("pose \"") + PoseName(s.pose) + "\" is listed twice");
    seen[index] = true;
    out[index] = s;
  }
  // Runs after all entries are in, since a default slot cannot be told from one that was read
  // except through seen.
  for (int i = 0; i < kPoseCount; ++i)
    if (!seen[i]) top.Fail(std::string("sequences: missing pose \"") + PoseName(Pose(i)) + "\"");
  return out;
}

PoseTable ReadPoseTable(const JsonEntry& top) {
  const JsonEntry poses = top.Object("poses");
  PoseTable table;
  for (int i = 0; i < kPoseCount; ++i) {
    const std::string name = PoseName(Pose(i));
    // Checked here so the message speaks of a missing pose; otherwise Objects would report a
    // missing field.
    if (!poses.Has(name)) poses.Fail("missing pose \"" + name + "\"");
    table.phases[i] = ReadPhases(poses, name);
  }
  // The loop has read the five known names, so any other key under "poses" fails here.
  poses.RejectUnread();
  return table;
}

}  // namespace vx::content

/*
 * Builds a tween record from each creation call, keeps the records in one list and takes them
 * through delay, start, write and finish. End values and paths are fixed at creation, while start
 * values are captured at the first run. Pass walks the list by index; for each entry Advance
 * resolves the target, counts time and writes the value. Ending a tween only marks it dead and
 * outdates its handles, and Compact removes it at the end of a pass. Callbacks may create tweens
 * and so reallocate the list, so no Tween reference may be used after one has run.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace vx {

namespace {

// Time epsilon: a tween is done once t >= duration - kEps, a delay once elapsed >= delay - kEps,
// and a pass shorter than this gives no time at all.
constexpr double kEps = 1e-6;

// nearbyint follows the current rounding mode, by default nearest with ties to even: 2.5 gives 2
// and 3.5 gives 4.
float Snap(float v, bool on) { return on ? std::nearbyint(v) : v; }
Vec3 Snap(Vec3 v, bool on) {
  return on ? Vec3(std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)) : v;
}

// Returns a reference into v, so the caller can read or replace one component and leave the
// others. Any axis other than 0 means y.
float& AxisOf(Vec3& v, std::uint8_t axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// ---- TweenRef ---------------------------------------------------------------------------------------

auto* TweenRef::Live() const { return system_ ? system_->Find(slot_, generation_) : nullptr; }

// Works on a running tween too: time and start value are kept, so the next write uses the new
// curve at the same progress and the value may jump.
TweenRef& TweenRef::SetEase(Ease ease) {
  if (auto* tw = Live()) tw->ease = ease;
  return *this;
}

TweenRef& TweenRef::SetDelay(double seconds) {
  auto* tw = Live();
  // Once started, the start value is captured and t is counting, so a new wait would freeze the
  // tween halfway. Before that, time already waited still counts: after 0.4 s, a delay of 1 leaves
  // 0.6 s.
  if (!tw || tw->started) return *this;
  tw->delay = system_->CheckedSeconds(seconds, "tween delay");
  // A negative delay must count as done here, because Advance would otherwise hand it on as
  // surplus: with a delay of -2 the tween would start 2 s ahead.
  tw->delayDone = !(tw->delay > 0);
  return *this;
}

// Replaces any earlier callback instead of adding to it.
TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
  if (auto* tw = Live()) tw->onComplete = std::move(callback);
  return *this;
}

TweenRef& TweenRef::SetUnscaled(bool unscaled) {
  if (auto* tw = Live()) tw->unscaled = unscaled;
  return *this;
}

TweenRef& TweenRef::SetSnapping(bool snapping) {
  if (auto* tw = Live()) tw->snapping = snapping;
  return *this;
}

bool TweenRef::IsAlive() const { return Live() != nullptr; }

void TweenRef::Kill() {
  // Only marks the entry dead, so a kill from inside a callback does not shift the list that Pass
  // is walking.
  if (auto* tw = Live()) system_->Die(*tw);
}

// ---- creation ---------------------------------------------------------------------------------------------

TweenSystem::TweenSystem(Scene& scene, std::uint64_t seed, Log* log)
    : scene_(scene), log_(log ? *log : fallbackLog_), random_(seed) {}

// Replaces NaN and infinities only. Negative values pass through, and the callers treat them like
// 0.
double TweenSystem::CheckedSeconds(double seconds, const char* what) {
  if (std::isfinite(seconds)) return seconds;
  log_.Warning(std::string(what) + " is not a finite number of seconds; using 0");
  return 0;
}

// Callers ask this before building anything, so a refused shake draws no random numbers and a
// refused path leaves no segments behind.
bool TweenSystem::Accepts(ObjectRef target, const char* operation) {
  if (target.GetScene() == &scene_) return true;
  log_.Warning(std::string(operation) +
               ": target is an empty handle or an object of another scene; no tween created");
  return false;
}

TweenSystem::Tween TweenSystem::ObjectTween(Kind kind, Property property, ObjectRef target, double duration) {
  Tween tw;
  tw.kind = kind;
  tw.property = property;
  tw.object = target;
  tw.duration = CheckedSeconds(duration, "tween duration");
  return tw;
}

TweenSystem::Tween TweenSystem::CameraTween(Kind kind, Camera& camera, double duration) {
  // The object handle is stored beside the camera pointer because Resolve reaches the camera
  // through its object. LocalPosition is what a camera shake moves; CameraSize does not use the
  // property.
  Tween tw = ObjectTween(kind, Property::LocalPosition, camera.GetGameObject(), duration);
  tw.camera = &camera;
  return tw;
}

TweenRef TweenSystem::Add(Tween tween) {
  std::uint32_t slot;
  // A reused slot had its generation raised by Die, so handles to its former tween do not match
  // the new one.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  tween.slot = slot;
  // Must be set before the push, while the list size still equals the position the new tween will
  // get.
  slots_[slot].index = static_cast<std::uint32_t>(tweens_.size());
  tweens_.push_back(std::move(tween));
  ++activeCount_;
  return TweenRef(this, slot, slots_[slot].generation);
}

// A matching generation also proves the tween is alive: if slot 3 dies at generation 5 it moves to
// 6, and the handle (3, 5) finds nothing. The pointer holds only until the list grows or is
// compacted.
TweenSystem::Tween* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
  return &tweens_[slots_[slot].index];
}

const TweenSystem::Tween* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Find(slot, generation);
}

TweenRef TweenSystem::VectorTween(const char* operation, Property property, ObjectRef target, Vec3 end,
                                  double duration) {
  if (!Accepts(target, operation)) return {};
  Tween tw = ObjectTween(Kind::Vector, property, target, duration);
  // The start is a placeholder until Start reads the real value at the first run.
  tw.data.vector = {Vec3{}, end};
  return Add(std::move(tw));
}

TweenRef TweenSystem::AxisTween(const char* operation, Property property, std::uint8_t axis, ObjectRef target,
                                float end, double duration) {
  if (!Accepts(target, operation)) return {};
  Tween tw = ObjectTween(Kind::Axis, property, target, duration);
  tw.axis = axis;
  tw.data.scalar = {0, end};
  return Add(std::move(tw));
}

TweenRef TweenSystem::Move(ObjectRef target, Vec3 end, double duration) {
  return VectorTween("Move", Property::Position, target, end, duration);
}

TweenRef TweenSystem::LocalMove(ObjectRef target, Vec3 end, double duration) {
  return VectorTween("LocalMove", Property::LocalPosition, target, end, duration);
}

TweenRef TweenSystem::MoveX(ObjectRef target, float x, double duration) {
  return AxisTween("MoveX", Property::Position, 0, target, x, duration);
}

TweenRef TweenSystem::MoveY(ObjectRef target, float y, double duration) {
  return AxisTween("MoveY", Property::Position, 1, target, y, duration);
}

TweenRef TweenSystem::LocalMoveX(ObjectRef target, float x, double duration) {
  return AxisTween("LocalMoveX", Property::LocalPosition, 0, target, x, duration);
}

TweenRef TweenSystem::LocalMoveY(ObjectRef target, float y, double duration) {
  return AxisTween("LocalMoveY", Property::LocalPosition, 1, target, y, duration);
}

TweenRef TweenSystem::Scale(ObjectRef target, Vec3 end, double duration) {
  return VectorTween("Scale", Property::LocalScale, target, end, duration);
}

TweenRef TweenSystem::Scale(ObjectRef target, float end, double duration) {
  return VectorTween("Scale", Property::LocalScale, target, Vec3(end, end, end), duration);
}

TweenRef TweenSystem::Rotate(ObjectRef target, float zDegrees, double duration) {
  if (!Accepts(target, "Rotate")) return {};
  // Position is a filler here: Start and Write handle Rotate through the world Euler angle and do
  // not look at the property.
  Tween tw = ObjectTween(Kind::Rotate, Property::Position, target, duration);
  tw.data.spin = {zDegrees, 0, 0};
  return Add(std::move(tw));
}

TweenRef TweenSystem::CameraSize(Camera& camera, float end, double duration) {
  if (!Accepts(camera.GetGameObject(), "CameraSize")) return {};
  Tween tw = CameraTween(Kind::CameraSize, camera, duration);
  // The motion scale is copied at creation, so changing it later does not affect a zoom that
  // already exists.
  tw.data.zoom = {0, end, motionScale_};
  return Add(std::move(tw));
}

TweenRef TweenSystem::JumpTween(const char* operation, Property property, ObjectRef target, Vec3 end, float power,
                                int jumps, double duration) {
  if (!Accepts(target, operation)) return {};
  Tween tw = ObjectTween(Kind::Jump, property, target, duration);
  // With power 2 and a motion scale of 0.5 the hops are 1 high; the path to end is not reduced.
  tw.data.hop = {Vec3{}, end, power * motionScale_, std::max(1, jumps)};
  return Add(std::move(tw));
}

TweenRef TweenSystem::Jump(ObjectRef target, Vec3 end, float power, int jumps, double duration) {
  return JumpTween("Jump", Property::Position, target, end, power, jumps, duration);
}

TweenRef TweenSystem::LocalJump(ObjectRef target, Vec3 end, float power, int jumps, double duration) {
  return JumpTween("LocalJump", Property::LocalPosition, target, end, power, jumps, duration);
}

TweenRef TweenSystem::AddPath(Tween tween, std::size_t firstSegment) {
  // Scaling comes after the segments are made, so a shake consumes the same random draws at each
  // motion scale.
  if (motionScale_ != 1)
    for (std::size_t i = firstSegment; i < segments_.size(); ++i)
      segments_[i].offset = segments_[i].offset * motionScale_;
  // The path is kept as an index range, not a pointer, because segments_ may reallocate as it
  // grows. The tween must be added right after its segments, since Compact relies on both lists
  // having the same order.
  tween.data.path = {Vec3{}, static_cast<std::uint32_t>(firstSegment),
                     static_cast<std::uint32_t>(segments_.size() - firstSegment), 0};
  return Add(std::move(tween));
}

TweenRef TweenSystem::PunchScale(ObjectRef target, Vec3 punch, double duration, int vibrato, float elasticity) {
  if (!Accepts(target, "PunchScale")) return {};
  Tween tw = ObjectTween(Kind::Punch, Property::LocalScale, target, duration);
  // Must return before anything is appended, or segments_ would hold a stretch that no tween owns.
  // Non-finite durations have become 0 by now and end here too.
  if (!(tw.duration > 0)) return {};
  const std::size_t first = segments_.size();
  AppendPunchSegments(segments_, punch, tw.duration, vibrato, elasticity);
  return AddPath(std::move(tw), first);
}

TweenRef TweenSystem::AddShake(Tween tween, float strength, std::optional<Vec3> axes, bool planar, int vibrato,
                               float randomness, bool fadeOut) {
  // Returns before the draws, so a shake that is not created leaves the generator's sequence as it
  // was.
  if (!(tween.duration > 0)) return {};
  ShakeShape shape;
  shape.duration = tween.duration;
  shape.strength = strength;
  shape.axes = axes;
  shape.planar = planar;
  shape.vibrato = vibrato;
  shape.randomness = randomness;
  shape.fadeOut = fadeOut;
  const std::size_t first = segments_.size();
  AppendShakeSegments(segments_, shape, random_);
  return AddPath(std::move(tween), first);
}

TweenRef TweenSystem::ShakePosition(ObjectRef target, double duration, float strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut) {
  if (!Accepts(target, "ShakePosition")) return {};
  Tween tw = ObjectTween(Kind::Shake, Property::LocalPosition, target, duration);
  tw.snapping = snapping;
  return AddShake(std::move(tw), strength, std::nullopt, false, vibrato, randomness, fadeOut);
}

TweenRef TweenSystem::ShakePosition(ObjectRef target, double duration, Vec3 strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut) {
  if (!Accepts(target, "ShakePosition")) return {};
  Tween tw = ObjectTween(Kind::Shake, Property::LocalPosition, target, duration);
  tw.snapping = snapping;
  return AddShake(std::move(tw), 0, strength, false, vibrato, randomness, fadeOut);
}

TweenRef TweenSystem::ShakeCamera(Camera& camera, double duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  if (!Accepts(camera.GetGameObject(), "ShakeCamera")) return {};
  return AddShake(CameraTween(Kind::Shake, camera, duration), strength, std::nullopt, true, vibrato, randomness,
                  fadeOut);
}

TweenRef TweenSystem::ShakeCamera(Camera& camera, double duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  if (!Accepts(camera.GetGameObject(), "ShakeCamera")) return {};
  return AddShake(CameraTween(Kind::Shake, camera, duration), 0, strength, true, vibrato, randomness, fadeOut);
}

// ---- delayed calls ----------------------------------------------------------------------------------------

DelayedCallHandle TweenSystem::DelayedCall(double seconds, std::function<void()> callback, bool unscaled) {
  Tween tw;
  tw.kind = Kind::Call;
  // The wait is stored as the duration, not the delay: Advance counts t up to it and Finish then
  // runs the callback.
  tw.duration = CheckedSeconds(seconds, "delayed call");
  tw.unscaled = unscaled;
  tw.onComplete = std::move(callback);
  const TweenRef ref = Add(std::move(tw));
  return DelayedCallHandle(ref.slot_, ref.generation_);
}

// Also returns false from inside the call's own callback, because Finish ends the entry before
// calling back.
bool TweenSystem::Cancel(DelayedCallHandle handle) {
  Tween* tw = Find(handle.slot_, handle.generation_);
  if (!tw) return false;
  Die(*tw);
  return true;
}

bool TweenSystem::IsPending(DelayedCallHandle handle) const { return Find(handle.slot_, handle.generation_); }

// ---- the pass ---------------------------------------------------------------------------------------------

void TweenSystem::Pass(double dtScaled, double dtUnscaled) {
  // A nested pass would run Compact and move entries under the outer loop, which still counts by
  // index.
  if (inPass_) {
    log_.Warning("TweenSystem::Pass called from inside a pass (a tween callback); ignored");
    return;
  }
  // The destructor clears the flag even if a callback throws; otherwise each later pass would be
  // refused.
  struct PassScope {
    bool& flag;
    explicit PassScope(bool& f) : flag(f) { flag = true; }
    ~PassScope() { flag = false; }
  } scope(inPass_);
  // Tweens created by callbacks during this pass are appended and wait for the next one.
  const std::size_t count = tweens_.size();
  // Nothing is erased before Compact, so the indices below count stay valid even when callbacks
  // add or kill tweens.
  for (std::size_t i = 0; i < count; ++i) Advance(i, dtScaled, dtUnscaled);
  Compact();
}

void TweenSystem::Advance(std::size_t index, double dtScaled, double dtUnscaled) {
  Tween& tw = tweens_[index];
  // Killed since the last Compact, possibly by a callback earlier in this same pass.
  if (!tw.alive) return;
  Target target;
  if (tw.kind != Kind::Call) {
    // The target is checked before time, so a tween whose target is gone dies even while it is
    // paused or waiting.
    target = Resolve(tw);
    if (!target.data) {
      Die(tw);
      return;
    }
  }
  double dt = tw.unscaled ? dtUnscaled : dtScaled;
  // Written as a negation so that NaN stops here as well.
  if (!(dt >= kEps)) return;  // no time passed: not even a zero-length tween moves
  if (!tw.delayDone) {
    tw.delayElapsed += dt;
    if (tw.delayElapsed < tw.delay - kEps) return;
    tw.delayDone = true;
    // With a delay of 0.5 and passes of 0.2 s, the third pass reaches 0.6 and gives the tween its
    // first 0.1 s. The max is needed because the epsilon can end the wait slightly early, which
    // would make the surplus negative.
    dt = std::max(0.0, tw.delayElapsed - tw.delay);  // the surplus runs the tween this same pass
  }
  tw.t += dt;
  // The epsilon absorbs rounding in summed frame times, which could otherwise cost one extra pass.
  // When done is false the duration is above 0, and Write relies on that to divide by it.
  const bool done = tw.duration <= 0 || tw.t >= tw.duration - kEps;
  if (tw.kind != Kind::Call) {
    // Start must read the value before Write changes it. Tweens earlier in the list have already
    // written in this pass, so the start includes their effect.
    if (!tw.started) Start(tw, target);
    Write(tw, target, done);
  }
  if (done) Finish(tw);
}

TweenSystem::Target TweenSystem::Resolve(const Tween& tween) {
  Scene::ObjectData* data = scene_.Data(tween.object);
  if (!data || !tween.camera) return {data, nullptr};
  // The camera is known only by address: look for it among its live object's components, so that
  // a destroyed camera is never touched.
  for (const auto& c : data->components)
    if (c.get() == tween.camera) return {data, tween.camera};
  // The object lives but the camera is gone. The empty result makes the caller kill the tween.
  return {};
}

Vec3 TweenSystem::Read(const Scene::ObjectData& data, Property property) const {
  switch (property) {
    case Property::Position: return scene_.WorldPosition(data);
    case Property::LocalPosition: return data.localPosition;
    case Property::LocalScale: return data.localScale;
  }
  return {};
}

void TweenSystem::Store(Scene::ObjectData& data, Property property, Vec3 value) {
  switch (property) {
    case Property::Position: scene_.SetWorldPosition(data, value); return;
    case Property::LocalPosition: data.localPosition = value; return;
    case Property::LocalScale: data.localScale = value; return;
  }
}

void TweenSystem::Start(Tween& tw, Target target) {
  Scene::ObjectData& object = *target.data;
  KindData& d = tw.data;
  switch (tw.kind) {
    case Kind::Call: break;  // no target: never started
    case Kind::Vector: d.vector.from = Read(object, tw.property); break;
    case Kind::Axis: {
      Vec3 now = Read(object, tw.property);
      d.scalar.from = AxisOf(now, tw.axis);
      break;
    }
    case Kind::Rotate: {
      // Turning from 350 towards 10 gives from 350 and delta 20, so the angle runs up to 370
      // instead of back through 180.
      const Turn turn = ShortestTurn(scene_.WorldEuler(object).z, d.spin.target);
      d.spin.from = turn.from;
      d.spin.delta = turn.delta;
      break;
    }
    case Kind::Jump: d.hop.from = Read(object, tw.property); break;
    case Kind::Punch:
    case Kind::Shake:
      d.path.start = Read(object, tw.property);
      // A turned camera shakes along its own axes.
      if (target.camera) {
        // The path is written to the local position, so the offsets are turned by the local angle.
        // They are turned in place, which is correct only because a tween starts once.
        const float turn = object.localEuler.z;
        if (turn != 0) TurnSegments(segments_.data() + d.path.first, d.path.count, turn);
      }
      break;
    case Kind::CameraSize: {
      const float now = target.camera->orthographicSize;
      // With the camera at 8, an end of 5 and kept 0.5, the zoom starts at 6.5, so the first write
      // jumps there and half the movement remains. A share of 1 takes the current size without any
      // rounding.
      d.zoom.from = d.zoom.kept == 1 ? now : Lerp(d.zoom.to, now, d.zoom.kept);
      break;
    }
  }
  tw.started = true;
}

void TweenSystem::Write(Tween& tw, Target target, bool done) {
  Scene::ObjectData& object = *target.data;
  KindData& d = tw.data;
  // Forcing 1 also avoids dividing by a zero duration.
  const float u = done ? 1.0f : static_cast<float>(tw.t / tw.duration);
  const float e = Evaluate(tw.ease, u);
  switch (tw.kind) {
    case Kind::Call: return;  // no target: never written
    case Kind::Vector: {
      // Halfway through with OutQuad e is 0.75, so a move from 0 to 8 stands at 6. The last write
      // takes the end value itself, because the sum could miss it by a rounding error.
      const Vec3 v = done ? d.vector.to : d.vector.from + (d.vector.to - d.vector.from) * e;
      Store(object, tw.property, Snap(v, tw.snapping));
      return;
    }
    case Kind::Axis: {
      Vec3 v = Read(object, tw.property);
      // Snapping rounds only the tweened component; the others are stored back as read.
      AxisOf(v, tw.axis) = Snap(done ? d.scalar.to : Lerp(d.scalar.from, d.scalar.to, e), tw.snapping);
      Store(object, tw.property, v);
      return;
    }
    case Kind::Rotate: {
      Vec3 euler = scene_.WorldEuler(object);
      // The last write also uses from + delta, not the requested angle, so the turn does not jump
      // by 360 at its end.
      euler.z = Snap(d.spin.from + d.spin.delta * e, tw.snapping);
      scene_.SetWorldEuler(object, euler);
      return;
    }
    case Kind::Jump: {
      // InBack gives about -0.088 at u = 0.5, which is outside the range JumpPoint takes; the
      // clamp holds the jump at its start instead.
      const Vec3 v = done ? d.hop.to : JumpPoint(d.hop.from, d.hop.to, d.hop.power, d.hop.jumps, Clamp01(e));
      Store(object, tw.property, Snap(v, tw.snapping));
      return;
    }
    case Kind::Punch:
    case Kind::Shake: {
      // The ease is deliberately ignored: punch swings are OutQuad, shake steps linear.
      const PathSegment* path = segments_.data() + d.path.first;
      // Sampled by seconds, not by u, because the segments store their end times in seconds.
      const Vec3 offset =
          done ? Vec3{} : SampleSegments(path, d.path.count, tw.t, tw.kind == Kind::Punch, d.path.cursor);
      // Each write is the captured start plus an offset, so offsets do not add up over passes.
      // Other changes to the same property are overwritten while the path runs.
      Store(object, tw.property, Snap(d.path.start + offset, tw.snapping));
      return;
    }
    case Kind::CameraSize:
      target.camera->orthographicSize = Snap(done ? d.zoom.to : Lerp(d.zoom.from, d.zoom.to, e), tw.snapping);
      return;
  }
}

void TweenSystem::Finish(Tween& tw) {
  // The callback is moved out first because it may add tweens and reallocate the list that tw
  // lives in. Dying before the call keeps a KillTweensOf inside the callback from completing this
  // tween a second time.
  std::function<void()> callback = std::move(tw.onComplete);
  Die(tw);
  if (callback) callback();
}

// Must be called once per tween and only while it is alive, since a second call would lower
// activeCount_ again. The entry, including an unused callback and what it captured, stays until
// Compact.
void TweenSystem::Die(Tween& tw) {
  tw.alive = false;
  std::uint32_t& generation = slots_[tw.slot].generation;
  // Skips 0 on wrap-around, because 0 marks a default handle.
  if (++generation == 0) generation = 1;
  --activeCount_;
}

void TweenSystem::Compact() {
  // activeCount_ equals the number of live entries, so equal sizes mean there is nothing to
  // remove.
  if (activeCount_ == tweens_.size()) return;
  std::size_t kept = 0, keptSegments = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tw = tweens_[i];
    if (!tw.alive) {
      // The slot is given back as its entry leaves the list, so it is freed exactly once per
      // tween.
      freeSlots_.push_back(tw.slot);
      continue;
    }
    if (tw.kind == Kind::Punch || tw.kind == Kind::Shake) {
      // Paths lie in the same order as their tweens, so they slide down the same way.
      Path& path = tw.data.path;
      std::copy_n(segments_.begin() + path.first, path.count, segments_.begin() + keptSegments);
      // If a dead path held segments 0 to 9 and a live one 10 to 29, the live one now starts at 0
      // and 20 segments remain. This must happen before the move below, which carries the new
      // start along.
      path.first = static_cast<std::uint32_t>(keptSegments);
      keptSegments += path.count;
    }
    // Skips moving an entry onto itself, which could lose its callback.
    if (kept != i) tweens_[kept] = std::move(tw);
    // Handles store the slot, not the position, so this update is what keeps them valid after the
    // move.
    slots_[tweens_[kept].slot].index = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
  segments_.resize(keptSegments);
}

// ---- killing ----------------------------------------------------------------------------------------------

void TweenSystem::CompleteNow(std::size_t index) {
  Tween& tw = tweens_[index];
  const Target target = Resolve(tw);
  if (!target.data) {  // never call back against a destroyed target
    Die(tw);
    return;
  }
  // A tween still in its delay has no captured start. A punch ends at that start, so without this
  // step completing it would write a scale of 0.
  if (!tw.started) Start(tw, target);
  Write(tw, target, true);
  Finish(tw);
}

template <class Match>
int TweenSystem::KillMatching(Match match, bool complete) {
  int killed = 0;
  // Tweens that completion callbacks create here are new and stay.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Fetched anew in each round, because a completion callback may have reallocated the list.
    Tween& tw = tweens_[i];
    if (!tw.alive || tw.kind == Kind::Call || !match(tw)) continue;
    // Counted before completing, so a tween whose target is gone is included although it ends
    // silently.
    ++killed;
    if (complete)
      CompleteNow(i);
    else
      Die(tw);
  }
  return killed;
}

int TweenSystem::KillTweensOf(ObjectRef target, bool complete) {
  // Camera tweens also carry the camera's object, so they must be excluded explicitly or a kill on
  // that object would stop them too.
  return KillMatching([&](const Tween& tw) { return !tw.camera && tw.object == target; }, complete);
}

int TweenSystem::KillTweensOf(const Camera& camera, bool complete) {
  // Compares addresses only; the camera itself is not read.
  return KillMatching([&](const Tween& tw) { return tw.camera == &camera; }, complete);
}

void TweenSystem::KillAll() {
  // No callback runs here and Die does not resize the list, so a plain loop over references holds.
  // The entries are removed at the end of the next pass.
  for (Tween& tw : tweens_)
    if (tw.alive) Die(tw);
}

}  // namespace vx

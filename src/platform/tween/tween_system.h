// TweenSystem: the engine's tween layer. It owns every running tween and delayed call of one
// Scene in one flat list, advances them once per frame (Pass, after the game's logic) in creation
// order, writes their values into scene objects and cameras, and runs their completion callbacks.
// It holds targets as ObjectRef handles and reaches them through the Scene's generation-checked
// object table (and, for cameras, the object's component list): it must never dereference a
// destroyed object or camera, and a tween whose target is gone dies at its next pass without
// writing or calling back. Shakes draw from the system's own seeded generator, never from the
// game's.
//
// Timing: a tween created before a pass gets its first advance in that pass. Its start value is
// read when it first runs (after any delay), its end value is fixed at creation, and it finishes
// once its running time reaches duration - 1e-6 s, writing the exact end value and calling back in
// that same pass. A pass whose time is below 1e-6 s (time scale 0 for scaled tweens) changes
// nothing for those tweens, delays included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/scene/object_ref.h"
#include "platform/scene/scene.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_paths.h"

namespace vx {

class Camera;
class TweenSystem;

// Handle to one tween: a slot and a generation, so it turns dead when its tween ends or is killed
// and never reaches a newer tween that reuses the slot. Setters on a dead handle do nothing. A
// handle must not outlive its TweenSystem.
class TweenRef {
 public:
  TweenRef() = default;  // dead

  // Punch and shake ignore the ease (see TweenSystem::PunchScale and ShakePosition).
  TweenRef& SetEase(Ease ease);
  // Seconds to wait before the tween starts (its start value is read after the wait); <= 0 means
  // none. Has no effect once the tween has started running.
  TweenRef& SetDelay(double seconds);
  // Called once, in the pass that writes the end value; never after Kill or for a destroyed target.
  TweenRef& OnComplete(std::function<void()> callback);
  // Runs on real time, ignoring the game's time scale.
  TweenRef& SetUnscaled(bool unscaled);
  // Rounds every written component to the nearest integer (ties to even).
  TweenRef& SetSnapping(bool snapping);

  bool IsAlive() const;
  // Stops the tween where it is, without its completion callback.
  void Kill();

 private:
  friend class TweenSystem;
  TweenRef(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  auto* Live() const;  // the tween, or null once it is dead

  TweenSystem* system_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Handle to one delayed call; default-constructed it is "none". operator bool tells a handle from
// none; whether the call will still fire is IsPending.
class DelayedCallHandle {
 public:
  DelayedCallHandle() = default;
  explicit operator bool() const { return generation_ != 0; }
  friend bool operator==(const DelayedCallHandle&, const DelayedCallHandle&) = default;

 private:
  friend class TweenSystem;
  DelayedCallHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

class TweenSystem {
 public:
  // scene: the scene whose objects and cameras are tweened (must outlive the system). seed: the
  // shake generator's seed. log: where bad input is reported (null: stderr).
  TweenSystem(Scene& scene, std::uint64_t seed, Log* log = nullptr);
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Advances every tween and delayed call that existed when the pass began, by dtScaled seconds
  // (game time) or dtUnscaled (real time) each. Times below 1e-6 s, negative or NaN count as none.
  void Pass(double dtScaled, double dtUnscaled);

  // --- property tweens (default ease OutQuad; durations in seconds, <= 0 snaps at the first pass) --
  // World position.
  TweenRef Move(ObjectRef target, Vec3 end, double duration);
  // Position relative to the parent.
  TweenRef LocalMove(ObjectRef target, Vec3 end, double duration);
  // One component of the world / local position; the others stay whatever they are at each pass,
  // so tweens on different axes combine.
  TweenRef MoveX(ObjectRef target, float x, double duration);
  TweenRef MoveY(ObjectRef target, float y, double duration);
  TweenRef LocalMoveX(ObjectRef target, float x, double duration);
  TweenRef LocalMoveY(ObjectRef target, float y, double duration);
  // Local scale; the scalar form means (k, k, k).
  TweenRef Scale(ObjectRef target, Vec3 end, double duration);
  TweenRef Scale(ObjectRef target, float end, double duration);
  // Turns the world z Euler angle (about the view axis; for a root object that is its local z)
  // the short way to zDegrees, at most 180 degrees. The x and y angles are left as they are. The
  // angle may end at zDegrees +- 360, which is the same orientation.
  TweenRef Rotate(ObjectRef target, float zDegrees, double duration);
  // Camera's orthographic size. The target is the camera, not its object.
  TweenRef CameraSize(Camera& camera, float end, double duration);

  // --- composite tweens ----------------------------------------------------------------------------
  // Hops along to end (world / local position): jumps parabolic hops of height power (negative:
  // downward; jumps <= 0 means 1). The ease warps the clock of the whole motion and is clamped to
  // [0, 1], so an overshooting ease stops at end instead of flying past it.
  TweenRef Jump(ObjectRef target, Vec3 end, float power, int jumps, double duration);
  TweenRef LocalJump(ObjectRef target, Vec3 end, float power, int jumps, double duration);
  // Local scale swings to start + punch and back with decaying alternating swings, about vibrato
  // per second, ending exactly at its start. elasticity in [0, 1] scales the backward swings.
  // Deliberate choice: any ease set on a punch is ignored; each swing is OutQuad. duration <= 0
  // creates nothing (dead handle).
  TweenRef PunchScale(ObjectRef target, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
  // Local position shakes in random near-opposite steps (vibrato per second, each turned up to
  // randomness degrees from the exact opposite), shrinking when fadeOut, and ends exactly at its
  // start. Directions are drawn now, the start position when the shake starts. A scalar strength
  // tilts the steps about the vertical axis (adding z); a vector strength biases them per axis, and
  // an axis of strength 0 never moves. Any ease set on a shake is ignored: steps are linear.
  // duration <= 0 creates nothing (dead handle).
  TweenRef ShakePosition(ObjectRef target, double duration, float strength, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fadeOut = true);
  TweenRef ShakePosition(ObjectRef target, double duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fadeOut = true);
  // Shakes the camera's object's local position like ShakePosition; a scalar strength stays in the
  // view plane. Offsets follow the camera's own z rotation. The target is the camera.
  TweenRef ShakeCamera(Camera& camera, double duration, float strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
  TweenRef ShakeCamera(Camera& camera, double duration, Vec3 strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);

  // --- delayed calls (same list and order as tweens; no target) -------------------------------------
  // Calls callback once, in the pass where seconds have gone by (real time unless unscaled is
  // false); seconds <= 0 fires at the next pass, never inside this call.
  DelayedCallHandle DelayedCall(double seconds, std::function<void()> callback, bool unscaled = true);
  // Stops a pending call; false (and nothing happens) once it fired or was cancelled.
  bool Cancel(DelayedCallHandle handle);
  bool IsPending(DelayedCallHandle handle) const;

  // --- killing ----------------------------------------------------------------------------------------
  // Kills every live tween of the object (a camera's object is not its camera), delays included,
  // leaving values as last written. Inside a pass, the object's tweens not yet processed are
  // skipped. With complete, each first writes its end value and calls back (a destroyed target is
  // still killed silently). Returns how many were killed; delayed calls are never touched.
  int KillTweensOf(ObjectRef target, bool complete = false);
  // The same for the camera's own tweens (size, shake).
  int KillTweensOf(const Camera& camera, bool complete = false);
  // Kills every tween and delayed call without callbacks.
  void KillAll();
  // Live tweens plus pending delayed calls.
  std::size_t ActiveCount() const { return activeCount_; }

  // --- reduced motion -------------------------------------------------------------------------------
  // The share of their size that shakes, punches, jumps' heights and camera zooms created from now
  // on keep (1: all; the reduced-motion option sets less). Durations, end values, callbacks and the
  // shake generator's draws stay the same, so nothing but the size of the movement changes.
  void SetMotionScale(float scale) { motionScale_ = scale; }
  float MotionScale() const { return motionScale_; }

 private:
  friend class TweenRef;

  enum class Kind : std::uint8_t { Call, Vector, Axis, Rotate, Jump, Punch, Shake, CameraSize };
  // The Vec3 a tween reads and writes.
  enum class Property : std::uint8_t { Position, LocalPosition, LocalScale };

  struct VectorLerp {
    Vec3 from, to;
  };
  struct ScalarLerp {
    float from, to;
  };
  struct Spin {
    float target, from, delta;
  };
  struct Zoom {  // the size starts this share of the way from end to the camera's size
    float from, to, kept;
  };
  struct Hop {
    Vec3 from, to;
    float power;
    int jumps;
  };
  struct Path {  // punch and shake: start plus offsets from segments_[first, first + count)
    Vec3 start;
    std::uint32_t first, count;
    std::uint32_t cursor;  // the segment the last pass sampled
  };
  union KindData {  // the member in use follows Kind
    KindData() : vector{} {}
    VectorLerp vector;
    ScalarLerp scalar;
    Spin spin;
    Zoom zoom;
    Hop hop;
    Path path;
  };

  // Fields every pass reads come first, so that a waiting tween or call costs one cache line.
  struct Tween {
    Kind kind = Kind::Call;
    Property property = Property::Position;
    std::uint8_t axis = 0;  // Kind::Axis: 0 = x, 1 = y
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool snapping = false;
    bool delayDone = true;
    bool started = false;
    bool alive = true;
    std::uint32_t slot = 0;
    double duration = 0;
    double delay = 0;
    double delayElapsed = 0;
    double t = 0;              // running time after the delay
    ObjectRef object;          // the target object; for camera tweens the camera's object
    KindData data;
    Camera* camera = nullptr;  // camera tweens: the target; only used while object is alive
    std::function<void()> onComplete;
  };

  struct Slot {
    std::uint32_t generation = 1;  // 0 is never used, so a default handle matches nothing
    std::uint32_t index = 0;       // position in tweens_
  };

  TweenRef Add(Tween tween);
  TweenRef VectorTween(const char* operation, Property property, ObjectRef target, Vec3 end, double duration);
  TweenRef AxisTween(const char* operation, Property property, std::uint8_t axis, ObjectRef target, float end,
                     double duration);
  TweenRef JumpTween(const char* operation, Property property, ObjectRef target, Vec3 end, float power, int jumps,
                     double duration);
  // Adds a punch or shake whose segments were appended from firstSegment on, cut to the motion scale.
  TweenRef AddPath(Tween tween, std::size_t firstSegment);
  // Draws the shake's directions now; nothing is created for a duration <= 0. Exactly one of
  // strength and axes is used, as in ShakeShape.
  TweenRef AddShake(Tween tween, float strength, std::optional<Vec3> axes, bool planar, int vibrato,
                    float randomness, bool fadeOut);
  Tween* Find(std::uint32_t slot, std::uint32_t generation);
  const Tween* Find(std::uint32_t slot, std::uint32_t generation) const;
  // False, with a warning, for an empty handle or an object of another scene.
  bool Accepts(ObjectRef target, const char* operation);
  Tween ObjectTween(Kind kind, Property property, ObjectRef target, double duration);
  Tween CameraTween(Kind kind, Camera& camera, double duration);
  double CheckedSeconds(double seconds, const char* what);

  // A live target: its object's data (read and written directly, one lookup per tween and pass)
  // and, for camera tweens, the camera.
  struct Target {
    Scene::ObjectData* data = nullptr;
    Camera* camera = nullptr;
  };
  // The target if it still exists, else an empty Target.
  Target Resolve(const Tween& tween);
  Vec3 Read(const Scene::ObjectData& object, Property property) const;
  void Store(Scene::ObjectData& object, Property property, Vec3 value);
  void Advance(std::size_t index, double dtScaled, double dtUnscaled);
  void Start(Tween& tween, Target target);
  void Write(Tween& tween, Target target, bool done);
  // Ends the tween and runs its callback; the tween reference is invalid afterwards.
  void Finish(Tween& tween);
  void CompleteNow(std::size_t index);
  void Die(Tween& tween);
  template <class Match> int KillMatching(Match match, bool complete);
  void Compact();

  Scene& scene_;
  Log fallbackLog_;
  Log& log_;
  SeededRandom random_;
  std::vector<Tween> tweens_;         // creation order
  std::vector<PathSegment> segments_;  // punch and shake paths, in the order of their tweens
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t activeCount_ = 0;
  float motionScale_ = 1;
  bool inPass_ = false;
};

}  // namespace vx

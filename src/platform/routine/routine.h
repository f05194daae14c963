// Timed routines: C++20 coroutines that a behaviour starts and that suspend on a wait
// (`co_await WaitSeconds{0.5}`, `WaitRealSeconds`, `NextFrame`) and resume in a later frame.
// RoutineScheduler owns the coroutine frames and resumes them once per frame, after the behaviour
// updates; it relies on the Scene to report behaviours that stop running. It must never resume a
// routine whose owner is disabled, deactivated or destroyed: those frames are destroyed instead.
//
// Timing: a Step's dt is the time that passed before its frame began, so a wait counts time only
// from the Steps of the frames after the one it began in (whether it began in an update before the
// Step or inside the Step). A wait of S seconds resumes in the first such Step where its summed dt
// reaches S - 1e-6. With steps of 1/60 s, WaitSeconds{0.5} begun during frame F resumes during
// the Step of frame F + 30; NextFrame and WaitSeconds{0} begun during frame F resume during the
// Step of frame F + 1. WaitSeconds sums the scaled dt, so it never resumes while the time scale
// is 0 (unless S is 0); WaitRealSeconds sums the unscaled dt.
//
// Write routines as member or free functions taking their arguments by value: the frame copies
// value parameters but keeps references and `this` as they are, so a capturing lambda must outlive
// the routine it returns.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace vx {

class Behaviour;
class Scene;

// Waits S seconds of scaled game time.
struct WaitSeconds {
  double seconds = 0;
};
// Waits S seconds of unscaled (real) time.
struct WaitRealSeconds {
  double seconds = 0;
};
// Waits for the next frame.
struct NextFrame {};

// The return type of a routine coroutine. Created suspended; the scheduler runs it. Owns the
// coroutine frame and destroys it; move-only.
class Routine {
 public:
  enum class Clock { Scaled, Unscaled, Frame };
  struct Wait {
    Clock clock = Clock::Frame;
    double seconds = 0;
  };

  struct promise_type {
    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
    // Only the waits of this header may be awaited.
    std::suspend_always await_transform(WaitSeconds w) noexcept { return Await({Clock::Scaled, w.seconds}); }
    std::suspend_always await_transform(WaitRealSeconds w) noexcept { return Await({Clock::Unscaled, w.seconds}); }
    std::suspend_always await_transform(NextFrame) noexcept { return Await({Clock::Frame, 0}); }

    Wait wait;                   // the wait the routine is suspended on
    std::exception_ptr failure;  // what escaped the routine's body, if anything

   private:
    std::suspend_always Await(Wait w) noexcept {
      wait = w;
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // False for a moved-from or default routine.
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void Reset();

  std::coroutine_handle<promise_type> handle_;
};

// Names one started routine; empty (false) when the start was refused.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Runs the routines of one scene. Starting and stopping routines from inside a routine or a hook is
// safe at any time: a routine started during a Step runs its first part at once and is stepped from
// the next frame on. A routine stopped while it runs (it stops itself or disables its own owner)
// runs on to its next co_await, then is destroyed without resuming. Step is not re-entrant.
//
// An exception escaping a routine ends that routine (its frame is destroyed) and is rethrown: from
// Start when it escapes the first part, otherwise from Step once every other routine due in that
// Step has run (only the first one of a Step is rethrown).
class RoutineScheduler {
 public:
  // Listens for behaviours of scene that stop running. Either of the two may be destroyed first.
  explicit RoutineScheduler(Scene& scene);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs routine up to its first co_await and keeps it until it ends or is stopped. Refused (empty
  // handle, nothing runs, the frame is destroyed) when owner is not active and enabled; so start
  // routines from OnEnable, Start or Update, not Awake.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  // Destroys the routine's frame; false when it had already ended or been stopped.
  bool Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  // Whether the routine has neither ended nor been stopped.
  bool Running(RoutineHandle handle) const;

  // Resumes the routines whose waits are over; dt in seconds, negative counts as 0.
  void Step(double dtScaled, double dtUnscaled);
  // Routines that have neither ended nor been stopped.
  std::size_t Count() const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    const Behaviour* owner = nullptr;
    Routine routine;
    Routine::Wait wait;
    double waited = 0;            // seconds summed since the wait began
    std::uint64_t waitFrame = 0;  // the frame the wait began in: its Step does not count
    bool running = false;         // being resumed (possibly further up the stack)
    bool stopped = false;         // ended or stopped; the entry is erased later
  };

  class Busy;

  void Resume(Entry& entry, std::exception_ptr& failure);
  void Halt(Entry& entry);
  bool Due(Entry& entry, double dtScaled, double dtUnscaled) const;
  Entry* FindLive(RoutineHandle handle) const;
  std::uint64_t CurrentFrame() const { return inStep_ ? steps_ : steps_ + 1; }
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;  // start order; entries stay put while stepping
  std::uint64_t nextId_ = 1;
  std::uint64_t steps_ = 0;  // Steps begun so far
  bool inStep_ = false;
  int depth_ = 0;            // scheduler calls on the stack; entries are erased at depth 0
  // The scene's listener reaches the scheduler only while this token lives.
  std::shared_ptr<RoutineScheduler*> self_;
};

}  // namespace vx

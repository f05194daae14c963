#include "platform/routine/routine.h"

#include <algorithm>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace vx {

namespace {

// Waits are met within this much of their length, so that sums of frame times such as 30 x 1/60
// count as the 0.5 s they stand for.
constexpr double kWaitTolerance = 1e-6;

double NonNegative(double seconds) { return seconds > 0 ? seconds : 0; }  // NaN counts as 0 too

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    Reset();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

void Routine::Reset() {
  if (handle_) std::exchange(handle_, {}).destroy();
}

// Entries are erased only when the outermost scheduler call returns, so that no call further up
// the stack (a Step loop, a Start whose routine is running) loses the entry it is working on.
class RoutineScheduler::Busy {
 public:
  explicit Busy(RoutineScheduler& s) : s_(s) { ++s_.depth_; }
  ~Busy() {
    if (--s_.depth_ == 0) s_.Compact();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  RoutineScheduler& s_;
};

RoutineScheduler::RoutineScheduler(Scene& scene) : self_(std::make_shared<RoutineScheduler*>(this)) {
  scene.AddBehaviourStoppedListener([weak = std::weak_ptr<RoutineScheduler*>(self_)](Behaviour& b) {
    if (auto self = weak.lock()) (*self)->StopAll(b);
  });
}

RoutineScheduler::~RoutineScheduler() {
  self_.reset();
  // Moved out first: a frame's destructors could still start routines while the list is cleared.
  auto doomed = std::move(entries_);
  doomed.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.Valid() || !owner.IsActiveAndEnabled()) return {};
  std::exception_ptr failure;
  RoutineHandle handle;
  {
    Busy busy(*this);
    auto& entry = *entries_.emplace_back(std::make_unique<Entry>());
    entry.id = nextId_++;
    entry.owner = &owner;
    entry.routine = std::move(routine);
    handle.id = entry.id;
    Resume(entry, failure);
  }
  if (failure) std::rethrow_exception(failure);
  return handle;
}

bool RoutineScheduler::Stop(RoutineHandle handle) {
  Busy busy(*this);
  Entry* entry = FindLive(handle);
  if (!entry) return false;
  Halt(*entry);
  return true;
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  Busy busy(*this);
  // By index with the size re-read: halting may destroy frames whose destructors start routines.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (!entry.stopped && entry.owner == &owner) Halt(entry);
  }
}

bool RoutineScheduler::Running(RoutineHandle handle) const { return FindLive(handle) != nullptr; }

void RoutineScheduler::Step(double dtScaled, double dtUnscaled) {
  dtScaled = NonNegative(dtScaled);
  dtUnscaled = NonNegative(dtUnscaled);
  std::exception_ptr failure;
  {
    Busy busy(*this);
    ++steps_;
    inStep_ = true;
    // Routines started during this Step are appended past n and wait for the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& entry = *entries_[i];
      if (!entry.stopped && !entry.running && Due(entry, dtScaled, dtUnscaled)) Resume(entry, failure);
    }
    inStep_ = false;
  }
  if (failure) std::rethrow_exception(failure);
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Resume(Entry& entry, std::exception_ptr& failure) {
  const auto handle = entry.routine.handle_;
  entry.running = true;
  handle.resume();
  entry.running = false;
  Routine::promise_type& promise = handle.promise();
  if (promise.failure && !failure) failure = promise.failure;
  if (promise.failure || handle.done() || entry.stopped) {
    Halt(entry);
    return;
  }
  entry.wait = promise.wait;
  entry.wait.seconds = NonNegative(entry.wait.seconds);
  entry.waited = 0;
  entry.waitFrame = CurrentFrame();
}

void RoutineScheduler::Halt(Entry& entry) {
  entry.stopped = true;
  if (!entry.running) entry.routine.Reset();  // a running frame is destroyed once it suspends
}

bool RoutineScheduler::Due(Entry& entry, double dtScaled, double dtUnscaled) const {
  if (entry.waitFrame >= steps_) return false;
  switch (entry.wait.clock) {
    case Routine::Clock::Frame: return true;
    case Routine::Clock::Scaled: entry.waited += dtScaled; break;
    case Routine::Clock::Unscaled: entry.waited += dtUnscaled; break;
  }
  return entry.waited >= entry.wait.seconds - kWaitTolerance;
}

RoutineScheduler::Entry* RoutineScheduler::FindLive(RoutineHandle handle) const {
  for (const auto& e : entries_)
    if (e->id == handle.id && !e->stopped) return e.get();
  return nullptr;
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

}  // namespace vx

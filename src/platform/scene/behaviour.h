// Behaviour: a component with lifecycle hooks, run by the Scene. Hook order for one behaviour:
//   Awake      once, when its object is first active in the hierarchy (at AddComponent,
//              Instantiate or SetActive(true)), before OnEnable;
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first Update, at the start of the next update phase;
//   Update     every frame while active and enabled (behaviours in creation order);
//   OnDisable  each time it stops being active and enabled (also just before destruction);
//   OnDestroy  once, when its object is destroyed, if Awake ran.
// The application's own events reach every running behaviour, in creation order, when the
// backend reports them (Scene::BroadcastApplicationEvent): focus gained or lost, paused or
// resumed (sent to the background and back), and quitting.
// Within one object, components are called in the order they were added; objects are visited
// parent first, children in sibling order.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace vx {

class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*pauseStatus*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
  Behaviour& operator=(const Behaviour&) = delete;

 private:
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable ran and OnDisable has not
  static constexpr std::uint32_t kUnplaced = 0xFFFFFFFFu;
  std::uint32_t place_ = kUnplaced;  // index in the scene's list of behaviours, once registered
};

template <class Derived>
using BehaviourOf = ComponentOf<Derived, Behaviour>;

}  // namespace vx

// Singleton<T>: the base of behaviours that exist once per run (PoolManager). It owns the stored
// instance of T and the engine whose scene it searches and creates in; it relies on the Scene to
// find, rename, destroy and keep objects. It must never hold anything but those two per T, and it
// never creates an instance before Bind.
//
// Use: `class PoolManager : public SingletonOf<PoolManager> { static constexpr const char*
// kTypeName = "PoolManager"; ... };` T must be default-constructible and name itself in kTypeName,
// which is both the name of the object the lookup creates and the name it gives a found one.
// The game calls T::Bind(engine) once at start; tests call T::Reset() when their engine goes.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/scene/scene.h"

namespace vx {

template <class T>
class Singleton : public Behaviour {
 public:
  // The engine whose scene holds the instance. Rebinding forgets the stored instance, which
  // belongs to the previous scene.
  static void Bind(Engine& engine) {
    engine_ = &engine;
    Forget();
  }
  // Forgets the binding and the stored instance.
  static void Reset() {
    engine_ = nullptr;
    Forget();
  }

  // The one T: the stored one while its object lives, else found in or added to the bound scene.
  // Throws std::logic_error when nothing is stored and no engine is bound.
  static T* Instance() {
    if (instance_ && !instanceObject_.Alive()) Forget();  // a destroyed instance counts as none
    if (!instance_) Lookup();
    return instance_;
  }
  // Replaces the stored instance (null forgets it). Not owned.
  static void SetInstance(T* instance) {
    instance_ = instance;
    instanceObject_ = instance ? instance->GetGameObject() : ObjectRef{};
  }

 protected:
  Singleton() = default;

 private:
  static void Forget() { SetInstance(nullptr); }

  static void Lookup() {
    if (!engine_)
      throw std::logic_error(std::string("Singleton ") + T::kTypeName + " used before Bind(Engine&)");
    Scene& scene = engine_->GetScene();
    const std::vector<T*> found = scene.FindObjectsOfType<T>();
    if (found.size() == 1) {
      SetInstance(found.front());
      found.front()->GetGameObject().SetName(T::kTypeName);
      return;
    }
    if (found.size() > 1) {
      engine_->GetLog().Error(std::string("Class ") + T::kTypeName +
                              " exists multiple times in violation of singleton pattern. Destroying all copies");
      // Handles first: destroying one copy may take others (its children) with it.
      std::vector<ObjectRef> copies;
      for (T* t : found) copies.push_back(t->GetGameObject());
      for (ObjectRef copy : copies) scene.Destroy(copy);
    }
    const ObjectRef object = scene.CreateObject(T::kTypeName);
    SetInstance(&object.AddComponent<T>());
    scene.KeepOnLoad(object);
  }

  static inline Engine* engine_ = nullptr;
  static inline T* instance_ = nullptr;
  static inline ObjectRef instanceObject_;  // tells whether instance_ still points at a live object
};

// The usual way to derive: Clone through T's copy constructor, lookup through Singleton<T>.
template <class T>
using SingletonOf = ComponentOf<T, Singleton<T>>;

}  // namespace vx

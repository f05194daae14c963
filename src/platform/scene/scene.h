// Scene: the table of all scene objects (live objects, templates and objects kept across scene
// loads), their hierarchy, transforms, components and the behaviour lifecycle. It owns every
// object and component; code outside holds ObjectRef handles. Destroying marks an object dead at
// once (handles see it gone, OnDisable/OnDestroy run), and frees its memory at the end of the frame
// so that a behaviour may destroy its own object from inside a hook.
// Templates are ordinary object trees under an inactive holder: they never run, and Instantiate
// deep-copies them (components included) into the live scene.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/scene/scratch_stack.h"

namespace vx {

class Scene {
 public:
  explicit Scene(Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine* GetEngine() const { return engine_; }

  // --- creation and destruction ------------------------------------------------------------------
  ObjectRef CreateObject(std::string name, ObjectRef parent = {});
  // An object under the inactive template holder; build a template tree below it.
  ObjectRef CreateTemplate(std::string name);
  ObjectRef TemplateHolder() const { return templates_; }
  // Deep copy of original (any object or template) placed at a world position and rotation under
  // parent (none: a root object). The copy keeps the original's activeSelf values.
  ObjectRef Instantiate(ObjectRef original, Vec3 position, Vec3 eulerDegrees, ObjectRef parent = {});
  // Deep copy keeping the original's local transform, under parent.
  ObjectRef Instantiate(ObjectRef original, ObjectRef parent = {});
  void Destroy(ObjectRef object);
  // Destroys the object after delaySeconds of scaled game time (0 or less: at once).
  void Destroy(ObjectRef object, float delaySeconds);
  // Marks a root object (or the root above it) to survive LoadScene.
  void KeepOnLoad(ObjectRef object);

  template <class T, class... Args> T& AddComponent(ObjectRef object, Args&&... args);
  template <class T> T* GetComponent(ObjectRef object) const;
  template <class T> T* GetComponentInChildren(ObjectRef object, bool includeInactive) const;
  template <class T> T* GetComponentInParent(ObjectRef object) const;
  template <class T> std::vector<T*> GetComponentsInChildren(ObjectRef object, bool includeInactive) const;
  const std::vector<std::unique_ptr<Component>>* Components(ObjectRef object) const;

  // --- queries --------------------------------------------------------------------------------------
  // Components of type T (or derived) on live objects, in creation order; inactive objects and
  // templates only when asked.
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Calls visit(T&) on each component FindObjectsOfType would return, allocating nothing once the
  // scene's scratch memory has grown. The set is taken before the first call: components added
  // meanwhile wait for the next query, and those destroyed meanwhile are still visited.
  template <class T, class Visit>
  void ForEachObjectOfType(Visit&& visit, bool includeInactive = false) const;
  // The first live root-level or nested object with that name, templates excluded.
  ObjectRef Find(const std::string& name) const;
  std::vector<ObjectRef> Roots() const;
  // The root objects' table indices, in order (no copy, for walks that run every frame).
  const std::vector<std::uint32_t>& RootIndices() const { return roots_; }
  std::size_t LiveObjectCount() const { return liveCount_; }

  // --- frame driving (called by the Engine in its documented order) -------------------------------
  // Start for behaviours that have not started, then Update for every active, enabled behaviour.
  void RunUpdate();
  // Calls event on every running behaviour, in creation order (the application's focus, pause
  // and quit events).
  void BroadcastApplicationEvent(const std::function<void(Behaviour&)>& event);
  void TickDelayedDestroys(double dtScaled);
  // Frees destroyed objects and performs a pending scene load.
  void EndFrame();

  // --- scene loading ---------------------------------------------------------------------------------
  const std::string& ActiveSceneName() const { return activeName_; }
  void RegisterSceneBuilder(const std::string& name, std::function<void(Scene&)> build);
  // Requests a load; at the end of the frame every root object not kept is destroyed, the builder
  // registered for name runs, then the scene-loaded listeners.
  void LoadScene(const std::string& name);
  // Loads at once, as the end of a frame would: for the first scene, before any frame runs.
  void LoadSceneNow(const std::string& name);
  void AddSceneLoadedListener(std::function<void(const std::string& name)> listener);

  // Called whenever a behaviour stops running (disabled, deactivated or destroyed); the routine
  // scheduler uses it to stop the behaviour's routines.
  void AddBehaviourStoppedListener(std::function<void(Behaviour&)> listener);

  // --- used by ObjectRef -------------------------------------------------------------------------------
  struct ObjectData;
  ObjectData* Data(ObjectRef ref);
  const ObjectData* Data(ObjectRef ref) const;
  ObjectRef RefOf(std::uint32_t index) const;
  void SetActive(ObjectRef ref, bool active);
  void SetParent(ObjectRef ref, ObjectRef parent, bool keepWorld);
  void SetBehaviourEnabled(Behaviour& behaviour, bool enabled);
  Affine2 LocalToWorld(const ObjectData& data) const;
  Vec3 WorldPosition(const ObjectData& data) const;
  Vec3 WorldEuler(const ObjectData& data) const;
  Vec3 LossyScale(const ObjectData& data) const;
  void SetWorldPosition(ObjectData& data, Vec3 world);
  void SetWorldEuler(ObjectData& data, Vec3 world);

  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  struct ObjectData {
    std::uint32_t generation = 0;
    bool alive = false;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool keepOnLoad = false;
    std::string name;
    std::uint32_t parent = kNone;
    std::vector<std::uint32_t> children;
    Vec3 localPosition;
    Vec3 localEuler;
    Vec3 localScale{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components;
  };

 private:
  std::uint32_t Allocate(std::string name);
  ObjectRef CloneTree(std::uint32_t source, std::uint32_t parent, CloneMap& map);
  Component& Attach(std::uint32_t index, std::unique_ptr<Component> component);
  void Register(Component& component);
  ObjectRef FinishClone(ObjectRef clone, const CloneMap& map);
  void AttachToParent(std::uint32_t index, std::uint32_t parent);
  void DetachFromParent(std::uint32_t index);
  bool ParentActive(std::uint32_t parent) const;
  void RefreshActivity(std::uint32_t index);
  void StartRunning(Behaviour& behaviour);
  void StopRunning(Behaviour& behaviour);
  void DestroyTree(std::uint32_t index);
  void CollectSubtree(std::uint32_t index, std::vector<std::uint32_t>& out) const;
  // Depth-first, parent first: the first object below and including index with that name.
  ObjectRef FindByName(std::uint32_t index, const std::string& name) const;
  void PerformLoad();
  template <class T> T* FindInChildren(std::uint32_t index, bool includeInactive) const;
  // c as a T, or null. After the first component of a type the answer comes from a table.
  template <class T>
  T* As(Component* c) const;
  template <class T>
  void CollectOfType(bool includeInactive, std::vector<Component*>& out) const;
  template <class T> void CollectInChildren(std::uint32_t index, bool includeInactive, std::vector<T*>& out) const;

  struct DelayedDestroy {
    ObjectRef object;
    double remaining;
  };

  Engine* engine_;
  std::deque<ObjectData> objects_;  // deque: references stay valid while hooks create objects
  std::vector<std::uint32_t> freeList_;
  std::vector<std::uint32_t> pendingFree_;
  std::vector<std::unique_ptr<Component>> graveyard_;
  std::vector<std::uint32_t> roots_;
  std::size_t liveCount_ = 0;
  ObjectRef templates_;
  std::vector<Behaviour*> behaviours_;  // creation order; destroyed ones leave at EndFrame
  // Behaviours running that have not started: RunUpdate's Start pass ends when none is left.
  int awaitingStart_ = 0;
  std::vector<std::vector<Component*>> byType_;  // by ComponentTypeId: one bucket per type
  std::vector<std::uint32_t> typeOrder_;         // the types in the order first registered
  // [asked type][component type]: unknown, is one, is not one (As).
  enum class IsA : std::uint8_t { Unknown, Yes, No };
  mutable std::vector<std::vector<IsA>> isA_;
  mutable ScratchStack<Component*> componentScratch_;
  ScratchStack<std::uint32_t> indexScratch_;
  ScratchStack<ObjectRef> refScratch_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::string activeName_ = "main";
  std::string pendingLoad_;
  bool loadPending_ = false;
  std::unordered_map<std::string, std::function<void(Scene&)>> builders_;
  std::vector<std::function<void(const std::string&)>> loadedListeners_;
  std::vector<std::function<void(Behaviour&)>> stoppedListeners_;
};

// ---- templates and the table's lookups, inline: every component lookup starts with one -------------

inline Scene::ObjectData* Scene::Data(ObjectRef ref) {
  if (ref.GetScene() != this || ref.Index() >= objects_.size()) return nullptr;
  ObjectData& d = objects_[ref.Index()];
  return d.alive && d.generation == ref.Generation() ? &d : nullptr;
}

inline const Scene::ObjectData* Scene::Data(ObjectRef ref) const { return const_cast<Scene*>(this)->Data(ref); }

template <class T, class... Args>
T& Scene::AddComponent(ObjectRef object, Args&&... args) {
  ObjectData* data = Data(object);
  if (!data) {  // a dead handle gets a component that belongs to nothing and is freed at frame end
    graveyard_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T&>(*graveyard_.back());
  }
  return static_cast<T&>(Attach(object.Index(), std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Scene::GetComponent(ObjectRef object) const {
  const ObjectData* data = Data(object);
  if (!data) return nullptr;
  for (const auto& c : data->components)
    if (T* t = As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Scene::FindInChildren(std::uint32_t index, bool includeInactive) const {
  const ObjectData& data = objects_[index];
  if (!includeInactive && !data.activeInHierarchy) return nullptr;
  for (const auto& c : data.components)
    if (T* t = As<T>(c.get())) return t;
  for (std::uint32_t child : data.children)
    if (T* t = FindInChildren<T>(child, includeInactive)) return t;
  return nullptr;
}

template <class T>
T* Scene::GetComponentInChildren(ObjectRef object, bool includeInactive) const {
  return Data(object) ? FindInChildren<T>(object.Index(), includeInactive) : nullptr;
}

template <class T>
T* Scene::GetComponentInParent(ObjectRef object) const {
  for (const ObjectData* data = Data(object); data;
       data = data->parent == kNone ? nullptr : &objects_[data->parent])
    for (const auto& c : data->components)
      if (T* t = As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void Scene::CollectInChildren(std::uint32_t index, bool includeInactive, std::vector<T*>& out) const {
  const ObjectData& data = objects_[index];
  if (!includeInactive && !data.activeInHierarchy) return;
  for (const auto& c : data.components)
    if (T* t = As<T>(c.get())) out.push_back(t);
  for (std::uint32_t child : data.children) CollectInChildren<T>(child, includeInactive, out);
}

template <class T>
std::vector<T*> Scene::GetComponentsInChildren(ObjectRef object, bool includeInactive) const {
  std::vector<T*> out;
  if (Data(object)) CollectInChildren<T>(object.Index(), includeInactive, out);
  return out;
}

template <class T>
T* Scene::As(Component* c) const {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);
  } else {
    if (c->typeId_ == Component::kUnregistered) return dynamic_cast<T*>(c);
    static const std::uint32_t asked = ComponentTypeId(typeid(T));
    if (asked >= isA_.size()) isA_.resize(asked + 1);
    std::vector<IsA>& row = isA_[asked];
    if (c->typeId_ >= row.size()) row.resize(c->typeId_ + 1, IsA::Unknown);
    IsA& known = row[c->typeId_];
    if (known == IsA::Unknown) known = dynamic_cast<T*>(c) ? IsA::Yes : IsA::No;
    return known == IsA::Yes ? static_cast<T*>(c) : nullptr;
  }
}

template <class T>
void Scene::CollectOfType(bool includeInactive, std::vector<Component*>& out) const {
  for (std::uint32_t type : typeOrder_) {
    const std::vector<Component*>& bucket = byType_[type];
    if (bucket.empty() || !As<T>(bucket.front())) continue;  // a bucket holds one type
    for (Component* c : bucket) {
      const ObjectData* data = Data(c->GetGameObject());
      if (data && (includeInactive || data->activeInHierarchy)) out.push_back(c);
    }
  }
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObjectOfType<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
  return out;
}

template <class T, class Visit>
void Scene::ForEachObjectOfType(Visit&& visit, bool includeInactive) const {
  const ScratchStack<Component*>::Lease found(componentScratch_);
  CollectOfType<T>(includeInactive, *found);
  for (Component* c : *found) visit(*As<T>(c));
}

// ---- ObjectRef and CloneMap templates ------------------------------------------------------------------

template <class T> T* ObjectRef::GetComponent() const { return scene_ ? scene_->GetComponent<T>(*this) : nullptr; }
template <class T> T* ObjectRef::GetComponentInChildren(bool includeInactive) const {
  return scene_ ? scene_->GetComponentInChildren<T>(*this, includeInactive) : nullptr;
}
template <class T> T* ObjectRef::GetComponentInParent() const {
  return scene_ ? scene_->GetComponentInParent<T>(*this) : nullptr;
}
template <class T> std::vector<T*> ObjectRef::GetComponentsInChildren(bool includeInactive) const {
  return scene_ ? scene_->GetComponentsInChildren<T>(*this, includeInactive) : std::vector<T*>{};
}
template <class T, class... Args> T& ObjectRef::AddComponent(Args&&... args) const {
  return scene_->AddComponent<T>(*this, std::forward<Args>(args)...);
}

template <class T>
void CloneMap::Remap(T*& component) const {
  if (!component) return;
  const ObjectRef original = component->GetGameObject();
  const ObjectRef clone = Map(original);
  if (clone == original) return;
  const auto* from = original.GetScene()->Components(original);
  const auto* to = clone.GetScene()->Components(clone);
  if (!from || !to) return;
  for (std::size_t i = 0; i < from->size() && i < to->size(); ++i)
    if ((*from)[i].get() == component) {
      component = dynamic_cast<T*>((*to)[i].get());
      return;
    }
}

}  // namespace vx

// Scene: the table of all scene objects (live objects, templates and objects kept across scene
// loads), their hierarchy, transforms, components and the behaviour lifecycle. It owns every
// object and component; code outside holds ObjectRef handles. Destroying marks an object dead at
// once (handles see it gone, OnDisable/OnDestroy run), and frees its memory at the end of the frame
// so that a behaviour may destroy its own object from inside a hook.
// Templates are ordinary object trees under an inactive holder: they never run, and Instantiate
// deep-copies them (components included) into the live scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/chunked_table.h"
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
  struct ComponentSlot;
  const std::vector<ComponentSlot>* Components(ObjectRef object) const;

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

  // One of an object's components with its type's number beside it, so that a lookup by type
  // reads the object's list alone and never the components on the heap that it passes over.
  struct ComponentSlot {
    std::uint32_t typeId = Component::kUnregistered;  // the component's own until it is registered
    std::unique_ptr<Component> component;

    Component* get() const { return component.get(); }
    Component* operator->() const { return component.get(); }
    Component& operator*() const { return *component; }
  };

  // An object's flags, kept in a dense table of their own apart from its other data: every handle
  // check reads them, and the activity tests of the frame's walks read nothing else.
  struct ObjectState {
    std::uint32_t generation = 0;
    bool alive = false;
    bool activeSelf = true;
    bool activeInHierarchy = false;
  };
  const ObjectState* State(ObjectRef ref) const;  // null for a dead handle

  // What a component lookup reads comes first, on one cache line.
  struct ObjectData {
    bool keepOnLoad = false;
    std::uint32_t parent = kNone;
    std::vector<ComponentSlot> components;
    Vec3 localPosition;
    Vec3 localEuler;
    Vec3 localScale{1, 1, 1};
    std::vector<std::uint32_t> children;
    std::string name;
  };

 private:
  std::uint32_t Allocate(std::string name);
  ObjectRef CloneTree(std::uint32_t source, std::uint32_t parent, CloneMap& map);
  Component& Attach(std::uint32_t index, std::unique_ptr<Component> component);
  void Register(ComponentSlot& slot);
  ObjectRef FinishClone(ObjectRef clone, const CloneMap& map);
  void AttachToParent(std::uint32_t index, std::uint32_t parent);
  void DetachFromParent(std::uint32_t index);
  bool ParentActive(std::uint32_t parent) const;
  void RefreshActivity(std::uint32_t index);
  void StartRunning(Behaviour& behaviour);
  void NoteUpdating(const Behaviour& b) {
    if (b.place_ == Behaviour::kUnplaced) return;  // a copy not registered yet: not the scene's
    const bool updating = b.running_ && b.started_;
    if (updating_[b.place_] != updating) updatingChanged_ = true;
    updating_[b.place_] = updating;
  }
  void StopRunning(Behaviour& behaviour);
  void DestroyTree(std::uint32_t index);
  void CollectSubtree(std::uint32_t index, std::vector<std::uint32_t>& out) const;
  // Depth-first, parent first: the first object below and including index with that name.
  ObjectRef FindByName(std::uint32_t index, const std::string& name) const;
  void PerformLoad();
  template <class T> T* FindInChildren(std::uint32_t index, bool includeInactive) const;
  // c as a T, or null. After the first component of a type the answer comes from a table.
  template <class T>
  T* As(Component* c) const {
    return As<T>(c->typeId_, c);
  }
  // The same for a component whose type number is known (a slot's): c is not read unless its
  // type was never asked about as a T.
  template <class T>
  T* As(std::uint32_t typeId, Component* c) const;
  template <class T>
  T* As(const ComponentSlot& slot) const {
    return As<T>(slot.typeId, slot.get());
  }
  // Fills the table's entry for (asked, c's type) with one dynamic_cast.
  template <class T>
  bool LearnIsA(std::uint32_t asked, std::uint32_t typeId, Component* c) const;
  template <class T>
  void CollectOfType(bool includeInactive, std::vector<Component*>& out) const;
  // The registered types that are a T (or derive from it), in the order first registered.
  template <class T>
  const std::vector<std::uint32_t>& TypesThatAre() const;
  bool IsKnownToBe(std::uint32_t asked, std::uint32_t typeId) const {
    return asked < isA_.size() && typeId < isA_[asked].size() && isA_[asked][typeId] == IsA::Yes;
  }
  template <class T> void CollectInChildren(std::uint32_t index, bool includeInactive, std::vector<T*>& out) const;

  struct DelayedDestroy {
    ObjectRef object;
    double remaining;
  };

  Engine* engine_;
  ChunkedTable<ObjectData> objects_;  // references stay valid while hooks create objects
  std::vector<ObjectState> states_;   // by object index, beside objects_
  std::vector<std::uint32_t> freeList_;
  std::vector<std::uint32_t> pendingFree_;
  std::vector<std::unique_ptr<Component>> graveyard_;
  std::vector<std::uint32_t> roots_;
  std::size_t liveCount_ = 0;
  ObjectRef templates_;
  std::vector<Behaviour*> behaviours_;  // creation order; destroyed ones leave at EndFrame
  // Beside behaviours_: whether each runs and has started, so that the update pass reads only the
  // behaviours it calls. Kept by NoteUpdating wherever running_ or started_ change.
  std::vector<std::uint8_t> updating_;
  // The places whose updating_ is set, in order, rebuilt by the update pass after any change.
  std::vector<std::uint32_t> updateOrder_;
  bool updatingChanged_ = true;
  // Behaviours running that have not started: RunUpdate's Start pass ends when none is left.
  int awaitingStart_ = 0;
  // A registered component with its object's index, so that a query tests the object's activity
  // without reading the component. Within a frame the index still names the component's object
  // even once it is destroyed: indices are reused only after EndFrame has dropped the dead.
  struct Filed {
    Component* component;
    std::uint32_t object;
  };
  std::vector<std::vector<Filed>> byType_;       // by ComponentTypeId: one bucket per type
  std::vector<std::uint32_t> typeOrder_;         // the types in the order first registered
  // [asked type][component type]: unknown, is one, is not one (As).
  enum class IsA : std::uint8_t { Unknown, Yes, No };
  mutable std::vector<std::vector<IsA>> isA_;
  // [asked type]: TypesThatAre's answer, good while no bucket has filled since (typesVersion_).
  struct TypeList {
    std::uint64_t version = ~std::uint64_t{0};
    std::vector<std::uint32_t> types;
  };
  mutable std::vector<TypeList> typesThatAre_;
  std::uint64_t typesVersion_ = 0;  // counts the buckets that went from empty to filled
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

inline const Scene::ObjectState* Scene::State(ObjectRef ref) const {
  if (ref.GetScene() != this || ref.Index() >= states_.size()) return nullptr;
  const ObjectState& s = states_[ref.Index()];
  return s.alive && s.generation == ref.Generation() ? &s : nullptr;
}

inline Scene::ObjectData* Scene::Data(ObjectRef ref) { return State(ref) ? &objects_[ref.Index()] : nullptr; }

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
  for (const ComponentSlot& slot : data->components)
    if (T* t = As<T>(slot)) return t;
  return nullptr;
}

template <class T>
T* Scene::FindInChildren(std::uint32_t index, bool includeInactive) const {
  if (!includeInactive && !states_[index].activeInHierarchy) return nullptr;
  const ObjectData& data = objects_[index];
  for (const ComponentSlot& slot : data.components)
    if (T* t = As<T>(slot)) return t;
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
    for (const ComponentSlot& slot : data->components)
      if (T* t = As<T>(slot)) return t;
  return nullptr;
}

template <class T>
void Scene::CollectInChildren(std::uint32_t index, bool includeInactive, std::vector<T*>& out) const {
  if (!includeInactive && !states_[index].activeInHierarchy) return;
  const ObjectData& data = objects_[index];
  for (const ComponentSlot& slot : data.components)
    if (T* t = As<T>(slot)) out.push_back(t);
  for (std::uint32_t child : data.children) CollectInChildren<T>(child, includeInactive, out);
}

template <class T>
std::vector<T*> Scene::GetComponentsInChildren(ObjectRef object, bool includeInactive) const {
  std::vector<T*> out;
  if (Data(object)) CollectInChildren<T>(object.Index(), includeInactive, out);
  return out;
}

template <class T>
T* Scene::As(std::uint32_t typeId, Component* c) const {
  if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(c);
  } else {
    if (typeId == Component::kUnregistered) return dynamic_cast<T*>(c);
    static const std::uint32_t asked = ComponentTypeId(typeid(T));
    if (typeId == asked) return static_cast<T*>(c);  // the type itself: no table needed
    if (asked < isA_.size() && typeId < isA_[asked].size()) {
      const IsA known = isA_[asked][typeId];
      if (known != IsA::Unknown) return known == IsA::Yes ? static_cast<T*>(c) : nullptr;
    }
    return LearnIsA<T>(asked, typeId, c) ? static_cast<T*>(c) : nullptr;
  }
}

template <class T>
bool Scene::LearnIsA(std::uint32_t asked, std::uint32_t typeId, Component* c) const {
  if (asked >= isA_.size()) isA_.resize(asked + 1);
  std::vector<IsA>& row = isA_[asked];
  if (typeId >= row.size()) row.resize(typeId + 1, IsA::Unknown);
  row[typeId] = dynamic_cast<T*>(c) ? IsA::Yes : IsA::No;
  return row[typeId] == IsA::Yes;
}

template <class T>
const std::vector<std::uint32_t>& Scene::TypesThatAre() const {
  static const std::uint32_t asked = ComponentTypeId(typeid(T));
  if (asked >= typesThatAre_.size()) typesThatAre_.resize(asked + 1);
  TypeList& list = typesThatAre_[asked];
  if (list.version == typesVersion_) return list.types;
  list.types.clear();
  for (std::uint32_t type : typeOrder_) {
    const std::vector<Filed>& bucket = byType_[type];
    // A type met only in an empty bucket is left for the version its first component brings.
    if (!bucket.empty() ? As<T>(type, bucket.front().component) != nullptr : IsKnownToBe(asked, type))
      list.types.push_back(type);
  }
  list.version = typesVersion_;
  return list.types;
}

template <class T>
void Scene::CollectOfType(bool includeInactive, std::vector<Component*>& out) const {
  for (std::uint32_t type : TypesThatAre<T>())
    for (const Filed& filed : byType_[type]) {
      const ObjectState& state = states_[filed.object];
      if (state.alive && (includeInactive || state.activeInHierarchy)) out.push_back(filed.component);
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
  // Every one found is of a type that is a T. The components lie spread over the heap: fetch ahead.
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < found->size(); ++i) {
    if (i + kAhead < found->size()) __builtin_prefetch((*found)[i + kAhead]);
    Component* c = (*found)[i];
    if constexpr (std::is_base_of_v<Component, T>) visit(*static_cast<T*>(c));
    else visit(*dynamic_cast<T*>(c));
  }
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

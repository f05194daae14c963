/*
 * Keeps the objects in two tables that share an index, and drives their components from attachment
 * to release. New and cloned components are registered by type, and behaviours also join a list in
 * creation order that RunUpdate walks. Activity changes funnel through RefreshActivity, which
 * calls StartRunning or StopRunning. Destruction marks a tree dead at once, but its components and
 * slots are released in EndFrame, so pointers held by running hooks last until then. EndFrame also
 * performs a scene load requested during the frame.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <mutex>
#include <typeindex>

namespace vx {

std::uint32_t ComponentTypeId(const std::type_info& type) {
  // Scenes of several threads may register at once (each scene on one thread).
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  const std::lock_guard lock(mutex);
  // The size is read before the insertion, so the first type gets 0 and the next 1; a type already
  // present keeps its number.
  return ids.try_emplace(type, static_cast<std::uint32_t>(ids.size())).first->second;
}

Scene::Scene(Engine* engine) : engine_(engine) {
  // Objects below this root are inactive in the hierarchy, so their behaviours get no Awake until
  // a clone is placed under an active parent. Keeping it on load lets templates outlast scene
  // changes.
  templates_ = CreateObject("Templates");
  SetActive(templates_, false);
  KeepOnLoad(templates_);
}

Scene::~Scene() {
  // Tear down without running hooks on a half-destroyed world: behaviours may reach other objects.
  objects_.ForEach([](ObjectData& data) { data.components.clear(); });
}

// ---- table ---------------------------------------------------------------------------------------------

ObjectRef Scene::RefOf(std::uint32_t index) const {
  // Uses the slot's present generation, so code that must notice a destruction takes the handle
  // beforehand, as DestroyTree does.
  return ObjectRef(const_cast<Scene*>(this), index, states_[index].generation);
}

// Reuses the most recently freed slot first. Both tables grow together, so one index is valid in
// each.
std::uint32_t Scene::Allocate(std::string name) {
  std::uint32_t index;
  if (!freeList_.empty()) {
    index = freeList_.back();
    freeList_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back();
    states_.emplace_back();
  }
  ObjectData& d = objects_[index];
  d = ObjectData{};
  d.name = std::move(name);
  // The generation outlives the reset; otherwise an old handle to this slot would match the new
  // object.
  states_[index] = {.generation = states_[index].generation, .alive = true};
  ++liveCount_;
  return index;
}

ObjectRef Scene::CreateObject(std::string name, ObjectRef parent) {
  const std::uint32_t index = Allocate(std::move(name));
  const ObjectData* p = Data(parent);
  AttachToParent(index, p ? parent.Index() : kNone);
  // Set directly rather than through RefreshActivity, since a new object has no components whose
  // hooks could run.
  states_[index].activeInHierarchy = ParentActive(objects_[index].parent);
  return RefOf(index);
}

ObjectRef Scene::CreateTemplate(std::string name) { return CreateObject(std::move(name), templates_); }

const std::vector<Scene::ComponentSlot>* Scene::Components(ObjectRef object) const {
  const ObjectData* d = Data(object);
  return d ? &d->components : nullptr;
}

// ---- hierarchy --------------------------------------------------------------------------------------------

void Scene::AttachToParent(std::uint32_t index, std::uint32_t parent) {
  // Appends, so the object becomes the last sibling. Activity is left to the caller.
  objects_[index].parent = parent;
  (parent == kNone ? roots_ : objects_[parent].children).push_back(index);
}

void Scene::DetachFromParent(std::uint32_t index) {
  const std::uint32_t parent = objects_[index].parent;
  auto& list = parent == kNone ? roots_ : objects_[parent].children;
  // Keeps the order of the remaining siblings, which hook order and sibling indices depend on.
  list.erase(std::remove(list.begin(), list.end(), index), list.end());
  objects_[index].parent = kNone;
}

bool Scene::ParentActive(std::uint32_t parent) const { return parent == kNone || states_[parent].activeInHierarchy; }

void Scene::SetParent(ObjectRef ref, ObjectRef parent, bool keepWorld) {
  ObjectData* d = Data(ref);
  if (!d) return;
  const ObjectData* p = Data(parent);
  if (p && parent.IsChildOf(ref)) return;  // would make a cycle
  // Read before detaching, because these values are composed through the old parent.
  const Vec3 pos = WorldPosition(*d), euler = WorldEuler(*d), scale = LossyScale(*d);
  DetachFromParent(ref.Index());
  AttachToParent(ref.Index(), p ? parent.Index() : kNone);
  if (keepWorld) {
    const Vec3 parentScale = p ? LossyScale(*p) : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. With a parent scale of 0,
    // the world value is kept as the local one.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    d->localScale = {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                     safeDiv(scale.z, parentScale.z)};
    SetWorldEuler(*d, euler);
    SetWorldPosition(*d, pos);
  }
  // Comes last, so hooks triggered by the new parent's activity see the final place and transform.
  RefreshActivity(ref.Index());
}

// Lists parents before children: A with children B and C, where B has child D, gives A, B, D, C.
void Scene::CollectSubtree(std::uint32_t index, std::vector<std::uint32_t>& out) const {
  out.push_back(index);
  for (std::uint32_t child : objects_[index].children) CollectSubtree(child, out);
}

// ---- transforms -----------------------------------------------------------------------------------------------

Affine2 Scene::LocalToWorld(const ObjectData& d) const {
  // The local map is applied first, then each ancestor's up to the root. Only the z angle and the
  // x and y scale take part.
  const Affine2 local = Affine2::Trs(d.localPosition.xy(), d.localEuler.z, {d.localScale.x, d.localScale.y});
  return d.parent == kNone ? local : LocalToWorld(objects_[d.parent]) * local;
}

Vec3 Scene::WorldPosition(const ObjectData& d) const {
  if (d.parent == kNone) return d.localPosition;
  const ObjectData& p = objects_[d.parent];
  const Vec2 xy = LocalToWorld(p).Apply(d.localPosition.xy());
  // Depth simply adds up, untouched by scale: a parent at z 2 and a local z of 3 give 5.
  return {xy.x, xy.y, WorldPosition(p).z + d.localPosition.z};
}

Vec3 Scene::WorldEuler(const ObjectData& d) const {
  // Angles are summed per axis without wrapping, so 350 under a parent at 20 reads as 370.
  return d.parent == kNone ? d.localEuler : WorldEuler(objects_[d.parent]) + d.localEuler;
}

Vec3 Scene::LossyScale(const ObjectData& d) const {
  if (d.parent == kNone) return d.localScale;
  const Vec3 p = LossyScale(objects_[d.parent]);
  return {p.x * d.localScale.x, p.y * d.localScale.y, p.z * d.localScale.z};
}

void Scene::SetWorldPosition(ObjectData& d, Vec3 world) {
  if (d.parent == kNone) {
    d.localPosition = world;
    return;
  }
  const ObjectData& p = objects_[d.parent];
  // Undoes WorldPosition: under an unrotated parent at (10, 0) with scale 2, world (14, 0) becomes
  // local (2, 0).
  const Vec2 xy = LocalToWorld(p).Inverse().Apply(world.xy());
  d.localPosition = {xy.x, xy.y, world.z - WorldPosition(p).z};
}

void Scene::SetWorldEuler(ObjectData& d, Vec3 world) {
  // The reverse of WorldEuler: world 90 under a parent at 30 is stored as 60.
  d.localEuler = d.parent == kNone ? world : world - WorldEuler(objects_[d.parent]);
}

// ---- components and lifecycle ---------------------------------------------------------------------------------

Component& Scene::Attach(std::uint32_t index, std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before Register, which files the component under its object's index. The reference c stays
  // good after the move below, since only the owning pointer moves.
  c.object_ = RefOf(index);
  objects_[index].components.push_back({c.typeId_, std::move(component)});
  Register(objects_[index].components.back());
  // On an inactive object the behaviour waits, and RefreshActivity starts it when the object
  // becomes active.
  if (auto* b = As<Behaviour>(&c); b && states_[index].activeInHierarchy) StartRunning(*b);
  return c;
}

void Scene::Register(ComponentSlot& slot) {
  Component& c = *slot;
  // A clone already carries its original's number, which spares it the locked lookup.
  if (c.typeId_ == Component::kUnregistered) c.typeId_ = ComponentTypeId(typeid(c));
  slot.typeId = c.typeId_;
  // Type numbers are shared by all scenes, so one may lie far beyond this scene's table; the gap
  // is filled with empty buckets.
  if (c.typeId_ >= byType_.size()) byType_.resize(c.typeId_ + 1);
  std::vector<Filed>& bucket = byType_[c.typeId_];
  if (bucket.empty()) {
    ++typesVersion_;  // a type whose bucket was empty may be one that queries have not judged yet
    // A bucket can empty and fill again, so the type may already be listed.
    if (std::find(typeOrder_.begin(), typeOrder_.end(), c.typeId_) == typeOrder_.end()) typeOrder_.push_back(c.typeId_);
  }
  bucket.push_back({&c, c.object_.Index()});
  if (auto* b = As<Behaviour>(&c)) {
    b->awoken_ = b->started_ = b->running_ = false;
    // The place indexes both behaviours_ and updating_, which therefore must grow and shrink
    // together.
    b->place_ = static_cast<std::uint32_t>(behaviours_.size());
    behaviours_.push_back(b);
    updating_.push_back(false);
  }
}

// Awake on first activation, then OnEnable when enabled.
void Scene::StartRunning(Behaviour& b) {
  if (!b.awoken_) {
    // Set before the call, so a hook that leads back here cannot run Awake twice.
    b.awoken_ = true;
    b.Awake();
  }
  // Looked up afresh because Awake may have disabled the behaviour or deactivated or destroyed its
  // object.
  if (const ObjectState* s = State(b.GetGameObject()); b.enabled_ && !b.running_ && s && s->activeInHierarchy) {
    b.running_ = true;
    // awaitingStart_ counts behaviours that are running but not yet started, which lets RunUpdate
    // skip its search when there are none.
    if (!b.started_) ++awaitingStart_;
    NoteUpdating(b);
    b.OnEnable();
  }
}

void Scene::StopRunning(Behaviour& b) {
  if (!b.running_) return;
  b.running_ = false;
  // One stopped before its Start gives its count back, and is counted again if it is restarted.
  if (!b.started_) --awaitingStart_;
  NoteUpdating(b);
  b.OnDisable();
  for (auto& listener : stoppedListeners_) listener(b);
}

void Scene::SetBehaviourEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  const ObjectState* s = State(b.GetGameObject());
  // On an inactive object only the flag changes; it takes effect when the object is next
  // activated.
  if (!s || !s->activeInHierarchy) return;
  if (enabled) StartRunning(b);
  else StopRunning(b);
}

void Scene::SetActive(ObjectRef ref, bool active) {
  const ObjectState* s = State(ref);
  // Under an inactive parent the flag still changes, but RefreshActivity finds no flip and runs no
  // hooks.
  if (!s || s->activeSelf == active) return;
  states_[ref.Index()].activeSelf = active;
  RefreshActivity(ref.Index());
}

// Recomputes activeInHierarchy below index and runs the hooks of every object whose state flips,
// parent first. Hooks may change the tree, so each step re-reads it by index.
void Scene::RefreshActivity(std::uint32_t index) {
  const ScratchStack<std::uint32_t>::Lease subtree(indexScratch_);
  CollectSubtree(index, *subtree);
  // Lets the loop notice that a hook destroyed the root, even if its slot has since been reused.
  const std::uint32_t rootGeneration = states_[index].generation;
  for (std::uint32_t i : *subtree) {
    if (!states_[index].alive || states_[index].generation != rootGeneration) return;
    if (!states_[i].alive) continue;
    // The parent comes earlier in the list, so its state is already up to date.
    const bool now = states_[i].activeSelf && ParentActive(objects_[i].parent);
    if (now == states_[i].activeInHierarchy) continue;
    states_[i].activeInHierarchy = now;
    const ObjectRef self = RefOf(i);
    // Works on a copy, since a hook may add components and move the object's own list. A behaviour
    // added meanwhile to an active object is started by Attach.
    const ScratchStack<Component*>::Lease hooks(componentScratch_);
    for (const ComponentSlot& slot : objects_[i].components)
      if (As<Behaviour>(slot)) hooks->push_back(slot.get());
    for (Component* c : *hooks) {
      // A hook may have destroyed this object or flipped it back; the nested call has then dealt
      // with its behaviours.
      if (!State(self) || State(self)->activeInHierarchy != now) break;
      if (now) StartRunning(static_cast<Behaviour&>(*c));
      else StopRunning(static_cast<Behaviour&>(*c));
    }
  }
}

void Scene::RunUpdate() {
  // Fixes the range for the whole pass, so behaviours created by these hooks wait for the next
  // update.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n && awaitingStart_ > 0; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->running_ && !b->started_) {
      // Marked and uncounted before the call: if Start disables the behaviour, StopRunning must
      // not lower the count a second time.
      b->started_ = true;
      --awaitingStart_;
      NoteUpdating(*b);
      b->Start();
    }
  }
  // The compact list of indices is rebuilt only after a change, so a steady frame skips scanning
  // idle behaviours.
  if (updatingChanged_) {
    updatingChanged_ = false;
    updateOrder_.clear();
    for (std::size_t i = 0; i < n; ++i)
      if (updating_[i]) updateOrder_.push_back(static_cast<std::uint32_t>(i));
  }
  constexpr std::size_t kAhead = 4;  // the behaviours lie spread over the heap: fetch ahead
  for (std::size_t k = 0; k < updateOrder_.size(); ++k) {
    if (k + kAhead < updateOrder_.size()) __builtin_prefetch(behaviours_[updateOrder_[k + kAhead]]);
    const std::uint32_t i = updateOrder_[k];
    if (updating_[i]) behaviours_[i]->Update();
    // If the list is 2, 5, 9 and the Update at 5 re-enables a started 7, the walk goes on from 6
    // and calls 7 and 9. The flag stays set, so the next frame rebuilds the list.
    if (updatingChanged_) {  // a hook started or stopped behaviours: finish as a plain walk would
      for (std::size_t j = i + 1; j < n; ++j)
        if (updating_[j]) behaviours_[j]->Update();
      return;
    }
  }
}

void Scene::BroadcastApplicationEvent(const std::function<void(Behaviour&)>& event) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->running_) event(*b);
  }
}

// ---- instantiate -------------------------------------------------------------------------------------------------

ObjectRef Scene::CloneTree(std::uint32_t source, std::uint32_t parent, CloneMap& map) {
  // Copies names, transforms, own activity and components. keepOnLoad is not copied, so a clone of
  // a kept root is not marked as kept.
  const std::uint32_t index = Allocate(objects_[source].name);
  {
    ObjectData& d = objects_[index];
    const ObjectData& s = objects_[source];
    states_[index].activeSelf = states_[source].activeSelf;
    d.localPosition = s.localPosition;
    d.localEuler = s.localEuler;
    d.localScale = s.localScale;
  }
  AttachToParent(index, parent);
  map.Add(RefOf(source), RefOf(index));
  // Copy components without attaching yet: hooks must not run before the whole tree exists.
  for (const auto& c : objects_[source].components) {
    auto copy = c->Clone();
    copy->object_ = RefOf(index);
    objects_[index].components.push_back({copy->typeId_, std::move(copy)});
  }
  const std::vector<std::uint32_t> children = objects_[source].children;
  for (std::uint32_t child : children) CloneTree(child, index, map);
  return RefOf(index);
}

// Registers the copied components, remaps their references, then runs the lifecycle parent first.
ObjectRef Scene::FinishClone(ObjectRef clone, const CloneMap& map) {
  const ScratchStack<std::uint32_t>::Lease subtree(indexScratch_);
  CollectSubtree(clone.Index(), *subtree);
  // Each step covers the whole tree before the next begins: an early Awake may look up or follow
  // references to components anywhere in the clone.
  for (std::uint32_t i : *subtree)
    for (ComponentSlot& slot : objects_[i].components) Register(slot);
  for (std::uint32_t i : *subtree)
    for (auto& c : objects_[i].components) c->RemapReferences(map);
  RefreshActivity(clone.Index());
  return clone;
}

// A dead original gives a dead handle, while a dead parent puts the clone at the top level. The
// clone's root keeps the original's local transform.
ObjectRef Scene::Instantiate(ObjectRef original, ObjectRef parent) {
  if (!Data(original)) return {};
  const ObjectData* p = Data(parent);
  CloneMap map;
  const ObjectRef clone = CloneTree(original.Index(), p ? parent.Index() : kNone, map);
  return FinishClone(clone, map);
}

ObjectRef Scene::Instantiate(ObjectRef original, Vec3 position, Vec3 eulerDegrees, ObjectRef parent) {
  if (!Data(original)) return {};
  const ObjectData* p = Data(parent);
  CloneMap map;
  const ObjectRef clone = CloneTree(original.Index(), p ? parent.Index() : kNone, map);
  // Placed before the hooks run, so that Awake sees the final position.
  ObjectData& d = objects_[clone.Index()];
  // Position and angles are world values, converted through the new parent; the scale stays the
  // original's local one.
  SetWorldEuler(d, eulerDegrees);
  SetWorldPosition(d, position);
  return FinishClone(clone, map);
}

// ---- destruction ------------------------------------------------------------------------------------------------------

void Scene::Destroy(ObjectRef object) {
  if (!Data(object)) return;
  DestroyTree(object.Index());
}

// A delay of zero or less destroys at once. An object queued twice does no harm, as the later
// Destroy finds it dead.
void Scene::Destroy(ObjectRef object, float delaySeconds) {
  if (delaySeconds <= 0) {
    Destroy(object);
    return;
  }
  if (Data(object)) delayedDestroys_.push_back({object, delaySeconds});
}

void Scene::TickDelayedDestroys(double dtScaled) {
  // Due objects are gathered and their entries erased before any is destroyed, because hooks may
  // queue further delayed destroys. A delay of 0.5 with steps of 0.2 leaves 0.3, 0.1, then -0.1,
  // so it falls due on the third step.
  const ScratchStack<ObjectRef>::Lease due(refScratch_);
  for (auto& d : delayedDestroys_) {
    d.remaining -= dtScaled;
    if (d.remaining <= 1e-6) due->push_back(d.object);
  }
  // Must use the same threshold as the loop above, or an entry could be dropped without being
  // destroyed or be destroyed and kept.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.remaining <= 1e-6; });
  for (ObjectRef r : *due) Destroy(r);
}

void Scene::DestroyTree(std::uint32_t index) {
  const ObjectRef root = RefOf(index);
  // Disable first (OnDisable parent first), as deactivation would.
  if (states_[index].activeInHierarchy) {
    states_[index].activeSelf = false;
    RefreshActivity(index);
    if (!Data(root)) return;  // a hook destroyed it already
  }
  const ScratchStack<std::uint32_t>::Lease subtree(indexScratch_);
  // Collected only after the OnDisable hooks, which may have added or removed children.
  CollectSubtree(index, *subtree);
  DetachFromParent(index);
  // Mark the whole tree dead before OnDestroy, so hooks see a consistent world.
  const ScratchStack<Component*>::Lease toNotify(componentScratch_);
  for (std::uint32_t i : *subtree) {
    states_[i].alive = false;
    // Every handle taken so far stops matching, also after the slot is reused. In OnDestroy a
    // behaviour's own object handle is therefore already dead.
    ++states_[i].generation;
    --liveCount_;
    for (const ComponentSlot& slot : objects_[i].components) {
      if (auto* b = As<Behaviour>(slot); b && b->awoken_) toNotify->push_back(b);
    }
    // The slot is not free yet: the component pointers gathered above must survive until the hooks
    // have run.
    pendingFree_.push_back(i);
  }
  for (Component* c : *toNotify) static_cast<Behaviour*>(c)->OnDestroy();
}

void Scene::EndFrame() {
  if (!pendingFree_.empty()) {
    // A registered component is dead exactly when its object is: the lists drop those before
    // the graveyard frees them.
    const auto isDead = [this](const Component* c) { return !Data(c->GetGameObject()); };
    // A tree destroyed from inside its own deactivation may leave behaviours marked running.
    std::size_t kept = 0;
    // Closes the gaps in creation order and renumbers: if place 1 of 0 to 3 is dead, 2 becomes 1
    // and 3 becomes 2.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i];
      if (isDead(b)) {
        if (b->running_ && !b->started_) --awaitingStart_;
        continue;
      }
      b->place_ = static_cast<std::uint32_t>(kept);
      behaviours_[kept] = b;
      updating_[kept++] = updating_[i];
    }
    behaviours_.resize(kept);
    updating_.resize(kept);
    // updateOrder_ still holds the old places, so it must be rebuilt before the next walk.
    updatingChanged_ = true;
    // Relies on the dead slots not being reused yet; they reach the free list only below.
    for (std::uint32_t type : typeOrder_)
      std::erase_if(byType_[type], [this](const Filed& filed) { return !states_[filed.object].alive; });
    for (std::uint32_t i : pendingFree_) {
      ObjectData& d = objects_[i];
      for (ComponentSlot& slot : d.components) graveyard_.push_back(std::move(slot.component));
      d.components.clear();
      d.children.clear();
      d.name.clear();
      freeList_.push_back(i);
    }
    pendingFree_.clear();
  }
  // Destructors run here, once no list or slot refers to the components any more.
  graveyard_.clear();
  if (loadPending_) {
    // Cleared first because PerformLoad calls EndFrame again, which would otherwise start the same
    // load over.
    loadPending_ = false;
    PerformLoad();
  }
}

// Marks the root above the object, since PerformLoad checks the flag on roots only; the whole tree
// is thus kept.
void Scene::KeepOnLoad(ObjectRef object) {
  ObjectData* d = Data(object);
  while (d && d->parent != kNone) d = &objects_[d->parent];
  if (d) d->keepOnLoad = true;
}

// ---- queries ------------------------------------------------------------------------------------------------------------

ObjectRef Scene::Find(const std::string& name) const {
  // Searches depth first in root order, inactive objects included, but leaves out the templates.
  for (std::uint32_t r : roots_)
    if (r != templates_.Index())
      if (const ObjectRef found = FindByName(r, name)) return found;
  return {};
}

ObjectRef Scene::FindByName(std::uint32_t index, const std::string& name) const {
  if (states_[index].alive && objects_[index].name == name) return RefOf(index);
  for (std::uint32_t child : objects_[index].children)
    if (const ObjectRef found = FindByName(child, name)) return found;
  return {};
}

std::vector<ObjectRef> Scene::Roots() const {
  std::vector<ObjectRef> out;
  out.reserve(roots_.size());
  for (std::uint32_t r : roots_) out.push_back(RefOf(r));
  return out;
}

// ---- scene loading ------------------------------------------------------------------------------------------------------

void Scene::RegisterSceneBuilder(const std::string& name, std::function<void(Scene&)> build) {
  // A second builder under the same name replaces the first.
  builders_[name] = std::move(build);
}

// Only records the request, which EndFrame carries out; with several calls in a frame the last
// name wins.
void Scene::LoadScene(const std::string& name) {
  pendingLoad_ = name;
  loadPending_ = true;
}

// Loads at once and drops any request still waiting.
void Scene::LoadSceneNow(const std::string& name) {
  pendingLoad_ = name;
  loadPending_ = false;
  PerformLoad();
}

void Scene::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  loadedListeners_.push_back(std::move(listener));
}

void Scene::AddBehaviourStoppedListener(std::function<void(Behaviour&)> listener) {
  stoppedListeners_.push_back(std::move(listener));
}

void Scene::PerformLoad() {
  // A copy, because DestroyTree removes entries from roots_ and its hooks may destroy or create
  // other roots.
  const std::vector<std::uint32_t> roots = roots_;
  for (std::uint32_t r : roots)
    if (states_[r].alive && !objects_[r].keepOnLoad) DestroyTree(r);
  // Drops every waiting entry, including those for objects that are kept.
  delayedDestroys_.clear();
  // Releases the old objects before the builder runs, so the new scene can reuse their slots.
  EndFrame();
  activeName_ = pendingLoad_;
  // With no builder under this name, only what survived remains; the active name still changes and
  // listeners are still told.
  if (auto it = builders_.find(activeName_); it != builders_.end()) it->second(*this);
  // A copy, so a listener may register another, which first hears of the next load.
  const auto listeners = loadedListeners_;
  for (const auto& l : listeners) l(activeName_);
}

}  // namespace vx

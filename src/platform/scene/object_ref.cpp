/*
 * Resolves a handle on each call: State supplies the activity flags and Data the name, links and
 * transform, and a null scene or a null result leads to a neutral value or no action. Changes that
 * involve other objects or hooks go through the Scene, while purely local fields are written
 * directly. Handles returned for relatives come from RefOf, so they carry the current generation
 * of their slot.
 */
#include "platform/scene/object_ref.h"

#include "platform/scene/scene.h"

namespace vx {

namespace {
// Has static storage, so the reference Name returns for a dead handle stays valid after the call.
const std::string kNoName;
}

bool ObjectRef::Alive() const { return scene_ && scene_->State(*this); }

const std::string& ObjectRef::Name() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? d->name : kNoName;
}

void ObjectRef::SetName(std::string name) const {
  if (auto* d = scene_ ? scene_->Data(*this) : nullptr) d->name = std::move(name);
}

bool ObjectRef::ActiveSelf() const {
  const auto* s = scene_ ? scene_->State(*this) : nullptr;
  return s && s->activeSelf;
}

bool ObjectRef::ActiveInHierarchy() const {
  const auto* s = scene_ ? scene_->State(*this) : nullptr;
  return s && s->activeInHierarchy;
}

void ObjectRef::SetActive(bool active) const {
  if (scene_) scene_->SetActive(*this, active);
}

// A root and a dead object both give a dead handle here; a caller that must tell them apart also
// checks Alive, as SiblingIndex does.
ObjectRef ObjectRef::Parent() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d && d->parent != Scene::kNone ? scene_->RefOf(d->parent) : ObjectRef{};
}

void ObjectRef::SetParent(ObjectRef parent, bool keepWorld) const {
  if (scene_) scene_->SetParent(*this, parent, keepWorld);
}

int ObjectRef::ChildCount() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? static_cast<int>(d->children.size()) : 0;
}

ObjectRef ObjectRef::Child(int index) const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  if (!d || index < 0 || index >= static_cast<int>(d->children.size())) return {};
  return scene_->RefOf(d->children[index]);
}

int ObjectRef::SiblingIndex() const {
  const ObjectRef parent = Parent();
  // Must come before the root search: a dead object has no parent either, and scene_ may be null.
  if (!Alive()) return -1;
  if (parent) {
    for (int i = 0; i < parent.ChildCount(); ++i)
      if (parent.Child(i) == *this) return i;
    return -1;
  }
  // Roots includes the scene's own template root, created first, so the first root made after it
  // has index 1 while the order is unchanged.
  const auto roots = scene_->Roots();
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i] == *this) return static_cast<int>(i);
  return -1;
}

// For a root, Parent() is a dead handle, which SetParent takes as the top level, so the object
// moves to the end of the roots.
void ObjectRef::SetAsLastSibling() const {
  // Re-attaching to the same parent appends at the end and keeps the local transform.
  if (Alive()) scene_->SetParent(*this, Parent(), false);
}

// Climbs until Parent gives a dead handle above the root. SetParent relies on this to refuse
// cycles.
bool ObjectRef::IsChildOf(ObjectRef ancestor) const {
  for (ObjectRef r = *this; r.Alive(); r = r.Parent())
    if (r == ancestor) return true;
  return false;
}

Vec3 ObjectRef::Position() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? scene_->WorldPosition(*d) : Vec3{};
}

void ObjectRef::SetPosition(Vec3 world) const {
  if (auto* d = scene_ ? scene_->Data(*this) : nullptr) scene_->SetWorldPosition(*d, world);
}

Vec3 ObjectRef::LocalPosition() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? d->localPosition : Vec3{};
}

// World values are computed from the parent chain on every read, so there is no cache to refresh
// here or for the children.
void ObjectRef::SetLocalPosition(Vec3 local) const {
  if (auto* d = scene_ ? scene_->Data(*this) : nullptr) d->localPosition = local;
}

Vec3 ObjectRef::EulerAngles() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? scene_->WorldEuler(*d) : Vec3{};
}

void ObjectRef::SetEulerAngles(Vec3 worldDegrees) const {
  if (auto* d = scene_ ? scene_->Data(*this) : nullptr) scene_->SetWorldEuler(*d, worldDegrees);
}

Vec3 ObjectRef::LocalEulerAngles() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? d->localEuler : Vec3{};
}

void ObjectRef::SetLocalEulerAngles(Vec3 degrees) const {
  if (auto* d = scene_ ? scene_->Data(*this) : nullptr) d->localEuler = degrees;
}

// The order does not matter: each setter converts through the parent's transform and reads nothing
// the other writes.
void ObjectRef::SetPositionAndRotation(Vec3 world, Vec3 worldDegrees) const {
  SetEulerAngles(worldDegrees);
  SetPosition(world);
}

// The neutral scale is one, not zero, so multiplying by a dead object's scale changes nothing.
Vec3 ObjectRef::LocalScale() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? d->localScale : Vec3{1, 1, 1};
}

void ObjectRef::SetLocalScale(Vec3 scale) const {
  if (auto* d = scene_ ? scene_->Data(*this) : nullptr) d->localScale = scale;
}

Vec3 ObjectRef::LossyScale() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? scene_->LossyScale(*d) : Vec3{1, 1, 1};
}

Affine2 ObjectRef::LocalToWorld() const {
  const auto* d = scene_ ? scene_->Data(*this) : nullptr;
  return d ? scene_->LocalToWorld(*d) : Affine2{};
}

}  // namespace vx

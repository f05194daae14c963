// ObjectRef: the handle through which all code reaches a scene object. It is an index plus a
// generation into its Scene's table, so a handle to a destroyed object knows it is gone: Alive()
// turns false and every getter returns a neutral value, every setter does nothing. Handles are
// cheap values; they never own their object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace vx {

class Scene;
class Component;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Scene* scene, std::uint32_t index, std::uint32_t generation)
      : scene_(scene), index_(index), generation_(generation) {}

  bool Alive() const;
  explicit operator bool() const { return Alive(); }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

  Scene* GetScene() const { return scene_; }
  std::uint32_t Index() const { return index_; }
  std::uint32_t Generation() const { return generation_; }

  // Identity and activity.
  const std::string& Name() const;
  void SetName(std::string name) const;
  bool ActiveSelf() const;
  bool ActiveInHierarchy() const;
  void SetActive(bool active) const;

  // Hierarchy. SetParent keeps the world position, rotation and scale unless keepWorld is false.
  ObjectRef Parent() const;
  void SetParent(ObjectRef parent, bool keepWorld = true) const;
  int ChildCount() const;
  ObjectRef Child(int index) const;  // dead handle when out of range
  int SiblingIndex() const;
  void SetAsLastSibling() const;
  bool IsChildOf(ObjectRef ancestor) const;  // true for the object itself too

  // Transform. Rotations are Euler angles in degrees; 2D composition uses the z angle (about the
  // view axis). World values compose the parents' translation, z rotation and scale.
  Vec3 Position() const;
  void SetPosition(Vec3 world) const;
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 local) const;
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 worldDegrees) const;
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees) const;
  void SetPositionAndRotation(Vec3 world, Vec3 worldDegrees) const;
  Vec3 LocalScale() const;
  void SetLocalScale(Vec3 scale) const;
  Vec3 LossyScale() const;  // product of the scales up the hierarchy
  Affine2 LocalToWorld() const;

  // Components. Pointers stay valid until the component's object is destroyed (freed at the end
  // of that frame); keep handles, not pointers, across frames. These templates are defined in
  // platform/scene/scene.h: include it where they are used.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T, class... Args> T& AddComponent(Args&&... args) const;

 private:
  Scene* scene_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace vx

template <>
struct std::hash<vx::ObjectRef> {
  std::size_t operator()(const vx::ObjectRef& r) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t(r.Generation()) << 32) | r.Index()) ^
           std::hash<const void*>{}(r.GetScene());
  }
};

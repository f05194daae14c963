// Components: the pieces of data and behaviour attached to scene objects. A component is owned
// by its object (the Scene frees it when the object is destroyed) and is deep-copied when a
// template is instantiated. Components that hold handles or pointers into their own template tree
// remap them in RemapReferences so that a clone points into the clone, not into the template.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/object_ref.h"

namespace vx {

class Engine;
class CloneMap;

// A dense number for each component type, the same in every scene: the Scene files components by
// it and remembers per pair of numbers whether one type is the other or derives from it.
std::uint32_t ComponentTypeId(const std::type_info& type);

class Component {
 public:
  virtual ~Component() = default;

  ObjectRef GetGameObject() const { return object_; }
  Scene& GetScene() const { return *object_.GetScene(); }
  // The engine that runs the scene; only valid for scenes created by an Engine.
  Engine& GetEngine() const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on each clone after the whole tree has been copied.
  virtual void RemapReferences(const CloneMap&) {}

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;

 private:
  friend class Scene;
  static constexpr std::uint32_t kUnregistered = 0xFFFFFFFFu;
  ObjectRef object_;
  std::uint32_t typeId_ = kUnregistered;  // ComponentTypeId of its own type; a clone keeps it
};

// Implements Clone through the copy constructor: `class Foo : public ComponentOf<Foo> {...}`.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// Which clone stands for which original during one Instantiate.
class CloneMap {
 public:
  void Add(ObjectRef original, ObjectRef clone) { map_[original] = clone; }
  // The clone of original, or original itself when it lies outside the copied tree.
  ObjectRef Map(ObjectRef original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }
  void Remap(ObjectRef& ref) const { ref = Map(ref); }
  // A component of the copied tree maps to the component at the same place on the clone.
  template <class T> void Remap(T*& component) const;

 private:
  std::unordered_map<ObjectRef, ObjectRef> map_;
};

}  // namespace vx

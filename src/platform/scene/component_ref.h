// ComponentRef: a handle to a component that is kept across frames. It holds the ObjectRef of the
// component's object and looks the component (the object's first T) up on every use, so once the
// object is destroyed it reads as null instead of dangling like a cached raw pointer would.
#pragma once

#include "platform/scene/object_ref.h"
#include "platform/scene/scene.h"

namespace vx {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  // The handle of component's object; a null component gives a dead handle.
  ComponentRef(T* component) : object_(component ? component->GetGameObject() : ObjectRef{}) {}

  // The component, or null when its object is gone.
  T* Get() const { return object_.template GetComponent<T>(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  ObjectRef object_;
};

}  // namespace vx

// Instantiate: deep copies of object trees through the registry, attached to the scene.
#pragma once
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/result.h"

namespace pel {

/// Copies `original` (a template or a scene object) with every child and registered component.
/// References inside the tree point into the copy; references outside stay as they are. Only
/// registered fields are copied. The copy joins the scene under `parent` (or as a root) and its
/// active components get Awake, then OnEnable, in hierarchy order. With a pose, the root is
/// placed at that world position and rotation; without, it keeps the original's local pose.
/// A template's references to its own objects, including its root named by its own "@path",
/// point into the copy. Fails (nothing created) when a component type is not registered.
Result<GameObject*> TryInstantiate(const GameObject* original, Transform* parent = nullptr);
Result<GameObject*> TryInstantiate(const GameObject* original, Transform* parent, const Vector3& position,
                                   const Quaternion& rotation);

/// As TryInstantiate; logs the error and returns null on failure.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation);

/// Copies the component's object (with its children) and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* component, Transform* parent, const Vector3& position, const Quaternion& rotation);

/// A copy that stays outside the scene (template space): no lifecycle calls.
Result<GameObject*> InstantiateDetached(const GameObject* original);

namespace detail {
/// The component of `copy` at the index `c` has among the components of `original`.
Component* CorrespondingComponent(const GameObject* original, GameObject* copy, const Component* c);
}  // namespace detail

template <class T>
T* Instantiate(const T* component, Transform* parent) {
  if (!component) return nullptr;
  GameObject* root = component->gameObject();
  GameObject* copy = Instantiate(root, parent);
  return copy ? static_cast<T*>(detail::CorrespondingComponent(root, copy, component)) : nullptr;
}
template <class T>
T* Instantiate(const T* component, Transform* parent, const Vector3& position, const Quaternion& rotation) {
  if (!component) return nullptr;
  GameObject* root = component->gameObject();
  GameObject* copy = Instantiate(root, parent, position, rotation);
  return copy ? static_cast<T*>(detail::CorrespondingComponent(root, copy, component)) : nullptr;
}

}  // namespace pel

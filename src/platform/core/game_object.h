// GameObject: a named node of the scene with a layer, active flags, one Transform and ordered components.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace pel {

class Scene;

class GameObject final : public Object {
 public:
  std::string name;
  int layer = 0;  ///< 0..31
  std::string tag;

  /// A new active object in the active scene (under parent when given).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  template <class TTransform>
  static GameObject* CreateWith(std::string name = "GameObject", Transform* parent = nullptr) {
    return CreateImpl(std::move(name), parent, std::make_unique<TTransform>(), false);
  }
  /// A new object outside every scene (template space): it gets no lifecycle calls.
  static GameObject* CreateDetached(std::string name = "GameObject");
  template <class TTransform>
  static GameObject* CreateDetachedWith(std::string name = "GameObject") {
    return CreateImpl(std::move(name), nullptr, std::make_unique<TTransform>(), true);
  }

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  Scene* scene() const { return scene_; }
  bool IsDetached() const { return scene_ == nullptr; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
  }
  /// Adds a component; on a live object Awake and OnEnable run at once.
  Component* AddComponent(std::unique_ptr<Component> c);
  /// Replaces the transform of a detached object that has no children yet (RectTransform in content).
  void ReplaceTransform(std::unique_ptr<Transform> t);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  /// Moves a detached root into the active scene (under parent or as a root) and runs Awake and
  /// OnEnable through its tree in hierarchy order.
  void AttachToScene(Transform* parent);
  /// Depth-first pre-order list of this object and its descendants.
  std::vector<GameObject*> Hierarchy() const;

  ~GameObject() override;

 private:
  friend class Transform;
  friend struct detail::Lifecycle;
  friend class SceneManager;
  static GameObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t, bool detached);
  GameObject() = default;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    for (Transform* ch : transform_->children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void RecomputeActive();

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dying_ = false;
};

/// Destroys at the end of the frame; called between frames, at the end of the next one.
void Destroy(Object* obj);
void Destroy(Object* obj, float delaySeconds);
/// Destroys now: OnDisable then OnDestroy, children first; references read as none at once.
void DestroyImmediate(Object* obj);

/// Every live component of type T on an active object, in registration order.
template <class T>
std::vector<T*> FindObjectsOfType();
template <class T>
T* FindObjectOfType();

template <class T>
T* Component::GetComponent() const {
  return go_ ? go_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return go_ ? go_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
  return go_ ? go_->GetComponentInParent<T>() : nullptr;
}

namespace detail {
/// Live components in registration order (holes are null).
const std::vector<Component*>& RegisteredComponents();
}  // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (Component* c : detail::RegisteredComponents())
    if (c && c->IsAlive() && c->gameObject()->activeInHierarchy())
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}
template <class T>
T* FindObjectOfType() {
  for (Component* c : detail::RegisteredComponents())
    if (c && c->IsAlive() && c->gameObject()->activeInHierarchy())
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

}  // namespace pel

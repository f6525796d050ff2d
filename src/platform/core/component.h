// Component: the unit of behaviour on a GameObject, with the engine's lifecycle calls.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pel {

class GameObject;
class Transform;
namespace detail {
struct Lifecycle;
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return go_; }
  Transform* transform() const;
  const std::string& name() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and on an active object in a scene, with OnEnable called.
  bool isActiveAndEnabled() const { return liveEnabled_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// Runs the routine at once up to its first wait; it then belongs to this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  /// Calls fn after `seconds` of scaled time; cancelled by name, by destruction, not by deactivation.
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// The registered type name (set by the content registry; empty for unregistered types).
  virtual const char* TypeName() const { return ""; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend struct detail::Lifecycle;
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool liveEnabled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  size_t startIndex_ = 0;  ///< place in the start queue while startQueued_
  bool dying_ = false;
  bool isTransform_ = false;
  int64_t listIndex_ = -1;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;

 protected:
  void MarkAsTransform() { isTransform_ = true; }
};

}  // namespace pel

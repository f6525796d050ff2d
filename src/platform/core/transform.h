// Transform: local pose, parent and ordered children, cached world pose with dirty flags.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pel {

/// Who watches a transform for world-pose changes; each kind has its own queue of changes.
enum class TransformWatcher : uint8_t { Physics, Render };
inline constexpr int kTransformWatcherKinds = 2;

class Transform : public Component {
 public:
  Transform() { MarkAsTransform(); }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const;
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& e);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  /// World scale as far as a scale can be read off a rotated hierarchy.
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  ///< rotation only
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;  ///< rotation and scale
  Vector3 InverseTransformVector(const Vector3& v) const;
  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& up = vec3::up);

  Transform* parent() const { return parent_; }
  Transform* root() const;
  /// Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  /// Child by name, or a "/"-separated path of names.
  Transform* Find(const std::string& path) const;
  void DetachChildren();

  /// Bumped whenever the world pose of this transform changes.
  uint64_t worldVersion() const { return version_; }
  /// Watched transforms are reported to TakeChangedTransforms(kind) when their world pose changes;
  /// each kind of watcher counts its watches and takes its own queue.
  void AddChangeWatch(TransformWatcher kind = TransformWatcher::Physics) { ++watchers_[Index(kind)]; }
  void RemoveChangeWatch(TransformWatcher kind = TransformWatcher::Physics) { --watchers_[Index(kind)]; }
  /// The transforms watched by `kind` that changed since its last call (may hold dead entries:
  /// check life).
  static std::vector<Ref<Transform>> TakeChangedTransforms(TransformWatcher kind = TransformWatcher::Physics);
  /// Number of world-pose recomputations so far (benchmarks check that reads are cached).
  static uint64_t recomputeCount();

 protected:
  /// Called when the world pose becomes stale (RectTransform hooks layout here).
  virtual void OnTransformChanged() {}
  /// Called once the parent has changed, before the move is announced; worldPositionStays tells
  /// whether the local pose was recomputed to keep the world pose (RectTransform re-anchors here).
  virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }

 private:
  friend class GameObject;
  friend struct detail::Lifecycle;
  static constexpr size_t Index(TransformWatcher k) { return static_cast<size_t>(k); }
  void MarkDirty();
  void Recompute() const;
  void RemoveChild(Transform* c);

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
  int watchers_[kTransformWatcherKinds] = {};
  bool queued_[kTransformWatcherKinds] = {};
};

}  // namespace pel

// Transform hierarchy and cached world pose. Invariant: a dirty transform has only dirty descendants.
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/core/detail/lifecycle.h"
#include "platform/core/game_object.h"

namespace pel {
namespace {
// Stores a local pose per transform and derives the world pose when it is read. Setters, also
// those given world values, write the local fields and call MarkDirty, which makes the subtree
// stale and queues watched transforms; a later read recomputes through the parents that are stale.
// The queues are kept per watcher kind until TakeChangedTransforms empties them. SetParent moves a
// transform between child lists, scene roots and detached roots, and can rewrite the local pose to
// hold the world pose.
std::vector<Ref<Transform>>& ChangedList(size_t kind) {
  static std::vector<Ref<Transform>> v[kTransformWatcherKinds];
  return v[kind];
}
uint64_t g_recomputes = 0;
}  // namespace

std::vector<Ref<Transform>> Transform::TakeChangedTransforms(TransformWatcher kind) {
  size_t k = Index(kind);
  std::vector<Ref<Transform>> out;
  // The swap empties the shared queue; clearing queued_ below lets a transform be queued again by
  // its next change.
  out.swap(ChangedList(k));
  for (auto& r : out)
    if (r) r->queued_[k] = false;
  return out;
}

uint64_t Transform::recomputeCount() { return g_recomputes; }

// Walks the whole subtree even when it is already dirty, because versions must rise with every
// change. A setter therefore costs one visit per descendant.
void Transform::MarkDirty() {
  // Descendants move too: bump their versions and tell their watchers.
  ++version_;
  dirty_ = true;
  // queued_ holds a transform to one entry per kind: three moves before the queue is taken give
  // one entry.
  for (size_t k = 0; k < kTransformWatcherKinds; ++k)
    if (watchers_[k] > 0 && !queued_[k]) {
      queued_[k] = true;
      ChangedList(k).push_back(Ref<Transform>(this));
    }
  OnTransformChanged();
  for (Transform* c : children_) c->MarkDirty();
}

// Const because it fills only the mutable cache. Asking the parent for its pose first refreshes
// any stale ancestors, up to the nearest clean one.
void Transform::Recompute() const {
  ++g_recomputes;
  // Read from right to left: a point is scaled, then rotated, then moved.
  Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4x4(1.0f), localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    // Rotation is carried separately, since the matrix also holds scale and possibly shear and
    // would not give it back directly.
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  // Cleared after the parent was read and so refreshed; a clean transform thus has no dirty
  // ancestor, as the invariant asks.
  dirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) Recompute();
  return world_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// glm matrices are column-major, and column 3 holds the translation.
Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
Quaternion Transform::rotation() const {
  if (dirty_) Recompute();
  return worldRotation_;
}
Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
// Multiplies scales axis by axis and ignores rotation: parent (2,1,1) with local (1,3,1) gives
// (2,3,1) however the child is turned.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return parent_->lossyScale() * localScale_;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing keeps rounding errors from piling up over repeated rotations.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetPosition(const Vector3& p) {
  // Under an unrotated, unscaled parent at (5,0,0), world (7,0,0) is stored as local (2,0,0).
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
  MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
  // Recompute forms world rotation as parent times local, so the parent's inverse goes on the
  // left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Both values are worked out from the parent alone, so one MarkDirty covers the two.
  if (parent_) {
    localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  MarkDirty();
}

Vector3 Transform::forward() const { return rotation() * vec3::forward; }
Vector3 Transform::right() const { return rotation() * vec3::right; }
Vector3 Transform::up() const { return rotation() * vec3::up; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
// The 0 in w drops the translation, while the 1 in TransformPoint applies it.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
  // A local offset is turned but not scaled, so the distance moved equals the length of d.
  SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}
void Transform::Rotate(const Vector3& e, bool worldSpace) {
  Quaternion r = Euler(e);
  // Multiplying on the left turns about world axes, on the right about the transform's own axes.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  // The offset from the point is turned along with the transform: position (2,0,0) around (1,0,0)
  // by 180 degrees about y ends at (0,0,0).
  Quaternion q = AngleAxis(degrees, axis);
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& up) { SetRotation(LookRotation(target - position(), up)); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  PEL_FAIL_IF(index < 0 || index >= childCount(), nullptr, "[core] GetChild: index out of range");
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    list = &parent_->children_;
  } else if (gameObject() && gameObject()->scene()) {
    // Scene roots are listed as objects, so their transforms are gathered to search them like
    // children. With neither parent nor scene the index is 0.
    for (GameObject* g : gameObject()->scene()->roots()) roots.push_back(g->transform());
    list = &roots;
  }
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    GameObject* g = gameObject();
    if (!g || !g->scene()) return;
    auto& roots = detail::SceneRoots(g->scene());
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C.
    // Out-of-range values are clamped to the ends.
    std::erase(roots, g);
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, g);
    return;
  }
  auto& v = parent_->children_;
  std::erase(v, this);
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

// The large index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as its own child here, which also lets SetParent refuse a transform as its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->name != head) continue;
    if (slash == std::string::npos) return c;
    // If the rest of the path is not below this child, the search goes on with later siblings of
    // the same name.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

void Transform::RemoveChild(Transform* c) { std::erase(children_, c); }

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs a copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  GameObject* g = gameObject();
  PEL_FAIL_IF(newParent && newParent->IsChildOf(this), , "[core] SetParent: a transform cannot be its own ancestor");
  bool detached = g->IsDetached();
  if (newParent && !detached && newParent->gameObject()->IsDetached()) {
    Log::Error("[core] SetParent: a scene object cannot move under a template");
    return;
  }
  if (detached && newParent && !newParent->gameObject()->IsDetached()) {
    // Entering the scene from template space.
    if (worldPositionStays) {
      // Read before the move and set again after it, so the new parent does not carry the pose
      // along.
      Vector3 p = position();
      Quaternion q = rotation();
      g->AttachToScene(newParent);
      SetPositionAndRotation(p, q);
    } else {
      g->AttachToScene(newParent);
    }
    return;
  }
  // These getters go through the parent, so they must run before parent_ changes.
  Vector3 wp = position();
  Quaternion wq = rotation();
  Vector3 ws = lossyScale();
  // Unlink.
  if (parent_) {
    parent_->RemoveChild(this);
  } else if (g->scene()) {
    std::erase(detail::SceneRoots(g->scene()), g);
  } else {
    std::erase(detail::RT().detachedRoots, g);
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    if (!detached && newParent->gameObject()->scene() != g->scene())
      detail::Lifecycle::SetScene(g, newParent->gameObject()->scene());
  } else if (g->scene()) {
    detail::SceneRoots(g->scene()).push_back(g);
  } else {
    detail::RT().detachedRoots.push_back(g);
  }
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(wp, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wq);
      Vector3 ps = parent_->lossyScale();
      // World scale 3 under a parent scale of 2 gives local 1.5; a zero parent axis gives 0
      // instead of a division by zero.
      localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wq;
      localScale_ = ws;
    }
  }
  // The hook comes first, so that local values it changes are covered by the MarkDirty after it.
  OnParentChanged(worldPositionStays);
  MarkDirty();
  g->RecomputeActive();
}

}  // namespace pel

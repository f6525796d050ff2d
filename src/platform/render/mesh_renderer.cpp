// MeshRenderer: material slots with copy on first write, and world bounds.
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/render/detail/render_world.h"
#include "platform/render/mesh_filter.h"

namespace pel {

// Registers the renderer with RenderWorld while it is enabled, manages its material slots and
// works out its world bounds. `shared_` holds the material in use per slot and `own_` remembers
// the copy made for that slot; both lists are kept the same length. Slot changes are passed on
// through MaterialsChanged.
void MeshRenderer::OnEnable() { detail::RenderWorld::Get().Add(this); }
void MeshRenderer::OnDisable() { detail::RenderWorld::Get().Remove(this); }
void MeshRenderer::MaterialsChanged() {
  if (renderIndex_ >= 0) detail::RenderWorld::Get().MaterialsChanged(this);
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  shared_ = std::move(materials);
  // Remembered copies are not cleared, so one handed back in its old slot still counts as own.
  own_.resize(shared_.size());
  MaterialsChanged();
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (shared_.empty()) {
    shared_.push_back(std::move(m));
    own_.resize(1);
  } else {
    shared_[0] = std::move(m);
  }
  MaterialsChanged();
}

bool MeshRenderer::HasOwnMaterial(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= shared_.size() || !shared_[index]) return false;
  return own_[index].lock() == shared_[index];
}

// Clones on the first call and returns that same copy afterwards. `index` must be in range;
// material() and materials() see to that.
MaterialPtr MeshRenderer::OwnCopy(size_t index) {
  if (!shared_[index]) return nullptr;
  if (!HasOwnMaterial(static_cast<int>(index))) {
    shared_[index] = shared_[index]->Clone();
    own_[index] = shared_[index];
    MaterialsChanged();
  }
  return shared_[index];
}

MaterialPtr MeshRenderer::material() { return shared_.empty() ? nullptr : OwnCopy(0); }

std::vector<MaterialPtr> MeshRenderer::materials() {
  std::vector<MaterialPtr> out;
  out.reserve(shared_.size());
  for (size_t i = 0; i < shared_.size(); ++i) out.push_back(OwnCopy(i));
  return out;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  Vector3 c = Vector3(m * Vector4(local.center, 1.0f));
  // Extents of a transformed box: |M| applied to the half sizes.
  Vector3 e(0);
  // `m[axis]` is a column. Absolute values keep negative entries from shrinking the box: half
  // sizes (2, 1, 1) turned 90 degrees about z become (1, 2, 1).
  for (int axis = 0; axis < 3; ++axis)
    for (int row = 0; row < 3; ++row) e[row] += std::abs(m[axis][row]) * local.extents[axis];
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

Bounds MeshRenderer::bounds() const {
  const Transform* t = transform();
  if (!t) return Bounds();
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return Bounds(t->position(), Vector3(0));
  // Reads sharedMesh() because mesh() would make a copy just to measure it.
  return TransformBounds(filter->sharedMesh()->bounds(), t->localToWorldMatrix());
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::MeshRenderer) {
  PEL_PROPERTY("materials", sharedMaterials, SetSharedMaterials);
  PEL_FIELD(castShadows);
  PEL_FIELD(receiveShadows);
}

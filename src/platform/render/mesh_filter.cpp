// MeshFilter: shared mesh and the copy made on first write.
#include "platform/render/mesh_filter.h"

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/render/detail/render_world.h"

namespace pel {

// The renderers on this object cache the mesh: tell them when it changes.
void MeshFilter::Changed() {
  if (gameObject()) detail::RenderWorld::Get().FilterChanged(gameObject(), nullptr);
}
void MeshFilter::OnEnable() { detail::RenderWorld::Get().FilterChanged(gameObject(), nullptr); }
void MeshFilter::OnDestroy() { detail::RenderWorld::Get().FilterChanged(gameObject(), this); }

void MeshFilter::SetSharedMesh(MeshPtr m) {
  sharedMesh_ = std::move(m);
  if (ownMesh_ != sharedMesh_) ownMesh_.reset();
  Changed();
}

const MeshPtr& MeshFilter::mesh() {
  if (!HasOwnMesh()) {
    ownMesh_ = sharedMesh_ ? sharedMesh_->Clone() : std::make_shared<Mesh>();
    sharedMesh_ = ownMesh_;
    Changed();
  }
  return sharedMesh_;
}

void MeshFilter::SetMesh(MeshPtr m) {
  sharedMesh_ = std::move(m);
  ownMesh_ = sharedMesh_;
  Changed();
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::MeshFilter) { PEL_PROPERTY("mesh", sharedMesh, SetSharedMesh); }

// MeshFilter: shared mesh and the copy made on first write.
#include "platform/render/mesh_filter.h"

#include "platform/content/registry.h"

namespace pel {

void MeshFilter::SetSharedMesh(MeshPtr m) {
  sharedMesh_ = std::move(m);
  if (ownMesh_ != sharedMesh_) ownMesh_.reset();
}

const MeshPtr& MeshFilter::mesh() {
  if (!HasOwnMesh()) {
    ownMesh_ = sharedMesh_ ? sharedMesh_->Clone() : std::make_shared<Mesh>();
    sharedMesh_ = ownMesh_;
  }
  return sharedMesh_;
}

void MeshFilter::SetMesh(MeshPtr m) {
  sharedMesh_ = std::move(m);
  ownMesh_ = sharedMesh_;
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::MeshFilter) { PEL_PROPERTY("mesh", sharedMesh, SetSharedMesh); }

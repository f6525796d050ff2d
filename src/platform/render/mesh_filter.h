// MeshFilter: the component that gives an object its mesh.
#pragma once
#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace pel {

class MeshFilter : public Component {
 public:
  /// The mesh as authored, possibly shared with other filters; reading it copies nothing.
  const MeshPtr& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(MeshPtr m);
  /// This filter's own mesh: a copy of the shared mesh made on the first call (an empty mesh
  /// when there is none), so changes touch no other object. Later calls return the same copy.
  const MeshPtr& mesh();
  /// Makes `m` this filter's own mesh (no copy is made of it later).
  void SetMesh(MeshPtr m);
  /// True once mesh() made or SetMesh() gave this filter a mesh of its own.
  bool HasOwnMesh() const { return ownMesh_ && ownMesh_ == sharedMesh_; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Changed();

  MeshPtr sharedMesh_;
  MeshPtr ownMesh_;
};

}  // namespace pel

// MeshCollider: the triangles of a shared mesh, hit from both sides; a triangle tree speeds queries.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/detail/triangle_bvh.h"
#include "platform/render/mesh.h"

namespace pel {

class MeshCollider : public Collider {
 public:
  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh);

  /// Tight world bounds of the mesh's vertices under the object's transform.
  Bounds bounds() const override;

  bool RaycastShape(const detail::RayQuery& ray, detail::ShapeHit& hit, bool exhaustive) const override;
  bool SweepSphereShape(const detail::RayQuery& ray, float radius, detail::ShapeHit& hit,
                        bool exhaustive) const override;
  bool OverlapsSphereShape(const Vector3& center, float radius, bool exhaustive) const override;
  bool OverlapsBoxShape(const detail::Obb& box, bool exhaustive) const override;
  detail::Aabb TreeBox() const override;

 protected:
  bool Refresh() override;

 private:
  struct Pose {
    glm::mat4 toWorld{1.0f};
    glm::mat4 toLocal{1.0f};
    bool invertible = false;
    float uniformScale = 0;  ///< rotation, translation and this one scale: spheres stay spheres (else 0)
  };
  const Pose& pose() const;
  const detail::TriangleBvh* tree() const;
  /// The world-space corners of triangle i (tree order).
  void WorldTriangle(int i, Vector3& a, Vector3& b, Vector3& c) const;
  /// Whether test(a, b, c) holds for a world triangle among those near the world box.
  template <class Test>
  bool AnyTriangle(const detail::Aabb& worldBox, bool exhaustive, Test&& test) const;
  /// Local box holding the world box.
  detail::Aabb LocalBox(const detail::Aabb& world) const;

  MeshPtr mesh_;
  mutable std::shared_ptr<const detail::TriangleBvh> bvh_;
  mutable Pose pose_;
  mutable uint64_t poseVersion_ = ~0ull;
  mutable Bounds bounds_;
  mutable uint64_t boundsVersion_ = ~0ull;
  mutable uint64_t boundsMeshVersion_ = ~0ull;
  mutable int64_t boundsMeshId_ = -1;
  int64_t syncedMeshId_ = -1;
  uint64_t syncedMeshVersion_ = 0;
};

}  // namespace pel

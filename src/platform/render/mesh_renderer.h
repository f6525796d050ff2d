// MeshRenderer: draws its object's MeshFilter mesh, one material per sub-mesh.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"

namespace pel {
namespace detail {
class RenderWorld;
}

class MeshRenderer : public Component {
 public:
  bool castShadows = true;
  bool receiveShadows = true;

  /// Material per sub-mesh slot, as authored; reading them copies nothing.
  const std::vector<MaterialPtr>& sharedMaterials() const { return shared_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  /// The first slot's material, or null.
  MaterialPtr sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
  /// Puts `m` in the first slot (adding the slot when there is none).
  void SetSharedMaterial(MaterialPtr m);

  /// This renderer's own copy of the first material, made on the first call so that changing it
  /// leaves every other renderer alone; later calls return the same copy. Null without materials.
  MaterialPtr material();
  /// Same as SetSharedMaterial: the renderer uses `m` itself from now on.
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
  /// Own copies of every slot (made where not made yet).
  std::vector<MaterialPtr> materials();
  void SetMaterials(std::vector<MaterialPtr> materials) { SetSharedMaterials(std::move(materials)); }
  /// True when slot `index` holds a copy this renderer made.
  bool HasOwnMaterial(int index) const;

  /// World-space box around the mesh of the MeshFilter on the same object (a point at the
  /// object's position when there is no mesh).
  Bounds bounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::RenderWorld;
  MaterialPtr OwnCopy(size_t index);
  void MaterialsChanged();

  int32_t renderIndex_ = -1;  ///< place in the render world while enabled

  std::vector<MaterialPtr> shared_;
  // Per slot, the copy this renderer made; weak so a replaced copy dies with its last user.
  std::vector<std::weak_ptr<Material>> own_;
};

/// The axis-aligned box around `local` once transformed by `m`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace pel

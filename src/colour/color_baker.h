// ColorBaker: turns per-submesh material colours into vertex colours and merges the island into one mesh.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace pel {
class Camera;
class MeshFilter;
class MeshRenderer;
}  // namespace pel
class Building;

class ColorBaker : public pel::Component {
 public:
  /// Where one baked object lies in the combined mesh.
  struct BakedObjectData {
    int iVertIndex = 0;
    int iVertCount = 0;
    int iTriangleIndex = 0;  ///< first triangle-index entry
    int iTriangleCount = 0;  ///< triangle-index entries, not triangles
  };

  static inline pel::Ref<ColorBaker> singleton;

  bool bEnableBaking = true;
  /// Merge eligible baked objects into the combined mesh.
  bool bEnableMeshMerging = true;
  /// Only renderers whose first material uses this shader are baked.
  std::string shaderToBake = pel::Material::kDefaultShader;
  /// The vertex-colour material every baked renderer shares.
  pel::MaterialPtr bakedMaterial;
  /// What the pointer ray of BuildingFindMouseOver may hit.
  pel::LayerMask lmMouseOverBuildingDetection = pel::LayerMask::Everything();
  /// Merging work a whole-scene bake does in one frame before it waits for the next (milliseconds),
  /// so a scene of many copies of few kinds does not stall one frame.
  float fMergeBudgetMs = 4.0f;
  /// Marker colour of vertices not coloured yet.
  pel::Color colUnassigned{0, 0, 0, 0};

  // Cache: source mesh and its renderer's materials -> baked mesh, same index in all three.
  std::vector<pel::MeshPtr> liMeshOriginals;
  std::vector<std::vector<pel::MaterialPtr>> liArOriginalMaterials;
  std::vector<pel::MeshPtr> liMeshBaked;
  /// Keyed by the baked object's instance id (ids are never reused).
  std::map<int64_t, BakedObjectData> dicBakedObjectData;
  std::vector<pel::MaterialPtr> arSharedMaterialBaked;

  /// True while a whole-scene bake is running.
  bool bBakingInProcess = false;
  /// Set when the last bake had to build a new mesh (the whole-scene bake then waits a frame).
  bool bHadToBake = false;

  pel::Ref<pel::MeshRenderer> meshRendererMegaCombined;
  pel::Ref<pel::MeshFilter> meshFilterMegaCombined;
  pel::Ref<pel::Camera> mainCam;

  /// Starts (or restarts) the whole-scene bake; bBakingInProcess tells when it has finished.
  void BakeEntireScene();
  /// Forgets everything baked and starts a new, empty combined mesh; objects still in the scene get
  /// their own meshes, materials and renderers back.
  void ClearCache();

  /// Bakes one object and its descendants into the combined mesh and remembers its range.
  void BakeObject(pel::GameObject* _go);
  /// Cuts an object's range out of the combined mesh; nothing for an object never baked.
  void UnbakeBuilding(pel::GameObject* _go);

  void BakeMeshFilter(pel::MeshFilter* _mf);
  /// The vertex-colour copy of `_mesh` as `_meshRenderer` colours it (cached); null when the
  /// renderer has fewer materials than the mesh has sub-meshes.
  pel::MeshPtr MeshBake(const pel::MeshPtr& _mesh, pel::MeshRenderer* _meshRenderer);
  /// Appends `_meshAdd`, placed by `_transMeshAdd`, to `_meshBase` (the combined mesh, in this
  /// object's space). Costs the added mesh's size only.
  void MergeMeshes(pel::Mesh& _meshBase, const pel::Mesh& _meshAdd, const pel::Transform& _transMeshAdd);

  /// The building under the pointer, or null.
  Building* BuildingFindMouseOver() const;

  /// The combined mesh (null before start).
  pel::Mesh* CombinedMesh() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  pel::Routine BakeRoutine();
  void NewCombinedMesh();
  /// Filters of a building the player is still moving are not baked.
  bool BelongsToPreview(const pel::GameObject* go) const;
  /// Index of the cached bake of this mesh and material list, or -1.
  int FindCached(const pel::Mesh& mesh, const std::vector<pel::MaterialPtr>& materials) const;

  /// What a baked filter showed before, so ClearCache can give it back and a new bake starts from
  /// the authored look (the scheme's colours may have changed since).
  struct BakedFilter {
    pel::Ref<pel::MeshFilter> filter;
    pel::MeshPtr original;
    std::vector<pel::MaterialPtr> materials;
    bool bMerged = false;
  };
  void RestoreBakedFilters();

  /// One merged filter's share of the combined mesh, in the mesh's order. Parts whose object is
  /// gone without being cut out (an island replaced, say) are dropped in one pass.
  struct MergedPart {
    pel::Ref<pel::GameObject> go;
    int64_t owner = 0;  ///< the baked object it belongs to, 0 for a plain scene part
    BakedObjectData range;
  };
  /// Rebuilds the combined mesh from the live parts when any part's object is gone.
  void DropDeadParts();

  std::vector<MergedPart> liMergedParts_;
  int64_t currentOwner_ = 0;

  std::vector<BakedFilter> liBakedFilters_;
  pel::RoutineHandle crBake_;
  /// Cache entries by source vertex count, so a lookup compares only likely matches.
  std::unordered_map<size_t, std::vector<int>> cacheByVertexCount_;
};

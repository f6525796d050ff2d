// RenderWorld: the enabled mesh renderers with their cached bounds, meshes and draw batches,
// in a grid of cells over the ground plane so a view's gather skips what it cannot see.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/draw_list.h"

namespace pel {
class GameObject;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace pel

namespace pel::detail {

/// Renderers join when enabled on an active object and leave when disabled or destroyed. What
/// a renderer draws is cached and refreshed only when its transform moves (the renderer's
/// transform watch), its mesh filter or materials change (they say so), or its mesh's data
/// changes (versions of the meshes in use, compared once per gather).
class RenderWorld {
 public:
  static RenderWorld& Get();

  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  /// The renderer's material slots changed.
  void MaterialsChanged(MeshRenderer* r);
  /// A mesh filter on `go` changed its mesh, arrived, or is leaving (`leaving`, else null).
  void FilterChanged(GameObject* go, const MeshFilter* leaving);
  /// Brings the cache up to date with moves and mesh edits (each gather does it first).
  void Sync();
  /// The draw list of one view, into `out` (its storage is reused).
  void Gather(const DrawList::Options& options, DrawList& out);
  void Clear();
  /// Empty when the cache is sound (run every frame by the validate build).
  std::string Validate() const;

  size_t rendererCount() const { return items_.size(); }

 private:
  enum : uint8_t { kPoseDirty = 1, kContentDirty = 2 };
  struct Sub {
    uint32_t batch;
  };
  struct Item {
    MeshRenderer* renderer = nullptr;
    GameObject* go = nullptr;
    const Transform* transform = nullptr;
    MeshFilter* filter = nullptr;
    const Mesh* mesh = nullptr;  ///< counted in meshes_ while set
    Matrix4x4 model{1.0f};
    Bounds world;
    int32_t cell = -1;  ///< -1: nothing to draw
    uint32_t slot = 0;  ///< place in the cell's list
    uint8_t dirty = 0;
    bool queued = false;
    std::vector<Sub> subs;
  };
  struct Cell {
    int32_t x = 0, z = 0;
    Bounds box;
    bool boxValid = false;
    std::vector<uint32_t> items;
  };
  struct BatchKey {
    const Material* material;
    const Mesh* mesh;
    int subMesh;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
      size_t h = std::hash<const void*>()(k.material);
      h ^= std::hash<const void*>()(k.mesh) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      return h ^ static_cast<size_t>(k.subMesh) * 31u;
    }
  };
  struct Batch {
    BatchKey key{nullptr, nullptr, 0};
    uint64_t sortKey = 0;  ///< material id, mesh id, sub-mesh
    uint32_t refs = 0;     ///< 0: free
    uint32_t triangles = 0;
    bool transparent = false;  ///< re-read every gather: materials may change shader in place
    std::vector<uint32_t> lists[2];  ///< visible items this gather, without and with received shadows
  };
  struct Counted {
    uint32_t id = 0;
    uint32_t refs = 0;
    uint64_t version = 0;  ///< meshes only
    /// Meshes only: the mesh's life, so a mesh freed before its renderers are refreshed is never read.
    std::shared_ptr<detail::Life> life;
  };

  void MarkDirty(uint32_t index, uint8_t what);
  void Refresh(Item& it, uint32_t index);
  void RefreshContent(Item& it);
  void PlaceInCell(Item& it, uint32_t index);
  void TakeFromCell(Item& it);
  void ReleaseSubs(Item& it);
  void SetMesh(Item& it, const Mesh* mesh);
  uint32_t AcquireBatch(const Material* m, const Mesh* mesh, int subMesh);
  void ReleaseBatch(uint32_t b);
  uint32_t CountIn(std::unordered_map<const void*, Counted>& ids, const void* p, uint64_t version);
  uint32_t CountInMesh(const Mesh* mesh);
  void CountOut(std::unordered_map<const void*, Counted>& ids, const void* p);
  MeshFilter* FindFilter(GameObject* go, const MeshFilter* leaving) const;

  std::vector<Item> items_;
  std::vector<uint32_t> dirty_;
  std::vector<Cell> cells_;
  std::unordered_map<uint64_t, uint32_t> cellIndex_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> freeBatches_;
  std::unordered_map<BatchKey, uint32_t, BatchKeyHash> batchIndex_;
  std::vector<uint32_t> order_;  ///< live batches by sort key
  bool orderDirty_ = false;
  std::unordered_map<const void*, Counted> materials_, meshes_;
  uint32_t nextMaterialId_ = 1, nextMeshId_ = 1;
  struct Transparent {
    uint64_t key;  ///< far first, then gather order
    uint32_t batch, item;
    bool receive;
  };
  std::vector<Transparent> transparent_;
};

}  // namespace pel::detail

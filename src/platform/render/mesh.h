// Mesh: vertex positions, normals and colours, and sub-meshes of triangle indices.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/bounds.h"

namespace pel {

enum class IndexFormat { UInt16, UInt32 };

/// The parts of a mesh's data that change (and upload) on their own.
enum class MeshStream : uint8_t { Positions, Normals, Colors, Indices };
inline constexpr int kMeshStreams = 4;

/// Elements [first, end) of a stream.
struct MeshRange {
  size_t first = 0, end = 0;
  bool empty() const { return end <= first; }
  bool operator==(const MeshRange&) const = default;
};

namespace detail {
/// A mesh's version: every bump also counts in one process-wide tally, so the collision world
/// learns in one comparison whether any mesh changed since it last looked.
class MeshVersion {
 public:
  MeshVersion& operator++() {
    ++value_;
    ++edits_;
    return *this;
  }
  operator uint64_t() const { return value_; }
  static uint64_t edits() { return edits_; }

 private:
  uint64_t value_ = 0;
  static inline uint64_t edits_ = 0;
};
}  // namespace detail

class Mesh : public Object {
 public:
  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  /// Setting a stream to the data it holds changes nothing; setting it to data of the same
  /// length records which elements differ, so only those are uploaded again.
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetColors(std::vector<Color> c);

  /// 16-bit meshes hold at most 65,535 vertices; the format only changes what is uploaded.
  IndexFormat indexFormat() const { return indexFormat_; }
  void SetIndexFormat(IndexFormat f);
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int n);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  /// Same triangles: no change.
  void SetTriangles(std::vector<uint32_t> tris, int subMesh);
  /// All sub-meshes' triangles, in order.
  std::vector<uint32_t> AllTriangles() const;

  /// Appends a block of vertices (normals and colours of the same length) and its triangles to
  /// the last sub-mesh, the block's indices counted from its own first vertex. Costs the block's
  /// size, not the mesh's; a GPU copy with room left receives only the new elements.
  void AppendBlock(const std::vector<Vector3>& v, const std::vector<Vector3>& n, const std::vector<Color>& c,
                   const std::vector<uint32_t>& blockTriangles);
  /// Cuts a block appended earlier: `vertexCount` vertices at `firstVertex` and `indexCount`
  /// entries at `firstIndex` of the last sub-mesh; later entries that name later vertices move
  /// down. Blocks must be appended in order (a block's triangles name only its own vertices).
  /// Only the elements from the cut on are uploaded again.
  void RemoveBlock(size_t firstVertex, size_t vertexCount, size_t firstIndex, size_t indexCount);
  /// Room for this many vertices and sub-mesh-0 indices in all, so appending does not move the data.
  void Reserve(size_t vertices, size_t indices);
  /// True once a block was appended: the GPU copy keeps room for growth.
  bool grows() const { return grows_; }
  int triangleCount() const;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  /// Flat normals need unshared vertices; this averages where vertices are shared.
  void RecalculateNormals();
  void Clear();
  /// A new mesh with the same data, named "<name> (Instance)".
  std::shared_ptr<Mesh> Clone() const;

  /// Bumped on every change so uploads and collision trees know when to rebuild.
  uint64_t version() const { return version_; }
  /// The mesh version at the last change of one stream (or, for indices, of one sub-mesh).
  uint64_t streamVersion(MeshStream s) const { return streams_[static_cast<size_t>(s)].version; }
  uint64_t subMeshVersion(int subMesh) const;
  /// The elements of a stream that may differ from what it held at `version`: empty when
  /// nothing changed since, none when not known (all of it).
  std::optional<MeshRange> ChangedSince(MeshStream s, uint64_t version) const;
  /// Changes to any mesh so far.
  static uint64_t editCount() { return detail::MeshVersion::edits(); }

 private:
  struct StreamState {
    uint64_t version = 0;
    uint64_t base = 0;  ///< the data differs from the data at `base` only inside `changed`
    MeshRange changed;
    /// The last few changes one by one, so a reader that kept up sends only the newest.
    std::vector<std::pair<uint64_t, MeshRange>> recent;
    uint64_t recentFrom = 0;  ///< every change after this version is in `recent`
  };
  void WholeStreamChanged(MeshStream s);
  void StreamRangeChanged(MeshStream s, MeshRange r);
  template <class T>
  bool Assign(std::vector<T>& dst, std::vector<T>&& src, MeshStream s);

  std::vector<Vector3> vertices_, normals_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  bool grows_ = false;
  std::vector<uint64_t> subMeshVersions_;
  Bounds bounds_;
  detail::MeshVersion version_;
  StreamState streams_[kMeshStreams];
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace pel

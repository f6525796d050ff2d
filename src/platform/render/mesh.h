// Mesh: vertex positions, normals and colours, and sub-meshes of triangle indices.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/bounds.h"

namespace pel {

enum class IndexFormat { UInt16, UInt32 };

class Mesh : public Object {
 public:
  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetColors(std::vector<Color> c);

  /// 16-bit meshes hold at most 65,535 vertices; the format only changes what is uploaded.
  IndexFormat indexFormat() const { return indexFormat_; }
  void SetIndexFormat(IndexFormat f);
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int n);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  void SetTriangles(std::vector<uint32_t> tris, int subMesh);
  /// All sub-meshes' triangles, in order.
  std::vector<uint32_t> AllTriangles() const;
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

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  Bounds bounds_;
  uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace pel

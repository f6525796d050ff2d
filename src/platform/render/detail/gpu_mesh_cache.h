// GpuMeshCache: vertex and index buffers of meshes, uploaded once and again only when a mesh changes.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/detail/gl.h"
#include "platform/render/mesh.h"

namespace pel::detail {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLenum indexType = GL_UNSIGNED_SHORT;
  uint64_t version = 0;
  uint64_t streams[kMeshStreams] = {};  ///< each stream's version when last sent
  size_t vertexCount = 0;
  size_t indexCount = 0;
  /// Room in the buffers; the vertex blocks are laid out by vertexCapacity. Meshes that grow
  /// get headroom, so appending sends only the new part.
  size_t vertexCapacity = 0;
  size_t indexCapacity = 0;
  std::shared_ptr<Life> life;  ///< the mesh's, to notice a new mesh at a reused address
  struct Range {
    size_t byteOffset;
    GLsizei count;
  };
  std::vector<Range> subMeshes;
  uint64_t lastUsed = 0;  ///< sweep count when last drawn
};

class GpuMeshCache {
 public:
  ~GpuMeshCache();
  /// The buffers of `mesh`, uploaded now if new or changed since the last upload.
  GpuMesh& Get(const Mesh& mesh);
  /// Once per frame: frees the buffers of dead meshes and of meshes not drawn for a long while.
  void Sweep();
  void Clear();
  /// Uploads since creation (tests and benchmarks check that unchanged meshes are not re-sent).
  uint64_t uploads() const { return uploads_; }
  /// Bytes sent to buffers since creation (a partial change sends only its part).
  uint64_t bytesUploaded() const { return bytes_; }

 private:
  void Upload(const Mesh& mesh, GpuMesh& g);
  /// Sends only the streams (and parts of them) that changed; false when the layout changed.
  bool UpdateParts(const Mesh& mesh, GpuMesh& g);
  void SendVertices(const Mesh& mesh, const GpuMesh& g, MeshStream s, MeshRange r);
  void SendIndices(const Mesh& mesh, GpuMesh& g, MeshRange r, bool whole);
  static void Free(GpuMesh& g);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  uint64_t uploads_ = 0;
  uint64_t bytes_ = 0;
  uint64_t sweeps_ = 0;
};

}  // namespace pel::detail

// Mesh upload: interleaved position, normal, colour; all sub-meshes in one index buffer.
#include "platform/render/detail/gpu_mesh_cache.h"

#include <algorithm>
#include <cstring>

namespace pel::detail {
namespace {
struct PackedVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
};
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

GpuMeshCache::~GpuMeshCache() { Clear(); }

void GpuMeshCache::Free(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g.vao = g.vbo = g.ibo = 0;
}

void GpuMeshCache::Clear() {
  for (auto& [m, g] : meshes_) Free(g);
  meshes_.clear();
}

GpuMesh& GpuMeshCache::Get(const Mesh& mesh) {
  GpuMesh& g = meshes_[&mesh];
  if (!g.vao || g.life != mesh.life() || g.version != mesh.version()) Upload(mesh, g);
  g.lastUsed = sweeps_;
  return g;
}

void GpuMeshCache::Sweep() {
  constexpr uint64_t kIdleSweeps = 600;  // about ten seconds off screen
  ++sweeps_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.life || !it->second.life->alive || sweeps_ - it->second.lastUsed > kIdleSweeps) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& g) {
  ++uploads_;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.life = mesh.life();
  g.version = mesh.version();

  const auto& pos = mesh.vertices();
  const auto& nrm = mesh.normals();
  const auto& col = mesh.colors();
  std::vector<PackedVertex> verts(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    PackedVertex& v = verts[i];
    std::memcpy(v.position, &pos[i].x, sizeof v.position);
    Vector3 n = i < nrm.size() ? nrm[i] : Vector3(0, 1, 0);
    std::memcpy(v.normal, &n.x, sizeof v.normal);
    Color c = i < col.size() ? col[i] : Color(1, 1, 1, 1);
    v.color[0] = ToByte(c.r);
    v.color[1] = ToByte(c.g);
    v.color[2] = ToByte(c.b);
    v.color[3] = ToByte(c.a);
  }

  bool wide = mesh.indexFormat() == IndexFormat::UInt32;
  g.indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  size_t indexSize = wide ? 4 : 2;
  std::vector<uint8_t> indexBytes;
  g.subMeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tris = mesh.GetTriangles(s);
    g.subMeshes.push_back({indexBytes.size(), static_cast<GLsizei>(tris.size())});
    size_t at = indexBytes.size();
    indexBytes.resize(at + tris.size() * indexSize);
    if (wide) {
      std::memcpy(indexBytes.data() + at, tris.data(), tris.size() * 4);
    } else {
      for (size_t i = 0; i < tris.size(); ++i) {
        uint16_t v = static_cast<uint16_t>(tris[i]);
        std::memcpy(indexBytes.data() + at + i * 2, &v, 2);
      }
    }
  }

  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PackedVertex)), verts.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                        reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                        reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes.size()), indexBytes.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

}  // namespace pel::detail

// Mesh upload: positions, normals and colours in blocks of one vertex buffer (so each can be
// re-sent alone), all sub-meshes in one index buffer; a change re-sends only what changed.
#include "platform/render/detail/gpu_mesh_cache.h"

#include <algorithm>
#include <cstring>

namespace pel::detail {
namespace {
// Keeps a vertex array, a vertex buffer and an index buffer for each mesh asked for, and brings
// them up to date on request. Get chooses between a full Upload, which allocates storage and sets
// the attribute pointers, and UpdateParts, which writes only the streams whose version moved. Both
// rely on SendVertices and SendIndices, which write into whichever buffers are bound, so the
// caller must bind the mesh's own first. Calls that create, fill or free buffers need the GL
// context to be current.
constexpr size_t kPositionSize = 12, kNormalSize = 12, kColorSize = 4;
// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, while 1
// becomes 255.5 and is cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
size_t ElementSize(MeshStream s) {
  return s == MeshStream::Positions ? kPositionSize : s == MeshStream::Normals ? kNormalSize : kColorSize;
}
/// Where a stream's block starts in a vertex buffer of n vertices.
size_t BlockOffset(MeshStream s, size_t n) {
  // For n = 100 the normals start at byte 1200 and the colours at 2400. Callers pass the capacity
  // as n, not the vertex count, so the blocks stay put while a mesh grows into its spare room.
  return s == MeshStream::Positions ? 0 : s == MeshStream::Normals ? n * kPositionSize : n * (kPositionSize + kNormalSize);
}
/// Room for `n` elements: exact for meshes that keep their size, half again for growing ones.
size_t Capacity(const Mesh& mesh, size_t n) { return mesh.grows() ? n + n / 2 + 256 : n; }
}  // namespace

GpuMeshCache::~GpuMeshCache() { Clear(); }

void GpuMeshCache::Free(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  // Zero names make a repeated Free do nothing and make Get treat the entry as not yet uploaded.
  g.vao = g.vbo = g.ibo = 0;
}

void GpuMeshCache::Clear() {
  for (auto& [m, g] : meshes_) Free(g);
  meshes_.clear();
}

// The reference survives later insertions, since unordered_map does not move its elements, but
// ends when Sweep or Clear erases the entry.
GpuMesh& GpuMeshCache::Get(const Mesh& mesh) {
  GpuMesh& g = meshes_[&mesh];
  if (!g.vao || g.life != mesh.life()) {
    Upload(mesh, g);
  } else if (g.version != mesh.version()) {
    // Counted first and taken back if UpdateParts refuses, because Upload counts itself; each
    // change thus adds one.
    ++uploads_;
    if (!UpdateParts(mesh, g)) {
      --uploads_;
      Upload(mesh, g);
    }
  }
  g.lastUsed = sweeps_;
  return g;
}

void GpuMeshCache::Sweep() {
  // Buffers stay while their mesh lives: a mesh off screen is not packed again when it returns.
  ++sweeps_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // The entry shares ownership of the Life object, so it can be read after the mesh is gone; the
    // mesh pointer itself is not followed here.
    if (!it->second.life || !it->second.life->alive) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::SendVertices(const Mesh& mesh, const GpuMesh& g, MeshStream s, MeshRange r) {
  size_t n = mesh.vertices().size();
  // Keeps a range that reaches past the current vertices from reading beyond the array.
  r.end = std::min(r.end, n);
  if (r.empty()) return;
  size_t count = r.end - r.first, size = ElementSize(s);
  std::vector<uint8_t> bytes(count * size);
  const auto& nrm = mesh.normals();
  const auto& col = mesh.colors();
  for (size_t i = r.first; i < r.end; ++i) {
    uint8_t* out = &bytes[(i - r.first) * size];
    if (s == MeshStream::Positions) {
      std::memcpy(out, &mesh.vertices()[i].x, kPositionSize);
    } else if (s == MeshStream::Normals) {
      // Meshes may have fewer normals or colours than vertices; the missing ones are sent as
      // straight up and opaque white.
      Vector3 v = i < nrm.size() ? nrm[i] : Vector3(0, 1, 0);
      std::memcpy(out, &v.x, kNormalSize);
    } else {
      Color c = i < col.size() ? col[i] : Color(1, 1, 1, 1);
      out[0] = ToByte(c.r);
      out[1] = ToByte(c.g);
      out[2] = ToByte(c.b);
      out[3] = ToByte(c.a);
    }
  }
  // The offset is worked out from the capacity because the attribute pointers were. With room for
  // 406 vertices, normals from vertex 10 on go to byte 406 * 12 + 10 * 12 = 4992.
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(BlockOffset(s, g.vertexCapacity) + r.first * size),
                  static_cast<GLsizeiptr>(bytes.size()), bytes.data());
  bytes_ += bytes.size();
}

void GpuMeshCache::SendIndices(const Mesh& mesh, GpuMesh& g, MeshRange r, bool whole) {
  bool wide = mesh.indexFormat() == IndexFormat::UInt32;
  size_t indexSize = wide ? 4 : 2;
  // The table is rebuilt even for a small change, since a new count in one sub-mesh shifts all
  // later ones. Sub-meshes of 6 and 3 two-byte indices start at bytes 0 and 12.
  g.subMeshes.clear();
  size_t total = 0;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    size_t count = mesh.GetTriangles(s).size();
    g.subMeshes.push_back({total * indexSize, static_cast<GLsizei>(count)});
    total += count;
  }
  g.indexCount = total;
  if (whole || total > g.indexCapacity) {
    // The buffer is made anew: with room to grow, then filled below.
    whole = true;
    // New storage has no defined contents, so the range is widened to every index.
    g.indexCapacity = Capacity(mesh, total);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indexCapacity * indexSize), nullptr, GL_STATIC_DRAW);
    r = {0, total};
  }
  r.end = std::min(r.end, total);
  if (r.empty()) return;
  std::vector<uint8_t> bytes((r.end - r.first) * indexSize);
  // Position of the current sub-mesh in the joined index list. For the range 4 to 8 over
  // sub-meshes of 6 and 3 indices, the first gives its entries 4 and 5, the second its entries 0
  // and 1.
  size_t at = 0;
  for (int s = 0; s < mesh.subMeshCount() && at < r.end; ++s) {
    const auto& tris = mesh.GetTriangles(s);
    size_t lo = std::max(at, r.first), hi = std::min(at + tris.size(), r.end);
    for (size_t i = lo; i < hi; ++i) {
      uint8_t* out = &bytes[(i - r.first) * indexSize];
      if (wide) {
        std::memcpy(out, &tris[i - at], 4);
      } else {
        uint16_t v = static_cast<uint16_t>(tris[i - at]);
        std::memcpy(out, &v, 2);
      }
    }
    at += tris.size();
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(r.first * indexSize),
                  static_cast<GLsizeiptr>(bytes.size()), bytes.data());
  bytes_ += bytes.size();
}

bool GpuMeshCache::UpdateParts(const Mesh& mesh, GpuMesh& g) {
  size_t n = mesh.vertices().size();
  GLenum indexType = mesh.indexFormat() == IndexFormat::UInt32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  // Checked before anything is touched, so the caller can fall back to Upload. A mesh that shrank
  // still fits and keeps its layout.
  if (n > g.vertexCapacity || indexType != g.indexType) return false;
  g.vertexCount = n;
  // Binding the vertex array also brings back its index buffer, which SendIndices writes to. The
  // array buffer is not part of that state and needs its own bind.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  for (MeshStream s : {MeshStream::Positions, MeshStream::Normals, MeshStream::Colors}) {
    uint64_t& sent = g.streams[static_cast<size_t>(s)];
    if (sent == mesh.streamVersion(s)) continue;
    // Without a known range the whole stream is sent again.
    std::optional<MeshRange> r = mesh.ChangedSince(s, sent);
    SendVertices(mesh, g, s, r ? *r : MeshRange{0, n});
    sent = mesh.streamVersion(s);
  }
  uint64_t& sentIndices = g.streams[static_cast<size_t>(MeshStream::Indices)];
  if (sentIndices != mesh.streamVersion(MeshStream::Indices)) {
    std::optional<MeshRange> r = mesh.ChangedSince(MeshStream::Indices, sentIndices);
    // With no range, the last argument makes SendIndices allocate the buffer afresh and send
    // everything.
    SendIndices(mesh, g, r ? *r : MeshRange{}, !r);
    sentIndices = mesh.streamVersion(MeshStream::Indices);
  }
  glBindVertexArray(0);
  g.version = mesh.version();
  return true;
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
  size_t n = mesh.vertices().size();
  g.vertexCount = n;
  // A growing mesh of 100 vertices gets room for 100 + 50 + 256 = 406; one of fixed size gets
  // exactly 100.
  g.vertexCapacity = Capacity(mesh, n);
  g.indexCapacity = 0;
  g.indexType = mesh.indexFormat() == IndexFormat::UInt32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;

  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const size_t cap = g.vertexCapacity;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cap * (kPositionSize + kNormalSize + kColorSize)), nullptr,
               GL_STATIC_DRAW);
  for (MeshStream s : {MeshStream::Positions, MeshStream::Normals, MeshStream::Colors}) {
    SendVertices(mesh, g, s, {0, n});
    g.streams[static_cast<size_t>(s)] = mesh.streamVersion(s);
  }
  glEnableVertexAttribArray(0);
  // The pointer call records the bound vertex buffer and an offset based on the capacity, which is
  // why a larger capacity needs a full Upload.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(BlockOffset(MeshStream::Positions, cap)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(BlockOffset(MeshStream::Normals, cap)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, reinterpret_cast<void*>(BlockOffset(MeshStream::Colors, cap)));
  // Must happen while the vertex array is bound, which remembers this buffer for indexed draws.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  SendIndices(mesh, g, {}, true);
  g.streams[static_cast<size_t>(MeshStream::Indices)] = mesh.streamVersion(MeshStream::Indices);
  // Unbound so that a later index buffer bind elsewhere does not alter this mesh's vertex array.
  glBindVertexArray(0);
}

}  // namespace pel::detail

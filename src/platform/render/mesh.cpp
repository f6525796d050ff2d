// Mesh data, its derived bounds and normals, and what changed since a given version.
#include "platform/render/mesh.h"

#include "platform/core/log.h"

namespace pel {

// Holds mesh data and records, per stream, which elements changed after a version that a reader
// last saw. Setters report a change either here, which moves the stream's base so that older
// readers must take everything, or through StreamRangeChanged, which keeps the base and notes a
// span. ChangedSince answers from those records. All streams draw their versions from the mesh's
// one counter.
void Mesh::WholeStreamChanged(MeshStream s) {
  StreamState& st = streams_[static_cast<size_t>(s)];
  st.version = ++version_;
  st.base = st.version;
  st.changed = {};
  st.recent.clear();
  st.recentFrom = st.version;
}

void Mesh::StreamRangeChanged(MeshStream s, MeshRange r) {
  StreamState& st = streams_[static_cast<size_t>(s)];
  st.version = ++version_;
  // The range grows to cover every change since the base, so any reader at or after the base
  // can catch up with one upload.
  if (st.changed.empty()) {
    st.changed = r;
  } else {
    st.changed.first = std::min(st.changed.first, r.first);
    st.changed.end = std::max(st.changed.end, r.end);
  }
  constexpr size_t kRecent = 16;
  // Caps the history at 16 entries. The dropped entry's version becomes recentFrom, because a
  // reader at exactly that version has already seen that change and needs only the later ones.
  if (st.recent.size() == kRecent) {
    st.recentFrom = st.recent.front().first;
    st.recent.erase(st.recent.begin());
  }
  st.recent.emplace_back(st.version, r);
}

// A current reader gets an empty range, one older than the base gets none, one older than the
// history gets the merged span, and the rest get the union of newer entries. With base 3 and
// changes [0, 4) at version 5 and [10, 12) at 6, a reader at 5 gets [10, 12) and one at 3 gets [0,
// 12). After a removal the range can end beyond the stream's present length.
std::optional<MeshRange> Mesh::ChangedSince(MeshStream s, uint64_t version) const {
  const StreamState& st = streams_[static_cast<size_t>(s)];
  if (version >= st.version) return MeshRange{};
  if (version < st.base) return std::nullopt;
  if (version < st.recentFrom) return st.changed;
  MeshRange out;
  for (const auto& [v, r] : st.recent) {
    if (v <= version || r.empty()) continue;
    if (out.empty()) {
      out = r;
    } else {
      out.first = std::min(out.first, r.first);
      out.end = std::max(out.end, r.end);
    }
  }
  return out;
}

uint64_t Mesh::subMeshVersion(int s) const {
  return s >= 0 && s < static_cast<int>(subMeshVersions_.size()) ? subMeshVersions_[static_cast<size_t>(s)] : 0;
}

// Returns false when the data is equal. For equal lengths it trims the matching head and tail:
// replacing {1, 2, 3, 4} with {1, 9, 3, 8} reports [1, 4), which takes in the unchanged 3. The
// span must be found before the move, while both versions still exist.
template <class T>
bool Mesh::Assign(std::vector<T>& dst, std::vector<T>&& src, MeshStream s) {
  if (dst.size() != src.size()) {
    dst = std::move(src);
    WholeStreamChanged(s);
    return true;
  }
  size_t first = 0, n = src.size();
  while (first < n && src[first] == dst[first]) ++first;
  if (first == n) return false;  // same data: nothing to upload or rebuild
  size_t end = n;
  while (end > first && src[end - 1] == dst[end - 1]) --end;
  dst = std::move(src);
  StreamRangeChanged(s, {first, end});
  return true;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  size_t before = vertices_.size();
  if (!Assign(vertices_, std::move(v), MeshStream::Positions)) return;
  if (vertices_.size() != before) {
    // Every stream is laid out by vertex count.
    WholeStreamChanged(MeshStream::Normals);
    WholeStreamChanged(MeshStream::Colors);
  }
  // The switch goes one way: a mesh that shrinks later stays at 32 bits until SetIndexFormat is
  // called.
  if (indexFormat_ == IndexFormat::UInt16 && vertices_.size() > 65535) {
    Log::Warning("[render] mesh " + name + ": more than 65,535 vertices; switching to 32-bit indices");
    indexFormat_ = IndexFormat::UInt32;
    WholeStreamChanged(MeshStream::Indices);
  }
  RecalculateBounds();
}
void Mesh::SetNormals(std::vector<Vector3> n) { Assign(normals_, std::move(n), MeshStream::Normals); }
void Mesh::SetColors(std::vector<Color> c) { Assign(colors_, std::move(c), MeshStream::Colors); }
void Mesh::SetIndexFormat(IndexFormat f) {
  if (f == indexFormat_) return;
  if (f == IndexFormat::UInt16 && vertices_.size() > 65535) {
    Log::Error("[render] mesh " + name + ": too many vertices for 16-bit indices");
    return;
  }
  indexFormat_ = f;
  WholeStreamChanged(MeshStream::Indices);
}
void Mesh::SetSubMeshCount(int n) {
  size_t count = static_cast<size_t>(std::max(0, n));
  if (count == subMeshes_.size()) return;
  subMeshes_.resize(count);
  WholeStreamChanged(MeshStream::Indices);
  // A new count marks the whole index stream as changed, so every sub-mesh takes the new version,
  // including those whose triangles stayed the same.
  subMeshVersions_.assign(count, version_);
}
const std::vector<uint32_t>& Mesh::GetTriangles(int s) const {
  // Gives an out-of-range request something that outlives the call to refer to.
  static const std::vector<uint32_t> none;
  if (s < 0 || s >= subMeshCount()) return none;
  return subMeshes_[static_cast<size_t>(s)];
}
void Mesh::SetTriangles(std::vector<uint32_t> tris, int s) {
  if (s < 0) return;
  // Checked against the present positions before anything is modified, so vertices must be set
  // first and a bad list leaves the mesh as it was.
  for (uint32_t i : tris)
    if (i >= vertices_.size()) {
      Log::Error("[render] mesh " + name + ": triangle index out of range");
      return;
    }
  if (s >= subMeshCount()) {
    // Any slots skipped on the way to `s` become empty sub-meshes.
    subMeshes_.resize(static_cast<size_t>(s) + 1);
    WholeStreamChanged(MeshStream::Indices);
    subMeshVersions_.resize(subMeshes_.size(), version_);
  } else if (subMeshes_[static_cast<size_t>(s)] == tris) {
    return;
  }
  std::vector<uint32_t>& dst = subMeshes_[static_cast<size_t>(s)];
  if (dst.size() == tris.size()) {
    // Same layout: only this sub-mesh's part of the index buffer changes.
    size_t first = 0;
    // Index ranges count across all sub-meshes laid end to end: after sub-meshes of 6 and 9
    // indices, sub-mesh 2 starts at 15.
    for (int i = 0; i < s; ++i) first += subMeshes_[static_cast<size_t>(i)].size();
    dst = std::move(tris);
    StreamRangeChanged(MeshStream::Indices, {first, first + dst.size()});
  } else {
    dst = std::move(tris);
    // A different length shifts every later sub-mesh in the index buffer, so a range inside this
    // one would not be enough.
    WholeStreamChanged(MeshStream::Indices);
  }
  subMeshVersions_[static_cast<size_t>(s)] = version_;
}
std::vector<uint32_t> Mesh::AllTriangles() const {
  std::vector<uint32_t> all;
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}
int Mesh::triangleCount() const {
  size_t n = 0;
  // Divided per sub-mesh so that leftovers do not combine: 4 and 5 indices give 1 + 1 = 2
  // triangles, not 3.
  for (auto& s : subMeshes_) n += s.size() / 3;
  return static_cast<int>(n);
}
void Mesh::AppendBlock(const std::vector<Vector3>& v, const std::vector<Vector3>& n, const std::vector<Color>& c,
                       const std::vector<uint32_t>& blockTriangles) {
  // Taken before the vertices go in, because it is both the start of the added range and the
  // offset for the block's indices.
  const size_t base = vertices_.size();
  for (uint32_t i : blockTriangles)
    if (i >= v.size()) {
      Log::Error("[render] mesh " + name + ": block triangle index out of range");
      return;
    }
  grows_ = true;
  // Streams shorter than the positions are padded, so every stream keeps the vertex layout.
  normals_.resize(base, Vector3(0, 1, 0));
  colors_.resize(base, Color(1, 1, 1, 1));
  vertices_.insert(vertices_.end(), v.begin(), v.end());
  // Normals beyond the block's vertex count are dropped and missing ones are padded below; colours
  // get the same treatment.
  normals_.insert(normals_.end(), n.begin(), n.begin() + static_cast<std::ptrdiff_t>(std::min(n.size(), v.size())));
  normals_.resize(vertices_.size(), Vector3(0, 1, 0));
  colors_.insert(colors_.end(), c.begin(), c.begin() + static_cast<std::ptrdiff_t>(std::min(c.size(), v.size())));
  colors_.resize(vertices_.size(), Color(1, 1, 1, 1));
  const MeshRange added{base, vertices_.size()};
  if (!added.empty()) {
    for (MeshStream s : {MeshStream::Positions, MeshStream::Normals, MeshStream::Colors}) StreamRangeChanged(s, added);
    if (indexFormat_ == IndexFormat::UInt16 && vertices_.size() > 65535) {
      indexFormat_ = IndexFormat::UInt32;
      WholeStreamChanged(MeshStream::Indices);
    }
    Bounds box = Bounds::FromMinMax(v[0], v[0]);
    for (const Vector3& p : v) box.Encapsulate(p);
    // The first block replaces the box, since encapsulating would keep whatever box was there
    // before.
    if (base == 0)
      bounds_ = box;
    else
      bounds_.Encapsulate(box);
  }
  if (subMeshes_.empty()) {
    subMeshes_.resize(1);
    subMeshVersions_.resize(1, version_);
    WholeStreamChanged(MeshStream::Indices);
  }
  std::vector<uint32_t>& tris = subMeshes_.back();
  size_t firstIndex = 0;
  for (size_t s = 0; s + 1 < subMeshes_.size(); ++s) firstIndex += subMeshes_[s].size();
  const size_t before = tris.size();
  tris.reserve(before + blockTriangles.size());
  // Block indices become mesh indices: with 100 vertices already present, index 2 is stored as
  // 102.
  for (uint32_t i : blockTriangles) tris.push_back(static_cast<uint32_t>(base) + i);
  if (!blockTriangles.empty())
    StreamRangeChanged(MeshStream::Indices, {firstIndex + before, firstIndex + tris.size()});
  subMeshVersions_.back() = version_;
  // Bumps the mesh version and the process-wide tally even when the block was empty.
  ++version_;
}

void Mesh::Reserve(size_t vertices, size_t indices) {
  vertices_.reserve(vertices);
  normals_.reserve(vertices);
  colors_.reserve(vertices);
  if (subMeshes_.empty()) {
    subMeshes_.resize(1);
    subMeshVersions_.resize(1, version_);
    WholeStreamChanged(MeshStream::Indices);
  }
  // The room goes to the last sub-mesh, the one AppendBlock adds to.
  subMeshes_.back().reserve(indices);
}

void Mesh::RemoveBlock(size_t firstVertex, size_t vertexCount, size_t firstIndex, size_t indexCount) {
  if (subMeshes_.empty()) return;
  std::vector<uint32_t>& tris = subMeshes_.back();
  if (firstVertex + vertexCount > vertices_.size() || firstIndex + indexCount > tris.size()) {
    Log::Error("[render] mesh " + name + ": block to remove lies outside the mesh");
    return;
  }
  size_t indexBase = 0;
  for (size_t s = 0; s + 1 < subMeshes_.size(); ++s) indexBase += subMeshes_[s].size();
  tris.erase(tris.begin() + static_cast<std::ptrdiff_t>(firstIndex),
             tris.begin() + static_cast<std::ptrdiff_t>(firstIndex + indexCount));
  const uint32_t endVertex = static_cast<uint32_t>(firstVertex + vertexCount);
  // Entries before the cut belong to earlier blocks and name earlier vertices, so the scan starts
  // at firstIndex. Cutting 4 vertices at 4 makes endVertex 8, and a later index 9 becomes 5.
  for (size_t i = firstIndex; i < tris.size(); ++i)
    if (tris[i] >= endVertex) tris[i] -= static_cast<uint32_t>(vertexCount);
  if (indexCount > 0) StreamRangeChanged(MeshStream::Indices, {indexBase + firstIndex, indexBase + tris.size()});
  subMeshVersions_.back() = version_;
  // A stream too short to hold the whole block is left alone, since normals and colours may have
  // fewer elements than the positions.
  auto cut = [&](auto& stream) {
    if (stream.size() < firstVertex + vertexCount) return;
    stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                 stream.begin() + static_cast<std::ptrdiff_t>(firstVertex + vertexCount));
  };
  cut(vertices_);
  cut(normals_);
  cut(colors_);
  if (vertexCount > 0) {
    // Measured after the cut. When the block was the last one this range is empty, and
    // ChangedSince skips empty ranges, so one element is reported instead to make the change
    // visible.
    const MeshRange moved{firstVertex, vertices_.size()};
    for (MeshStream s : {MeshStream::Positions, MeshStream::Normals, MeshStream::Colors})
      if (moved.empty())
        StreamRangeChanged(s, {firstVertex, firstVertex + 1});  // only the length changed
      else
        StreamRangeChanged(s, moved);
  }
  RecalculateBounds();
}

void Mesh::RecalculateBounds() {
  ++version_;
  // With no vertices there is no first element to start the minimum and maximum from.
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (auto& v : vertices_) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds_ = Bounds::FromMinMax(mn, mx);
}
void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3(0));
  for (auto& s : subMeshes_)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      Vector3 a = vertices_[s[i]], b = vertices_[s[i + 1]], c = vertices_[s[i + 2]];
      // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
      // legs of 2 and 3 at a right angle add a vector of length 6 and larger faces count for more.
      // The direction follows the winding: (0,0,0), (1,0,0), (0,1,0) gives +Z.
      Vector3 f = glm::cross(b - a, c - a);
      n[s[i]] += f;
      n[s[i + 1]] += f;
      n[s[i + 2]] += f;
    }
  for (auto& v : n) v = Normalized(v);
  SetNormals(std::move(n));
}
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  subMeshes_.clear();
  subMeshVersions_.clear();
  bounds_ = Bounds();
  // Gives every stream a new base, so a reader of the old data is told to take the stream whole.
  for (int s = 0; s < kMeshStreams; ++s) WholeStreamChanged(static_cast<MeshStream>(s));
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto m = std::make_shared<Mesh>();
  m->name = name + " (Instance)";
  m->vertices_ = vertices_;
  m->normals_ = normals_;
  m->colors_ = colors_;
  m->subMeshes_ = subMeshes_;
  m->subMeshVersions_ = subMeshVersions_;
  m->indexFormat_ = indexFormat_;
  m->bounds_ = bounds_;
  // Copies the number without adding to the process-wide tally, which only the increment does. The
  // stream and sub-mesh versions come along because they are numbers from this same counter.
  m->version_ = version_;
  for (int s = 0; s < kMeshStreams; ++s) m->streams_[s] = streams_[s];
  return m;
}

}  // namespace pel

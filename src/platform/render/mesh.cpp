// Mesh data and its derived bounds and normals.
#include "platform/render/mesh.h"

#include "platform/core/log.h"

namespace pel {

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  if (indexFormat_ == IndexFormat::UInt16 && vertices_.size() > 65535) {
    Log::Warning("[render] mesh " + name + ": more than 65,535 vertices; switching to 32-bit indices");
    indexFormat_ = IndexFormat::UInt32;
  }
  RecalculateBounds();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}
void Mesh::SetIndexFormat(IndexFormat f) {
  if (f == IndexFormat::UInt16 && vertices_.size() > 65535) {
    Log::Error("[render] mesh " + name + ": too many vertices for 16-bit indices");
    return;
  }
  indexFormat_ = f;
  ++version_;
}
void Mesh::SetSubMeshCount(int n) {
  subMeshes_.resize(static_cast<size_t>(std::max(0, n)));
  ++version_;
}
const std::vector<uint32_t>& Mesh::GetTriangles(int s) const {
  static const std::vector<uint32_t> none;
  if (s < 0 || s >= subMeshCount()) return none;
  return subMeshes_[static_cast<size_t>(s)];
}
void Mesh::SetTriangles(std::vector<uint32_t> tris, int s) {
  if (s < 0) return;
  if (s >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(s) + 1);
  for (uint32_t i : tris)
    if (i >= vertices_.size()) {
      Log::Error("[render] mesh " + name + ": triangle index out of range");
      return;
    }
  subMeshes_[static_cast<size_t>(s)] = std::move(tris);
  ++version_;
}
std::vector<uint32_t> Mesh::AllTriangles() const {
  std::vector<uint32_t> all;
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}
int Mesh::triangleCount() const {
  size_t n = 0;
  for (auto& s : subMeshes_) n += s.size() / 3;
  return static_cast<int>(n);
}
void Mesh::RecalculateBounds() {
  ++version_;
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
      Vector3 f = glm::cross(b - a, c - a);
      n[s[i]] += f;
      n[s[i + 1]] += f;
      n[s[i + 2]] += f;
    }
  for (auto& v : n) v = Normalized(v);
  normals_ = std::move(n);
  ++version_;
}
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  subMeshes_.clear();
  bounds_ = Bounds();
  ++version_;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto m = std::make_shared<Mesh>();
  m->name = name + " (Instance)";
  m->vertices_ = vertices_;
  m->normals_ = normals_;
  m->colors_ = colors_;
  m->subMeshes_ = subMeshes_;
  m->indexFormat_ = indexFormat_;
  m->bounds_ = bounds_;
  return m;
}

}  // namespace pel

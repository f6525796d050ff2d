// Static bounding-volume tree over a mesh's triangles, in the mesh's own space.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/detail/shapes.h"

namespace pel {
class Mesh;
}

namespace pel::detail {

class TriangleBvh {
 public:
  struct Tri {
    Vector3 a, b, c;
  };
  struct Node {
    Aabb box;
    int32_t first = 0;  ///< leaf: first triangle; inner: right child (left is the next node)
    int32_t count = 0;  ///< triangles in a leaf, 0 for an inner node
  };

  /// Builds from every sub-mesh of the mesh; degenerate index data is skipped.
  static std::shared_ptr<const TriangleBvh> Build(const Mesh& mesh);
  /// The tree of a mesh at its current version, shared by every collider using that mesh.
  static std::shared_ptr<const TriangleBvh> ForMesh(const Mesh& mesh);
  static void ClearCache();

  int64_t meshId() const { return meshId_; }
  uint64_t meshVersion() const { return meshVersion_; }
  /// Triangles in tree order (a leaf's are adjacent); meshIndex(k) is the mesh's own index of k.
  const std::vector<Tri>& triangles() const { return tris_; }
  int meshIndex(int k) const { return order_[static_cast<size_t>(k)]; }
  const std::vector<Vector3>& vertices() const { return verts_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  Aabb bounds() const { return nodes_.empty() ? Aabb{} : nodes_[0].box; }

  /// Calls fn(k) (tree order) for every triangle whose box touches `box` (local space); fn returns
  /// true to stop.
  template <class F>
  void Query(const Aabb& box, F&& fn) const;
  /// Walks nodes near-first along a local ray, pruning by the current best t (fn returns it).
  /// `grow` widens node boxes per axis (swept spheres).
  template <class F>
  void Ray(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& grow, F&& fn) const;

 private:
  void BuildRange(int node, int begin, int end, int depth, const std::vector<Aabb>& boxes,
                  const std::vector<Vector3>& centres);
  std::vector<Tri> tris_;
  std::vector<Vector3> verts_;
  std::vector<Node> nodes_;
  std::vector<int32_t> order_;
  int64_t meshId_ = 0;
  uint64_t meshVersion_ = 0;
};

template <class F>
void TriangleBvh::Query(const Aabb& box, F&& fn) const {
  if (nodes_.empty()) return;
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top) {
    const Node& n = nodes_[static_cast<size_t>(stack[--top])];
    if (!n.box.Overlaps(box)) continue;
    if (n.count) {
      for (int i = 0; i < n.count; ++i)
        if (fn(n.first + i)) return;
      continue;
    }
    int self = static_cast<int>(&n - nodes_.data());
    stack[top++] = n.first;
    stack[top++] = self + 1;
  }
}

template <class F>
void TriangleBvh::Ray(const Vector3& origin, const Vector3& dir, float maxT, const Vector3& grow, F&& fn) const {
  if (nodes_.empty()) return;
  Vector3 inv = SafeInverse(dir);
  struct Entry {
    int node;
    float t;
  };
  Entry stack[64];
  int top = 0;
  float t0 = RayAabbEntry(nodes_[0].box, grow, origin, inv, maxT);
  if (t0 == kInf) return;
  stack[top++] = {0, t0};
  float best = maxT;
  while (top) {
    Entry e = stack[--top];
    if (e.t > best) continue;
    const Node& n = nodes_[static_cast<size_t>(e.node)];
    if (n.count) {
      for (int i = 0; i < n.count; ++i) best = fn(n.first + i);
      continue;
    }
    int l = e.node + 1, r = n.first;
    float tl = RayAabbEntry(nodes_[static_cast<size_t>(l)].box, grow, origin, inv, best);
    float tr = RayAabbEntry(nodes_[static_cast<size_t>(r)].box, grow, origin, inv, best);
    // Push the farther child first so the nearer one is walked first.
    if (tl <= tr) {
      if (tr != kInf) stack[top++] = {r, tr};
      if (tl != kInf) stack[top++] = {l, tl};
    } else {
      if (tl != kInf) stack[top++] = {l, tl};
      if (tr != kInf) stack[top++] = {r, tr};
    }
  }
}

}  // namespace pel::detail

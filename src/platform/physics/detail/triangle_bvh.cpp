// Triangle tree build (binned surface-area heuristic) and the per-mesh cache.
#include "platform/physics/detail/triangle_bvh.h"

#include <algorithm>
#include <map>

#include "platform/core/engine.h"
#include "platform/render/mesh.h"

namespace pel::detail {
namespace {

// Builds a bounding-volume tree over a mesh's triangles and shares it among the users of that
// mesh. ForMesh looks for a live tree of the current mesh version and otherwise calls Build, which
// copies the geometry and computes a box and centre per triangle. BuildRange then recursively
// reorders order_ and appends nodes depth-first. Only after that are the triangles rearranged to
// match order_, so the ranges stored in leaves index them directly.
constexpr int kLeafSize = 4;
constexpr int kBins = 12;
// Walking down one level pops one entry and pushes up to two, so 56 levels need at most 57 of the
// 64 stack slots in Query and Ray.
constexpr int kMaxDepth = 56;  // the walks keep a fixed stack

// Weak pointers leave ownership with the holders of a tree; the cache alone keeps none alive.
std::map<int64_t, std::weak_ptr<const TriangleBvh>>& Cache() {
  static std::map<int64_t, std::weak_ptr<const TriangleBvh>> cache;
  return cache;
}

}  // namespace

PEL_RESET_HOOK(triangle_bvh_cache) { TriangleBvh::ClearCache(); }

void TriangleBvh::ClearCache() { Cache().clear(); }

std::shared_ptr<const TriangleBvh> TriangleBvh::ForMesh(const Mesh& mesh) {
  auto& cache = Cache();
  auto it = cache.find(mesh.GetInstanceID());
  if (it != cache.end()) {
    if (auto bvh = it->second.lock(); bvh && bvh->meshVersion_ == mesh.version()) return bvh;
  }
  // Drop entries nobody holds any more so the cache does not grow with discarded meshes.
  for (auto e = cache.begin(); e != cache.end();) e = e->second.expired() ? cache.erase(e) : std::next(e);
  auto bvh = Build(mesh);
  cache[mesh.GetInstanceID()] = bvh;
  return bvh;
}

std::shared_ptr<const TriangleBvh> TriangleBvh::Build(const Mesh& mesh) {
  auto out = std::make_shared<TriangleBvh>();
  out->meshId_ = mesh.GetInstanceID();
  out->meshVersion_ = mesh.version();
  out->verts_ = mesh.vertices();
  const auto& v = out->verts_;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& idx = mesh.GetTriangles(s);
    // Leftover indices that form no full triple are ignored: 8 indices give two triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
      out->tris_.push_back({v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]});
    }
  }
  int n = static_cast<int>(out->tris_.size());
  // An empty nodes_ is the mark of a tree without triangles, which Query, Ray and bounds() test
  // for.
  if (n == 0) return out;
  std::vector<Aabb> boxes(static_cast<size_t>(n));
  std::vector<Vector3> centres(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Tri& t = out->tris_[static_cast<size_t>(i)];
    Aabb b;
    b.Add(t.a);
    b.Add(t.b);
    b.Add(t.c);
    boxes[static_cast<size_t>(i)] = b.Padded();
    centres[static_cast<size_t>(i)] = (b.mn + b.mx) * 0.5f;
    out->order_.push_back(i);
  }
  out->nodes_.reserve(static_cast<size_t>(2 * n));
  out->nodes_.push_back({});
  out->BuildRange(0, 0, n, 0, boxes, centres);
  // Store triangles in leaf order so a leaf's triangles are read from one place.
  std::vector<Tri> sorted;
  sorted.reserve(out->tris_.size());
  for (int32_t i : out->order_) sorted.push_back(out->tris_[static_cast<size_t>(i)]);
  out->tris_ = std::move(sorted);
  return out;
}

}  // namespace pel::detail

namespace pel::detail {

// Fills an already appended node from the half-open range [begin, end) of order_, permuting
// entries only inside that range.
void TriangleBvh::BuildRange(int node, int begin, int end, int depth, const std::vector<Aabb>& boxes,
                             const std::vector<Vector3>& centres) {
  Aabb box, cbox;
  for (int i = begin; i < end; ++i) {
    size_t t = static_cast<size_t>(order_[static_cast<size_t>(i)]);
    box.Add(boxes[t]);
    cbox.Add(centres[t]);
  }
  nodes_[static_cast<size_t>(node)].box = box;
  int count = end - begin;
  if (count <= kLeafSize || depth >= kMaxDepth) {
    nodes_[static_cast<size_t>(node)].first = begin;
    nodes_[static_cast<size_t>(node)].count = count;
    return;
  }
  // Binned SAH along each axis; a median split when all centres coincide.
  float bestCost = kInf;
  int bestAxis = -1, bestSplit = 0;
  for (int axis = 0; axis < 3; ++axis) {
    float lo = cbox.mn[axis], hi = cbox.mx[axis];
    // An axis without spread would make the scale below divide by zero.
    if (!(hi > lo)) continue;
    Aabb bins[kBins];
    int counts[kBins] = {};
    float scale = kBins / (hi - lo);
    for (int i = begin; i < end; ++i) {
      size_t t = static_cast<size_t>(order_[static_cast<size_t>(i)]);
      // The top centre lands one past the last bin and is clamped: with lo 0 and hi 6 the scale is
      // 2, so centre 6 gives 12 and goes to bin 11.
      int b = std::min(kBins - 1, static_cast<int>((centres[t][axis] - lo) * scale));
      bins[b].Add(boxes[t]);
      ++counts[b];
    }
    float rightArea[kBins] = {};
    int rightCount[kBins] = {};
    Aabb acc;
    int c = 0;
    for (int b = kBins - 1; b > 0; --b) {
      acc.Add(bins[b]);
      c += counts[b];
      // An empty box has extents of -inf, whose area would come out infinite.
      rightArea[b] = c ? acc.Area() : 0;
      rightCount[b] = c;
    }
    acc = Aabb{};
    c = 0;
    for (int b = 0; b < kBins - 1; ++b) {
      acc.Add(bins[b]);
      c += counts[b];
      if (!c || !rightCount[b + 1]) continue;
      float cost = acc.Area() * static_cast<float>(c) + rightArea[b + 1] * static_cast<float>(rightCount[b + 1]);
      if (cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestSplit = b;
      }
    }
  }
  int mid = begin + count / 2;
  auto first = order_.begin() + begin, last = order_.begin() + end;
  if (bestAxis >= 0) {
    float lo = cbox.mn[bestAxis], scale = kBins / (cbox.mx[bestAxis] - lo);
    // This must repeat the binning formula above exactly, or the two sides would differ from those
    // the cost was computed for.
    auto it = std::stable_partition(first, last, [&](int t) {
      return std::min(kBins - 1, static_cast<int>((centres[static_cast<size_t>(t)][bestAxis] - lo) * scale)) <=
             bestSplit;
    });
    mid = static_cast<int>(it - order_.begin());
    if (mid <= begin || mid >= end) mid = begin + count / 2;
  }
  // The left child directly follows its parent; the parent keeps the right child's index.
  int left = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  BuildRange(left, begin, mid, depth + 1, boxes, centres);
  // The right child's index is known only once the whole left subtree has been appended.
  int right = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  nodes_[static_cast<size_t>(node)].first = right;
  nodes_[static_cast<size_t>(node)].count = 0;
  BuildRange(right, mid, end, depth + 1, boxes, centres);
}

}  // namespace pel::detail

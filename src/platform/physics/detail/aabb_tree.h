// Dynamic AABB tree over colliders: fattened leaves, incremental insert, remove and move,
// kept compact by area-reducing rotations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/detail/shapes.h"

namespace pel {
class Collider;
}

namespace pel::detail {

class AabbTree {
 public:
  static constexpr float kMargin = 0.1f;  ///< leaves are this much larger so small moves keep them

  /// Inserts a leaf for `tight` (fattened); returns its id.
  int Insert(const Aabb& tight, Collider* user);
  void Remove(int id);
  /// Updates a leaf; re-inserts only when `tight` left the fattened box. Returns whether it moved.
  bool Move(int id, const Aabb& tight);
  const Aabb& FatBox(int id) const { return nodes_[static_cast<size_t>(id)].box; }
  void Clear();
  int leafCount() const { return leaves_; }
  int height() const { return root_ < 0 ? 0 : links_[static_cast<size_t>(root_)].height; }
  /// Checks links, heights and enclosing boxes; returns an empty string when sound.
  std::string Validate() const;

  /// fn(Collider*) for every leaf whose fat box touches `box`.
  template <class F>
  void Query(const Aabb& box, F&& fn) const;
  /// Near-first walk along a ray; fn(Collider*, currentBest) returns the new best t. `grow` widens boxes.
  template <class F>
  void Ray(const Vector3& origin, const Vector3& dir, float maxT, float grow, F&& fn) const;

 private:
  // What walks read sits in 32-byte nodes (two per cache line); links live apart.
  struct Node {
    Aabb box;
    int left = -1;  ///< -1 for leaves
    int right = -1;
    bool leaf() const { return left < 0; }
  };
  struct Link {
    Collider* user = nullptr;  ///< leaves
    int parent = -1;
    int height = 0;  ///< 0 for leaves, -1 when free
  };
  Node& N(int i) { return nodes_[static_cast<size_t>(i)]; }
  const Node& N(int i) const { return nodes_[static_cast<size_t>(i)]; }
  Link& L(int i) { return links_[static_cast<size_t>(i)]; }
  const Link& L(int i) const { return links_[static_cast<size_t>(i)]; }
  int Allocate();
  void Free(int id);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  void Rotate(int a);
  void Refit(int from);

  std::vector<Node> nodes_;
  std::vector<Link> links_;
  int root_ = -1;
  int freeList_ = -1;
  int leaves_ = 0;
  mutable std::vector<int> stack_;
};

template <class F>
void AabbTree::Query(const Aabb& box, F&& fn) const {
  if (root_ < 0) return;
  // A walk holds at most one pending sibling per level: a small local stack, the heap only for
  // a degenerate tree.
  constexpr int kLocal = 128;
  int local[kLocal];
  int top = 0;
  stack_.clear();
  local[top++] = root_;
  while (top > 0 || !stack_.empty()) {
    int i;
    if (!stack_.empty()) {
      i = stack_.back();
      stack_.pop_back();
    } else {
      i = local[--top];
    }
    const Node& n = nodes_[static_cast<size_t>(i)];
    if (!n.box.Overlaps(box)) continue;
    if (n.leaf()) {
      fn(L(i).user);
    } else if (top + 2 <= kLocal) {
      local[top++] = n.left;
      local[top++] = n.right;
    } else {
      stack_.push_back(n.left);
      stack_.push_back(n.right);
    }
  }
}

template <class F>
void AabbTree::Ray(const Vector3& origin, const Vector3& dir, float maxT, float grow, F&& fn) const {
  if (root_ < 0) return;
  Vector3 inv = SafeInverse(dir);
  Vector3 g(grow);
  struct Entry {
    int node;
    float t;
  };
  // Nested queries are not made, so one scratch stack serves every walk.
  static thread_local std::vector<Entry> stack;
  stack.clear();
  float t0 = RayAabbEntry(nodes_[static_cast<size_t>(root_)].box, g, origin, inv, maxT);
  if (t0 == kInf) return;
  stack.push_back({root_, t0});
  float best = maxT;
  while (!stack.empty()) {
    Entry e = stack.back();
    stack.pop_back();
    if (e.t > best) continue;
    const Node& n = nodes_[static_cast<size_t>(e.node)];
    if (n.leaf()) {
      best = fn(L(e.node).user, best);
      continue;
    }
    float tl = RayAabbEntry(nodes_[static_cast<size_t>(n.left)].box, g, origin, inv, best);
    float tr = RayAabbEntry(nodes_[static_cast<size_t>(n.right)].box, g, origin, inv, best);
    if (tl <= tr) {
      if (tr != kInf) stack.push_back({n.right, tr});
      if (tl != kInf) stack.push_back({n.left, tl});
    } else {
      if (tl != kInf) stack.push_back({n.left, tl});
      if (tr != kInf) stack.push_back({n.right, tr});
    }
  }
}

}  // namespace pel::detail

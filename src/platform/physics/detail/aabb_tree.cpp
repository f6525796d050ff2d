// Dynamic AABB tree: cheapest-sibling insertion by surface area, area-reducing rotations on the way up.
#include "platform/physics/detail/aabb_tree.h"

#include <algorithm>
#include <cmath>

namespace pel::detail {

int AabbTree::Allocate() {
  if (freeList_ < 0) {
    nodes_.push_back({});
    return static_cast<int>(nodes_.size()) - 1;
  }
  int id = freeList_;
  freeList_ = nodes_[static_cast<size_t>(id)].parent;
  nodes_[static_cast<size_t>(id)] = Node{};
  return id;
}

void AabbTree::Free(int id) {
  Node& n = nodes_[static_cast<size_t>(id)];
  n = Node{};
  n.height = -1;
  n.parent = freeList_;
  freeList_ = id;
}

void AabbTree::Clear() {
  nodes_.clear();
  root_ = freeList_ = -1;
  leaves_ = 0;
}

int AabbTree::Insert(const Aabb& tight, Collider* user) {
  int id = Allocate();
  Node& n = nodes_[static_cast<size_t>(id)];
  n.box = tight.Expanded(Vector3(kMargin));
  n.user = user;
  n.height = 0;
  InsertLeaf(id);
  ++leaves_;
  return id;
}

void AabbTree::Remove(int id) {
  RemoveLeaf(id);
  Free(id);
  --leaves_;
}

bool AabbTree::Move(int id, const Aabb& tight) {
  Node& n = nodes_[static_cast<size_t>(id)];
  if (n.box.Contains(tight)) {
    // A leaf far larger than its shape (it shrank a lot) would only slow queries: refit it.
    Aabb fat = tight.Expanded(Vector3(kMargin * 4));
    if (fat.Contains(n.box)) return false;
  }
  RemoveLeaf(id);
  nodes_[static_cast<size_t>(id)].box = tight.Expanded(Vector3(kMargin));
  InsertLeaf(id);
  return true;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    nodes_[static_cast<size_t>(leaf)].parent = -1;
    return;
  }
  const Aabb box = nodes_[static_cast<size_t>(leaf)].box;
  // Walk down to the sibling whose union with the new leaf costs least.
  int index = root_;
  while (!nodes_[static_cast<size_t>(index)].leaf()) {
    const Node& n = nodes_[static_cast<size_t>(index)];
    float area = n.box.Area();
    float combined = Union(n.box, box).Area();
    float cost = 2.0f * combined;
    float inherit = 2.0f * (combined - area);
    auto childCost = [&](int c) {
      const Node& ch = nodes_[static_cast<size_t>(c)];
      float u = Union(box, ch.box).Area();
      return ch.leaf() ? u + inherit : (u - ch.box.Area()) + inherit;
    };
    float c1 = childCost(n.left), c2 = childCost(n.right);
    if (cost < c1 && cost < c2) break;
    index = c1 < c2 ? n.left : n.right;
  }
  int sibling = index;
  int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
  int parent = Allocate();
  Node& p = nodes_[static_cast<size_t>(parent)];
  p.parent = oldParent;
  p.box = Union(box, nodes_[static_cast<size_t>(sibling)].box);
  p.height = nodes_[static_cast<size_t>(sibling)].height + 1;
  p.left = sibling;
  p.right = leaf;
  if (oldParent >= 0) {
    Node& op = nodes_[static_cast<size_t>(oldParent)];
    (op.left == sibling ? op.left : op.right) = parent;
  } else {
    root_ = parent;
  }
  nodes_[static_cast<size_t>(sibling)].parent = parent;
  nodes_[static_cast<size_t>(leaf)].parent = parent;
  Refit(parent);
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  int parent = nodes_[static_cast<size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  int grand = p.parent;
  int sibling = p.left == leaf ? p.right : p.left;
  if (grand >= 0) {
    Node& g = nodes_[static_cast<size_t>(grand)];
    (g.left == parent ? g.left : g.right) = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = grand;
    Free(parent);
    Refit(grand);
  } else {
    root_ = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = -1;
    Free(parent);
  }
  nodes_[static_cast<size_t>(leaf)].parent = -1;
}

void AabbTree::Refit(int index) {
  while (index >= 0) {
    Rotate(index);
    Node& n = nodes_[static_cast<size_t>(index)];
    const Node& l = nodes_[static_cast<size_t>(n.left)];
    const Node& r = nodes_[static_cast<size_t>(n.right)];
    n.height = 1 + std::max(l.height, r.height);
    n.box = Union(l.box, r.box);
    index = n.parent;
  }
}

// Swaps a child of `a` with a grandchild when that shrinks the inner nodes' total area (the
// cost of walking them). Height-driven rotations would instead drag large leaves, such as a
// terrain, down the tree and make every box above them huge.
void AabbTree::Rotate(int iA) {
  Node& A = nodes_[static_cast<size_t>(iA)];
  if (A.leaf()) return;
  int iB = A.left, iC = A.right;
  // Candidate swaps: (child of A, grandchild on the other side), scored by the area saved.
  float bestGain = 0;
  int swapChild = -1, swapGrand = -1, grandParent = -1;
  auto consider = [&](int iChild, int iOther) {
    const Node& O = nodes_[static_cast<size_t>(iOther)];
    if (O.leaf()) return;
    float area = O.box.Area();
    const Node& child = nodes_[static_cast<size_t>(iChild)];
    for (int k = 0; k < 2; ++k) {
      int iGrand = k ? O.right : O.left, iKeep = k ? O.left : O.right;
      float gain = area - Union(child.box, nodes_[static_cast<size_t>(iKeep)].box).Area();
      if (gain > bestGain) {
        bestGain = gain;
        swapChild = iChild;
        swapGrand = iGrand;
        grandParent = iOther;
      }
    }
  };
  consider(iB, iC);
  consider(iC, iB);
  if (swapChild < 0) return;
  // swapChild moves under grandParent in swapGrand's place; swapGrand moves up under A.
  Node& P = nodes_[static_cast<size_t>(grandParent)];
  (P.left == swapGrand ? P.left : P.right) = swapChild;
  (A.left == swapChild ? A.left : A.right) = swapGrand;
  nodes_[static_cast<size_t>(swapChild)].parent = grandParent;
  nodes_[static_cast<size_t>(swapGrand)].parent = iA;
  const Node& pl = nodes_[static_cast<size_t>(P.left)];
  const Node& pr = nodes_[static_cast<size_t>(P.right)];
  P.box = Union(pl.box, pr.box);
  P.height = 1 + std::max(pl.height, pr.height);
}

std::string AabbTree::Validate() const {
  if (root_ < 0) return leaves_ == 0 ? "" : "empty tree with leaves counted";
  if (nodes_[static_cast<size_t>(root_)].parent != -1) return "root has a parent";
  int leaves = 0;
  std::vector<int> stack{root_};
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    const Node& n = nodes_[static_cast<size_t>(i)];
    if (n.height < 0) return "freed node in the tree";
    if (n.leaf()) {
      if (n.height != 0 || !n.user) return "bad leaf";
      ++leaves;
      continue;
    }
    const Node& l = nodes_[static_cast<size_t>(n.left)];
    const Node& r = nodes_[static_cast<size_t>(n.right)];
    if (l.parent != i || r.parent != i) return "broken parent link";
    if (n.height != 1 + std::max(l.height, r.height)) return "stale height";
    if (!n.box.Contains(l.box) || !n.box.Contains(r.box)) return "box does not enclose its children";
    stack.push_back(n.left);
    stack.push_back(n.right);
  }
  return leaves == leaves_ ? "" : "leaf count mismatch";
}

}  // namespace pel::detail

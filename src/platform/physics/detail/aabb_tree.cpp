// Dynamic AABB tree: cheapest-sibling insertion by surface area, area-reducing rotations on the way up.
#include "platform/physics/detail/aabb_tree.h"

#include <algorithm>
#include <cmath>

namespace pel::detail {

int AabbTree::Allocate() {
  if (freeList_ < 0) {
    nodes_.push_back({});
    links_.push_back({});
    return static_cast<int>(nodes_.size()) - 1;
  }
  int id = freeList_;
  freeList_ = L(id).parent;
  N(id) = Node{};
  L(id) = Link{};
  return id;
}

void AabbTree::Free(int id) {
  N(id) = Node{};
  L(id) = Link{};
  L(id).height = -1;
  L(id).parent = freeList_;
  freeList_ = id;
}

void AabbTree::Clear() {
  nodes_.clear();
  links_.clear();
  root_ = freeList_ = -1;
  leaves_ = 0;
}

int AabbTree::Insert(const Aabb& tight, Collider* user) {
  int id = Allocate();
  N(id).box = tight.Expanded(Vector3(kMargin));
  L(id).user = user;
  L(id).height = 0;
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
  const Aabb& box = N(id).box;
  if (box.Contains(tight)) {
    // A leaf far larger than its shape (it shrank a lot) would only slow queries: refit it.
    Aabb fat = tight.Expanded(Vector3(kMargin * 4));
    if (fat.Contains(box)) return false;
  }
  RemoveLeaf(id);
  N(id).box = tight.Expanded(Vector3(kMargin));
  InsertLeaf(id);
  return true;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    L(leaf).parent = -1;
    return;
  }
  const Aabb box = N(leaf).box;
  // Walk down to the sibling whose union with the new leaf costs least.
  int index = root_;
  while (!N(index).leaf()) {
    const Node& n = N(index);
    float area = n.box.Area();
    float combined = Union(n.box, box).Area();
    float cost = 2.0f * combined;
    float inherit = 2.0f * (combined - area);
    auto childCost = [&](int c) {
      const Node& ch = N(c);
      float u = Union(box, ch.box).Area();
      return ch.leaf() ? u + inherit : (u - ch.box.Area()) + inherit;
    };
    float c1 = childCost(n.left), c2 = childCost(n.right);
    if (cost < c1 && cost < c2) break;
    index = c1 < c2 ? n.left : n.right;
  }
  int sibling = index;
  int oldParent = L(sibling).parent;
  int parent = Allocate();
  Node& p = N(parent);
  L(parent).parent = oldParent;
  p.box = Union(box, N(sibling).box);
  L(parent).height = L(sibling).height + 1;
  p.left = sibling;
  p.right = leaf;
  if (oldParent >= 0) {
    Node& op = N(oldParent);
    (op.left == sibling ? op.left : op.right) = parent;
  } else {
    root_ = parent;
  }
  L(sibling).parent = parent;
  L(leaf).parent = parent;
  Refit(parent);
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  int parent = L(leaf).parent;
  int grand = L(parent).parent;
  int sibling = N(parent).left == leaf ? N(parent).right : N(parent).left;
  if (grand >= 0) {
    Node& g = N(grand);
    (g.left == parent ? g.left : g.right) = sibling;
    L(sibling).parent = grand;
    Free(parent);
    Refit(grand);
  } else {
    root_ = sibling;
    L(sibling).parent = -1;
    Free(parent);
  }
  L(leaf).parent = -1;
}

void AabbTree::Refit(int index) {
  while (index >= 0) {
    Rotate(index);
    Node& n = N(index);
    L(index).height = 1 + std::max(L(n.left).height, L(n.right).height);
    n.box = Union(N(n.left).box, N(n.right).box);
    index = L(index).parent;
  }
}

// Swaps a child of `a` with a grandchild when that shrinks the inner nodes' total area (the
// cost of walking them). Height-driven rotations would instead drag large leaves, such as a
// terrain, down the tree and make every box above them huge.
void AabbTree::Rotate(int iA) {
  Node& A = N(iA);
  if (A.leaf()) return;
  // Candidate swaps: (child of A, grandchild on the other side), scored by the area saved.
  float bestGain = 0;
  int swapChild = -1, swapGrand = -1, grandParent = -1;
  auto consider = [&](int iChild, int iOther) {
    const Node& O = N(iOther);
    if (O.leaf()) return;
    float area = O.box.Area();
    for (int k = 0; k < 2; ++k) {
      int iGrand = k ? O.right : O.left, iKeep = k ? O.left : O.right;
      float gain = area - Union(N(iChild).box, N(iKeep).box).Area();
      if (gain > bestGain) {
        bestGain = gain;
        swapChild = iChild;
        swapGrand = iGrand;
        grandParent = iOther;
      }
    }
  };
  consider(A.left, A.right);
  consider(A.right, A.left);
  if (swapChild < 0) return;
  // swapChild moves under grandParent in swapGrand's place; swapGrand moves up under A.
  Node& P = N(grandParent);
  (P.left == swapGrand ? P.left : P.right) = swapChild;
  (A.left == swapChild ? A.left : A.right) = swapGrand;
  L(swapChild).parent = grandParent;
  L(swapGrand).parent = iA;
  P.box = Union(N(P.left).box, N(P.right).box);
  L(grandParent).height = 1 + std::max(L(P.left).height, L(P.right).height);
}

std::string AabbTree::Validate() const {
  if (root_ < 0) return leaves_ == 0 ? "" : "empty tree with leaves counted";
  if (L(root_).parent != -1) return "root has a parent";
  int leaves = 0;
  std::vector<int> stack{root_};
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    const Node& n = N(i);
    if (L(i).height < 0) return "freed node in the tree";
    if (n.leaf()) {
      if (L(i).height != 0 || !L(i).user) return "bad leaf";
      ++leaves;
      continue;
    }
    if (L(n.left).parent != i || L(n.right).parent != i) return "broken parent link";
    if (L(i).height != 1 + std::max(L(n.left).height, L(n.right).height)) return "stale height";
    if (!n.box.Contains(N(n.left).box) || !n.box.Contains(N(n.right).box)) return "box does not enclose its children";
    stack.push_back(n.left);
    stack.push_back(n.right);
  }
  return leaves == leaves_ ? "" : "leaf count mismatch";
}

}  // namespace pel::detail

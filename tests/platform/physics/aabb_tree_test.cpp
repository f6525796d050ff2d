// The broad-phase tree on its own: links and boxes stay sound, and walks find what a scan finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/physics/detail/aabb_tree.h"

namespace pel::detail {
namespace {

TEST(AabbTreeTest, RandomInsertsMovesAndRemovalsKeepTheTreeSoundAndComplete) {
  std::mt19937 rng(5);
  auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto randomBox = [&] {
    Vector3 c{u(-50, 50), u(-5, 5), u(-50, 50)}, e{u(0.1f, 2), u(0.1f, 2), u(0.1f, 2)};
    // A few huge leaves, like a terrain, among many small ones.
    if (u(0, 1) < 0.01f) e = Vector3(60, 3, 60);
    return Aabb{c - e, c + e};
  };
  AabbTree tree;
  // Leaves are told apart by their user pointer; these stand in for colliders.
  std::vector<int> tags(600);
  auto tag = [&](int i) { return reinterpret_cast<Collider*>(&tags[static_cast<size_t>(i)]); };
  std::vector<int> ids(tags.size(), -1);
  std::vector<Aabb> boxes(tags.size());
  for (int step = 0; step < 6000; ++step) {
    int i = static_cast<int>(rng() % tags.size());
    if (ids[static_cast<size_t>(i)] < 0) {
      boxes[static_cast<size_t>(i)] = randomBox();
      ids[static_cast<size_t>(i)] = tree.Insert(boxes[static_cast<size_t>(i)], tag(i));
    } else if (rng() % 3 == 0) {
      tree.Remove(ids[static_cast<size_t>(i)]);
      ids[static_cast<size_t>(i)] = -1;
    } else {
      Aabb& b = boxes[static_cast<size_t>(i)];
      Vector3 d = rng() % 2 ? Vector3(u(-0.05f, 0.05f)) : Vector3(u(-20, 20), 0, u(-20, 20));
      b = {b.mn + d, b.mx + d};
      tree.Move(ids[static_cast<size_t>(i)], b);
    }
    ASSERT_EQ(tree.Validate(), "") << "step " << step;
    if (step % 20) continue;
    for (int k = 0; k < static_cast<int>(tags.size()); ++k)
      if (ids[static_cast<size_t>(k)] >= 0) {
        ASSERT_TRUE(tree.FatBox(ids[static_cast<size_t>(k)]).Contains(boxes[static_cast<size_t>(k)]));
      }
    Aabb q = randomBox();
    std::vector<Collider*> got, want;
    tree.Query(q, [&](Collider* c) { got.push_back(c); });
    for (int k = 0; k < static_cast<int>(tags.size()); ++k)
      if (ids[static_cast<size_t>(k)] >= 0 && boxes[static_cast<size_t>(k)].Overlaps(q)) want.push_back(tag(k));
    std::sort(got.begin(), got.end());
    // Fattened leaves may add near neighbours, never lose one.
    for (Collider* c : want) EXPECT_TRUE(std::binary_search(got.begin(), got.end(), c));
  }
  EXPECT_GT(tree.leafCount(), 100);
  EXPECT_LT(tree.height(), 40) << "rotations keep the tree shallow";
}

}  // namespace
}  // namespace pel::detail

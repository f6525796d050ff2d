// ListTools.Shuffle: the exact permutation for known generator values, and its draws.
#include "game/list_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world.h"

namespace pel::test {
namespace {

using ListToolsTest = World;

// Worked by hand from the generator's step (t = s0 ^ (s0 << 11); s3' = s3 ^ (s3 >> 19) ^ t ^ (t >> 8))
// starting at the state (1, 2, 3, 4):
//   draw 1: t = 1 ^ 2048 = 2049;  s3' = 4 ^ 0 ^ 2049 ^ 8 = 2061;      2061 % 4 = 1
//   draw 2: t = 2 ^ 4096 = 4098;  s3' = 2061 ^ 0 ^ 4098 ^ 16 = 6175;  6175 % 3 = 1
//   draw 3: t = 3 ^ 6144 = 6147;  s3' = 6175 ^ 0 ^ 6147 ^ 24 = 4;     4 % 2 = 0
// Shuffling A B C D: n = 4, k = 1, n = 3, swap 1 and 3 -> A D C B; n = 3, k = 1, n = 2, swap 1 and 2
// -> A C D B; n = 2, k = 0, n = 1, swap 0 and 1 -> C A D B.
TEST_F(ListToolsTest, ShuffleSwapsEachDrawnPositionWithTheShrinkingEnd) {
  const Random::State start{1, 2, 3, 4};
  Random::SetState(start);
  ASSERT_EQ(Random::Next(), 2061u);  // the hand computation above, checked against the generator
  ASSERT_EQ(Random::Next(), 6175u);
  ASSERT_EQ(Random::Next(), 4u);
  const Random::State afterThree = Random::GetState();

  Random::SetState(start);
  std::vector<std::string> list = {"A", "B", "C", "D"};
  ListTools::Shuffle(list);
  EXPECT_EQ(list, std::vector<std::string>({"C", "A", "D", "B"}));
  // One draw per position above the first: n - 1 draws in all.
  EXPECT_EQ(Random::GetState(), afterThree);
}

TEST_F(ListToolsTest, ShortListsDrawNothing) {
  for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{7}}) {
    const std::vector<int> before = list;
    Random::InitState(3);
    const Random::State state = Random::GetState();
    ListTools::Shuffle(list);
    EXPECT_EQ(list, before);
    EXPECT_EQ(Random::GetState(), state);
  }
}

}  // namespace
}  // namespace pel::test

// The global generator must match xorshift128 bit for bit: saves store its state.
#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace pel {
namespace {

// Reference values computed with a separate 12-line Python script implementing the seeding
// (s_{k+1} = s_k * 1812433253 + 1 mod 2^32) and the xorshift128 step with 32-bit masks.
struct SeedRow {
  int32_t seed;
  uint32_t values[10];
};
const SeedRow kReference[] = {
    {0, {1900725526u, 1900725046u, 559298752u, 107093222u, 556206921u, 106114856u, 2522056474u, 2160081946u,
         2577666568u, 101794939u}},
    {1, {3690984874u, 2346916618u, 2899782266u, 2285563962u, 2890667570u, 1071936506u, 712313478u, 1972475090u,
         3114328532u, 2781294265u}},
    {-5, {1539403146u, 1789011435u, 2181011102u, 3496378302u, 2157704453u, 4218230144u, 2254120725u, 1696801775u,
          978305427u, 2837254735u}},
};

TEST(RandomTest, FirstValuesMatchTheReference) {
  for (const SeedRow& row : kReference) {
    Random::InitState(row.seed);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Next(), row.values[i]) << "seed " << row.seed << " value " << i;
  }
}

TEST(RandomTest, RangesAndValue) {
  Random::InitState(42);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 3), 7);
  Random::InitState(0);
  // min + next % (max - min) with the first value of seed 0.
  EXPECT_EQ(Random::Range(10, 17), 10 + static_cast<int>(1900725526u % 7u));
  Random::InitState(0);
  EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647), static_cast<int32_t>(-2147483648LL + 1900725526LL));
  Random::InitState(3);
  for (int i = 0; i < 100000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float r = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
  }
  Random::SetState({0x7FFFFF, 0, 0, 0});
  Random::State s = Random::GetState();
  float v = Random::value();
  Random::SetState(s);
  EXPECT_EQ(static_cast<float>(Random::Next() & 0x7FFFFF) / 8388607.0f, v);
}

TEST(RandomTest, RestoringAStateRepeatsTheSequence) {
  Random::InitState(-77);
  for (int i = 0; i < 5; ++i) Random::Next();
  Random::State saved = Random::GetState();
  uint32_t a[8];
  for (auto& x : a) x = Random::Next();
  Random::InitState(9);
  Random::SetState(saved);
  for (auto x : a) EXPECT_EQ(Random::Next(), x);
}

TEST(RandomTest, AllZeroStateStaysZero) {
  Random::SetState({0, 0, 0, 0});
  EXPECT_EQ(Random::Next(), 0u);
  EXPECT_EQ(Random::GetState(), (Random::State{0, 0, 0, 0}));
}

}  // namespace
}  // namespace pel

// SeriTransform: built from a live transform (world pose, local scale) and read back.
#include <gtest/gtest.h>

#include "persistence/save_game.h"
#include "persistence/seri_transform.h"
#include "platform/core/core.h"
#include "support/world.h"

namespace {

using SeriTransformTest = pel::test::World;

// Places a child under a moved, turned and scaled parent, so that world and local values differ,
// and checks which of them SeriTransform keeps. The other tests pass values through SeriQuaternion
// and SeriVector3 unchanged, and check the starting values of a new SaveGame and the independence
// of its list copies.
TEST_F(SeriTransformTest, TakesWorldPositionAndRotationButLocalScale) {
  pel::GameObject* parent = pel::GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, -4});
  parent->transform()->SetRotation(pel::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  pel::GameObject* child = pel::GameObject::Create("child", parent->transform());
  child->transform()->SetPosition({11, 3, -4});
  child->transform()->SetRotation(pel::Euler(0, 135, 0));
  // The parent doubles this, so a world scale read by mistake would not match (1.5, 0.5, 1).
  child->transform()->SetLocalScale({1.5f, 0.5f, 1});

  SeriTransform t(*child->transform(), 2);
  pel::Vector3 p = t.V3GetPosition();
  EXPECT_NEAR(p.x, 11, 1e-5f);
  EXPECT_NEAR(p.y, 3, 1e-5f);
  EXPECT_NEAR(p.z, -4, 1e-5f);
  EXPECT_EQ(t.V3GetScale(), pel::Vector3(1.5f, 0.5f, 1));
  EXPECT_LT(pel::Angle(t.QGetRotation(), pel::Euler(0, 135, 0)), 1e-3f);
  EXPECT_EQ(t.iVariation, 2);

  // The vector is an offset along the world axes: y 3 - 3 = 0 and z -4 + 1 = -3, although the
  // child is turned. No variation is passed, so it stays 0.
  SeriTransform moved(*child->transform(), pel::Vector3(0, -3, 1));
  EXPECT_NEAR(moved.V3GetPosition().y, 0, 1e-5f);
  EXPECT_NEAR(moved.V3GetPosition().z, -3, 1e-5f);
  EXPECT_EQ(moved.iVariation, 0);
  EXPECT_EQ(moved.sqRotation, t.sqRotation);
}

TEST_F(SeriTransformTest, RotationIsStoredAsTakenNotNormalised) {
  // Length 2 on purpose: normalising would turn it into (1, 0, 0, 0) and the checks on 2 would
  // fail.
  SeriQuaternion q(pel::Quaternion(2, 0, 0, 0));  // w, x, y, z
  EXPECT_EQ(q.fW, 2);
  EXPECT_EQ(q.Q(), pel::Quaternion(2, 0, 0, 0));
  q.SetQ(pel::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
  EXPECT_EQ(q.fX, 0.1f);
  EXPECT_EQ(q.fY, 0.2f);
  EXPECT_EQ(q.fZ, 0.3f);
  EXPECT_EQ(q.fW, 0.5f);
  SeriVector3 v;
  v.SetV3({1, 2, 3});
  EXPECT_EQ(v.fZ, 3);
  EXPECT_EQ(v.V3(), pel::Vector3(1, 2, 3));
}

TEST(SaveGameRecord, ConstructionAndListCopies) {
  SaveGame g;
  EXPECT_EQ(g.iCurrendIslandGenID, -1);
  EXPECT_EQ(g.iRequiredScoreForNextIsland, -1);
  EXPECT_FALSE(g.statsMatch.bGlobalStats);
  EXPECT_EQ(g.statsMatch.iMaxIslandsReachedInAnyOrThisRun, 1);
  EXPECT_EQ(g.randomStateNextBuildingChoice, pel::Random::State{});
  EXPECT_FALSE(g.BApplyFileDone());
  std::vector<int> a = {3, 1, 2};
  std::vector<int> b = SaveGame::LiCopy(a);
  // Changing the source after the copy shows that the copy owns its elements.
  a[0] = 9;
  EXPECT_EQ(b, (std::vector<int>{3, 1, 2}));
}

}  // namespace

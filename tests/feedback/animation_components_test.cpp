// The small animators of authored objects: the pop on showing, the looping procedural cycle with its
// phase offset and timed hooks, and the bobbing.
#include <cmath>

#include "feedback/basic_animation.h"
#include "feedback/hover_animation.h"
#include "feedback/pop_animation.h"
#include "support/world.h"

namespace pel::test {
namespace {

class AnimationComponents : public World {};

TEST_F(AnimationComponents, APopFollowsItsCurveEachTimeTheObjectIsShownAndStopsWithTheComponent) {
  GameObject* go = GameObject::Create("Label");
  go->SetActive(false);
  PopAnimation* pop = go->AddComponent<PopAnimation>();
  // With this curve the scale should be fTargetScale times twice the progress, so it ends at 1.5 *
  // 2 = 3.
  pop->acScaleCurve = Curve::Linear(0, 0, 1, 2);
  pop->fTargetScale = 1.5f;
  pop->fAnimationTime = 0.5f;
  Step();
  const float dt = Time::deltaTime;
  ASSERT_GT(dt, 0);

  go->SetActive(true);  // enabling runs the first step at once
  EXPECT_NEAR(go->transform()->localScale().x, 1.5f * 2 * (dt / 0.5f), 1e-5f);
  // Eleven steps count by now, the one run by SetActive and these ten: at 1/60 s each the progress
  // is 11 / 30 and the scale about 1.1.
  Step(10);
  EXPECT_NEAR(go->transform()->localScale().y, 1.5f * 2 * (11 * dt / 0.5f), 1e-4f);
  // This goes well past the 30 frames that 0.5 s takes, so the pop has finished.
  Step(40);
  EXPECT_FLOAT_EQ(go->transform()->localScale().z, 3.0f) << "left at its last value";

  go->SetActive(false);
  go->SetActive(true);
  // A fresh pop has taken one step and stands near 0.1, while a pop that did not restart would
  // still show 3.
  EXPECT_LT(go->transform()->localScale().x, 0.5f) << "shown again, it pops again";
  Step(3);
  // Read in the middle of the pop, near 0.4, so a pop that kept running would move the scale
  // during the next ten steps.
  const Vector3 mid = go->transform()->localScale();
  DestroyImmediate(pop);
  Step(10);
  EXPECT_EQ(go->transform()->localScale(), mid) << "a destroyed pop changes nothing";
}

TEST_F(AnimationComponents, ACycleWithHalfAPhaseOffsetWrapsHalfWayAndEndsAtOne) {
  GameObject* go = GameObject::Create("Cloud");
  go->transform()->SetLocalPosition({2, 0, 0});
  BasicAnimation* anim = go->AddComponent<BasicAnimation>();
  // Equal ends pin the length to 0.5 s, or 30 frames, which makes the wrap frame predictable.
  anim->v2AnimationLengthMinMax = {0.5f, 0.5f};
  anim->fOffset = 0.5f;
  anim->bLoop = false;
  anim->bAnimatePosition = true;
  anim->v3MaxOffset = {10, 0, 0};
  anim->curveOffsetX = Curve::Linear(0, 0, 1, 1);
  int starts = 0, ends = 0, quarter = 0;
  std::vector<float> quarterAt;
  anim->eventOnAnimationStart.Add([&] { ++starts; });
  anim->eventOnAnimationEnd.Add([&] { ++ends; });
  anim->arTimedEvents.resize(1);
  anim->arTimedEvents[0].fTime = 0.25f;
  // The hook records the position it sees, which tells at what progress it fired.
  anim->arTimedEvents[0].eventEvent.Add([&] {
    ++quarter;
    quarterAt.push_back(go->transform()->localPosition().x);
  });

  std::vector<float> xs;
  for (int i = 0; i < 40; ++i) {
    Step();
    xs.push_back(go->transform()->localPosition().x);
  }
  ASSERT_EQ(starts, 1);
  EXPECT_NEAR(xs.front(), 2 + 5, 1e-4f) << "the cycle begins at progress 0.5";
  int wraps = 0, wrapAt = -1;
  // Within a cycle x rises by about 0.33 a frame and the wrap drops it by nearly 10, so a fall of
  // more than 1 can only be a wrap.
  for (size_t i = 1; i < xs.size(); ++i)
    if (xs[i] < xs[i - 1] - 1) ++wraps, wrapAt = static_cast<int>(i);
  EXPECT_EQ(wraps, 1);
  EXPECT_NEAR(wrapAt, 15, 1) << "half-way through 30 frames";
  EXPECT_EQ(ends, 1);
  // By time alone the offset cycle would finish back at progress 0.5, near x = 7, so 12 shows the
  // closing step.
  EXPECT_FLOAT_EQ(xs.back(), 12) << "one more step at progress 1";
  EXPECT_EQ(quarter, 1) << "once per cycle, at the first progress past a quarter";
  EXPECT_NEAR(quarterAt[0], 7, 1e-4f) << "already past it at the start";
}

TEST_F(AnimationComponents, ALoopRestartsFromWhereTheLastCycleLeftAndStoppingRestoresIt) {
  GameObject* go = GameObject::Create("Beacon");
  go->transform()->SetLocalScale({2, 2, 2});
  go->transform()->SetLocalEulerAngles({0, 30, 0});
  BasicAnimation* anim = go->AddComponent<BasicAnimation>();
  anim->v2AnimationLengthMinMax = {0.25f, 0.25f};
  anim->bAnimateScale = true;
  // The factor is 1 + 2 * curve value, applied to the scale at the start of the cycle: y goes from
  // 2 to 6 in the first one.
  anim->v2MinMaxScale = {1, 3};
  anim->curveScaleAnimationY = Curve::Linear(0, 0, 1, 1);
  anim->bAnimateRotation = true;
  anim->v3MaxRotationXYZ = {0, 90, 0};
  anim->curveRotationY = Curve::Linear(0, 0, 1, 1);
  int starts = 0, ends = 0;
  anim->eventOnAnimationStart.Add([&] { ++starts; });
  anim->eventOnAnimationEnd.Add([&] { ++ends; });

  Step(8);
  const Vector3 mid = go->transform()->localScale();
  EXPECT_FLOAT_EQ(mid.x, 2) << "x and z keep the factor at curve value 0 (a flat 0)";
  EXPECT_GT(mid.y, 2.5f);
  // Eighteen steps in total pass the 15 frames of a cycle, so the second one has begun.
  Step(10);
  ASSERT_EQ(ends, 1);
  ASSERT_EQ(starts, 2);
  // The first cycle leaves y at 2 * 3 = 6 and the angle at 30 + 90 = 120, and the second builds on
  // both.
  EXPECT_GT(go->transform()->localScale().y, 6) << "the second cycle scales what the first left";
  EXPECT_GT(go->transform()->localEulerAngles().y, 120);

  // Stopping puts back the transform the running cycle started from.
  const float cycleStartY = anim->v3OriginalScale.y;
  go->SetActive(false);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, cycleStartY);
  // The value restored is the second cycle's start, not the authored 2.
  EXPECT_NEAR(anim->v3OriginalScale.y, 6, 1e-3f);
  Step(5);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, cycleStartY) << "disabled, the cycle no longer runs";
}

TEST_F(AnimationComponents, AHoverBobsTheHeightOnASineAndLeavesTheRestAlone) {
  GameObject* go = GameObject::Create("Balloon");
  go->transform()->SetLocalPosition({3, 7, -2});
  HoverAnimation* hover = go->AddComponent<HoverAnimation>();
  hover->fMaxHeightOffset = 0.5f;
  hover->fAnimSpeed = 2;
  // The 100s must not show up in x or z: only y is taken from the start position.
  hover->v3StartPos = {100, 1, 100};
  Step();
  // The phase is read after the first step and then has to stay the same for the formula in the
  // loop to hold.
  const float phase = hover->fAnimationOffset;
  EXPECT_GE(phase, 0.0f);
  EXPECT_LE(phase, 1.0f);
  for (int i = 0; i < 20; ++i) {
    Step();
    const Vector3 p = go->transform()->localPosition();
    const float then = Time::time - Time::deltaTime;  // the frame's time, before it advanced
    EXPECT_NEAR(p.y, 1 + std::sin((then + phase) * 2) * 0.5f, 1e-4f);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.z, -2);
  }
}

}  // namespace
}  // namespace pel::test

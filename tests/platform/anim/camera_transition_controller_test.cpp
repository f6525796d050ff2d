// The shipped camera transition controller offers the states and parameters the load transition uses.
#include "platform/anim/anim.h"
#include "platform/content/asset_database.h"
#include "support/world.h"

namespace pel {
namespace {

using CameraTransitionController = test::World;

// Loads the shipped camera controller, drives it with an Animator on Rig, and reads the resulting
// motion from the child named Pivot. The two bools are set as an opposite pair before each leg,
// and framesUntil steps the world until layer 0 reports the wanted state. The height recorded on
// the first leg is the reference for the trigger leg, so the legs must stay in this order.
TEST_F(CameraTransitionController, GoesToMidAndBackToIdleAndSkipsToMid) {
  auto c = AssetDatabase::Main().Load<AnimatorController>("animation/camera_transition");
  ASSERT_TRUE(c) << c.error();
  auto* rig = GameObject::Create("Rig");
  Transform* pivot = GameObject::Create("Pivot", rig->transform())->transform();
  auto* a = rig->AddComponent<Animator>();
  a->controller = c.value();
  // Returns the steps taken before the state showed up, 0 if it is already current, and -1 after
  // 600 steps without it, so a state that is never reached fails the checks against 30 too.
  auto framesUntil = [&](const char* state) {
    for (int f = 0; f < 600; ++f) {
      if (a->GetCurrentAnimatorStateInfo(0).IsName(state)) return f;
      Step(1);
    }
    return -1;
  };
  Step(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetBool("StartCamTransition", true);
  a->SetBool("EndCamTransition", false);
  int toMid = framesUntil("IslandTransitionMid");
  EXPECT_GT(toMid, 30) << "the camera takes its time rising";
  float raised = pivot->localPosition().y;
  EXPECT_GT(raised, 10);
  Step(60);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("IslandTransitionMid")) << "it waits in the middle";
  a->SetBool("StartCamTransition", false);
  a->SetBool("EndCamTransition", true);
  EXPECT_GT(framesUntil("Idle"), 30);
  EXPECT_NEAR(pivot->localPosition().y, 0, 1e-3);

  // Skipping lands in the middle at once, whatever the bools say.
  a->SetTrigger("SkipToMid");
  Step(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("IslandTransitionMid"));
  EXPECT_NEAR(pivot->localPosition().y, raised, 1e-3);
}

}  // namespace
}  // namespace pel

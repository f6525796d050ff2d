// The smooth row, the staggered scale group and the growing panel.
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_camera_space_helper.h"
#include "support/world.h"
#include "ui/ui_animation_group.h"
#include "ui/ui_background_fitter.h"
#include "ui/ui_fit_rect_transform.h"
#include "ui/ui_height_animator.h"
#include "ui/ui_smooth_layout_group.h"

namespace {

using pel::GameObject;
using pel::RectTransform;
using pel::Vector2;
using pel::Vector3;

// Gives null for an object with a plain Transform, so use it only on objects made with
// CreateWith<RectTransform>.
RectTransform* Rect(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

class UILayoutPrimitives : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    canvas = GameObject::CreateWith<RectTransform>("Canvas");
    Rect(canvas)->SetSizeDelta({1000, 600});
    // The helper's canvas is static and shared, so each test points it at its own canvas before
    // any row is laid out. Its width of 1000 is what a relative width is measured against.
    pel::UICameraSpaceHelper::TransCnvs = Rect(canvas);
  }
  // Builds a row of equal children. They exist before the group is added, and the settings are in
  // place before the first Step, so the first layout already sees both.
  UISmoothLayoutGroup* Row(int children, float width) {
    GameObject* row = GameObject::CreateWith<RectTransform>("Row", canvas->transform());
    for (int i = 0; i < children; ++i) {
      GameObject* c = GameObject::CreateWith<RectTransform>("Child", row->transform());
      Rect(c)->SetSizeDelta({width, 50});
    }
    auto* g = row->AddComponent<UISmoothLayoutGroup>();
    g->fRelativeMaxWidth = 0.5f;  // 500 units
    g->fMinimumSpacing = 10;
    g->fPrefferedSpacing = 40;
    g->fSmoothTime = 0.5f;
    return g;
  }
  GameObject* canvas = nullptr;
};

// The width is 3 x 100 + 2 x 40 = 380, so the row runs from -190 to 190. The first child's centre
// is half a child further in, at -140, and the next is 100 + 40 = 140 on.
TEST_F(UILayoutPrimitives, ARowThatFitsKeepsScaleOneAndCentresItsChildrenWithTheGapClamped) {
  UISmoothLayoutGroup* row = Row(3, 100);  // (500 - 300) / 2 = 100, clamped to 40
  Step(40);
  EXPECT_FLOAT_EQ(row->fOverallWidth, 380);
  EXPECT_NEAR(row->transform()->localScale().x, 1, 1e-5) << "equal scales slerp to themselves";
  const auto& kids = row->transform()->children();
  EXPECT_NEAR(kids[0]->localPosition().x, -140, 0.01);
  EXPECT_NEAR(kids[1]->localPosition().x, 0, 0.01);
  EXPECT_NEAR(kids[2]->localPosition().x, 140, 0.01);
}

TEST_F(UILayoutPrimitives, ARowTwiceTooWideShrinksToAboutHalfOverItsSmoothTime) {
  // The free gap would be (500 - 950) / 9, which is negative, so the minimum of 10 holds and the
  // row has to scale to 500 / 1040, about 0.48. Five frames are only a sixth of the smooth time,
  // so the scale must still be well above that.
  UISmoothLayoutGroup* row = Row(10, 95);  // 950 + 9 x 10 = 1040 against 500
  Step(5);
  const float early = row->transform()->localScale().x;
  Step(40);
  EXPECT_GT(early, 0.6f) << "the shrink is animated";
  EXPECT_NEAR(row->transform()->localScale().x, 500.0f / 1040.0f, 1e-3);
  EXPECT_NEAR(row->DisplayWidth(), 500, 0.5);
  // Hiding children re-flows the row: it fits again and grows back.
  for (int i = 0; i < 6; ++i) row->transform()->children()[static_cast<size_t>(i)]->gameObject()->SetActive(false);
  // Four children leave (500 - 380) / 3 = 40 for each gap, exactly the preferred spacing, so the
  // row is 500 wide and just fits at scale one.
  Step(40);
  EXPECT_NEAR(row->transform()->localScale().x, 1, 1e-3);
  EXPECT_FLOAT_EQ(row->fOverallWidth, 4 * 95 + 3 * 40);
}

// One child has no gaps to share the free space among, so the width is the child's own 800 and the
// scale 500 / 800 = 0.625.
TEST_F(UILayoutPrimitives, ASingleChildTakesNoGapAndTooWideShrinks) {
  UISmoothLayoutGroup* row = Row(1, 800);
  Step(40);
  EXPECT_FLOAT_EQ(row->fOverallWidth, 800);
  EXPECT_NEAR(row->transform()->localScale().x, 500.0f / 800.0f, 1e-3);
}

TEST_F(UILayoutPrimitives, ARowLaidOutBeforeTheCanvasHasAWidthReflowsWhenItGetsOne) {
  Rect(canvas)->SetSizeDelta({0, 0});
  UISmoothLayoutGroup* row = Row(3, 100);
  Step(3);
  // With no canvas width there is nothing to fit into, so the request must stay pending until a
  // width arrives; dropping it would leave the row unlaid for good.
  EXPECT_TRUE(row->doRebuild);
  Rect(canvas)->SetSizeDelta({1000, 600});
  Step(40);
  EXPECT_FALSE(row->doRebuild);
  EXPECT_NEAR(row->transform()->localScale().x, 1, 1e-3);
  EXPECT_NEAR(row->transform()->children()[0]->localPosition().x, -140, 0.01);
}

class UIAnimationGroupTest : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject* root = GameObject::Create("Group");
    group = root->AddComponent<UIAnimationGroup>();
    for (int i = 0; i < 3; ++i) items.push_back(GameObject::Create("Item", root->transform())->transform());
    for (pel::Transform* t : items) group->transObjsToAnimate.emplace_back(t);
    // The straight curve from 0 to 1 makes an item's scale equal to its progress: 0 means not
    // started, 1 means finished.
    for (auto* set : {&group->scaleIn, &group->scaleOut}) set->x = set->y = set->z = pel::Curve::Linear(0, 0, 1, 1);
    group->fAnimationTimeIn = group->fAnimationTimeOut = 0.5f;
  }
  std::vector<float> Scales() const {
    std::vector<float> s;
    for (pel::Transform* t : items) s.push_back(t->localScale().x);
    return s;
  }
  UIAnimationGroup* group = nullptr;
  std::vector<pel::Transform*> items;
};

TEST_F(UIAnimationGroupTest, SpacingZeroStartsEveryElementInTheSameFrame) {
  group->AnimationIn();
  // There is no Step before this read, so AnimationIn itself must already advance the first frame.
  const std::vector<float> s = Scales();
  EXPECT_GT(s[0], 0);
  EXPECT_FLOAT_EQ(s[0], s[1]);
  EXPECT_FLOAT_EQ(s[1], s[2]);
  Step(40);
  for (float v : Scales()) EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(UIAnimationGroupTest, SpacedElementsFollowEachOtherInTheirDirection) {
  // A spacing of 0.2 s is 12 frames, so after 6 only the first element has moved.
  group->fTimeSpacingIn = 0.2f;
  group->AnimationIn();
  Step(6);
  std::vector<float> s = Scales();
  EXPECT_GT(s[0], 0);
  EXPECT_EQ(s[1], 0);
  EXPECT_EQ(s[2], 0);

  group->animationDirection = UIAnimationGroup::AnimationDirection::BottomUp;
  group->AnimationIn();
  Step(6);
  s = Scales();
  EXPECT_GT(s[2], 0) << "bottom-up starts with the last";
  EXPECT_EQ(s[0], 0) << "a restart sets every element back to the first curve value";
}

TEST_F(UIAnimationGroupTest, AnOutAnimationWaitsTheInDelayAndRunsFromTheLast) {
  // The out animation is given its wait through the in delay: 0.25 s is 15 frames, so frame 12 is
  // still inside it and frame 18 is past it. By then only the last item moves, since the next one
  // starts 12 frames later.
  group->fAnimationDelayIn = 0.25f;
  group->fTimeSpacingOut = 0.2f;
  group->scaleOut.x = group->scaleOut.y = group->scaleOut.z = pel::Curve::Linear(0, 1, 1, 0);
  // A scale that is on neither end of the curve makes the jump to the first value visible.
  for (pel::Transform* t : items) t->SetLocalScale({0.3f, 0.3f, 0.3f});
  group->AnimationOut();
  EXPECT_TRUE(group->bAnimationModifier);
  for (float v : Scales()) EXPECT_FLOAT_EQ(v, 1) << "all start at the first value";
  Step(12);
  for (float v : Scales()) EXPECT_FLOAT_EQ(v, 1) << "still in the delay";
  Step(6);
  const std::vector<float> s = Scales();
  EXPECT_LT(s[2], 1);
  EXPECT_FLOAT_EQ(s[0], 1);
}

TEST(UIHeightAnimatorTest, GrowsAfterItsDelayAndCollapsesAtOnceWhenHidden) {
  pel::Engine::Reset();
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
  panel->SetActive(false);
  Rect(panel)->SetSizeDelta({200, 0});
  auto* anim = panel->AddComponent<UIHeightAnimator>();
  anim->targetHeight = 300;
  // Activation comes after the target height is set, because it starts the delay and the growth.
  panel->SetActive(true);
  pel::Engine::Step(25);
  EXPECT_FLOAT_EQ(Rect(panel)->height(), 0) << "waits half a second";
  // Frame 85 is 55 frames past the delay, in the middle of the growth; frame 145 is past its end.
  pel::Engine::Step(60);
  const float mid = Rect(panel)->height();
  EXPECT_GT(mid, 50);
  EXPECT_LT(mid, 250);
  pel::Engine::Step(60);
  EXPECT_NEAR(Rect(panel)->height(), 300, 1e-3);
  EXPECT_FLOAT_EQ(Rect(panel)->width(), 200);
  // The height is read without a Step, so the collapse must happen as the panel is hidden.
  // Otherwise the next show would begin at full height.
  panel->SetActive(false);
  EXPECT_FLOAT_EQ(Rect(panel)->height(), 0);
  pel::Engine::Reset();
}

}  // namespace

namespace {

TEST_F(UILayoutPrimitives, TheBackgroundFitterTakesTheTargetsSizeWithMinimumAndPaddingOnItsAxes) {
  GameObject* label = GameObject::CreateWith<RectTransform>("Label", canvas->transform());
  Rect(label)->SetSizeDelta({120, 30});
  struct Case {
    UIBackgroundFitter::Axis axis;
    Vector2 expected;
  };
  // Own size 50 x 50, minimum 40 x 60, padding 5 x 3.
  const Case cases[] = {{UIBackgroundFitter::Axis::XY, {130, 66}},
                        {UIBackgroundFitter::Axis::X, {130, 56}},
                        {UIBackgroundFitter::Axis::Y, {60, 66}}};
  for (const Case& c : cases) {
    GameObject* bg = GameObject::CreateWith<RectTransform>("Background", canvas->transform());
    Rect(bg)->SetSizeDelta({50, 50});
    auto* fit = bg->AddComponent<UIBackgroundFitter>();
    fit->target = Rect(label);
    fit->matchingAxis = c.axis;
    fit->minX = 40;
    fit->minY = 60;
    fit->xPadding = 5;
    fit->yPadding = 3;
    Step();
    EXPECT_EQ(Rect(bg)->size(), c.expected) << static_cast<int>(c.axis);
  }
  // Only a change of the target refits.
  GameObject* bg = GameObject::CreateWith<RectTransform>("Background", canvas->transform());
  auto* fit = bg->AddComponent<UIBackgroundFitter>();
  fit->target = Rect(label);
  Step();
  // The size set by hand survives the next frame because the label has not changed; widening the
  // label to 200 then replaces it.
  Rect(bg)->SetSizeDelta({1, 1});
  Step();
  EXPECT_EQ(Rect(bg)->size(), Vector2(1, 1));
  Rect(label)->SetSizeDelta({200, 30});
  Step();
  EXPECT_EQ(Rect(bg)->size(), Vector2(200, 30));
}

TEST_F(UILayoutPrimitives, TheRectFitterFollowsItsReferenceEveryFrame) {
  GameObject* ref = GameObject::CreateWith<RectTransform>("Ref", canvas->transform());
  GameObject* fit = GameObject::CreateWith<RectTransform>("Fit", canvas->transform());
  auto* f = fit->AddComponent<UIFitRectTransform>();
  f->reference = Rect(ref);
  // This padding is added once per axis, 30 + 10 = 40 and 20 + 4 = 24, where the background fitter
  // adds its own on both sides.
  f->paddingXY = {10, 4};
  Rect(ref)->SetSizeDelta({30, 20});
  Step();
  EXPECT_EQ(Rect(fit)->size(), Vector2(40, 24));
  Rect(ref)->SetSizeDelta({60, 20});
  Step();
  EXPECT_EQ(Rect(fit)->size(), Vector2(70, 24));
}

}  // namespace

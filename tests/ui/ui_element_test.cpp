// UIElement: delayed showing and hiding of its objects, the hooks, and cancelled activations.
#include "ui/ui_element.h"

#include <gtest/gtest.h>

#include "support/world.h"

namespace {

class UIElementTest : public pel::test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    element = pel::GameObject::Create("Element")->AddComponent<UIElement>();
    panel = pel::GameObject::Create("Panel", element->transform());
    panel->SetActive(false);
    // The panel comes in after 0.5 s, which is 30 frames, and goes out after 0.25 s, which is 15.
    // The different values reveal a mix-up of the two.
    element->ObjectsToToggle = {{panel, 0.5f, 0.25f}};
    element->eventOnActivation.Add([this] { ++activations; });
    element->eventOnDeactivation.Add([this] { ++deactivations; });
  }
  // Adding a half rounds to the nearest frame, so a product just under a whole number does not
  // lose one.
  static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

  UIElement* element = nullptr;
  pel::GameObject* panel = nullptr;
  int activations = 0, deactivations = 0;
};

TEST_F(UIElementTest, ShowsAfterItsInDelayAndRaisesActivationOnceWhileShown) {
  element->EnableElement();
  EXPECT_FALSE(panel->activeSelf()) << "never in the frame of the call";
  // Looks at frame 28 and then at 31, either side of the 30-frame delay, so the test does not hang
  // on the exact frame.
  Step(Frames(0.5f) - 2);
  EXPECT_FALSE(panel->activeSelf());
  Step(3);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(activations, 1);
  element->EnableElement();
  Step(Frames(1));
  EXPECT_EQ(activations, 1) << "a second show of a shown element raises nothing";
}

TEST_F(UIElementTest, AZeroToggleDelayStillWaitsForALaterFrameWhileAZeroEventDelayRaisesAtOnce) {
  element->ObjectsToToggle[0].fInDelay = 0;
  element->EnableElement();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(activations, 1);
  Step();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(activations, 1);
}

TEST_F(UIElementTest, HidingCancelsAPendingShowAndRaisesEvenWhenAlreadyHidden) {
  // The event is due after 18 frames and the panel after 30; hiding at frame 5 must cancel both.
  element->activationEventDelay = 0.3f;
  element->EnableElement();
  Step(5);
  element->DisableElement();
  Step(Frames(1));
  EXPECT_FALSE(panel->activeSelf()) << "the pending show was cancelled";
  EXPECT_EQ(activations, 0);
  EXPECT_EQ(deactivations, 1);
  element->DisableElement();
  Step();
  EXPECT_EQ(deactivations, 2);
}

TEST_F(UIElementTest, HidesAfterItsOutDelayOrAtOnce) {
  panel->SetActive(true);
  // Puts the element in the shown state directly, without a pending show or an activation event.
  element->active = true;
  element->DisableElement();
  Step(Frames(0.25f) - 2);
  EXPECT_TRUE(panel->activeSelf());
  Step(3);
  EXPECT_FALSE(panel->activeSelf());

  panel->SetActive(true);
  // Leaves a show pending, so the immediate hide meets an element in mid-change. The count of 2
  // below is the delayed hide above plus this one.
  element->EnableElement();
  element->DisableElementImmediate();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(element->active);
  EXPECT_EQ(deactivations, 2);
}

}  // namespace

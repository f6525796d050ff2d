// UiNewIslandManager: the travel button, filling up toward the island's goal and unlocked once travel is possible.
#pragma once
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class UiNewIslandManager : public pel::Component {
 public:
  pel::Ref<pel::Button> travelButton;
  /// Filled images that show the island progress.
  std::vector<pel::Ref<pel::Image>> imgButton;
  /// Fill at progress 0 and at progress 1 (a full fill is kept for the unlocked button).
  pel::Vector2 fillRange{0, 1};
  /// Optional; its bool "Unlocked" follows the button.
  pel::Ref<pel::Animator> visualParentAnimator;
  pel::Ref<pel::Image> imgOutline;
  pel::Ref<pel::Image> imgInactiveOverlay;
  pel::Color colOutlineActive{1, 1, 1, 1};
  pel::Color colOutlineInactive{1, 1, 1, 1};
  bool unlocked = false;

  void ActivateTravelButton();
  void DeactivateTravelButton();
  /// The fill of the progress images for an island progress.
  static float FFill(float _fProgress, pel::Vector2 _fillRange);

 protected:
  void Start() override;
  void Update() override;
};

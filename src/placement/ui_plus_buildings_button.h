// UIPlusBuildingsButton: the plus button behind which earned packs wait.
#pragma once
#include "platform/anim/animator.h"
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/text.h"

/// Shown while packs are pending; a badge counts them from two on. A press opens the choice.
class UIPlusBuildingsButton : public pel::Component, public pel::IPointerDownHandler {
 public:
  static inline pel::Ref<UIPlusBuildingsButton> singleton;

  /// Number of pending packs.
  int iAmount = 0;
  pel::Ref<pel::GameObject> goAmountBackground;
  pel::Ref<pel::Text> textAmount;
  /// Its "Enable" trigger plays the button's entrance.
  pel::Ref<pel::Animator> animator;

  /// Refreshes visibility and badge from the game manager's pending packs.
  void UpdateButton();
  void OnPointerDown(pel::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};

// UiNewIslandManager: following the game manager's travel availability and island progress.
#include "ui/ui_new_island_manager.h"

#include "game/local_game_manager.h"
#include "platform/content/registry.h"

// Polls the game manager each frame, switches the travel button between locked and unlocked, and
// writes the progress fill. Start locks the button so that the first Update begins from a known
// state. After that the button's own interactable flag is compared with the availability, and only
// a difference triggers a switch.
void UiNewIslandManager::Start() { DeactivateTravelButton(); }

void UiNewIslandManager::DeactivateTravelButton() {
  if (pel::Button* b = travelButton.get()) b->SetInteractable(false);
  if (pel::Image* outline = imgOutline.get()) outline->color = colOutlineInactive;
  if (pel::Image* overlay = imgInactiveOverlay.get()) overlay->gameObject()->SetActive(true);
  unlocked = false;
}

void UiNewIslandManager::ActivateTravelButton() {
  unlocked = true;
  if (pel::Image* overlay = imgInactiveOverlay.get()) overlay->gameObject()->SetActive(false);
  if (pel::Button* b = travelButton.get()) b->SetInteractable(true);
  if (pel::Image* outline = imgOutline.get()) outline->color = colOutlineActive;
}

// With a range of 0.1 to 0.9, progress 0 gives 0.1 and 0.5 gives 0.5. From progress 1 on the range
// is skipped and the fill is 1, not 0.9.
float UiNewIslandManager::FFill(float _fProgress, pel::Vector2 _fillRange) {
  if (_fProgress >= 1.0f) return 1.0f;
  return pel::LerpUnclamped(_fillRange.x, _fillRange.y, pel::Clamp01(_fProgress));
}

void UiNewIslandManager::Update() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  if (!gm) return;
  const bool available = gm->BNextIslandAvailable();
  const bool interactable = travelButton && travelButton->interactable();
  if (available && !interactable) ActivateTravelButton();
  if (!available && interactable) DeactivateTravelButton();
  // Compared with the animator's own value, so a change that comes while the animator is inactive
  // is caught up once it is active again.
  if (pel::Animator* anim = visualParentAnimator.get())
    if (anim->isActiveAndEnabled() && anim->GetBool("Unlocked") != unlocked) anim->SetBool("Unlocked", unlocked);
  const float fill = FFill(gm->FUnlockIslandProgress(), fillRange);
  for (const auto& img : imgButton)
    if (pel::Image* i = img.get()) i->fillAmount = fill;
}

PEL_REGISTER_COMPONENT(UiNewIslandManager) {
  PEL_FIELD(travelButton);
  PEL_FIELD(imgButton);
  PEL_FIELD(fillRange);
  PEL_FIELD(visualParentAnimator);
  PEL_FIELD(imgOutline);
  PEL_FIELD(imgInactiveOverlay);
  PEL_FIELD(colOutlineActive);
  PEL_FIELD(colOutlineInactive);
  PEL_METHOD(ActivateTravelButton);
  PEL_METHOD(DeactivateTravelButton);
}

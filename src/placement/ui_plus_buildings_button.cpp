// UIPlusBuildingsButton: visibility, the badge, the entrance trigger and opening the choice.
#include "placement/ui_plus_buildings_button.h"

#include "feedback/audio_manager.h"
#include "game/local_game_manager.h"
#include "platform/content/registry.h"

// Keeps the plus button in step with the packs pending in the game manager. UpdateButton reads the
// count, once from Start and again whenever the choice screen has finished with a pack. It
// switches this component's own object on and off, so showing the button again also runs OnEnable
// and its entrance trigger.
void UIPlusBuildingsButton::Awake() { singleton = this; }

void UIPlusBuildingsButton::OnDestroy() {
  if (singleton.unchecked() == this) singleton = nullptr;
}

void UIPlusBuildingsButton::Start() { UpdateButton(); }

void UIPlusBuildingsButton::OnEnable() {
  if (pel::Animator* a = animator.get()) a->SetTrigger("Enable");
}

void UIPlusBuildingsButton::UpdateButton() {
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  iAmount = gm ? static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size()) : 0;
  // A missing game manager counts as zero and hides the button; one pack shows it without a badge,
  // two or more with one.
  gameObject()->SetActive(iAmount > 0);
  if (goAmountBackground) goAmountBackground->SetActive(iAmount >= 2);
  if (textAmount) textAmount->text = std::to_string(iAmount);
}

void UIPlusBuildingsButton::OnPointerDown(pel::PointerEventData&) {
  if (AudioManager* audio = AudioManager::singleton.get()) audio->PlayButtonClick();
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->OpenBuildingChoice();
}

PEL_REGISTER_COMPONENT(UIPlusBuildingsButton) {
  PEL_FIELD(goAmountBackground);
  PEL_FIELD(textAmount);
  PEL_FIELD(animator);
  PEL_METHOD(UpdateButton);
}

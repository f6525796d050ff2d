// UIBuildingChoice: the offer, its pop-in, the choice and the empty offer.
#include "placement/ui_building_choice.h"

#include "buildings/building.h"
#include "feedback/feedback_manager.h"
#include "feedback/pop_animation.h"
#include "game/bb_pack.h"
#include "game/buildorder_brain_b.h"
#include "game/local_game_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_choice_button.h"
#include "placement/ui_plus_buildings_button.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_canvas_manager.h"

// Runs a pack choice from offer to result. Activate switches the canvas to the picking state, asks
// the dealer for two packs and hands them to a coroutine that builds a row of buttons and pops
// them in one by one. A press comes back through OnButtonPress, which empties the offer, unlocks
// the pack, then updates the canvas, game manager and plus button before autosaving. An empty
// offer goes through the same closing steps without an unlock. liBuildingPackSelection and
// liBBPacksSave are filled and emptied together, so the saved offer matches the one on screen.
void UIBuildingChoice::Awake() {
  if (singleton && singleton.get() != this) {
    pel::Destroy(gameObject());
    return;
  }
  singleton = this;
}

void UIBuildingChoice::OnDestroy() {
  // Only the registered instance clears the reference; a duplicate destroyed by Awake also ends up
  // here and must leave the first one registered.
  if (singleton.unchecked() == this) singleton = nullptr;
}

void UIBuildingChoice::GenerateBuildingPackSelection() {
  BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
  // Without a dealer the offer is empty, which Activate handles like a dealer that has nothing
  // left.
  liBuildingPackSelection = dealer ? dealer->LiBBPacksGetUnlockable(2) : PackList{};
  liBBPacksSave = liBuildingPackSelection;
}

void UIBuildingChoice::Activate() {
  if (UiCanvasManager* ui = UiCanvasManager::singleton.get()) ui->SetUIState(UiCanvasManager::EUIState::InGamePicking);
  // A pop-in left over from an earlier call must end first, or two coroutines would fill the same
  // liCurrentButtons.
  if (crtDelayedActivation) StopRoutine(crtDelayedActivation);
  GenerateBuildingPackSelection();
  // The coroutine gets its own copy, because OnButtonPress clears the member list while the pop-in
  // may still be waiting.
  PackList offer = liBuildingPackSelection;
  if (offer.empty()) {
    OnNoMoreBBPacksAvailable();
    return;
  }
  crtDelayedActivation = StartRoutine(DelayedActivation(std::move(offer)));
}

void UIBuildingChoice::DestroyButtons() {
  if (!goButtonParent) return;
  // Copied first: destroying detaches children from the list being walked.
  const std::vector<pel::Transform*> children = goButtonParent->children();
  for (pel::Transform* child : children) pel::Destroy(child->gameObject());
}

pel::Routine UIBuildingChoice::DelayedActivation(PackList _offer) {
  DestroyButtons();
  if (goText) goText->SetActive(true);
  co_await pel::Wait::Seconds(fActivationIntervall);

  liCurrentButtons.clear();
  const FeedbackManager* feedback = FeedbackManager::singleton.get();
  for (size_t i = 0; i < _offer.size(); ++i) {
    const std::shared_ptr<BBPack>& pack = _offer[i];
    // A skipped pack does not shift the others: if the pack at index 0 is left out, the next
    // button still gets iHotkey 1.
    if (!goButtonPrefab || !pack || pack->liGoBuildings.empty()) continue;
    pel::GameObject* go = pel::Instantiate(goButtonPrefab.get(), goButtonParent.get());
    if (!go) continue;
    // Zero scale keeps the button out of sight until its PopAnimation is started in the last loop.
    go->transform()->SetLocalScale(pel::vec3::zero);
    UIBuildingChoiceButton* button = go->GetComponent<UIBuildingChoiceButton>();
    if (button) {
      button->bbPack = pack;
      button->uiBuildingChoice = this;
      button->iHotkey = static_cast<int>(i);
    }

    const pel::GameObject* first = pack->liGoBuildings.front().get();
    const Building* building = first ? first->GetComponent<Building>() : nullptr;
    // The pack's own icon wins, then the button image of its first building; with neither, the
    // button goes without an icon.
    pel::GameObject* iconTemplate = pack->goPackIcon ? pack->goPackIcon.get() : building ? building->goButtonImage.get() : nullptr;
    if (iconTemplate) {
      pel::GameObject* icon = pel::Instantiate(iconTemplate, go->transform());
      icon->transform()->SetLocalScale(pel::vec3::one * fButtonScaleFactor);
      if (feedback && feedback->goBuildingPackBackground) {
        pel::GameObject* bg = pel::Instantiate(feedback->goBuildingPackBackground.get(), icon->transform());
        bg->transform()->SetAsFirstSibling();
      }
    }

    if (pel::Text* label = go->GetComponentInChildren<pel::Text>(true)) {
      std::string name = pack->StrPackName();
      if (name.empty() && building) name = building->strBuildingName.Get();
      label->text = name;
    }
    if (button && button->txtDescription) button->txtDescription->text = UIBuildingChoiceButton::Description(*pack);
    liCurrentButtons.emplace_back(go);
  }
  // A centred row, in offer order.
  float widths = 0;
  for (const pel::Ref<pel::GameObject>& go : liCurrentButtons)
    if (const auto* rect = dynamic_cast<const pel::RectTransform*>(go->transform())) widths += rect->width();
  // Left edge of a row centred on zero. Two buttons 200 wide with spacing 48 give x = -(400 + 48)
  // / 2 = -224.
  float x = -(widths + fButtonSpacing * static_cast<float>(liCurrentButtons.size() - 1)) * 0.5f;
  for (const pel::Ref<pel::GameObject>& go : liCurrentButtons)
    if (auto* rect = dynamic_cast<pel::RectTransform*>(go->transform())) {
      // Adding width times pivot turns the left edge into the pivot's position: with pivot 0.5 the
      // two 200-wide buttons land at -124 and 124.
      rect->SetAnchoredPosition({x + rect->width() * rect->pivot().x, rect->anchoredPosition().y});
      x += rect->width() + fButtonSpacing;
    }

  for (const pel::Ref<pel::GameObject>& go : liCurrentButtons) {
    // Tested again on each turn, since a button may be gone after a wait. The pop runs on the
    // button's own component, so this loop paces the starts and does not wait for a pop to finish.
    if (go)
      if (PopAnimation* pop = go->GetComponent<PopAnimation>()) pop->StartRoutine(pop->Pop());
    co_await pel::Wait::Seconds(fActivationIntervall);
  }
}

void UIBuildingChoice::OnButtonPress(const std::shared_ptr<BBPack>& _bbPack) {
  // Emptied before the autosave at the end, so that the save does not record this choice as still
  // waiting.
  liBuildingPackSelection.clear();
  liBBPacksSave.clear();
  BuildorderBrainB* dealer = BuildorderBrainB::singleton.get();
  if (dealer) {
    dealer->UnlockBBPack(_bbPack);
    // The next offer's state is taken from the engine's sequence now and stored by the autosave
    // below. Left at zero it would be taken when the choice next opens, after birds, shakes and
    // animations have drawn from the sequence, so a reload would offer other packs.
    dealer->randomStateForNextChoice = pel::Random::GetState();
  }
  eventOnBuildingChoiceClick.Invoke();
  if (UiCanvasManager* ui = UiCanvasManager::singleton.get()) ui->ToStartMatch();
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->BuildingPackUnlocked();
  if (UIPlusBuildingsButton* plus = UIPlusBuildingsButton::singleton.get()) plus->UpdateButton();
  SaveLoadManager::PerformAutosave();
}

// Activate has already entered the picking state when this runs, so ToStartMatch is needed to
// leave it again. The click event is not raised, as nothing was chosen.
void UIBuildingChoice::OnNoMoreBBPacksAvailable() {
  liBuildingPackSelection.clear();
  liBBPacksSave.clear();
  if (UiCanvasManager* ui = UiCanvasManager::singleton.get()) ui->ToStartMatch();
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->BuildingPackUnlocked();
  if (UIPlusBuildingsButton* plus = UIPlusBuildingsButton::singleton.get()) plus->UpdateButton();
  SaveLoadManager::PerformAutosave();
}

void UIBuildingChoice::Deactivate() {
  // Stopped before the buttons are removed, otherwise the coroutine could wake later and add new
  // ones. The offer lists keep their contents.
  if (crtDelayedActivation) StopRoutine(crtDelayedActivation);
  if (goText) goText->SetActive(false);
  DestroyButtons();
}

PEL_REGISTER_COMPONENT(UIBuildingChoice) {
  PEL_FIELD(goButtonPrefab);
  PEL_FIELD(goButtonParent);
  PEL_FIELD(goText);
  PEL_FIELD(eventOnBuildingChoiceClick);
  PEL_FIELD(fActivationIntervall);
  PEL_FIELD(fButtonSpacing);
  PEL_METHOD(Activate);
  PEL_METHOD(Deactivate);
}

// UIBuildingChoice: the pack choice screen.
#pragma once
#include <memory>
#include <vector>

#include "platform/content/event_hook.h"
#include "platform/core/core.h"

class BBPack;

/// Shows one button per offered pack; choosing one unlocks it, deals it and returns to the match.
class UIBuildingChoice : public pel::Component {
 public:
  using PackList = std::vector<std::shared_ptr<BBPack>>;

  static inline pel::Ref<UIBuildingChoice> singleton;
  static UIBuildingChoice* Singleton() { return singleton.get(); }
  /// Scale of a pack's icon inside its button.
  static constexpr float fButtonScaleFactor = 2.5f;

  /// Template of one pack button (a UIBuildingChoiceButton, a text and a PopAnimation).
  pel::Ref<pel::GameObject> goButtonPrefab;
  pel::Ref<pel::Transform> goButtonParent;
  /// Heading, shown while an offer is on screen.
  pel::Ref<pel::GameObject> goText;
  /// The buttons of the current offer, in offer order.
  std::vector<pel::Ref<pel::GameObject>> liCurrentButtons;
  /// Raised when a pack is chosen.
  pel::EventHook<> eventOnBuildingChoiceClick;
  /// Seconds before the first button pops in and between the buttons.
  float fActivationIntervall = 0.25f;
  /// Canvas units between neighbouring buttons of the centred row.
  float fButtonSpacing = 48;
  pel::RoutineHandle crtDelayedActivation;
  /// The packs on offer; not empty while a choice is waiting (the match then opens on it).
  PackList liBuildingPackSelection;
  /// The same offer, as the save record stores it.
  PackList liBBPacksSave;

  const PackList& LiBBPacksSave() const { return liBBPacksSave; }

  /// Opens the screen with a new offer from the dealer.
  void Activate();
  /// Asks the dealer for an offer of two packs.
  void GenerateBuildingPackSelection();
  /// Unlocks and deals the chosen pack, then returns to the match.
  void OnButtonPress(const std::shared_ptr<BBPack>& _bbPack);
  /// Nothing to offer: the earned pack is dealt from what the dealer still has.
  void OnNoMoreBBPacksAvailable();
  /// Stops the pop-in, hides the heading and removes the buttons.
  void Deactivate();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  pel::Routine DelayedActivation(PackList _offer);
  void DestroyButtons();
};

// UiBuildingButtonManager: the placement controller (preview, placement requests, the button bar).
#pragma once
#include <vector>

#include "buildings/score_contributor_data.h"
#include "platform/content/event_hook.h"
#include "platform/core/core.h"

class UiBuildingButton;

class UiBuildingButtonManager : public pel::Component {
 public:
  static inline pel::Ref<UiBuildingButtonManager> singleton;

  /// Parent of the building buttons and the plus button.
  pel::Ref<pel::Transform> transButtonParent;
  /// Every building button, in registration order.
  std::vector<pel::Ref<UiBuildingButton>> liBuildingButtonsExisting;
  /// The preview instance of the selected building.
  pel::Ref<pel::GameObject> goBuildingPreview;
  /// The preview is valid this frame.
  bool bBuildingPlacable = false;
  /// The preview's computed score this frame.
  int iScorePreview = 0;
  /// The preview's counted neighbours this frame.
  std::vector<ScoreContributorData> liScoreContributorsPreview;

  /// A building is being placed.
  pel::EventHook<> eventOnBuildingPlace;
  /// A building was selected.
  pel::EventHook<> eventOnBuildingButtonClick;
  /// A build request was refused.
  pel::EventHook<> eventOnBuildingCantPlace;

  pel::GameObject* GoBuildingPreview() const { return goBuildingPreview.get(); }
  bool BBuildingPlacable() const { return bBuildingPlacable; }
  int IScorePreview() const { return iScorePreview; }
  const std::vector<ScoreContributorData>& LiScoreContributorsPreview() const { return liScoreContributorsPreview; }

 protected:
  void Awake() override;
};

// FeedbackManager: range spheres and score labels of the preview, the placement squash, dealt buildings flying into the bar, the level-up effect.
#pragma once
#include <vector>

#include "buildings/score_contributor_data.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"

class UIContributorScorePreview;
class UiBuildingButtonManager;

class FeedbackManager : public pel::Component {
 public:
  static inline pel::Ref<FeedbackManager> singleton;
  static FeedbackManager* Singleton() { return singleton.get(); }

  /// A flying button image was created.
  static inline pel::Event<> eventOnBuildingButtonSpawn;

  // Authored: the flights into the bar.
  /// Parent of the flying button images.
  pel::Ref<pel::Transform> transButtonsParent;
  /// Start of a flight relative to its target button, in canvas units.
  pel::Vector3 v3ButtonSpawnOffset{0, 0, 0};
  /// Progress from the start to the button over the flight (not clamped, so it may overshoot).
  pel::Curve acButtonMovemenCurve;
  /// Scale factor of the flying image over the flight.
  pel::Curve acButtonSizeCurve;
  /// Seconds.
  float fButtonAnimationTime = 2;
  /// Least time between the starts of two flights, seconds.
  float fButtonSpawnIntervall = 0.5f;
  /// Flown for a building without a button image of its own; its text shows the kind's name.
  pel::Ref<pel::GameObject> goDefaultButtonImage;
  /// Flight progress (0..1) at which the building reaches the inventory.
  float buttonActivationPoint = 0.85f;

  // Authored: the preview labels and spheres.
  /// Pack background used by the pack choice screen.
  pel::Ref<pel::GameObject> goBuildingPackBackground;
  /// Template of a contributor label.
  pel::Ref<pel::GameObject> scoreContributorPrefab;
  /// Parent of the contributor labels (on the UI canvas).
  pel::Ref<pel::Transform> transPreviewParent;
  /// The score label of the previewed building.
  pel::Ref<UIContributorScorePreview> tOverallScore;
  pel::Color colOverallPositive{1, 1, 1, 1};
  pel::Color colOverallNegative{1, 1, 1, 1};
  pel::Color colContributorPositive{1, 1, 1, 1};
  pel::Color colContributorNegative{1, 1, 1, 1};
  pel::Color colOutlineOverallPositive{1, 1, 1, 1};
  pel::Color colOutlineOverallNegative{1, 1, 1, 1};
  pel::Color colOutlineContributorPositive{1, 1, 1, 1};
  pel::Color colOutlineContributorNegative{1, 1, 1, 1};
  /// Outline width (canvas units) the labels give themselves when their outline colour is set.
  float fScorePreviewOutlineWidth = 0.6f;
  /// Screen offsets of the labels in pixels (z has no effect: the labels lie on the canvas plane).
  pel::Vector3 v3ContributorOffset{0, 0, 0};
  pel::Vector3 v3OverallScoreOffset{0, 0, 0};
  /// One sphere per range centre a building can have; unit radius at unit scale.
  std::vector<pel::Ref<pel::GameObject>> liGoRangeSphere;
  bool bDeactivateRangeSphereWhenCantPlace = true;
  bool bDeactivateMainNumberWhenCantPlace = true;
  bool bDeactivateContributorNumbersWhenCantPlace = true;
  pel::Ref<pel::GameObject> goOverallScoreCanvas;

  // Authored: the placement squash and the level-up effect.
  /// Seconds.
  float fBuildingPlaceWiggleTime = 0.4f;
  /// Height factor over the squash (0..1).
  pel::Curve acBuildingPlaceYScale;
  /// Width and depth factor over the squash (0..1).
  pel::Curve acBuildingPlaceXZScale;
  pel::Ref<pel::GameObject> goLevelUpFX;
  pel::Ref<pel::Transform> transLevelUpFXTarget;

  // Run state.
  bool buttonSpawnBusy = false;
  /// Buildings announced but not yet credited to the inventory.
  int iButtonsInTransition = 0;
  /// Contributor labels made so far (never shrinks).
  std::vector<pel::Ref<UIContributorScorePreview>> liContributorUIs;
  std::vector<ScoreContributorData> liContributors;
  int iOverallScore = 0;
  pel::Ref<UiBuildingButtonManager> UiBBM;
  /// The UI canvas camera, taken at start.
  pel::Ref<pel::Camera> camMain;
  /// Buildings announced but not yet credited; the save stores them as if they had arrived.
  std::vector<pel::Ref<pel::GameObject>> liGoResorcesInTransition;

  int IButtonsInTransition() const { return iButtonsInTransition; }

  /// A dealt building: counted as in transition, then flown to its button.
  void OnBuildingAdd(pel::GameObject* _goNewBuilding);
  /// Squashes the building being placed (the controller's preview at that moment).
  void FeedbackOnBuildingPlace();
  void FeedbackOnLevelUp();
  /// Spheres and labels for this frame's preview.
  void UpdateBuildingPreview();

  pel::Routine SpawnButton(pel::Ref<pel::GameObject> _goNewBuilding);
  pel::Routine ButtonCooldown();
  pel::Routine WiggleBuilding(pel::Ref<pel::Transform> _transBuilding);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  bool registered_ = false;
};

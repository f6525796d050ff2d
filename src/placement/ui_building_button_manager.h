// UiBuildingButtonManager: the placement controller (selection, preview, validity, score preview, placing).
#pragma once
#include <vector>

#include "buildings/score_contributor_data.h"
#include "platform/content/event_hook.h"
#include "platform/core/core.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/raycast_hit.h"

class Building;
class InputManager;
class LocalGameManager;
class UiBuildingButton;

class UiBuildingButtonManager : public pel::Component {
 public:
  static inline pel::Ref<UiBuildingButtonManager> singleton;

  // Authored settings.
  /// Parent of the building buttons and the plus button.
  pel::Ref<pel::Transform> transButtonParent;
  /// Parent of all placed buildings.
  pel::Ref<pel::Transform> transBuildingParent;
  /// Surfaces the pointer rays hit; also what the slope probe of the validity test looks for.
  pel::LayerMask lmPlacementRay;
  /// Rotation steps per turn for ordinary buildings.
  float fRotationSteps = 36;
  float fRotationStepsOnWalls = 8;
  /// Pointer travel (screen heights) below which a deselect press counts as a click.
  float fMouseMoveTreshholdRight = 0.01f;
  /// Pointer travel (screen heights) below which a build request is honoured.
  float fMouseMoveTreshholdLeft = 0.01f;
  pel::Color colCantBuild{1, 0, 0, 1};
  float fCantBuildColBlend = 1;
  /// How far (world units) from the last valid spot the preview may slide back.
  float fSnapDistance = 0.45f;
  /// Scale factors of the successive slide passes.
  std::vector<float> liFSnapStepIterations;
  /// Slide directions, degrees about the vertical, relative to the direction towards the tap.
  std::vector<float> liFSnapStepDirections;
  /// Step length per direction (as many entries as directions).
  std::vector<float> liFSnapStepSize;
  pel::Ref<pel::GameObject> BuildPressButon;
  pel::Ref<pel::GameObject> DefaultButton;
  pel::Ref<pel::GameObject> SandBoxButton;
  /// Shown only while DefaultButton or SandBoxButton is active and the camera is not dragged.
  pel::Ref<pel::GameObject> AddUI;

  // Run state.
  pel::Ref<UiBuildingButton> uiBuildingButtonSelected;
  /// The preview instance of the selected building.
  pel::Ref<pel::GameObject> goBuildingPreview;
  pel::Ref<Building> buildingInPlaceMode;
  /// Every building button, in registration order.
  std::vector<pel::Ref<UiBuildingButton>> liBuildingButtonsExisting;
  /// World point of the last tap on the island; the preview stands here.
  pel::Vector3 mouseposition{0, 0, 0};
  /// Preview yaw in turns (yaw = BuildRotate x 360 degrees).
  float BuildRotate = 0;
  float fRotationStepSize = 10;
  float fRotationStepSizeOnWalls = 10;
  pel::Vector3 v3LastValidPreviewPosition{0, 0, 0};
  /// The preview is valid this frame.
  bool bBuildingPlacable = false;
  /// The validity the preview's materials currently show.
  bool bBuildingPlacableColor = false;
  /// The preview was positioned this frame.
  bool bBuildingPreviewIsShown = false;
  /// The preview's computed score this frame.
  int iScorePreview = 0;
  /// The preview's counted neighbours this frame.
  std::vector<ScoreContributorData> liScoreContributorsPreview;
  std::vector<pel::Ref<pel::MeshRenderer>> arMeshRenderersPreview;
  /// Initial shared materials of the preview, renderer then slot order.
  std::vector<pel::MaterialPtr> liSharedMaterialsOriginalPreview;
  /// Frames to wait after a selection before a placement is accepted.
  int iPlacementCooldown = 0;
  bool bBlockPlacementTillMouseReleased = false;
  /// A building or undo button was just pressed, so the press is not a placement.
  bool bMouseOverButtonClicked = false;
  bool bJustPlacedBuilding = false;
  pel::Vector2 v2LastPlacedBuildingMousePos{0, 0};
  pel::Vector2 v2MouseDownPositionLeft{0, 0};
  pel::Vector2 v2MouseDownPositionRight{0, 0};
  float fMouseDraggedDistanceLeft = 0;
  float fMouseDraggedDistanceRight = 0;
  /// Count of rotation inputs (the tutorial reads it).
  int iRotatedBuildingSteps = 0;
  pel::Ref<LocalGameManager> localGameManager;
  pel::Ref<InputManager> inputManager;

  /// A building is being placed (the preview and this frame's score are still readable).
  pel::EventHook<> eventOnBuildingPlace;
  /// A building was selected.
  pel::EventHook<> eventOnBuildingButtonClick;
  /// A build request was refused.
  pel::EventHook<> eventOnBuildingCantPlace;

  UiBuildingButton* GoSelectedButton() const { return uiBuildingButtonSelected.get(); }
  /// Selects a button (none deselects); the same button again does nothing.
  void SetGoSelectedButton(UiBuildingButton* b);
  pel::GameObject* GoBuildingPreview() const { return goBuildingPreview.get(); }
  bool BBuildingPreviewIsShown() const { return bBuildingPreviewIsShown; }
  bool BBuildingPlacable() const { return bBuildingPlacable; }
  int IScorePreview() const { return iScorePreview; }
  const std::vector<ScoreContributorData>& LiScoreContributorsPreview() const { return liScoreContributorsPreview; }
  int IRotatedBuildingSteps() const { return iRotatedBuildingSteps; }
  const std::vector<pel::Ref<UiBuildingButton>>& LiBuildingButtonsExisting() const { return liBuildingButtonsExisting; }

  /// Selects the button on `goButton` and marks the press as not a placement.
  void ButtonClicked(pel::GameObject* goButton);
  /// A held press dragged off the button deselects; the press mark is cleared.
  void ButtonExit(pel::GameObject* goButton);
  void UndoButtonClicked() { bMouseOverButtonClicked = true; }
  void UndoButtonExit() { bMouseOverButtonClicked = false; }
  /// Turns the preview by 18 degrees.
  void BuildAngleRotationTurnLeft();
  void BuildAngleRotationTurnRight();
  /// Places the preview building; returns the selected button.
  UiBuildingButton* PlaceBuilding(Building* buildingPreview);
  void UpdateButtons();
  /// The template of every registered button, in order.
  std::vector<pel::Ref<pel::GameObject>> LiGoGetBuildingsOfExistingButtons() const;
  /// The pointer is over an interface object, or a touch that began this frame is.
  static bool IsPointerOverGameObject();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void QuickSelect();
  void HandleBuildRequest();
  void UpdatePreview();
  void PositionPreview(const pel::RaycastHit& hit);
  void SlideBack();
  void UpdatePreviewColour();
  bool Valid();
};

// Building: a building kind's score rule, dealing quotas, placement settings and instance state.
#pragma once
#include <string>
#include <vector>

#include "buildings/building_interaction.h"
#include "buildings/score_contributor_data.h"
#include "platform/core/core.h"
#include "platform/core/ordered_map.h"
#include "platform/i18n/localized_string.h"
#include "platform/physics/physics.h"

class LocalGameManager;
class ProximityManager;
class TerrainGenerator;
class UiBuildingButton;

class Building final : public pel::Component {
 public:
  /// The object's first live Building, or none. Cheaper than GetComponent (the type is final):
  /// the autosave asks it of every structure, most of them nature without one.
  static Building* Of(const pel::GameObject* go);

  // Scoring.
  int iBaseScore = 0;
  /// Added to the base value on snow islands.
  int iAddScoreSnow = 0;
  /// The score table; the neighbour kinds' ids must be distinct.
  std::vector<BuildingInteraction> liBuildingInteraction;
  float fRange = 10.0f;
  float fRangeInSnowMultiplyer = 0.6f;
  /// Query points in the building's local frame (rotated with it, not scaled); empty = its position.
  std::vector<pel::Vector3> liV3RangeOffset;
  /// Derived at start: the table's neighbour kinds in table order.
  std::vector<pel::Ref<pel::GameObject>> liGoBuildingsInteractable;
  /// Derived at start: neighbour kind id to contribution.
  pel::OrderedMap<int, int> dicIDToScore;
  /// Scratch: the query points in world space, rebuilt on each query.
  std::vector<pel::Vector3> liV3TransformedOffset;
  /// Last computed score; on placement the previewed score.
  int iScore = 0;

  // Identity and variation.
  int iID = 0;
  int iVariation = 0;
  /// The template this instance was made from.
  pel::Ref<pel::GameObject> goOritinalPrefab;
  bool bPlaced = false;

  // Dealing.
  /// Copies put into the dealer's deck on unlock and at every refill.
  int iAmount = 1;
  int iAmountWater = 0;
  /// Copies dealt first after every opened pack (the fraction drawn at random).
  float fAmountPerUnlocks = 0.0f;
  float fAmountPerUnlocksWater = 0.0f;
  float fAmountPerUnlocksVertical = 0.0f;
  bool bReAddIntoDeck = true;
  /// A kind that must have been dealt often enough before this one may be dealt.
  pel::Ref<pel::GameObject> goRequiredRelation;
  float fRequiredRelationAmount = 0.0f;

  // Placement.
  bool bPlaceOnWall = false;
  /// Below 1 means the controller's default.
  int iOverrideBuildingRotationSteps = 0;
  pel::LayerMask lmBuildingSurface;
  pel::LayerMask lmGroundedBreakers;
  pel::LayerMask lmForbiddenOverlaps;
  pel::LayerMask lmDeleteOnPlacement;
  bool bAlwaysAllowPlacementOnSteepSurfaces = false;
  /// Dot product of the ground normal with the vertical (1 on level ground), not an angle.
  float fGroundAngle = 0.0f;
  bool bSkipGroundedCheck = false;
  pel::Vector3 v3GroundNormal{0, 0, 0};
  pel::RaycastHit rayHit;
  std::vector<pel::Ref<pel::BoxCollider>> liMyBoxColliders;
  std::vector<pel::Ref<pel::SphereCollider>> liMySphereColliders;
  /// Small objects currently hidden by this building's preview.
  std::vector<pel::Ref<pel::GameObject>> liDisabledOverlapGameObjects;
  std::vector<pel::Ref<pel::Collider>> liOverlappingCollidersToDelete;
  pel::Ref<pel::GameObject> goPlacementFx;
  pel::Ref<pel::GameObject> goDemolishFx;

  // Presentation.
  pel::LocalizedString strBuildingName;
  pel::Ref<pel::GameObject> goButtonImage;
  pel::LocalizedString strLocalizedBaseValueTemplate{"Tooltips/Buildings/Base Score"};
  pel::LocalizedString strLocalizedTooltipTemplatePositive{"Tooltips/Buildings/Tooltip Template Positive 01"};
  pel::LocalizedString strLocalizedTooltipTemplateNegative{"Tooltips/Buildings/Tooltip Template Negative 01"};
  bool bShowBaseValueInTooltip = true;
  bool bShowScoreNumbersInTooltips = true;
  /// The tooltip's description: base value and the kinds that raise or lower the score (rich text).
  std::string strToolTip() const { return GenerateTooltip(); }
  std::string GenerateTooltip() const;

  // Undo bookkeeping.
  pel::Ref<UiBuildingButton> uiBuildingButtonForUndo;
  int iBuildingVariationSeedForUndo = 0;
  int iBuildingVariationSeedForUndoNext = 0;

  // References.
  pel::Ref<TerrainGenerator> terrainGenerator;
  pel::Ref<ProximityManager> proximityManager;
  pel::Ref<LocalGameManager> localGameManager;

  /// Effective range radius (shrunk on snow islands).
  float FRange();
  /// The query points in world space (the building's scratch list).
  const std::vector<pel::Vector3>& LiFRangeOffsetPos();
  /// Computes and stores iScore.
  int UpdateIncomeFeedback();
  /// The same, refilling the list with one entry per counted neighbour.
  int UpdateIncomeFeedback(std::vector<ScoreContributorData>& _liScoreContributors);
  /// Keeps one variation child (a negative argument draws one from the global generator).
  void SelectVariation(int _iVariation);

  // Placement validity and placing.
  /// Whether the building may stand where it is; _lmPlacable is what the slope probe looks for.
  /// Records only the probe and slope fields; allocates only its temporary collider lists.
  bool BCheckBuildSpot(pel::LayerMask _lmPlacable);
  /// Places a previewed building (undo snapshot, registration, statistics, autosave, bake, effect).
  void Place();
  /// Places a building restored by a load: layers, covered objects destroyed, placed.
  void PlaceQuick();
  void ChangeLayerOnPlacement();
  void BakeColors();
  /// Destroys the small objects the building covers.
  void DeleteColliding();
  /// The colliders on lmDeleteOnPlacement that the building's own colliders touch (duplicates possible).
  std::vector<pel::Ref<pel::Collider>>& LiColliderFindOverlapsToDelete(std::vector<pel::Ref<pel::Collider>>& _liOverlapColliders);
  /// Hides exactly the small objects the preview covers now, showing the others again.
  void DisableCollidingDecoObjects();
  void ReEnableDisabledOverlapGameObjects();
  /// Effect, optional sound, out of the baked mesh, destroyed.
  void Demolish(bool playSound);

 protected:
  void Awake() override;
  void Start() override;

 private:
  int ComputeScore(std::vector<ScoreContributorData>* contributors);
  bool OnSnowIsland() const;
};

// Building: placement validity, placing, covered objects and demolition.
#include <algorithm>

#include "buildings/building.h"
#include "buildings/building_layer_on_placement_changer.h"
#include "buildings/demolition_controller.h"
#include "buildings/grounded_checker.h"
#include "buildings/structure_id.h"
#include "colour/color_baker.h"
#include "feedback/audio_manager.h"
#include "feedback/coin_manager.h"
#include "game/local_game_manager.h"
#include "game/stats_manager.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/instantiate.h"

namespace {

// A box collider's world box: centre through its transform, half size times world scale per axis.
void OverlapWorldBox(const pel::BoxCollider& box, pel::LayerMask mask, std::vector<pel::Ref<pel::Collider>>& hits,
                     std::vector<pel::Ref<pel::Collider>>& out) {
  const pel::Transform* t = box.transform();
  const pel::Vector3 center = t->TransformPoint(box.center());
  const pel::Vector3 half = box.size() * 0.5f * t->lossyScale();
  pel::Physics::OverlapBox(center, half, t->rotation(), hits, mask);
  // Results are appended, so one list can gather the hits of several boxes. A collider reached by
  // two boxes is in it twice.
  out.insert(out.end(), hits.begin(), hits.end());
}

// The building's own manager reference wins over the singleton. With neither present the answer is
// Default, so Place() then counts the building in the statistics.
LocalGameManager::EGameMode ModeOf(const Building& b) {
  const LocalGameManager* gm = b.localGameManager ? b.localGameManager.get() : LocalGameManager::singleton.get();
  return gm ? gm->GameMode() : LocalGameManager::EGameMode::Default;
}

}  // namespace

// Ground first, then overlaps, and the first failure ends the check. _lmPlacable serves only the
// steep-surface ray; the probes use lmBuildingSurface and lmGroundedBreakers.
bool Building::BCheckBuildSpot(pel::LayerMask _lmPlacable) {
  bSkipGroundedCheck = false;
  bool probes = true;
  if (bAlwaysAllowPlacementOnSteepSurfaces) {
    rayHit = pel::RaycastHit{};
    // Starting half a unit up with length 1, the ray finds ground from 0.5 above to 0.5 below the
    // building's position.
    pel::Physics::Raycast(transform()->position() + pel::vec3::up * 0.5f, pel::vec3::down, rayHit, 1.0f, _lmPlacable);
    v3GroundNormal = rayHit.normal;  // a miss leaves a zero normal
    // Despite its name this is the cosine of the slope, not an angle: 1 on flat ground, 0 on a
    // vertical wall. A 45 degree slope gives about 0.71 and skips the probes; flat ground gives 1
    // and a miss gives 0, so both still go through them.
    fGroundAngle = glm::dot(v3GroundNormal, pel::vec3::up);
    // Moderately steep ground (about 18 to 72 degrees) needs no probes.
    if (fGroundAngle > 0.3f && fGroundAngle < 0.95f) {
      bSkipGroundedCheck = true;
      probes = false;
    }
  }
  // Every probe has to find ground. A building without any GroundedChecker passes this stage.
  if (probes)
    for (GroundedChecker* probe : GetComponentsInChildren<GroundedChecker>())
      if (!probe->BCheckGrounded(lmBuildingSurface, lmGroundedBreakers)) return false;

  const std::vector<pel::BoxCollider*> boxes = GetComponentsInChildren<pel::BoxCollider>();
  const std::vector<pel::SphereCollider*> spheres = GetComponentsInChildren<pel::SphereCollider>();
  std::vector<pel::Ref<pel::Collider>> hits;
  std::vector<pel::Ref<pel::Collider>> all;
  for (const pel::BoxCollider* box : boxes) OverlapWorldBox(*box, lmForbiddenOverlaps, hits, all);
  for (const pel::SphereCollider* sphere : spheres) {
    const pel::Transform* t = sphere->transform();
    // A sphere has a single radius, so the world y scale alone sizes it: radius 0.5 under a y
    // scale of 2 is tested as 1.
    pel::Physics::OverlapSphere(t->TransformPoint(sphere->center()), sphere->radius() * t->lossyScale().y, hits,
                                lmForbiddenOverlaps);
    all.insert(all.end(), hits.begin(), hits.end());
  }
  // The building's own colliders never count against it.
  for (const pel::Ref<pel::Collider>& hit : all) {
    const pel::Collider* c = hit.get();
    if (!c) continue;
    const bool own = std::find(boxes.begin(), boxes.end(), c) != boxes.end() ||
                     std::find(spheres.begin(), spheres.end(), c) != spheres.end();
    if (!own) return false;
  }
  return true;
}

// Fills the caller's list and returns that same list, dropping its earlier contents first.
// Duplicates are kept, so callers must cope with seeing one object more than once.
std::vector<pel::Ref<pel::Collider>>& Building::LiColliderFindOverlapsToDelete(
    std::vector<pel::Ref<pel::Collider>>& _liOverlapColliders) {
  _liOverlapColliders.clear();
  std::vector<pel::Ref<pel::Collider>> hits;
  for (const auto& box : liMyBoxColliders)
    if (box) OverlapWorldBox(*box, lmDeleteOnPlacement, hits, _liOverlapColliders);
  const float buildingScaleX = transform()->localScale().x;
  for (const auto& sphere : liMySphereColliders) {
    if (!sphere) continue;
    const pel::Transform* t = sphere->transform();
    // No rotation: the centre is scaled by the collider's and the building's own scale only.
    const pel::Vector3 center = t->position() + sphere->center() * t->localScale() * buildingScaleX;
    pel::Physics::OverlapSphere(center, sphere->radius() * t->lossyScale().y, hits, lmDeleteOnPlacement);
    _liOverlapColliders.insert(_liOverlapColliders.end(), hits.begin(), hits.end());
  }
  return _liOverlapColliders;
}

// Empties the list as it goes, so a second call in a row does nothing. Entries whose object is
// gone are dropped without being activated.
void Building::ReEnableDisabledOverlapGameObjects() {
  while (!liDisabledOverlapGameObjects.empty()) {
    if (pel::GameObject* go = liDisabledOverlapGameObjects.front().get()) go->SetActive(true);
    liDisabledOverlapGameObjects.erase(liDisabledOverlapGameObjects.begin());
  }
}

void Building::DisableCollidingDecoObjects() {
  // Whatever the previous call hid comes back first, so objects the building no longer covers stay
  // visible and the list ends up holding just what this call hides.
  ReEnableDisabledOverlapGameObjects();
  LiColliderFindOverlapsToDelete(liOverlappingCollidersToDelete);
  for (const auto& collider : liOverlappingCollidersToDelete) {
    if (!collider) continue;
    pel::GameObject* go = collider->gameObject();
    // An object hit through two colliders is listed twice, which merely repeats the SetActive call
    // on it.
    liDisabledOverlapGameObjects.push_back(go);
    go->SetActive(false);
  }
  liOverlappingCollidersToDelete.clear();
}

// Unlike DisableCollidingDecoObjects, this destroys what the building covers and records nothing,
// so ReEnableDisabledOverlapGameObjects cannot bring it back.
void Building::DeleteColliding() {
  ReEnableDisabledOverlapGameObjects();
  LiColliderFindOverlapsToDelete(liOverlappingCollidersToDelete);
  for (const auto& collider : liOverlappingCollidersToDelete)
    if (collider) pel::Destroy(collider->gameObject());
  liOverlappingCollidersToDelete.clear();
}

void Building::ChangeLayerOnPlacement() {
  for (BuildingLayerOnPlacementChanger* changer : GetComponentsInChildren<BuildingLayerOnPlacementChanger>())
    changer->SwitchLayer();
}

void Building::BakeColors() {
  if (ColorBaker* baker = ColorBaker::singleton.get()) baker->BakeObject(gameObject());
}

void Building::Place() {
  SaveLoadManager* slm = SaveLoadManager::singleton.get();
  LocalGameManager* gm = localGameManager ? localGameManager.get() : LocalGameManager::singleton.get();
  // The undo snapshot is taken before the statistics below change. Without a save manager the
  // building is still placed and scored, just with no undo data.
  if (slm) {
    slm->buildingLastBuiltForUndo = this;
    const CoinManager* coins = CoinManager::singleton.get();
    slm->iBusyCoinsBeforePlacingLastBuildingForUndo = coins ? coins->iCoinsInTransitionBalance : 0;
    if (gm) {
      slm->iUnlockedBoosterPacksBeforePlacingLastBuildingForUndo = gm->iUnlockedBoosterPacks;
      slm->iAvailablePlusesBeforePlacingLastBuildingForUndo =
          static_cast<int>(gm->liIPlusBuildingButtonsIncludingBuildingCounts.size());
      slm->iScoreGoalBeforePlacingLastBuildingForUndo = gm->iRequiredScoreForNextPack;
      slm->iScoreBaseBeforePlacingLastBuildingForUndo = gm->iRequiredScoreForLastPack;
    }
    // What this building covers stays hidden until the next placing, so undo can bring it back.
    slm->DeleteLastRemovedOverlapObjectsForGood();
    // The assignment comes after the call above because it overwrites the list: from then on the
    // objects hidden by the previous placing can no longer be reached through it.
    slm->liGoDisabledObjectsOnLasPlacementForUndo = liDisabledOverlapGameObjects;
  }
  liOverlappingCollidersToDelete.clear();
  // Enabling the id runs StructureID::OnEnable, which enters the building in the save register.
  // This has to precede the autosave further down.
  if (StructureID* id = GetComponent<StructureID>()) id->SetEnabled(true);
  ChangeLayerOnPlacement();
  // Other modes, such as sandbox, leave score, counters and achievements untouched.
  if (ModeOf(*this) == LocalGameManager::EGameMode::Default) {
    const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
    // The score shown in the preview becomes the final one; without a controller the building
    // keeps the iScore it already had.
    iScore = controller ? controller->IScorePreview() : iScore;
    Stats& stats = StatsManager::statsMatch;
    ++stats.iTotalBuildingsBuilt;
    ++stats.iBuildingsBuilt;
    stats.iHighscore += iScore;
    stats.iTotalScore += iScore;
    // Id and score are pushed as a pair, so the same index in both lists refers to the same
    // building.
    stats.liIPlacedBuildings.push_back(iID);
    stats.liIScorePerBuilding.push_back(iScore);
    // Losses are also summed as a positive amount: a score of -3 lowers both totals above by 3 and
    // raises this one by 3.
    if (iScore < 0) stats.iTotalNegativePoints += -iScore;
    stats.CheckForAchievements();
  }
  // Requested once the register and the statistics include the new building.
  SaveLoadManager::PerformAutosave();
  Invoke("BakeColors", 0.5f, [this] { BakeColors(); });
  if (goPlacementFx) pel::Instantiate(goPlacementFx.get(), transform()->position(), pel::IdentityRotation());
  // The flag stays set until DemolitionController::LateUpdate sees the place button in its Up
  // state.
  DemolitionController::bBuildingWasJustCreatedAndShouldNotBeRemoved = true;
  bPlaced = true;
}

// Places without an undo snapshot, score, autosave or effects. Covered objects are destroyed at
// once instead of being kept hidden for undo, and the StructureID is left as it is.
void Building::PlaceQuick() {
  ChangeLayerOnPlacement();
  DeleteColliding();
  bPlaced = true;
}

// Neither saves nor adjusts the statistics. DemolitionController::TriggerDemolish clears the undo
// reference before calling this and autosaves afterwards; another caller has to see to both
// itself.
void Building::Demolish(bool playSound) {
  if (goDemolishFx) pel::Instantiate(goDemolishFx.get(), transform()->position(), pel::IdentityRotation());
  if (playSound)
    if (AudioManager* audio = AudioManager::singleton.get()) audio->PlayDemolishSound();
  if (ColorBaker* baker = ColorBaker::singleton.get()) baker->UnbakeBuilding(gameObject());
  // Out of the register now: the save that follows must not keep a building destroyed at frame end.
  if (StructureID* id = GetComponent<StructureID>()) id->SetEnabled(false);
  pel::Destroy(gameObject());
}

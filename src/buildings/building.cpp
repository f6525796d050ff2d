// Building: score table set-up, range, neighbourhood score and variation choice.
#include "buildings/building.h"

#include <typeinfo>

#include "buildings/proximity_manager.h"
#include "buildings/structure_id_translator.h"
#include "buildings/structure_name.h"
#include "buildings/ui_building_tooltip.h"
#include "game/local_game_manager.h"
#include "islands/terrain_generator.h"
#include "platform/content/registry.h"

// Computes a building's score from its neighbours, reduces its template to one variation and
// writes its tooltip. Start turns the score table into a list of kinds and an id lookup;
// ComputeScore passes that list, the world-space query points and the effective range to the
// proximity manager, then adds up the looked-up contributions. The tooltip reads the table rows
// directly, so it does not depend on Start. Snow changes both the base value and the range.
Building* Building::Of(const pel::GameObject* go) {
  if (!go) return nullptr;
  // The exact typeid match is what makes the static_cast valid, but it would pass over a subclass,
  // so this relies on Building staying final. Components that are no longer alive are skipped.
  for (const auto& c : go->components())
    if (typeid(*c) == typeid(Building) && c->IsAlive()) return static_cast<Building*>(c.get());
  return nullptr;
}

void Building::Awake() { localGameManager = LocalGameManager::singleton; }

void Building::Start() {
  terrainGenerator = TerrainGenerator::singleton;
  proximityManager = ProximityManager::singleton;
  for (const BuildingInteraction& row : liBuildingInteraction) {
    liGoBuildingsInteractable.push_back(row.goBuilding);
    int id = StructureIDTranslator::IGetIDFromGameObject(row.goBuilding);
    // TryAdd keeps the first score for an id, so rows 3 and then 5 for the same structure count as
    // 3.
    if (!dicIDToScore.TryAdd(id, row.iScore))
      pel::Log::Warning("[buildings] " + gameObject()->name + ": score table lists structure id " +
                        std::to_string(id) + " twice; the first row counts");
  }
  gameObject()->AddComponent<UIBuildingTooltip>()->building = this;
}

// Asks the singleton on each call instead of the cached reference; with no terrain generator the
// island counts as not snowy.
bool Building::OnSnowIsland() const {
  const TerrainGenerator* terrain = TerrainGenerator::singleton.get();
  return terrain && terrain->bSnow;
}

// Fetches the generator if it is not set yet, so the range can be asked for before Start has run.
// With the default values, a range of 10 becomes 6 on snow.
float Building::FRange() {
  if (!terrainGenerator) terrainGenerator = TerrainGenerator::singleton;
  return terrainGenerator && terrainGenerator->bSnow ? fRange * fRangeInSnowMultiplyer : fRange;
}

// The returned reference points at the scratch list, so the next call on this building overwrites
// what an earlier caller still holds.
const std::vector<pel::Vector3>& Building::LiFRangeOffsetPos() {
  // Stores a zero offset for good when the list is empty, so the building's own position becomes
  // the single query point.
  if (liV3RangeOffset.empty()) liV3RangeOffset.push_back(pel::vec3::zero);
  liV3TransformedOffset.clear();
  const pel::Vector3 position = transform()->position();
  const pel::Quaternion rotation = transform()->rotation();
  for (const pel::Vector3& offset : liV3RangeOffset) liV3TransformedOffset.push_back(position + rotation * offset);
  return liV3TransformedOffset;
}

int Building::UpdateIncomeFeedback() { return ComputeScore(nullptr); }

int Building::UpdateIncomeFeedback(std::vector<ScoreContributorData>& _liScoreContributors) {
  return ComputeScore(&_liScoreContributors);
}

// Starts again from the base value each time, so repeated calls do not accumulate: base 5 with
// neighbours worth 3 and -2 gives 6. Without a proximity manager the score is the base value alone
// and the contributor list is left empty.
int Building::ComputeScore(std::vector<ScoreContributorData>* contributors) {
  iScore = OnSnowIsland() ? iBaseScore + iAddScoreSnow : iBaseScore;
  if (contributors) contributors->clear();
  if (!proximityManager) proximityManager = ProximityManager::singleton;
  if (!proximityManager) return iScore;
  const auto& found = proximityManager->LiFindGameObjectsInRadius(LiFRangeOffsetPos(), liGoBuildingsInteractable, FRange());
  for (const pel::Ref<pel::GameObject>& ref : found) {
    pel::GameObject* structure = ref.get();
    // The building must not score itself, and destroyed or inactive structures do not count.
    if (!structure || structure == gameObject() || !structure->activeInHierarchy()) continue;
    int contribution = 0;
    dicIDToScore.TryGetValue(StructureIDTranslator::IGetIDFromGameObject(structure), contribution);
    iScore += contribution;
    // A neighbour whose contribution is 0 still gets an entry.
    if (contributors) contributors->emplace_back(structure->transform(), contribution);
  }
  return iScore;
}

// Run this once per instance: afterwards the root's children are the parts of the chosen
// variation, so a second call would take those parts for variations and append to the collider
// lists again.
void Building::SelectVariation(int _iVariation) {
  pel::Transform* root = transform();
  const int count = root->childCount();
  iVariation = _iVariation < 0 ? pel::Random::Range(0, count) : _iVariation;
  if (count == 0) {
    pel::Log::Warning("[buildings] " + gameObject()->name + ": no variation to select");
  } else {
    // A stored index beyond the template's variations (an old or damaged save) keeps the last one.
    if (iVariation >= count) iVariation = count - 1;
    // Held as a pointer because the indices shift once siblings are destroyed.
    pel::Transform* chosen = root->GetChild(iVariation);
    // Runs backwards so that a removal does not move the children still to be visited.
    for (int i = count - 1; i >= 0; --i)
      if (root->GetChild(i) != chosen) pel::DestroyImmediate(root->GetChild(i)->gameObject());
    chosen->gameObject()->SetActive(true);
    // Works from a copy of the list, since each SetParent takes a child away from chosen. The
    // parts must move out before chosen is destroyed, or they would go with it.
    const std::vector<pel::Transform*> parts = chosen->children();
    for (pel::Transform* part : parts) part->SetParent(root, true);
    pel::DestroyImmediate(chosen->gameObject());
  }
  // Collected only now, so that the lists hold no colliders of the discarded variations.
  for (pel::BoxCollider* box : gameObject()->GetComponentsInChildren<pel::BoxCollider>()) liMyBoxColliders.push_back(box);
  for (pel::SphereCollider* sphere : gameObject()->GetComponentsInChildren<pel::SphereCollider>())
    liMySphereColliders.push_back(sphere);
}

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains the placeholder
  // cannot loop forever.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// A neighbour kind's display name: a structure's own name wins over a building's.
std::string KindName(const pel::GameObject* kind) {
  if (!kind) return "Missing_Name_Warning_for_";
  std::string name = "Missing_Name_Warning_for_" + kind->name;
  if (const Building* b = kind->GetComponent<Building>()) name = b->strBuildingName.Get();
  if (const StructureName* s = kind->GetComponent<StructureName>()) name = s->strStructureName.Get();
  return name;
}

}  // namespace

// Order of the text is base value, raising kinds, lowering kinds, and a part with nothing to show
// is left out. Rows worth 0 are not mentioned; a row worth -2 is listed as the kind's name
// followed by (-2).
std::string Building::GenerateTooltip() const {
  std::string positives, negatives, result;
  for (const BuildingInteraction& row : liBuildingInteraction) {
    if (row.iScore == 0) continue;
    std::string& list = row.iScore < 0 ? negatives : positives;
    if (!list.empty()) list += ", ";
    list += KindName(row.goBuilding.get());
    if (bShowScoreNumbersInTooltips) list += " (" + std::to_string(row.iScore) + ")";
  }
  if (iBaseScore != 0 && bShowBaseValueInTooltip) {
    // The style adds the sign's colour; the number keeps its own sign ("+" comes with the style).
    result += strLocalizedBaseValueTemplate.Get();
    result += iBaseScore > 0 ? " <style=POS>" : " <style=NEG>";
    result += std::to_string(iBaseScore) + ". </style>";
  }
  if (!positives.empty()) {
    result += strLocalizedTooltipTemplatePositive.Get();
    // The list appears only where the localized template contains this exact placeholder, so
    // translations must keep it unchanged.
    ReplaceAll(result, "{buildings_positive}", positives);
  }
  if (!negatives.empty()) {
    result += strLocalizedTooltipTemplateNegative.Get();
    ReplaceAll(result, "{buildings_negative}", negatives);
  }
  return result;
}

PEL_REGISTER_RECORD(BuildingInteraction) {
  PEL_FIELD(goBuilding);
  PEL_FIELD(iScore);
}
// The lists and lookup that Start and SelectVariation fill are not registered, nor are the manager
// references, because the code above sets them at run time.
PEL_REGISTER_COMPONENT(Building) {
  PEL_FIELD(iBaseScore);
  PEL_FIELD(iAddScoreSnow);
  PEL_FIELD(liBuildingInteraction);
  PEL_FIELD(fRange);
  PEL_FIELD(fRangeInSnowMultiplyer);
  PEL_FIELD(liV3RangeOffset);
  PEL_FIELD(iScore);
  PEL_FIELD(iID);
  PEL_FIELD(iVariation);
  PEL_FIELD(goOritinalPrefab);
  PEL_FIELD(bPlaced);
  PEL_FIELD(iAmount);
  PEL_FIELD(iAmountWater);
  PEL_FIELD(fAmountPerUnlocks);
  PEL_FIELD(fAmountPerUnlocksWater);
  PEL_FIELD(fAmountPerUnlocksVertical);
  PEL_FIELD(bReAddIntoDeck);
  PEL_FIELD(goRequiredRelation);
  PEL_FIELD(fRequiredRelationAmount);
  PEL_FIELD(bPlaceOnWall);
  PEL_FIELD(iOverrideBuildingRotationSteps);
  PEL_FIELD(lmBuildingSurface);
  PEL_FIELD(lmGroundedBreakers);
  PEL_FIELD(lmForbiddenOverlaps);
  PEL_FIELD(lmDeleteOnPlacement);
  PEL_FIELD(bAlwaysAllowPlacementOnSteepSurfaces);
  PEL_FIELD(goPlacementFx);
  PEL_FIELD(goDemolishFx);
  PEL_FIELD(strBuildingName);
  PEL_FIELD(goButtonImage);
  PEL_FIELD(strLocalizedBaseValueTemplate);
  PEL_FIELD(strLocalizedTooltipTemplatePositive);
  PEL_FIELD(strLocalizedTooltipTemplateNegative);
  PEL_FIELD(bShowBaseValueInTooltip);
  PEL_FIELD(bShowScoreNumbersInTooltips);
  PEL_METHOD(SelectVariation);
  PEL_METHOD(Place);
  PEL_METHOD(PlaceQuick);
  PEL_METHOD(ChangeLayerOnPlacement);
  PEL_METHOD(BakeColors);
  PEL_METHOD(DeleteColliding);
  PEL_METHOD(DisableCollidingDecoObjects);
  PEL_METHOD(ReEnableDisabledOverlapGameObjects);
  PEL_METHOD(Demolish);
}

// BuildorderBrainB: per-island state, dealing, pack qualification, offers, quotas and pack indices.
#include "game/buildorder_brain_b.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "buildings/building.h"
#include "game/list_tools.h"
#include "islands/terrain_generator.h"
#include "platform/content/registry.h"

namespace {

// The island's terrain facts; an island without a generator has the generator's defaults.
struct TerrainFacts {
  bool bWaterHeavy = false, bVertical = false, bSnow = false, bAncient = false;
  bool bAllowGrass = true, bAllowSand = true, bAllowRock = true, bAllowWood = true, bAllowGold = true;

  explicit TerrainFacts(const TerrainGenerator* t) {
    if (!t) return;
    bWaterHeavy = t->bWaterHeavy;
    bVertical = t->bVertical;
    bSnow = t->bSnow;
    bAncient = t->bAncient;
    bAllowGrass = t->bAllowGrassUnlocks;
    bAllowSand = t->bAllowSandUnlocks;
    bAllowRock = t->bAllowRockUnlocks;
    bAllowWood = t->bAllowWoodUnlocks;
    bAllowGold = t->bAllowGoldUnlocks;
  }
};

const Building* BuildingOf(const pel::GameObject* go) { return go ? go->GetComponent<Building>() : nullptr; }

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Takes out one match at most. Equal entries in the deck are separate copies, so one call uses up
// one copy; the result tells whether there was one.
template <class T>
bool RemoveFirst(std::vector<T>& list, const T& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

void BuildorderBrainB::Awake() { singleton = this; }

void BuildorderBrainB::Reset() {
  // The flag has to fall first, otherwise CheckShuffled would return without rebuilding anything.
  bShuffled = false;
  CheckShuffled();
}

// Dealing and offering both call this first, so neither depends on an earlier explicit
// initialisation. While bShuffled is set it changes nothing.
void BuildorderBrainB::CheckShuffled() {
  if (bShuffled) return;
  inventoryReceivedBuildings.Clear();
  bShuffled = true;
  // The guaranteed queue and the offer state survive: a load may have set them already.
  liGoUnlockedBuildings.clear();
  liGoRemaining.clear();
  // This is a copy, so unlocking a pack shortens the remaining list and leaves liBBPacksAll, whose
  // indices are persisted, untouched. An unassigned special pack is appended as null, which is why
  // the readers of this list test each pack before using it.
  liBBPackUnlockableRemaining = liBBPacksAll;
  liBBPackUnlockableRemaining.push_back(bbPackWaterPlateau);
  liBBPackUnlockableRemaining.push_back(bbPackWallPlateau);
  liBBPackUnlockableRemaining.push_back(bbPackAncientStatue);
}

// The guaranteed queue is served first and is not subject to the ratio rule. Only when it is empty
// is the deck drawn from, after a refill if that has run out too. Null comes back when the refill
// adds nothing, for example before any pack was unlocked.
pel::GameObject* BuildorderBrainB::GoGetBuilding() {
  CheckShuffled();
  pel::Ref<pel::GameObject> dealt;
  if (!liGoGuaranteedNext.empty()) {
    dealt = liGoGuaranteedNext.front();
    liGoGuaranteedNext.erase(liGoGuaranteedNext.begin());
  } else {
    if (liGoRemaining.empty()) ReAddAllUnlockedBuildings();
    if (liGoRemaining.empty()) return nullptr;
    // Draws are random, so the deck needs no shuffle; after too many rejections the last draw
    // is dealt anyway rather than dealing nothing.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
      // The upper bound is exclusive, so the result is a valid index. A rejected kind stays in the
      // deck and may be drawn again in a later pass.
      dealt = liGoRemaining[pel::Random::Range(0, static_cast<int32_t>(liGoRemaining.size()))];
      if (BCanGiveOutThisBuilding(dealt.get())) break;
    }
  }
  // This also runs for a building from the queue: if the deck holds a copy of it, that copy is
  // used up, so guaranteed buildings replace deck copies where they can. If the deck holds none,
  // nothing is removed.
  RemoveFirst(liGoRemaining, dealt);
  // The count feeds BCanGiveOutThisBuilding, so queued buildings count towards the ratio as well.
  inventoryReceivedBuildings.Add(dealt, 1);
  return dealt.get();
}

void BuildorderBrainB::AppendDeckCopies(pel::GameObject* _go, const TerrainGenerator* _terrain) {
  const Building* building = BuildingOf(_go);
  if (!building) return;
  // With iAmount 2 and iAmountWater 1, a water-heavy island gets three entries and any other
  // island two. A sum of zero or less adds none.
  int copies = building->iAmount + (TerrainFacts(_terrain).bWaterHeavy ? building->iAmountWater : 0);
  for (int i = 0; i < copies; ++i) liGoRemaining.emplace_back(_go);
}

void BuildorderBrainB::ReAddAllUnlockedBuildings() {
  const TerrainGenerator* terrain = TerrainGenerator::singleton.get();
  for (const pel::Ref<pel::GameObject>& kind : liGoUnlockedBuildings) {
    const Building* building = BuildingOf(kind.get());
    // Kinds without bReAddIntoDeck have only the copies added when they were unlocked; once those
    // are drawn they do not return. Copies are appended, so calling this with a deck that is not
    // empty enlarges it.
    if (building && building->bReAddIntoDeck) AppendDeckCopies(kind.get(), terrain);
  }
}

bool BuildorderBrainB::BCanGiveOutThisBuilding(pel::GameObject* _go) const {
  // Snow islands switch the ratio rule off altogether.
  if (TerrainFacts(TerrainGenerator::singleton.get()).bSnow) return true;
  const Building* building = BuildingOf(_go);
  if (!building) return true;
  // The +1 counts the copy about to be dealt. With a required amount of 2 and one copy already
  // dealt, 2 * (1 + 1) = 4 of the related building must have been dealt before. A required amount
  // of 0 needs 0 and so passes at once.
  const float needed =
      building->fRequiredRelationAmount * static_cast<float>(inventoryReceivedBuildings.IGet(_go) + 1);
  return needed <= static_cast<float>(inventoryReceivedBuildings.IGet(building->goRequiredRelation));
}

void BuildorderBrainB::UnlockBBPack(const std::shared_ptr<BBPack>& _bbPack) {
  if (!_bbPack) return;
  // An unlocked pack leaves the remaining list, so it is not offered again on this island.
  RemoveFirst(liBBPackUnlockableRemaining, _bbPack);
  const TerrainGenerator* terrain = TerrainGenerator::singleton.get();
  for (const pel::Ref<pel::GameObject>& kind : _bbPack->liGoBuildings) {
    const bool wallPlateau = goWallPlateau && kind == goWallPlateau;
    liGoGuaranteedNext.push_back(kind);
    if (wallPlateau) {
      liGoGuaranteedNext.push_back(kind);
      liGoGuaranteedNext.push_back(kind);
    }
    // A kind known from an earlier pack has been queued above all the same, but it gets no second
    // list entry and no further deck copies. This keeps the unlocked list free of duplicates,
    // which matters because refills and quotas walk it once per entry.
    if (Contains(liGoUnlockedBuildings, kind)) continue;
    liGoUnlockedBuildings.push_back(kind);
    // The wall plateau is only ever dealt through the queue.
    if (!wallPlateau) AppendDeckCopies(kind.get(), terrain);
  }
  // GoGetBuilding picks at random anyway, but the shuffle also takes draws from the engine's
  // generator. Dropping it would shift every later result of that shared sequence.
  ListTools::Shuffle(liGoRemaining);
}

BuildorderBrainB::PackList BuildorderBrainB::LiBBPacksGetUnlockable() {
  CheckShuffled();
  const TerrainGenerator* terrain = TerrainGenerator::singleton.get();
  const TerrainFacts facts(terrain);
  // An island of a special kind offers its special pack first, alone.
  const std::pair<bool, const std::shared_ptr<BBPack>*> special[] = {
      {facts.bWaterHeavy, &bbPackWaterPlateau},
      {facts.bVertical, &bbPackWallPlateau},
      {facts.bAncient, &bbPackAncientStatue},
  };
  // If several kinds apply, the table order decides: water, then wall, then statue. Once a special
  // pack is unlocked it is no longer in the remaining list and the ordinary search below takes
  // over. A special pack whose island kind does not apply is judged there like any other pack.
  for (const auto& [applies, pack] : special)
    if (applies && *pack && Contains(liBBPackUnlockableRemaining, *pack)) return {*pack};

  // The search ends at the first tolerance that lets any pack through, so a pack that needs
  // leniency appears only when no stricter match exists. The result can still be empty after the
  // last tolerance.
  PackList result;
  for (int tolerance = 0; tolerance <= kMaxTolerance && result.empty(); ++tolerance)
    for (const std::shared_ptr<BBPack>& pack : liBBPackUnlockableRemaining)
      if (pack && BCanUlockThisPack(*pack, terrain, tolerance)) result.push_back(pack);
  return result;
}

// Terrain and season are hard conditions that no tolerance softens. The tolerance eases only the
// two conditions at the end, the missing requirements and the number of unlocked kinds.
bool BuildorderBrainB::BCanUlockThisPack(const BBPack& _bbPack, const TerrainGenerator* _terrainGen,
                                         int iTolerance) const {
  const TerrainFacts t(_terrainGen);
  if ((_bbPack.bRequiresGold && !t.bAllowGold) || (_bbPack.bRequiresGrass && !t.bAllowGrass)) return false;
  if ((_bbPack.bRequiresRock && !t.bAllowRock) || (_bbPack.bRequiresSand && !t.bAllowSand) ||
      (_bbPack.bRequiresNoSand && t.bAllowSand) || (_bbPack.bRequiresWood && !t.bAllowWood))
    return false;
  if ((_bbPack.eAvailableIn == BBPack::EAvailableIn::Summer && t.bSnow) ||
      (_bbPack.eAvailableIn == BBPack::EAvailableIn::Winter && !t.bSnow))
    return false;
  // One joker plus a tolerance of 1 allows two missing requirements: the first two bring the count
  // to 1 and 0, and a third makes it -1 and rejects the pack.
  int jokers = _bbPack.iRequirementJokers + iTolerance;
  for (const pel::Ref<pel::GameObject>& required : _bbPack.liGoRequirements)
    if (!Contains(liGoUnlockedBuildings, required) && --jokers < 0) return false;
  // With three kinds unlocked and a minimum of five, the pack passes from tolerance 2 onwards.
  return iTolerance + static_cast<int>(liGoUnlockedBuildings.size()) >= _bbPack.iMinimumRequiredTotalUnlocks;
}

BuildorderBrainB::PackList BuildorderBrainB::LiBBPacksGetUnlockable(int _iAmount) {
  // Offers draw from their own stored state so that a reload shows the same offer, and so that
  // the island's shared sequence does not depend on how often the choice was opened.
  const pel::Random::State engineState = pel::Random::GetState();
  // A choice stores four zeros (files rely on the field); xorshift never leaves zero, so such a
  // state would give the same pick forever. It starts from the engine's sequence instead, as a
  // new island does.
  if (randomStateForNextChoice == pel::Random::State{}) randomStateForNextChoice = engineState;
  // From here until the engine state is put back, every draw comes from the offer's own state. A
  // return in between would leave the whole engine running on it.
  pel::Random::SetState(randomStateForNextChoice);

  PackList qualifying = LiBBPacksGetUnlockable();
  PackList offer;
  // Walking backwards keeps the indices still to be visited valid while entries are erased. The
  // always-show packs therefore stand in the offer in reverse list order, and _iAmount does not
  // limit them.
  for (size_t i = qualifying.size(); i-- > 0;) {
    if (!qualifying[i]->bAlwaysShowWhenAvailable) continue;
    offer.push_back(qualifying[i]);
    qualifying.erase(qualifying.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Three always-show packs with _iAmount 2 leave this loop nothing to add. Each pick is erased
  // from the candidates, so no list entry is offered twice, and the offer stays short when the
  // candidates run out.
  while (static_cast<int>(offer.size()) < _iAmount && !qualifying.empty()) {
    const int32_t at = pel::Random::Range(0, static_cast<int32_t>(qualifying.size()));
    offer.push_back(qualifying[at]);
    qualifying.erase(qualifying.begin() + at);
  }

  // The advanced state must be read before the next line overwrites it; it is where the following
  // offer continues.
  randomStateForNextChoice = pel::Random::GetState();
  pel::Random::SetState(engineState);
  return offer;
}

void BuildorderBrainB::SetNextGuaranteedBuilings() {
  // Once no pack can be offered any more, no quota is queued either.
  if (LiBBPacksGetUnlockable().empty()) return;
  const TerrainFacts facts(TerrainGenerator::singleton.get());
  for (const pel::Ref<pel::GameObject>& kind : liGoUnlockedBuildings) {
    const Building* building = BuildingOf(kind.get());
    if (!building) continue;
    float quota = building->fAmountPerUnlocks;
    if (facts.bWaterHeavy) quota += building->fAmountPerUnlocksWater;
    if (facts.bVertical) quota += building->fAmountPerUnlocksVertical;
    // The fraction is dealt as a chance: 1.5 gives two copies half of the time.
    const float v = pel::Random::value();
    // A quota of 1.25 gives two copies when v is below 0.25 and one otherwise. A whole number has
    // the fraction 0, which v cannot fall below, so it is dealt exactly. One draw is made per
    // building kind even when its quota is 0.
    const int count = static_cast<int>(v < std::fmod(quota, 1.0f) ? std::ceil(quota) : std::floor(quota));
    for (int i = 0; i < count; ++i) liGoGuaranteedNext.push_back(kind);
  }
}

std::vector<int> BuildorderBrainB::LiIBBPacksToIndecies(const PackList& _liBBPacks) const {
  const std::pair<int, const std::shared_ptr<BBPack>*> special[] = {
      {kIndexWaterPlateau, &bbPackWaterPlateau},
      {kIndexWallPlateau, &bbPackWallPlateau},
      {kIndexAncientStatue, &bbPackAncientStatue},
  };
  std::vector<int> indices;
  indices.reserve(_liBBPacks.size());
  for (const std::shared_ptr<BBPack>& pack : _liBBPacks) {
    auto it = std::find(liBBPacksAll.begin(), liBBPacksAll.end(), pack);
    // Offered packs all come from the dealer's lists; anything else is stored as -1.
    int index = it == liBBPacksAll.end() ? kIndexWaterPlateau : static_cast<int>(it - liBBPacksAll.begin());
    // A special pack overrides the result of the search, so it is stored under its negative index
    // even if it also stands in the ordinary list.
    for (const auto& [i, p] : special)
      if (pack && pack == *p) index = i;
    indices.push_back(index);
  }
  return indices;
}

// The reverse of LiIBBPacksToIndecies, in the same order. It is all or nothing: the first index
// that fits nothing fails the whole call and discards the packs found so far. With 20 ordinary
// packs, 19 is the last valid index, while 20 and -4 both fail.
pel::Result<BuildorderBrainB::PackList> BuildorderBrainB::LiBBPackFromIndecies(const std::vector<int>& _liI) const {
  PackList packs;
  packs.reserve(_liI.size());
  for (size_t i = 0; i < _liI.size(); ++i) {
    const int index = _liI[i];
    if (index == kIndexWaterPlateau) {
      packs.push_back(bbPackWaterPlateau);
    } else if (index == kIndexWallPlateau) {
      packs.push_back(bbPackWallPlateau);
    } else if (index == kIndexAncientStatue) {
      packs.push_back(bbPackAncientStatue);
    } else if (index >= 0 && static_cast<size_t>(index) < liBBPacksAll.size()) {
      packs.push_back(liBBPacksAll[index]);
    } else {
      return pel::Result<PackList>::Fail("pack index " + std::to_string(index) + " at [" + std::to_string(i) +
                                         "] names no pack (" + std::to_string(liBBPacksAll.size()) +
                                         " ordinary packs)");
    }
  }
  return packs;
}

PEL_RESET_HOOK(buildorder_brain_b) { BuildorderBrainB::singleton = nullptr; }

// Only authored references and callable methods are listed; the per-island lists, the received
// counts and the offer's random state are not.
PEL_REGISTER_COMPONENT(BuildorderBrainB) {
  PEL_FIELD(liBBPacksAll);
  PEL_FIELD(bbPackWaterPlateau);
  PEL_FIELD(bbPackWallPlateau);
  PEL_FIELD(bbPackAncientStatue);
  PEL_FIELD(goWallPlateau);
  PEL_METHOD(Reset);
  PEL_METHOD(CheckShuffled);
  PEL_METHOD(ReAddAllUnlockedBuildings);
  PEL_METHOD(SetNextGuaranteedBuilings);
}

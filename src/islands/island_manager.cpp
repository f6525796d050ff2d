// IslandManager: the creation routine, the template choice, the stored choice and unlock flags.
#include "islands/island_manager.h"

#include <algorithm>
#include <utility>

#include "buildings/structure_id.h"
#include "game/local_game_manager.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/storage/preferences.h"
#include "platform/ui/text.h"
#include "services/android_ad_lib.h"

namespace {

// Puts the chosen island into the scene and keeps the choice and the unlock flags in preferences.
// The choice and reward handlers lead to Choose and Unlock, which start or continue a run through
// the game manager. CreateNewIsland works over several frames: it clears the old island, takes a
// template from GoGetRandomTerrainPrefab, then rebuilds the saved placeables or runs the
// template's generator. The random generator is shared with the rest of the program, so the
// routine brackets its early waits with Park and Resume.
int IslandManager::*const kFlags[] = {&IslandManager::Leve2Video, &IslandManager::Leve3Video, &IslandManager::Leve4Video, &IslandManager::Leve5Video, &IslandManager::Leve6Video, &IslandManager::Leve7Video, &IslandManager::Leve8Video, &IslandManager::Leve9Video, &IslandManager::Leve10Video, &IslandManager::Leve11Video, &IslandManager::Leve12Video, &IslandManager::Leve13Video, &IslandManager::Leve14Video, &IslandManager::Leve15Video, &IslandManager::Leve16Video, &IslandManager::Leve17Video, &IslandManager::Leve18Video, &IslandManager::Leve19Video, &IslandManager::Leve20Video, &IslandManager::Leve21Video, &IslandManager::Leve22Video};
// Both tables are positional: entry n - 2 belongs to island n, so island 2 is entry 0 and island
// 22 is entry 20. Their order and length must match the range BHasFlag accepts, because the
// lookups have no other bounds check.
pel::Ref<pel::GameObject> IslandManager::*const kBadges[] = {&IslandManager::Image02Video, &IslandManager::Image03Video, &IslandManager::Image04Video, &IslandManager::Image05Video, &IslandManager::Image06Video, &IslandManager::Image07Video, &IslandManager::Image08Video, &IslandManager::Image09Video, &IslandManager::Image10Video, &IslandManager::Image11Video, &IslandManager::Image12Video, &IslandManager::Image13Video, &IslandManager::Image14Video, &IslandManager::Image15Video, &IslandManager::Image16Video, &IslandManager::Image17Video, &IslandManager::Image18Video, &IslandManager::Image19Video, &IslandManager::Image20Video, &IslandManager::Image21Video, &IslandManager::Image22Video};

const pel::Vector3 kFarAway(-1000000, -1000000, -1000000);
// A new island is put together this far from its final place, and CreateNewIsland moves it to
// v3OriginIslandSpawnPos as its last step.
const pel::Vector3 kBuildOffset(200, 0, 200);
// A rebuild gives up the frame after indices 0, 20, 40 and so on; 45 saved placeables take three
// such waits.
constexpr int kWaitEveryPlaceables = 20;

// Island 1 has neither flag nor badge, so it fails this test and callers treat it separately.
bool BHasFlag(int n) { return n >= 2 && n <= IslandManager::kIslandCount; }

}  // namespace

void IslandManager::Awake() { singleton = this; }

// The number is not padded: island 2 gives "Leve2Video". The result is the preference key, so
// changing its form would lose stored unlocks.
std::string IslandManager::StrFlagKey(int _iIsland) { return "Leve" + std::to_string(_iIsland) + "Video"; }

int IslandManager::IFlag(int n) const {
  if (n == 1) return 1;
  return BHasFlag(n) ? this->*kFlags[n - 2] : 0;
}

// Changes only the member; callers write the preference themselves. Island 1 and numbers out of
// range are ignored.
void IslandManager::SetFlag(int n, int v) {
  if (BHasFlag(n)) this->*kFlags[n - 2] = v;
}

void IslandManager::SetBadgeVisible(int n, bool visible) {
  if (!BHasFlag(n)) return;
  if (pel::GameObject* badge = (this->*kBadges[n - 2]).get()) badge->SetActive(visible);
}

// Runs after Awake and replaces the authored flags and islandNumber with the stored ones, so a
// number set earlier is lost. Badges are hidden for flags equal to 1 and otherwise left as
// authored.
void IslandManager::Start() {
  for (int n = 2; n <= kIslandCount; ++n) {
    SetFlag(n, pel::Preferences::GetInt(StrFlagKey(n), 0));
    if (IFlag(n) == 1) SetBadgeVisible(n, false);
  }
  islandNumber = pel::Preferences::GetInt("islandNumber", 0);
}

void IslandManager::Update() {
  pel::Text* label = text.get();
  if (!label) return;
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  const pel::GameObject* island = goCurrentIsland.get();
  label->text = "当前关卡：" + (island ? island->name : std::string()) + "分数:" + std::to_string(gm ? gm->IScore() : 0);
}

void IslandManager::BlockCurrentIslandFromAppearingAgain() { liIIslandsInThisRun.push_back(iCurrentIslandId); }

// Draws nothing at random. The template comes from iIslandIdForNextCreation if that names a filled
// slot, else from islandNumber, else from slot 0.
pel::GameObject* IslandManager::GoGetRandomTerrainPrefab() {
  const int goals = static_cast<int>(liIslandsAndGoals.size());
  if (goals == 0) {
    pel::Log::Error("[islands] IslandManager: the score goal list is empty; island " + std::to_string(islandNumber + 1) +
                    " is made without a goal entry");
    iCurrentIslandIndex = 0;
  } else if (iCurrentIslandIndex < 0 || iCurrentIslandIndex >= goals) {
    // With 5 goals, an index of 7 or -1 becomes 4. The increment below leaves 5, which the next
    // call brings back to 4, so later islands stay on the last entry.
    iCurrentIslandIndex = goals - 1;
  }
  if (liGoAllIslandPrefabs.empty()) {
    pel::Log::Error("[islands] IslandManager: no island templates");
    return nullptr;
  }
  int number = islandNumber;
  // The override serves one creation: it is reset to -1 here even when its value turns out to be
  // unusable.
  const int fromRecord = std::exchange(iIslandIdForNextCreation, -1);
  if (fromRecord >= 0 && fromRecord < static_cast<int>(liGoAllIslandPrefabs.size()) && liGoAllIslandPrefabs[fromRecord])
    number = fromRecord;
  if (number < 0 || number >= static_cast<int>(liGoAllIslandPrefabs.size()) || !liGoAllIslandPrefabs[number]) {
    pel::Log::Error("[islands] IslandManager: island number " + std::to_string(number) +
                    " has no template; island 0 is made instead");
    // If slot 0 is empty too, the result is null and CreateNewIsland goes on without an island.
    number = 0;
  }
  pel::GameObject* prefab = liGoAllIslandPrefabs[number].get();
  // The id is the first slot that holds this template. If slots 3 and 7 share one and 7 was
  // chosen, the id is 3, which still leads to the same template on a rebuild.
  for (size_t i = 0; i < liGoAllIslandPrefabs.size(); ++i)
    if (liGoAllIslandPrefabs[i].get() == prefab) {
      iCurrentIslandId = static_cast<int>(i);
      break;
    }
  // After the call the index is one past the goal entry of the returned island.
  ++iCurrentIslandIndex;
  return prefab;
}

// Call before each wait that is followed by more draws. Other code may draw during the waited
// frame, and the saved state keeps that from changing the island.
void IslandManager::Park() {
  randomStateContinue = pel::Random::GetState();
  bParked = true;
}

// Drops whatever state other code left in the shared generator and continues the creation's own
// sequence.
void IslandManager::Resume() {
  pel::Random::SetState(randomStateContinue);
  bParked = false;
}

// Destroys the registered structures except those below keep; a null keep spares none. Walking
// from the end keeps the remaining indices valid if a destruction shortens the register.
void IslandManager::DestroyRegisteredStructures(const pel::GameObject* keep) {
  auto& reg = SaveLoadManager::liStructIDRegister;
  for (size_t i = reg.size(); i-- > 0;) {
    StructureID* id = reg[i].get();
    if (!id) continue;
    if (keep && id->transform()->IsChildOf(keep->transform())) continue;
    pel::Destroy(id->gameObject());
  }
}

// Sets bCreateNewIslandDone to false at the start and to true at the end. Up to the generation,
// each stretch between waits opens with Resume and closes with Park, so the draws depend on the
// state at entry and not on what other code does in between.
pel::Routine IslandManager::CreateNewIsland() {
  bCreateNewIslandDone = false;
  bLastRebuiltFromRecord = false;
  // Must precede every draw of the routine, so that the stored state stands for the whole
  // creation.
  randomStateCreation = pel::Random::GetState();
  DestroyRegisteredStructures(nullptr);
  Park();
  co_await pel::Wait::Frame();

  Resume();
  if (pel::GameObject* old = goCurrentIsland.get()) {
    old->transform()->SetPosition(kFarAway);
    pel::Destroy(old);
  }
  // Until the new island is instantiated there is no current island, and the status line shows an
  // empty name.
  goCurrentIsland = nullptr;
  Park();
  co_await pel::Wait::Frame();

  Resume();
  pel::GameObject* prefab = GoGetRandomTerrainPrefab();
  // This is a reference that is read again after the waits below, so saveGameCurrent must not be
  // replaced while a rebuild is running.
  SaveGame& record = SaveLoadManager::saveGameCurrent;
  TerrainGenerator* gen = nullptr;
  if (prefab) {
    goCurrentIsland = pel::Instantiate(prefab, nullptr, v3OriginIslandSpawnPos + kBuildOffset,
                                       prefab->transform()->localRotation());
    record.iCurrendIslandGenID = iCurrentIslandId;
    gen = goCurrentIsland ? goCurrentIsland->GetComponentInChildren<TerrainGenerator>(true) : nullptr;
    if (goCurrentIsland && !gen)
      pel::Log::Error("[islands] " + prefab->name + ": the island template has no terrain generator");
  }
  // The island can be destroyed during a wait, so code after one goes through this reference; the
  // raw pointer is used only before the next wait.
  pel::Ref<TerrainGenerator> genRef = gen;
  // The upper bound is exclusive, giving 0 to 999999. The draw also happens before a rebuild,
  // although only the generating branch passes the seed on.
  if (gen) gen->iIslandSeed = pel::Random::Range(0, 1000000);

  // A record with placeable ids selects the rebuild; an empty list selects generation. Without a
  // generator neither happens.
  if (gen && !record.liIPlaceableIds.empty()) {
    gen->CreateNewIslandParent();
    // Restoring the state recorded before the colours were drawn lets GenerateColors repeat the
    // same draws.
    pel::Random::SetState(record.randomStateBeforeColorGen);
    gen->GenerateColors();
    const SaveLoadManager* slm = SaveLoadManager::singleton.get();
    // Ids and transforms are paired by index, so unequal lists are cut to the shorter: 12 ids with
    // 10 transforms rebuild 10 placeables.
    const size_t n = std::min(record.liIPlaceableIds.size(), record.liSeriTransOfPlaceables.size());
    for (size_t i = 0; i < n; ++i) {
      const int id = record.liIPlaceableIds[i];
      const pel::GameObject* placeable = slm ? slm->GoGetIslandPlaceable(id) : nullptr;
      const SeriTransform& st = record.liSeriTransOfPlaceables[i];
      if (!placeable) {
        pel::Log::Error("[islands] " + (prefab ? prefab->name : std::string("island")) + ": saved placeable " +
                        std::to_string(i) + " has id " + std::to_string(id) + ", which names no template; skipped");
      } else if (genRef && genRef->transTerrainParent) {
        // The saved position, rotation and scale are applied while the copy has no parent, so they
        // count as world values; parenting comes last.
        if (pel::GameObject* copy = pel::Instantiate(placeable, nullptr, st.V3GetPosition(), st.QGetRotation())) {
          copy->transform()->SetLocalScale(st.V3GetScale());
          copy->transform()->SetParent(genRef->transTerrainParent.get(), true);
        }
      }
      if (i % kWaitEveryPlaceables == 0) {
        Park();
        co_await pel::Wait::Frame();
        Resume();
      }
    }
    // Structures registered while the old island went away; the rebuilt island's own stay.
    DestroyRegisteredStructures(goCurrentIsland.get());
    bLastRebuiltFromRecord = true;
    Park();
    co_await pel::Wait::Frame();
  } else {
    Park();
    co_await pel::Wait::Frame();
  }

  Resume();
  // This routine draws nothing more from here on, so its remaining waits need no Park.
  if (!bLastRebuiltFromRecord && genRef) {
    genRef->StartRoutine(genRef->TerrainGeneration(genRef->iIslandSeed));
    // An island destroyed while it generates ends its routine with it.
    while (genRef && !genRef->bTerrainGenerationDone) co_await pel::Wait::Frame();
  }

  if (pel::GameObject* island = goCurrentIsland.get()) island->transform()->SetPosition(v3OriginIslandSpawnPos);
  // Also reached when there was no template or generator, so pollers are released; they must check
  // goCurrentIsland themselves.
  bCreateNewIslandDone = true;
  co_await pel::Wait::Frame();
}

// A score of 0 or less counts as no run in progress and starts a new game; a score of 35 travels
// on. Without a game manager nothing happens.
void IslandManager::StartOrTravel() {
  LocalGameManager* gm = LocalGameManager::singleton.get();
  if (!gm) return;
  if (gm->IScore() <= 0)
    gm->NewGame();
  else
    gm->TravelToNextIsland();
}

void IslandManager::Choose(int n) {
  if (n == 1 || IFlag(n) == 1) {
    StartOrTravel();
    if (pel::GameObject* panel = ChoiceIsland.get()) panel->SetActive(false);
    // Set after StartOrTravel. CreateNewIsland reads the number only after two frame waits, so a
    // creation begun in that call still sees the new one.
    islandNumber = n - 1;
    pel::Preferences::SetInt("islandNumber", islandNumber);
    return;
  }
  // A locked island leaves islandNumber and the preferences as they are; Unlock changes them
  // later.
  if (pel::GameObject* panel = ChoiceIsland.get()) panel->SetActive(false);
  // Without an ad bridge the request goes nowhere: the panel is closed and the island stays locked.
  if (AndroidAdLib* ads = AndroidAdLib::Instance())
    ads->AdShowReward("//广告设置第" + std::to_string(n) + "关", "Unlock" + std::to_string(n));
}

void IslandManager::Unlock(int n) {
  if (!BHasFlag(n)) return;
  // Set before StartOrTravel, so the game manager already sees the new choice.
  islandNumber = n - 1;
  StartOrTravel();
  pel::Preferences::SetInt(StrFlagKey(n), 1);
  SetBadgeVisible(n, false);
  if (pel::GameObject* panel = ChoiceIsland.get()) panel->SetActive(false);
  pel::Preferences::SetInt("islandNumber", n - 1);
  pel::Preferences::Save();
  SetFlag(n, pel::Preferences::GetInt(StrFlagKey(n), 0));
}

void IslandManager::ShowChoiceIsland() {
  pel::GameObject* panel = ChoiceIsland.get();
  if (!panel) return;
  // The panel shares the canvas with the menu: drawn last, it lies over it and takes the clicks.
  transform()->SetAsLastSibling();
  panel->SetActive(true);
}

void IslandManager::SetNextIsland2() {
  // Numbers run from 0 to 21: 21 wraps to 0, while 4 moves to 5 and so unlocks island 6.
  const int next = islandNumber == kIslandCount - 1 ? 0 : islandNumber + 1;
  islandNumber = next;
  // After the wrap to 0 there is nothing to unlock, and the stored number is not rewritten.
  if (next < 1 || next > kIslandCount - 1) return;
  // Number M is island M+1 of the choice screen: moving the choice onto it opens it.
  const int unlock = next + 1;
  if (BHasFlag(unlock)) {
    pel::Preferences::SetInt(StrFlagKey(unlock), 1);
    SetFlag(unlock, 1);
    SetBadgeVisible(unlock, false);
  }
  pel::Preferences::SetInt("islandNumber", next);
  pel::Preferences::Save();
}

PEL_REGISTER_RECORD(IslandPlusScoreGoal) { PEL_FIELD(iScoreGoal); }
// Another island needs matching changes in kIslandCount, both tables, the flag and badge members,
// the handlers and this list.
PEL_REGISTER_COMPONENT(IslandManager) {
  PEL_FIELD(v3OriginIslandSpawnPos);
  PEL_FIELD(liIslandsAndGoals);
  PEL_FIELD(iCurrentIslandIndex);
  PEL_FIELD(liGoAllIslandPrefabs);
  PEL_FIELD(islandNumber);
  PEL_FIELD(ChoiceIsland);
  PEL_FIELD(text);
  PEL_FIELD(Leve2Video);
  PEL_FIELD(Leve3Video);
  PEL_FIELD(Leve4Video);
  PEL_FIELD(Leve5Video);
  PEL_FIELD(Leve6Video);
  PEL_FIELD(Leve7Video);
  PEL_FIELD(Leve8Video);
  PEL_FIELD(Leve9Video);
  PEL_FIELD(Leve10Video);
  PEL_FIELD(Leve11Video);
  PEL_FIELD(Leve12Video);
  PEL_FIELD(Leve13Video);
  PEL_FIELD(Leve14Video);
  PEL_FIELD(Leve15Video);
  PEL_FIELD(Leve16Video);
  PEL_FIELD(Leve17Video);
  PEL_FIELD(Leve18Video);
  PEL_FIELD(Leve19Video);
  PEL_FIELD(Leve20Video);
  PEL_FIELD(Leve21Video);
  PEL_FIELD(Leve22Video);
  PEL_FIELD(Image02Video);
  PEL_FIELD(Image03Video);
  PEL_FIELD(Image04Video);
  PEL_FIELD(Image05Video);
  PEL_FIELD(Image06Video);
  PEL_FIELD(Image07Video);
  PEL_FIELD(Image08Video);
  PEL_FIELD(Image09Video);
  PEL_FIELD(Image10Video);
  PEL_FIELD(Image11Video);
  PEL_FIELD(Image12Video);
  PEL_FIELD(Image13Video);
  PEL_FIELD(Image14Video);
  PEL_FIELD(Image15Video);
  PEL_FIELD(Image16Video);
  PEL_FIELD(Image17Video);
  PEL_FIELD(Image18Video);
  PEL_FIELD(Image19Video);
  PEL_FIELD(Image20Video);
  PEL_FIELD(Image21Video);
  PEL_FIELD(Image22Video);
  PEL_METHOD(Set01);
  PEL_METHOD(Set02);
  PEL_METHOD(Set03);
  PEL_METHOD(Set04);
  PEL_METHOD(Set05);
  PEL_METHOD(Set06);
  PEL_METHOD(Set07);
  PEL_METHOD(Set08);
  PEL_METHOD(Set09);
  PEL_METHOD(Set10);
  PEL_METHOD(Set11);
  PEL_METHOD(Set12);
  PEL_METHOD(Set13);
  PEL_METHOD(Set14);
  PEL_METHOD(Set15);
  PEL_METHOD(Set16);
  PEL_METHOD(Set17);
  PEL_METHOD(Set18);
  PEL_METHOD(Set19);
  PEL_METHOD(Set20);
  PEL_METHOD(Set21);
  PEL_METHOD(Set22);
  // The unlock handlers start at 02 because island 1 is open from the start.
  PEL_METHOD(load02);
  PEL_METHOD(load03);
  PEL_METHOD(load04);
  PEL_METHOD(load05);
  PEL_METHOD(load06);
  PEL_METHOD(load07);
  PEL_METHOD(load08);
  PEL_METHOD(load09);
  PEL_METHOD(load10);
  PEL_METHOD(load11);
  PEL_METHOD(load12);
  PEL_METHOD(load13);
  PEL_METHOD(load14);
  PEL_METHOD(load15);
  PEL_METHOD(load16);
  PEL_METHOD(load17);
  PEL_METHOD(load18);
  PEL_METHOD(load19);
  PEL_METHOD(load20);
  PEL_METHOD(load21);
  PEL_METHOD(load22);
  PEL_METHOD(BlockCurrentIslandFromAppearingAgain);
  PEL_METHOD(SetNextIsland2);
  PEL_METHOD(ShowChoiceIsland);
}

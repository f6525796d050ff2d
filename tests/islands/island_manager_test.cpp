// Island sequence: the creation routine, rebuilding from the record, its error cases and the stored choice.
#include <functional>
#include <gtest/gtest.h>

#include "colour/color_generator.h"
#include "islands/island_manager.h"
#include "islands/island_placement_summary.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/storage/preferences.h"
#include "services/android_ad_lib.h"
#include "support/island_test_kit.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Runs the island creation routine on three small island templates and checks the island, the save
// record, the colours and the stored choice that result. Create loads the random state from the
// static save record, starts the routine and steps the world until the manager's done flag is set.
// A record without placeables makes the routine run the island's recipe, while a filled one makes
// it rebuild the recorded objects, so tests replace or clear the record to choose the path. Later
// tests press the choice handlers and read the preferences back.
class IslandManagerTest : public World {
 public:
  void SetUp() override {
    World::SetUp();
    // A manager reads its unlock flags and chosen island from the preferences when it starts, so
    // leftovers have to be gone before one is created.
    Preferences::DeleteAll();
    GameObject* managers = GameObject::Create("Managers");
    slm = managers->AddComponent<SaveLoadManager>();
    colors = managers->AddComponent<ColorGenerator>();
    for (const char* n : {"Day", "Dusk", "Rain", "Fog"}) {
      auto s = std::make_shared<ColorSetup>();
      s->strName = n;
      colors->colorSetups.push_back(s);
    }
    // The position in this list is the id used in the record: 0 for Pebble and 1 for Shell.
    for (const char* n : {"Pebble", "Shell"}) slm->liGoIslandPlaceableIDs.push_back(MakeAssetTemplate(n));
    im = managers->AddComponent<IslandManager>();
    ads = managers->AddComponent<AndroidAdLib>();  // no host class: requests are only remembered
    im->liIslandsAndGoals = {{120}, {180}, {240}};
    for (int i = 0; i < 3; ++i) im->liGoAllIslandPrefabs.push_back(MakeIslandTemplate(i));
    // The manager starts during this step, after its lists have been filled.
    Step();
  }
  void TearDown() override {
    Preferences::DeleteAll();
    World::TearDown();
  }

  /// Island i: a root with a plate and a generator scattering 20 + 25 i assets of both kinds.
  GameObject* MakeIslandTemplate(int i) {
    GameObject* root = GameObject::CreateDetached("Island " + std::to_string(i + 1));
    GameObject::CreateDetached("Plate")->transform()->SetParent(root->transform(), false);
    TerrainGenerator* gen = MakeDetached<TerrainGenerator>("Terrain", root);
    gen->fRadius = 10;
    for (int k = 0; k < 2; ++k) {
      auto* s = MakeDetached<TO_TestScatter>("Scatter", gen->gameObject());
      // The count differs per island and kind, so a wrong island shows up in the totals: index 1
      // scatters 22 and 23 objects, 45 in all.
      s->iCount = 10 + 12 * i + k;
      s->goPrefab = slm->liGoIslandPlaceableIDs[k];
    }
    // Leaves a trace in TO_TestMark::liRan when the recipe runs, which tells a generated island
    // from a rebuilt one.
    MakeDetached<TO_TestMark>("Recipe ran", gen->gameObject());
    return root;
  }

  /// Starts the creation routine from the record's creation state; steps until done.
  int Create(int maxFrames = 100000) {
    // The island follows from this state alone, so a test repeats or changes an island by setting
    // it in the record.
    Random::SetState(SaveLoadManager::saveGameCurrent.randomStateIslandCreation);
    im->StartRoutine(im->CreateNewIsland());
    // The routine runs up to its first wait inside this call. It has to clear the done flag of an
    // earlier creation there, or the loop below would end at once.
    int frames = 0;
    while (!im->bCreateNewIslandDone && frames < maxFrames) {
      Step();
      ++frames;
    }
    EXPECT_TRUE(im->bCreateNewIslandDone) << "creation never finished";
    // One more step lets deferred destructions finish, so the summary doesn't count objects that
    // are about to go.
    Step();
    return frames;
  }
  TerrainGenerator* Gen() const {
    // Inactive children are searched as well. The result is null without an island or on one that
    // has no generator.
    return im->goCurrentIsland ? im->goCurrentIsland->GetComponentInChildren<TerrainGenerator>(true) : nullptr;
  }
  // Needs an island with a generator, since the result of Gen is dereferenced unchecked.
  IslandPlacementSummary Summary() const { return IslandPlacementSummary::Of(*Gen()); }

  SaveLoadManager* slm = nullptr;
  ColorGenerator* colors = nullptr;
  IslandManager* im = nullptr;
  AndroidAdLib* ads = nullptr;
};

TEST_F(IslandManagerTest, CreatesTheChosenIslandOffToTheSideThenMovesItHome) {
  im->v3OriginIslandSpawnPos = Vector3(1, 0, 2);
  im->islandNumber = 1;
  SaveLoadManager::saveGameCurrent.randomStateIslandCreation = {5, 6, 7, 8};
  Random::SetState({5, 6, 7, 8});
  im->StartRoutine(im->CreateNewIsland());
  // Checked before the first step: the state is captured as soon as the routine starts, ahead of
  // other draws.
  EXPECT_EQ(im->randomStateCreation, (Random::State{5, 6, 7, 8}));
  bool sawOffset = false;
  while (!im->bCreateNewIslandDone) {
    Step();
    // The position is sampled while the routine is still running, because at the end the island is
    // already home. The spawn position (1, 0, 2) plus 200 on x and z gives (201, 0, 202).
    if (im->goCurrentIsland && !im->bCreateNewIslandDone)
      sawOffset |= im->goCurrentIsland->transform()->position() == Vector3(201, 0, 202);
  }
  EXPECT_TRUE(sawOffset) << "built 200 units off on both horizontal axes";
  EXPECT_EQ(im->goCurrentIsland->transform()->position(), Vector3(1, 0, 2));
  // The chosen number counts from 0 while the names count from 1, so number 1 is "Island 2".
  EXPECT_EQ(im->goCurrentIsland->name, "Island 2");
  EXPECT_EQ(SaveLoadManager::saveGameCurrent.iCurrendIslandGenID, 1);
  EXPECT_EQ(im->iCurrentIslandId, 1);
  // This index advances by one with each creation, whichever island was chosen; the second
  // creation below takes it to 2.
  EXPECT_EQ(im->iCurrentIslandIndex, 1);
  EXPECT_EQ(TO_TestMark::liRan, std::vector<std::string>{"Recipe ran"});
  Step();
  EXPECT_EQ(Summary().iAssets, 10 + 12 + 11 + 12);
  EXPECT_EQ(static_cast<int>(SaveLoadManager::saveGameCurrent.liIPlaceableIds.size()), Summary().iAssets);

  // The next creation clears the old island.
  Ref<GameObject> old = im->goCurrentIsland;
  // Both lists are emptied together, as they run in parallel. Left filled, they would make the
  // next creation a rebuild.
  SaveLoadManager::saveGameCurrent.liIPlaceableIds.clear();
  SaveLoadManager::saveGameCurrent.liSeriTransOfPlaceables.clear();
  Create();
  EXPECT_FALSE(old);
  EXPECT_EQ(im->iCurrentIslandIndex, 2);
}

TEST_F(IslandManagerTest, SameCreationStateSameIslandAndOthersDiffer) {
  SaveLoadManager::saveGameCurrent.randomStateIslandCreation = {1, 2, 3, 4};
  Create();
  const IslandPlacementSummary a = Summary();
  const int seed = Gen()->iIslandSeed;
  // A new record holds no placeables, so the second run generates the island again instead of
  // rebuilding it.
  SaveGame fresh;
  fresh.randomStateIslandCreation = {1, 2, 3, 4};
  SaveLoadManager::saveGameCurrent = fresh;
  Create();
  EXPECT_EQ(Gen()->iIslandSeed, seed);
  EXPECT_EQ(Summary().uHash, a.uHash);
  // `fresh` is a separate copy and still has no placeables after the run above. One changed number
  // in the state is enough for another island.
  fresh.randomStateIslandCreation = {9, 2, 3, 4};
  SaveLoadManager::saveGameCurrent = fresh;
  Create();
  EXPECT_NE(Summary().uHash, a.uHash);
}

TEST_F(IslandManagerTest, RebuildFromTheRecordGivesTheSameIslandAndColoursWithoutTheRecipe) {
  im->islandNumber = 2;
  SaveLoadManager::saveGameCurrent.randomStateIslandCreation = {11, 12, 13, 14};
  Create();
  const IslandPlacementSummary generated = Summary();
  const std::shared_ptr<ColorSetup> scheme = colors->activeColorSetup;
  ASSERT_TRUE(scheme);
  const Color key1 = scheme->keyColorSetup1.keyColor, key4 = scheme->keyColorSetup4.keyColor;
  const SaveGame saved = SaveLoadManager::saveGameCurrent;
  // Island index 2 scatters 34 + 35 = 69 objects, so the rebuild also passes through its waits
  // after 20 and 40.
  ASSERT_GT(saved.liIPlaceableIds.size(), 40u);

  TO_TestMark::liRan.clear();
  colors->activeColorSetup = nullptr;
  // With the colours of all schemes blanked and no scheme active, matching colours below can come
  // only from the stored state.
  for (auto& setup : colors->colorSetups) setup->keyColorSetup1.keyColor = setup->keyColorSetup4.keyColor = Color(0, 0, 0, 0);
  Random::InitState(999);  // whatever happened since
  Create();
  EXPECT_TRUE(im->bLastRebuiltFromRecord);
  EXPECT_TRUE(TO_TestMark::liRan.empty()) << "a rebuilt island runs no operations";
  EXPECT_EQ(Summary().iAssets, generated.iAssets);
  EXPECT_EQ(Summary().dicKinds, generated.dicKinds);
  EXPECT_EQ(Summary().uHash, generated.uHash);
  // Compares pointers, so the same scheme object must have been picked, not one that looks alike.
  EXPECT_EQ(colors->activeColorSetup, scheme);
  EXPECT_EQ(scheme->keyColorSetup1.keyColor, key1) << "the same colours from the stored state";
  EXPECT_EQ(scheme->keyColorSetup4.keyColor, key4);
  EXPECT_NE(key1, Color(0, 0, 0, 0));
  EXPECT_EQ(SaveLoadManager::saveGameCurrent.liIPlaceableIds, saved.liIPlaceableIds) << "rebuilding records nothing new";
}

TEST_F(IslandManagerTest, RebuildWaitsAfterEveryTwentiethPlaceable) {
  // Builds a record by hand with n placeables and returns how many frames the rebuild took. Ids
  // alternate between 0 and 1, the two registered templates.
  auto framesFor = [&](int n) {
    SaveGame record;
    for (int i = 0; i < n; ++i) {
      record.liIPlaceableIds.push_back(i % 2);
      SeriTransform st;
      st.sv3Position = SeriVector3(Vector3(static_cast<float>(i), 0, 0));
      st.sv3LocalScale = SeriVector3(Vector3(1, 1, 1));
      st.sqRotation = SeriQuaternion(IdentityRotation());
      record.liSeriTransOfPlaceables.push_back(st);
    }
    SaveLoadManager::saveGameCurrent = record;
    const int frames = Create();
    EXPECT_EQ(Summary().iAssets, n);
    return frames;
  };
  const int f20 = framesFor(20), f21 = framesFor(21), f40 = framesFor(40), f41 = framesFor(41);
  // The wait comes when more objects follow a full batch. Compared with 20 objects, 21 and 40 cost
  // one extra frame and 41 costs two, so a batch that ends the list adds none.
  EXPECT_EQ(f21, f20 + 1);
  EXPECT_EQ(f40, f21);
  EXPECT_EQ(f41, f40 + 1);
}

TEST_F(IslandManagerTest, OtherDrawsDuringTheRoutinesParkedWaitsDoNotChangeTheIsland) {
  // Shares the global random generator and takes a number from it in the frames in which either
  // routine is parked. The island stays the same only if the routines put their own state back
  // after a wait.
  class Drawer : public Component {
   protected:
    void Update() override {
      const IslandManager* m = IslandManager::singleton.get();
      const TerrainGenerator* g = TerrainGenerator::singleton.get();
      if ((m && m->bParked) || (g && g->bParked)) Random::value();
    }
  };
  SaveLoadManager::saveGameCurrent.randomStateIslandCreation = {3, 1, 4, 1};
  Create();
  const uint64_t quiet = Summary().uHash;
  const Random::State quietEnd = Random::GetState();
  GameObject::Create("Drawer")->AddComponent<Drawer>();
  SaveGame fresh;
  fresh.randomStateIslandCreation = {3, 1, 4, 1};
  SaveLoadManager::saveGameCurrent = fresh;
  Create();
  EXPECT_EQ(Summary().uHash, quiet);
  // The state left behind must match too, or draws made after the creation would depend on what
  // else ran during it.
  EXPECT_EQ(Random::GetState(), quietEnd);
}

TEST_F(IslandManagerTest, ErrorsNeverHoldTheRoutineAndNameWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(IslandManagerTest&)> arrange;
    const char* logged;
    // `arrange` breaks one thing after setup and `check` looks at the outcome. A null `logged`
    // means that no message is expected for the case.
    std::function<void(IslandManagerTest&)> check;
  };
  const std::vector<Case> cases = {
      {"island number outside the list", [](IslandManagerTest& t) { t.im->islandNumber = 30; },
       "island number 30 has no template", [](IslandManagerTest& t) {
         // With three templates, number 30 falls back to the first one.
         EXPECT_EQ(t.im->goCurrentIsland->name, "Island 1");
         EXPECT_EQ(t.im->iCurrentIslandId, 0);
       }},
      {"negative island number", [](IslandManagerTest& t) { t.im->islandNumber = -1; }, "island number -1",
       [](IslandManagerTest& t) { EXPECT_EQ(t.im->goCurrentIsland->name, "Island 1"); }},
      {"empty goal list", [](IslandManagerTest& t) { t.im->liIslandsAndGoals.clear(); }, "score goal list is empty",
       [](IslandManagerTest& t) { EXPECT_TRUE(t.im->goCurrentIsland); }},
      {"goal index beyond the list",
       [](IslandManagerTest& t) {
         // Three goals have indices 0 to 2, so 7 is cut to 2 and then advanced to 3.
         t.im->iCurrentIslandIndex = 7;
       },
       nullptr, [](IslandManagerTest& t) { EXPECT_EQ(t.im->iCurrentIslandIndex, 3) << "clamped to the last goal, then advanced"; }},
      {"saved id without template",
       [](IslandManagerTest&) {
         SaveGame r;
         // The bad id stands between two good ones to show that the rebuild goes on after it. The
         // message counts from 0, so it names placeable 1.
         for (int id : {0, 7, 1}) {
           r.liIPlaceableIds.push_back(id);
           SeriTransform st;
           st.sv3LocalScale = SeriVector3(Vector3(1, 1, 1));
           st.sqRotation = SeriQuaternion(IdentityRotation());
           r.liSeriTransOfPlaceables.push_back(st);
         }
         SaveLoadManager::saveGameCurrent = r;
       },
       "saved placeable 1 has id 7, which names no template",
       [](IslandManagerTest& t) { EXPECT_EQ(t.Summary().iAssets, 2) << "the others are placed"; }},
      {"island without a generator",
       [](IslandManagerTest& t) { t.im->liGoAllIslandPrefabs[0] = GameObject::CreateDetached("Bare island"); },
       "Bare island: the island template has no terrain generator",
       [](IslandManagerTest& t) { EXPECT_EQ(t.im->goCurrentIsland->name, "Bare island"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new world. The order fits the test framework, which has already called
    // SetUp once and will call TearDown after the last case.
    TearDown();
    SetUp();
    c.arrange(*this);
    LogCapture log;
    // The low limit makes a routine that is held up by the error fail quickly.
    const int frames = Create(2000);
    EXPECT_LT(frames, 2000);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    c.check(*this);
  }
}

TEST_F(IslandManagerTest, UnlockFlagsAndTheChosenIslandRoundTripThroughThePreferences) {
  GameObject* panel = GameObject::Create("Choice");
  im->ChoiceIsland = panel;
  std::vector<GameObject*> badges;
  // The badge of island n is at index n - 2, because island 1 has none: badges[3] belongs to
  // island 5.
  for (int n = 2; n <= 22; ++n) badges.push_back(GameObject::Create("Badge " + std::to_string(n)));
  im->Image02Video = badges[0];
  im->Image05Video = badges[3];
  im->Image06Video = badges[4];
  im->Image22Video = badges[20];

  // A locked island asks for a video and changes nothing else.
  im->Set05();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(ads->levelid, "Unlock5");
  EXPECT_EQ(im->Leve5Video, 0);
  EXPECT_FALSE(Preferences::HasKey("islandNumber"));

  // The reward unlocks it, stores it and hides its badge.
  panel->SetActive(true);
  im->load05();
  EXPECT_EQ(im->Leve5Video, 1);
  // Handlers and flags count from 1 but the stored number from 0, so island 5 is stored as 4.
  EXPECT_EQ(im->islandNumber, 4);
  EXPECT_FALSE(badges[3]->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  // Reloading drops the values in memory, so the checks below prove that they were really written.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Leve5Video"), 1);
  EXPECT_EQ(Preferences::GetInt("islandNumber"), 4);

  // Choosing an open island stores the choice.
  im->Set01();
  EXPECT_EQ(im->islandNumber, 0);
  EXPECT_EQ(Preferences::GetInt("islandNumber"), 0);

  // Advancing from island 5 moves onto island 6 and opens it.
  im->islandNumber = 4;
  im->SetNextIsland2();
  EXPECT_EQ(im->islandNumber, 5);
  EXPECT_FALSE(badges[4]->activeSelf());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Leve6Video"), 1);
  EXPECT_EQ(Preferences::GetInt("islandNumber"), 5);
  // Just the island moved onto is opened; an absent key reads as 0.
  EXPECT_EQ(Preferences::GetInt("Leve7Video"), 0);

  // From island 22 it wraps to island 1 and stores nothing.
  im->islandNumber = 21;
  im->SetNextIsland2();
  EXPECT_EQ(im->islandNumber, 0);
  Preferences::Reload();
  // The stored number is still 5 from the step before, although the number in memory is now 0.
  EXPECT_EQ(Preferences::GetInt("islandNumber"), 5);

  // A new manager reads all of it back at start and hides the open islands' badges.
  GameObject* again = GameObject::Create("Managers 2");
  auto* im2 = again->AddComponent<IslandManager>();
  GameObject* badge6 = GameObject::Create("Badge 6 again");
  GameObject* badge7 = GameObject::Create("Badge 7 again");
  // The badges are assigned before the step because the manager hides those of open islands when
  // it starts.
  im2->Image06Video = badge6;
  im2->Image07Video = badge7;
  Step();
  EXPECT_EQ(im2->islandNumber, 5);
  EXPECT_EQ(im2->Leve5Video, 1);
  EXPECT_EQ(im2->Leve6Video, 1);
  EXPECT_EQ(im2->Leve7Video, 0);
  EXPECT_FALSE(badge6->activeSelf());
  EXPECT_TRUE(badge7->activeSelf());
}

TEST_F(IslandManagerTest, EveryChoiceHandlerNamesItsIsland) {
  // Lambdas rather than member pointers: the sanitizer build miscompiles a table of those.
  IslandManager* m = im;
  // Entry n - 1 belongs to island n. The second table starts at island 2, so its entry is n - 2;
  // island 1 is open from the beginning and has no reward handler.
  const std::function<void()> sets[] = {
      [m] { m->Set01(); }, [m] { m->Set02(); }, [m] { m->Set03(); }, [m] { m->Set04(); }, [m] { m->Set05(); },
      [m] { m->Set06(); }, [m] { m->Set07(); }, [m] { m->Set08(); }, [m] { m->Set09(); }, [m] { m->Set10(); },
      [m] { m->Set11(); }, [m] { m->Set12(); }, [m] { m->Set13(); }, [m] { m->Set14(); }, [m] { m->Set15(); },
      [m] { m->Set16(); }, [m] { m->Set17(); }, [m] { m->Set18(); }, [m] { m->Set19(); }, [m] { m->Set20(); },
      [m] { m->Set21(); }, [m] { m->Set22(); }};
  const std::function<void()> loads[] = {
      [m] { m->load02(); }, [m] { m->load03(); }, [m] { m->load04(); }, [m] { m->load05(); }, [m] { m->load06(); },
      [m] { m->load07(); }, [m] { m->load08(); }, [m] { m->load09(); }, [m] { m->load10(); }, [m] { m->load11(); },
      [m] { m->load12(); }, [m] { m->load13(); }, [m] { m->load14(); }, [m] { m->load15(); }, [m] { m->load16(); },
      [m] { m->load17(); }, [m] { m->load18(); }, [m] { m->load19(); }, [m] { m->load20(); }, [m] { m->load21(); },
      [m] { m->load22(); }};
  for (int n = 2; n <= 22; ++n) {
    sets[n - 1]();
    // The island is still locked at this point, since the loop has opened only the ones before it,
    // so its handler asks for a video.
    EXPECT_EQ(ads->levelid, "Unlock" + std::to_string(n));
    loads[n - 2]();
    EXPECT_EQ(im->IFlag(n), 1);
    EXPECT_EQ(im->islandNumber, n - 1);
    EXPECT_EQ(Preferences::GetInt(IslandManager::StrFlagKey(n)), 1);
    // Going to island 1 first changes the stored number, so the check below can't pass on the
    // value that the reward handler has already written.
    sets[0]();
    sets[n - 1]();
    EXPECT_EQ(Preferences::GetInt("islandNumber"), n - 1) << "an open island is chosen at once";
  }
}

}  // namespace
}  // namespace pel::test

// The structure register and the id translator.
#include "buildings/structure_id.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "buildings/structure_id_translator.h"
#include "persistence/save_load_manager.h"
#include "support/world.h"

namespace {

using StructureRegisterTest = pel::test::World;

// Compares both static lists with the model index by index, so order counts as well as content,
// and the object at each index must own the structure at that index. The size checks come first
// because the loop indexes both lists up to the model's size. A failed ASSERT only leaves this
// helper, so a caller that has to stop must wrap the call.
void ExpectAligned(const std::vector<StructureID*>& model) {
  const auto& ids = SaveLoadManager::liStructIDRegister;
  const auto& gos = SaveLoadManager::liGoStructIDRegister;
  ASSERT_EQ(ids.size(), model.size());
  ASSERT_EQ(gos.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) {
    EXPECT_EQ(ids[i].get(), model[i]) << "at " << i;
    EXPECT_EQ(gos[i].get(), model[i]->gameObject()) << "at " << i;
  }
}

TEST_F(StructureRegisterTest, StaysAlignedThroughRandomEnablesDisablesAndDestructions) {
  // Each seed replays its own fixed sequence on a freshly reset engine, so the seed and step in a
  // failure message are enough to repeat it.
  for (int seed = 1; seed <= 20; ++seed) {
    pel::Engine::Reset();
    pel::Random::InitState(seed);
    struct Entry {
      pel::GameObject* go;
      StructureID* id;
      bool alive;
    };
    std::vector<Entry> all;
    std::vector<StructureID*> model;  // what the register should hold, in order
    auto isIn = [&](StructureID* s) { return std::find(model.begin(), model.end(), s) != model.end(); };
    for (int i = 0; i < 12; ++i) {
      auto* go = pel::GameObject::Create("S" + std::to_string(i));
      auto* id = go->AddComponent<StructureID>();
      // Twelve structures share the ids 0 to 3, three to each, so an entry can only be told apart
      // by its object and not by its id.
      id->iID = i % 4;
      all.push_back({go, id, true});
      model.push_back(id);
    }
    ExpectAligned(model);
    for (int step = 0; step < 200; ++step) {
      Entry& e = all[static_cast<size_t>(pel::Random::Range(0, static_cast<int>(all.size())))];
      // A destroyed entry keeps its slot in the list but its pointers must not be used again, so
      // drawing it just uses up the step.
      if (!e.alive) continue;
      switch (pel::Random::Range(0, 5)) {
        case 0:  // object off
          // The model is updated before the call because the old state decides the outcome: only a
          // structure that was active and enabled is in the register.
          if (e.go->activeSelf() && e.id->enabled()) std::erase(model, e.id);
          e.go->SetActive(false);
          break;
        case 1:  // object on
          // A structure that comes back joins at the end and does not regain its old place: with
          // A, B, C registered, switching B off and on gives A, C, B.
          if (!e.go->activeSelf() && e.id->enabled()) model.push_back(e.id);
          e.go->SetActive(true);
          break;
        case 2:  // component toggled
          // While the object is off, toggling the component changes only its flag. The register
          // stays as it is, and the flag decides whether a later activation adds the structure.
          if (e.go->activeSelf()) {
            if (e.id->enabled()) std::erase(model, e.id);
            else model.push_back(e.id);
          }
          e.id->SetEnabled(!e.id->enabled());
          break;
        case 3:  // destroyed now
          // A structure that was switched off earlier has already left, so its destruction must
          // not take out an entry a second time.
          if (isIn(e.id)) std::erase(model, e.id);
          pel::DestroyImmediate(e.go);
          e.alive = false;
          break;
        case 4:  // destroyed at the end of the frame
          if (isIn(e.id)) std::erase(model, e.id);
          pel::Destroy(e.go);
          // The deferred destruction is carried out by this frame; comparing before it would still
          // find the structure registered.
          Step();
          e.alive = false;
          break;
      }
      ASSERT_NO_FATAL_FAILURE(ExpectAligned(model)) << "seed " << seed << " step " << step;
    }
  }
}

TEST_F(StructureRegisterTest, DisabledStructureLeavesAndItsDestructionChangesNothing) {
  auto* a = pel::GameObject::Create("A");
  a->AddComponent<StructureID>();
  auto* b = pel::GameObject::Create("B");
  b->AddComponent<StructureID>();
  b->SetActive(false);
  ExpectAligned({a->GetComponent<StructureID>()});
  // B is no longer registered here, so destroying it must leave A's entry alone in both lists.
  pel::DestroyImmediate(b);
  ExpectAligned({a->GetComponent<StructureID>()});
}

TEST_F(StructureRegisterTest, TheSaveLoadManagerStartsWithAnEmptyRegisterAndSetsTheTranslator) {
  // This structure registers before any manager exists, which gives the manager something to
  // clear.
  pel::GameObject::Create("Early")->AddComponent<StructureID>();
  auto translator = std::make_shared<StructureIDTranslator>();
  // Created detached so that the translator is already assigned when attaching to the scene wakes
  // the manager.
  auto* go = pel::GameObject::CreateDetached("SaveLoad");
  go->AddComponent<SaveLoadManager>()->structIDTranslator = translator;
  go->AttachToScene(nullptr);
  EXPECT_TRUE(SaveLoadManager::liStructIDRegister.empty());
  EXPECT_TRUE(SaveLoadManager::liGoStructIDRegister.empty());
  EXPECT_EQ(StructureIDTranslator::singleton, translator.get());
}

using StructureIDTranslatorTest = pel::test::World;

TEST_F(StructureIDTranslatorTest, LookupsWithDuplicatesMissingIdsAndCopies) {
  auto makeTemplate = [](const char* name, int id) {
    auto* t = pel::GameObject::CreateDetached(name);
    t->AddComponent<StructureID>()->iID = id;
    return t;
  };
  pel::GameObject* house = makeTemplate("House", 3);
  pel::GameObject* villa = makeTemplate("Villa", 3);  // same id: the earlier entry wins
  pel::GameObject* tree = makeTemplate("Tree", 8);
  pel::GameObject* none = makeTemplate("Nothing", -1);
  StructureIDTranslator translator;
  // The two lists run in parallel: the id at an index belongs to the template at the same index.
  translator.liGoStructures = {house, villa, tree, none};
  translator.liIStructureIDs = {3, 3, 8, -1};
  translator.Activate();  // built in code; a loaded translator is put in use by its load
  ASSERT_EQ(StructureIDTranslator::singleton, &translator);

  EXPECT_EQ(StructureIDTranslator::GoGetGameObjectFromID(3), house);
  EXPECT_EQ(StructureIDTranslator::GoGetGameObjectFromID(8), tree);
  EXPECT_EQ(StructureIDTranslator::GoGetGameObjectFromID(99), nullptr);
  // The way back is not symmetric: Villa gives 3, but 3 gives House.
  EXPECT_EQ(StructureIDTranslator::IGetIDFromGameObject(villa), 3);
  EXPECT_EQ(StructureIDTranslator::IGetIDFromGameObject(pel::GameObject::Create("Plain")), -1);
  EXPECT_EQ(StructureIDTranslator::IGetIDFromGameObject(nullptr), -1);

  // A placed copy resolves to its template, not to itself.
  auto* copy = pel::GameObject::Create("Tree (copy)");
  copy->AddComponent<StructureID>()->iID = 8;
  EXPECT_EQ(StructureIDTranslator::GoGetOriginalPrefabFromGameObject(copy), tree);
  // The list does hold an entry for -1, yet a negative id counts as no id and finds nothing.
  EXPECT_EQ(StructureIDTranslator::GoGetOriginalPrefabFromGameObject(none), nullptr);  // negative id
}

}  // namespace

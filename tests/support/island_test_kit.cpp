// Island test kit: the test operations and templates.
#include "support/island_test_kit.h"

#include "buildings/structure_name.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/physics/box_collider.h"

namespace pel::test {

// Runs as a coroutine that asks BPause before each copy, so a pause falls between copies and a
// placed copy has already been scaled and recorded. After the waited frame, AfterYield(true) tells
// the generator that the operation is running again.
Routine TO_TestScatter::Execute(TerrainGenerator* gen) {
  bExecuteDone = false;
  for (int i = 0; i < iCount; ++i) {
    if (gen->BPause()) {
      co_await Wait::Frame();
      gen->AfterYield(true);
    }
    Transform* parent = gen->transTerrainParent.get();
    const Vector3 at = parent->position() + Vector3(Random::Range(-5.0f, 5.0f), 0, Random::Range(-5.0f, 5.0f));
    GameObject* go = Instantiate(goPrefab.get(), parent, at, Euler(0, Random::Range(0.0f, 360.0f), 0));
    const float s = Random::Range(0.5f, 1.5f);
    go->transform()->SetLocalScale(Vector3(s, s, s));
    if (SaveLoadManager* slm = SaveLoadManager::singleton.get())
      slm->SaveIslandObjectToCurrentSaveFile(goPrefab.get(), go->transform());
    // The cost is booked after the work, so the BPause check of the next pass is the first to come
    // after it.
    VirtualClock::AdvanceMs(fStepMs);
  }
  bExecuteDone = true;
  co_await Wait::Frame();
}

Routine TO_TestMark::Execute(TerrainGenerator*) {
  liRan.push_back(gameObject()->name);
  bExecuteDone = true;
  // A co_await is what makes this body a coroutine; without one it would have to return a Routine
  // itself.
  co_await Wait::Frame();
}

GameObject* MakeAssetTemplate(const std::string& name) {
  GameObject* go = GameObject::CreateDetached(name);
  // The name becomes part of the text key: "Hut" gives "Structures/Hut".
  go->AddComponent<StructureName>()->strStructureName = LocalizedString("Structures/" + name);
  go->AddComponent<BoxCollider>();
  return go;
}

PEL_REGISTER_COMPONENT(TO_TestScatter) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(iCount);
  PEL_FIELD(goPrefab);
  PEL_FIELD(fStepMs);
}
PEL_REGISTER_COMPONENT(TO_TestMark) { PEL_BASE(TerrainOperation); }
// liRan is static and outlives the operations, so names from an earlier run would otherwise stay
// in front of the new ones.
PEL_RESET_HOOK(island_test_kit) { TO_TestMark::liRan.clear(); }

}  // namespace pel::test

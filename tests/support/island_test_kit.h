// Island test kit: a scattering operation, a virtual clock and small templates built in code.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "islands/terrain_generator.h"
#include "islands/terrain_operation.h"
#include "platform/core/core.h"

namespace pel::test {

/// Places iCount copies of goPrefab at random spots around the container, one per step, pausing
/// by the yield protocol before each, and records them as island placeables. Each copy costs
/// fStepMs on the virtual clock.
class TO_TestScatter : public TerrainOperation {
 public:
  int iCount = 5;
  Ref<GameObject> goPrefab;
  float fStepMs = 0.0f;
  Routine Execute(TerrainGenerator* _terrainGenerator) override;
};

/// Records the order in which test operations ran (the operation object's name).
class TO_TestMark : public TerrainOperation {
 public:
  static inline std::vector<std::string> liRan;
  Routine Execute(TerrainGenerator* _terrainGenerator) override;
};

/// Virtual time for the generation stopwatch: moves only when an operation does work.
struct VirtualClock {
  static inline int64_t iNow = 0;
  static int64_t Now() { return iNow; }
  static void AdvanceMs(float ms) { iNow += static_cast<int64_t>(ms * 1e6f); }
  static void Install() {
    iNow = 0;
    TerrainGenerator::clockSource = &Now;
  }
};

/// A small box template with a structure name (kind) for placing.
GameObject* MakeAssetTemplate(const std::string& name);
/// A detached object with a component of type T; children under parent when given.
template <class T>
T* MakeDetached(const std::string& name, GameObject* parent = nullptr) {
  GameObject* go = GameObject::CreateDetached(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<T>();
}

}  // namespace pel::test

// TO_ExecuteRandomPrefab: the weighted draw, the variant copy and the facts it carries.
#include "islands/to_execute_random_prefab.h"

#include "islands/terrain_generator.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"

// Draws one entry of a weighted list, replaces this object's children with a copy of its prefab,
// takes over generator facts from the copy's second child if it carries them, and then drives the
// operation on the copy itself. The order matters: the old children go before the copy is made,
// and the facts are in place before the operation starts. The copy is held through a Ref and
// tested again after the pauses.
int TO_ExecuteRandomPrefab::IPickByWeight(const std::vector<float>& w) {
  if (w.empty()) return -1;
  float sum = 0;
  for (float f : w) sum += f;
  float r = pel::Random::Range(0.0f, sum);
  // With weights 1 and 3, a draw of 2.5 leaves 1.5 after the first entry and -1.5 after the
  // second, so index 1 is returned.
  for (size_t i = 0; i < w.size(); ++i) {
    r -= w[i];
    if (r <= 0) return static_cast<int>(i);
  }
  return static_cast<int>(w.size()) - 1;  // rounding left a sliver over
}

pel::Routine TO_ExecuteRandomPrefab::Execute(TerrainGenerator* gen) {
  bExecuteDone = false;
  std::vector<float> weights;
  for (const PrefabWithProbability& e : liPrefabAndPropability) weights.push_back(e.fPropability);
  const int chosen = IPickByWeight(weights);
  // This test comes before the old children are destroyed, so a failed pick leaves them in place.
  if (chosen < 0 || !liPrefabAndPropability[chosen].goPrefab) {
    pel::Log::Error("[islands] " + gameObject()->name + ": TO_ExecuteRandomPrefab has no variant to run");
    bExecuteDone = true;
    co_await pel::Wait::Frame();
    co_return;
  }
  if (gen->BPause()) {
    co_await pel::Wait::Frame();
    gen->AfterYield(true);
  }

  while (transform()->childCount() > 0) pel::DestroyImmediate(transform()->GetChild(0)->gameObject());
  if (gen->BPause()) {
    co_await pel::Wait::Frame();
    gen->AfterYield(true);
  }

  pel::GameObject* copy = pel::Instantiate(liPrefabAndPropability[chosen].goPrefab.get(), transform());
  // A variant's facts carrier would otherwise take over as the island's generator.
  TerrainGenerator::singleton = gen;
  pel::Ref<pel::GameObject> copyRef = copy;
  if (gen->BPause()) {
    co_await pel::Wait::Frame();
    gen->AfterYield(true);
  }

  if (copyRef && copyRef->transform()->childCount() > 1)
    if (const TerrainGenerator* facts = copyRef->transform()->GetChild(1)->gameObject()->GetComponent<TerrainGenerator>())
      gen->CopyFactsFrom(*facts);
  if (gen->BPause()) {
    co_await pel::Wait::Frame();
    gen->AfterYield(true);
  }

  if (copyRef)
    if (TerrainOperation* op = copyRef->GetComponent<TerrainOperation>()) {
      pel::Routine drive = Drive(op, gen);
      while (drive.MoveNext()) co_await pel::Wait::Frame();
    }
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

PEL_REGISTER_RECORD_AS(TO_ExecuteRandomPrefab::PrefabWithProbability, "TO_ExecuteRandomPrefab.PrefabWithProbability") {
  PEL_FIELD(goPrefab);
  PEL_FIELD(fPropability);
}
PEL_REGISTER_COMPONENT(TO_ExecuteRandomPrefab) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(liPrefabAndPropability);
}

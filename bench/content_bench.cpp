// Content speed: instantiating a 50-object template, loading and validating all of content/.
#include <benchmark/benchmark.h>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/core/core.h"
#include "platform/storage/storage.h"

namespace {

// Times two content paths: cloning a registered component hierarchy, and checking the whole
// content folder with a new database. The component mixes plain values, a string, object and
// transform references and a list of records, so a clone has references to carry at several
// depths. MakeTemplate builds the hierarchy once, and the first benchmark clones it 1000 times per
// iteration.
struct BenchRow {
  pel::Ref<pel::GameObject> goWho;
  int iScore = 0;
};

class BenchPart : public pel::Component {
 public:
  int iValue = 0;
  float fWeight = 0;
  std::string strName;
  pel::Ref<pel::GameObject> goSibling;
  pel::Ref<pel::Transform> transRoot;
  std::vector<BenchRow> liRows;
};

}  // namespace

PEL_REGISTER_RECORD(BenchRow) {
  PEL_FIELD(goWho);
  PEL_FIELD(iScore);
}
PEL_REGISTER_COMPONENT(BenchPart) {
  PEL_FIELD(iValue);
  PEL_FIELD(fWeight);
  PEL_FIELD(strName);
  PEL_FIELD(goSibling);
  PEL_FIELD(transRoot);
  PEL_FIELD(liRows);
}

namespace {

// 50 objects in three levels, each with one component holding internal references.
pel::GameObject* MakeTemplate() {
  using namespace pel;
  GameObject* root = GameObject::CreateDetached("Root");
  std::vector<GameObject*> all{root};
  // One root, 7 middle objects and 7 x 6 leaves make 50.
  for (int i = 0; i < 7; ++i) {
    GameObject* mid = GameObject::Create("Mid", root->transform());
    all.push_back(mid);
    for (int k = 0; k < 6; ++k) all.push_back(GameObject::Create("Leaf", mid->transform()));
  }
  for (size_t i = 0; i < all.size(); ++i) {
    auto* p = all[i]->AddComponent<BenchPart>();
    p->iValue = static_cast<int>(i);
    p->strName = "part";
    // The modulo wraps, so the last part (49) points at the root (0) and no reference leaves the
    // template.
    p->goSibling = all[(i + 1) % all.size()];
    p->transRoot = root->transform();
    p->liRows = {{all[(i + 3) % all.size()], 1}, {all[(i + 5) % all.size()], -1}};
  }
  return root;
}

void BM_Instantiate50ObjectTemplate1000Times(benchmark::State& state) {
  using namespace pel;
  Engine::Reset();
  GameObject* tmpl = MakeTemplate();
  // Raised before the loop, this keeps the timed body from running on a template of the wrong
  // size.
  if (tmpl->Hierarchy().size() != 50) state.SkipWithError("template is not 50 objects");
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(Instantiate(tmpl, nullptr, vec3::zero, IdentityRotation()));
    state.PauseTiming();
    // Iterates over a copy of the root list, because destroying objects may change the original.
    // The clean-up is untimed, and the template has to outlive it, as the next iteration clones it
    // again.
    for (GameObject* g : std::vector<GameObject*>(SceneManager::GetActiveScene()->roots())) DestroyImmediate(g);
    Engine::Step();
    state.ResumeTiming();
  }
  Engine::Reset();
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

void BM_LoadAndCheckAllContent(benchmark::State& state) {
  using namespace pel;
  Engine::Reset();
  for (auto _ : state) {
    // Built inside the timed loop, so nothing held by an earlier database object shortens a later
    // pass.
    AssetDatabase db(Storage::ContentRoot().string());
    auto errors = db.CheckAll();
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
    state.counters["files"] = static_cast<double>(db.CheckedFileCount());
  }
  Engine::Reset();
}
BENCHMARK(BM_LoadAndCheckAllContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

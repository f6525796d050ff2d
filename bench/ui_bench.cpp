// UI benchmark: 500 labels whose text changes every frame, laid out and batched into the draw list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_renderer.h"

namespace pel {
namespace {

struct Scene {
  std::vector<Text*> labels;
  UiDrawList list;
  explicit Scene(bool rich) {
    Engine::Reset();
    auto* go = GameObject::CreateWith<RectTransform>("Canvas");
    go->AddComponent<CanvasScaler>();
    auto* canvas = go->AddComponent<Canvas>();
    for (int i = 0; i < 500; ++i) {
      auto* l = GameObject::CreateWith<RectTransform>("label", canvas->transform());
      auto* rt = static_cast<RectTransform*>(l->transform());
      // Ten columns of fifty rows fill a 1080p screen.
      rt->SetSizeDelta({180, 20});
      rt->SetAnchoredPosition({-855.0f + (i % 10) * 190, -525.0f + (i / 10) * 21.5f});
      auto* t = l->AddComponent<Text>();
      t->fontSize = 16;
      t->outlineWidth = 1;
      if (!rich) t->font = "OpenSans-Light SDF";
      labels.push_back(t);
    }
  }
  void Frame(int frame, bool rich) {
    char buf[160];
    for (size_t i = 0; i < labels.size(); ++i) {
      int v = frame * 7 + int(i) * 13;
      if (rich)
        std::snprintf(buf, sizeof buf, "<color=#FFAA00>%d</color><font=OpenSans-Light SDF>/%d</font> <size=12>pts</size>",
                      v % 1000, 40 + v % 500);
      else
        std::snprintf(buf, sizeof buf, "Score %d of %d", v % 10000, 120 + int(i));
      labels[i]->text = buf;
    }
    list.Clear();
    UIRenderer::Draw(list);
  }
};

void BM_500ChangingLabels(benchmark::State& state) {
  bool rich = state.range(0) != 0;
  Scene scene(rich);
  int frame = 0;
  for (int warm = 0; warm < 200; ++warm) scene.Frame(frame++, rich);  // every digit's field is built
  for (auto _ : state) {
    scene.Frame(frame++, rich);
    benchmark::DoNotOptimize(scene.list.indices().data());
  }
  state.counters["batches"] = double(scene.list.batches().size());
  state.counters["quads"] = double(scene.list.indices().size() / 6);
  state.SetLabel(rich ? "rich markup" : "plain");
}
BENCHMARK(BM_500ChangingLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel

BENCHMARK_MAIN();

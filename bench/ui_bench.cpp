// UI benchmarks: 500 labels whose text changes every frame, laid out and batched into the draw
// list; opening a screen of 200 ideographs never shown before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/i18n/localization.h"
#include "platform/ui/glyph_prewarm.h"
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


// A term table of 200 ideographs (ten lines of twenty) that no earlier frame has shown.
std::filesystem::path ChineseContent() {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "pelvorin-ui-bench";
  fs::create_directories(root / "i18n");
  std::ofstream(root / "i18n/languages.json")
      << R"({ "fallback": "en", "languages": [ {"code": "en", "name": "English"}, {"code": "zh", "name": "Chinese"} ] })";
  std::ofstream(root / "i18n/en.json") << R"({ "terms": { "Hud/Score": "Score" } })";
  std::string terms;
  char32_t c = 0x4E00;
  for (int line = 0; line < 10; ++line) {
    std::string text;
    for (int k = 0; k < 20; ++k, c += 97) {
      // UTF-8 of a BMP ideograph: three bytes.
      text += char(0xE0 | (c >> 12));
      text += char(0x80 | ((c >> 6) & 0x3F));
      text += char(0x80 | (c & 0x3F));
    }
    terms += std::string(line ? ", " : "") + "\"Screen/Line" + std::to_string(line) + "\": \"" + text + "\"";
  }
  std::ofstream(root / "i18n/zh.json") << "{ \"terms\": { \"Hud/Score\": \"分数\", " << terms << " } }";
  return root;
}

// The thread's own CPU time: other programs on a busy machine do not count against the frame.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double TimedUiFrame(UiDrawList& list) {
  double t0 = ThreadMs();
  list.Clear();
  UIRenderer::Draw(list);
  return ThreadMs() - t0;
}

// Opening that screen with the language's glyphs prepared over the frames before (arg 1, as the
// game runs) or at once after switching to the language (arg 0): the longest frame of UI work
// (layout, building glyphs, batching) and the frames until every glyph shows.
void BM_OpenChineseScreen(benchmark::State& state) {
  bool prepared = state.range(0) != 0;
  static const std::filesystem::path content = ChineseContent();
  double worstPrewarm = 0, worst = 0;
  int prewarmFrames = 0, framesToShow = 0;
  for (auto _ : state) {
    Engine::Reset();
    if (!Localization::Load(content.string()) || !Localization::SetCurrentLanguage("Chinese")) {
      state.SkipWithError("the benchmark's term table did not load");
      return;
    }
    GlyphPrewarm::SetFrameBudget(2.5);  // the windowed driver's setting
    auto* go = GameObject::CreateWith<RectTransform>("Canvas");
    go->AddComponent<CanvasScaler>();
    auto* canvas = go->AddComponent<Canvas>();
    auto* hud = GameObject::CreateWith<RectTransform>("score", canvas->transform());
    static_cast<RectTransform*>(hud->transform())->SetSizeDelta({300, 40});
    hud->AddComponent<Text>()->text = Localization::Get("Hud/Score") + " 120";
    UiDrawList list;
    worstPrewarm = 0;
    prewarmFrames = 0;
    while (prepared && (GlyphPrewarm::pending() > 0 || prewarmFrames == 0)) {
      worstPrewarm = std::max(worstPrewarm, TimedUiFrame(list));
      ++prewarmFrames;
    }
    size_t hudQuads = list.indices().size() / 6;
    for (int line = 0; line < 10; ++line) {
      auto* l = GameObject::CreateWith<RectTransform>("line", canvas->transform());
      auto* rt = static_cast<RectTransform*>(l->transform());
      rt->SetSizeDelta({900, 40});
      rt->SetAnchoredPosition({0, 200.0f - line * 45});
      l->AddComponent<Text>()->text = Localization::Get("Screen/Line" + std::to_string(line));
    }
    worst = 0;
    framesToShow = 0;
    for (int frame = 1; frame <= 400; ++frame) {
      worst = std::max(worst, TimedUiFrame(list));
      if (!framesToShow && list.indices().size() / 6 >= hudQuads + 200) framesToShow = frame;
      if (framesToShow && frame >= 30) break;
    }
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["frames_to_show_all"] = framesToShow;
  state.counters["prewarm_frames"] = prewarmFrames;
  state.counters["worst_prewarm_frame_ms"] = worstPrewarm;
  state.SetLabel(prepared ? "glyphs prepared over earlier frames" : "screen opened right after the switch");
}
BENCHMARK(BM_OpenChineseScreen)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel

BENCHMARK_MAIN();

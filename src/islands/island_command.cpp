// `pelvorin island N [--seed S] [--budget MS] [--screenshot FILE]`: makes one island and reports it as JSON.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "islands/island_manager.h"
#include "islands/island_preview.h"
#include "platform/app/app.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"

namespace {

constexpr long kMaxFrames = 200000;  // far beyond any island; a stuck creation ends with an error

bool ParseInt(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (*end != '\0' || !(v >= 0)) return false;
  out = v;
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: pelvorin island N [--seed S] [--budget MS] [--data-dir DIR] [--screenshot FILE]  (N = 1..22)\n");
  return 2;
}

/// Steps headless until the island is made; the report, or null when it never finishes.
IslandPreview* Generate(int island, int seed, float budget) {
  IslandPreview* p = IslandPreview::Build(island, seed, budget);
  if (!p) return nullptr;
  pel::Ref<IslandPreview> ref = p;
  for (long f = 0; f < kMaxFrames && ref && !ref->bDone; ++f) pel::Engine::Step();
  if (!ref || !ref->bDone) return nullptr;
  return ref.get();
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage();
  long island = 0, seed = 0;
  float budget = -1;
  std::string screenshot;
  if (!ParseInt(args[0], 1, IslandManager::kIslandCount, island)) return Usage();
  for (size_t i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--seed" && hasValue) {
      if (!ParseInt(args[++i], -2147483647L - 1, 2147483647L, seed)) return Usage();
    } else if (args[i] == "--budget" && hasValue) {
      if (!ParseFloat(args[++i], budget)) return Usage();
    } else if (args[i] == "--data-dir" && hasValue) {
      pel::Storage::SetDataFolder(args[++i]);
    } else if (args[i] == "--screenshot" && hasValue) {
      screenshot = args[++i];
    } else {
      return Usage();
    }
  }

  pel::Engine::Reset();
  IslandPreview* report = Generate(static_cast<int>(island), static_cast<int>(seed), budget);
  if (!report) {
    std::fprintf(stderr, "pelvorin island: island %ld was not made\n", island);
    return 1;
  }
  std::printf("%s\n", report->StrJson().c_str());
  if (screenshot.empty()) return 0;

  // The picture: the same island made again in a drawing run, in as many frames as a one-frame
  // budget needs, so the last frame shows it finished.
  pel::Engine::Reset();
  IslandPreview* timing = Generate(static_cast<int>(island), static_cast<int>(seed), 10000.0f);
  if (!timing) return 1;
  const long frames = timing->iFrames + 4;
  pel::Engine::Reset();
  pel::RegisterNamedScene("island-preview", [=](const pel::AppOptions&) {
    return IslandPreview::Build(static_cast<int>(island), static_cast<int>(seed), 10000.0f) != nullptr;
  });
  pel::AppOptions opt;
  opt.headless = true;
  opt.scene = "island-preview";
  opt.screenshot = screenshot;
  opt.frames = frames;
  return pel::RunHeadless(opt);
}

pel::detail::CommandRegistrar registrar(
    {"island", "N [--seed S] [--budget MS] [--screenshot FILE]  make island N and print its report as JSON", Run});

}  // namespace

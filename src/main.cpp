// Pelvorin's command line: play (windowed or headless) and the tool subcommands.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/audio/audio_clip.h"
#include "platform/app/stats_output.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/storage.h"

namespace {

// Turns the command line into either one tool command or a game run. A first argument without a
// leading "--" is looked up among the registered commands, which get the remaining arguments;
// otherwise the options are read from left to right into one AppOptions and a seed. The data
// folder is opened, the random generator seeded and the app started only after all options have
// been accepted. A usage error returns 2, and main shuts the engine down once Run has returned.
void PrintHelp() {
  std::printf(
      "Pelvorin %s - a minimalist island-building game\n\n"
      "usage: pelvorin [options]\n"
      "       pelvorin COMMAND [args]\n\n"
      "options:\n"
      "  --help               show this help and exit\n"
      "  --version            print the version and exit\n"
      "  --headless           run without a window (fixed time step)\n"
      "  --frames N           stop after N frames\n"
      "  --data-dir DIR       keep saves, settings and statistics in DIR\n"
      "  --scene NAME         show a content scene instead of the game (e.g. demo)\n"
      "  --screenshot FILE    write a PNG of the last frame (use with --frames)\n"
      "  --size WxH           window size (default 1280x720)\n"
      "  --seed S             start from seed S instead of the clock (the same seed gives the same islands)\n"
      "  --stats              print each frame's draw calls, visible items and engine times\n",
      PELVORIN_VERSION);
  if (!pel::Commands().empty()) {
    std::printf("\ncommands:\n");
    for (const auto& c : pel::Commands()) std::printf("  %-20s %s\n", c.name.c_str(), c.usage.c_str());
  }
}

int UsageError(const std::string& msg) {
  std::fprintf(stderr, "pelvorin: %s\nTry 'pelvorin --help'.\n", msg.c_str());
  return 2;
}

// strtol stops at the first character that does not belong to the number, so "12x" leaves end at
// the 'x' and is refused, as are an empty string and a negative value. On failure out keeps its
// old value.
bool ParseLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < 0) return false;
  out = v;
  return true;
}

int Run(const std::vector<std::string>& args) {
  // rfind with position 0 can match only at the start of the string, so this asks whether the
  // argument begins with "--".
  if (!args.empty() && args[0].rfind("--", 0) != 0) {
    for (const auto& c : pel::Commands())
      if (c.name == args[0]) return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
    return UsageError("unknown command '" + args[0] + "'");
  }

  pel::AppOptions opt;
  // Each start draws new islands unless a seed is asked for.
  long seed = static_cast<long>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFF);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the option's argument by moving i forward, so the loop does not read it as an option
    // of its own. It returns false when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return 0;
    } else if (a == "--version") {
      std::printf("pelvorin %s\n", PELVORIN_VERSION);
      return 0;
    } else if (a == "--stats") {
      pel::EnableStatsOutput(stdout);
    } else if (a == "--headless") {
      opt.headless = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !ParseLong(v, n)) return UsageError("--frames needs a whole number of frames");
      opt.frames = n;
    } else if (a == "--data-dir") {
      if (!value(opt.dataDir) || opt.dataDir.empty()) return UsageError("--data-dir needs a folder");
    } else if (a == "--seed") {
      // The limit is the largest int32_t, so the cast for InitState below keeps the value.
      if (!value(v) || !ParseLong(v, seed) || seed > 0x7FFFFFFF) return UsageError("--seed needs a whole number");
    } else if (a == "--scene") {
      if (!value(opt.scene)) return UsageError("--scene needs a scene name");
    } else if (a == "--screenshot") {
      if (!value(opt.screenshot)) return UsageError("--screenshot needs a file name");
    } else if (a == "--size") {
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &opt.width, &opt.height) != 2 || opt.width < 320 ||
          opt.height < 240)
        return UsageError("--size needs WIDTHxHEIGHT, at least 320x240");
    } else {
      return UsageError("unknown option '" + a + "'");
    }
  }
  // The folder has to be set before it is opened, and the sound cache path below is built from it.
  if (!opt.dataDir.empty()) pel::Storage::SetDataFolder(opt.dataDir);
  pel::OpenDataFolder();
  pel::Random::InitState(static_cast<int32_t>(seed));

  if (!opt.headless) {
    // Sounds are synthesized once and then read back from the data folder.
    pel::AudioClip::SetRenderCacheFolder(pel::Storage::DataFolder() / "cache" / "sounds");
    int rc = pel::RunWindowed(opt);
    // A negative result means that no window could be had, and the run goes on headless with the
    // same options; zero or more is the exit code of the windowed run.
    if (rc >= 0) return rc;
    std::fprintf(stderr, "pelvorin: no window available; running headless\n");
  }
  return pel::RunHeadless(opt);
}

}  // namespace

int main(int argc, char** argv) {
  int rc = Run(std::vector<std::string>(argv + 1, argv + argc));
  // The world ends here, in order, rather than in whatever order static destructors run.
  pel::Engine::Shutdown();
  return rc;
}

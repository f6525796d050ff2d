// Headless driver, start-up hook and subcommand registry.
#include "platform/app/app.h"

#include <map>

#include "platform/content/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {
bool quitRequested = false;
// Held as a function-local static, like the two registries below, so it is built on first use and
// registration can run during static initialisation in any order.
StartupFn& Startup() {
  static StartupFn fn;
  return fn;
}
std::map<std::string, StartupFn>& NamedScenes() {
  static std::map<std::string, StartupFn> m;
  return m;
}
std::vector<CliCommand>& CommandList() {
  static std::vector<CliCommand> c;
  return c;
}
}  // namespace

PEL_RESET_HOOK(app_quit) { quitRequested = false; }

void RequestQuit() { quitRequested = true; }
bool QuitRequested() { return quitRequested; }

void SetStartup(StartupFn fn) { Startup() = std::move(fn); }
// Tries a registered scene first, then a content scene of the same name; with no scene given, the
// start-up function, then the content fallback.
bool RunStartup(const AppOptions& options) {
  if (!options.scene.empty()) {
    auto it = NamedScenes().find(options.scene);
    if (it != NamedScenes().end()) return it->second(options);
    // Otherwise the content scene of that name.
    if (options.scene.find("..") != std::string::npos) {
      Log::Error("[app] no scene named '" + options.scene + "'");
      return false;
    }
    auto roots = AssetDatabase::Main().LoadScene("scenes/" + options.scene);
    if (!roots) {
      Log::Error("[app] scene '" + options.scene + "': " + roots.error());
      return false;
    }
    return true;
  }
  if (Startup()) return Startup()(options);
  // Without a start-up function of its own the game starts in its content scene.
  AppOptions game = options;
  game.scene = "game";
  // Recurses once at most: the scene name is now set, so the call ends in the first branch. A
  // scene registered as "game" wins over the content one.
  return RunStartup(game);
}
// Registering a name again replaces the earlier function.
void RegisterNamedScene(const std::string& name, StartupFn build) { NamedScenes()[name] = std::move(build); }

void RegisterCommand(CliCommand cmd) { CommandList().push_back(std::move(cmd)); }
const std::vector<CliCommand>& Commands() { return CommandList(); }

void OpenDataFolder() {
  (void)Storage::DataFolder();
  Preferences::Reload();
}

int RunHeadless(const AppOptions& options) {
  detail::ScreenBackend::SetSize(options.width, options.height);
  if (!options.screenshot.empty()) {
    int rc = RunHeadlessScreenshot(options);
    // A negative result means no picture could be taken, and the normal run goes on; zero or more
    // is the exit code.
    if (rc >= 0) return rc;
    Log::Warning("[app] --screenshot: no OpenGL ES 3.0 context, even offscreen; no picture is taken");
  }
  if (!RunStartup(options)) return 1;
  // Cleared after start-up, so only requests made from the first step on end the loop.
  quitRequested = false;
  // Without a frame count this runs until a quit is requested; a count of 0 takes no step and
  // still returns 0.
  for (long i = 0; (!options.frames || i < *options.frames) && !quitRequested; ++i) Engine::Step();
  return 0;
}

}  // namespace pel

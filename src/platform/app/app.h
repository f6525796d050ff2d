// Frame drivers and the command line's subcommand registry.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pel {

struct AppOptions {
  bool headless = false;
  std::optional<long> frames;  ///< stop after this many frames
  std::string dataDir;
  std::string scene;           ///< content scene to show instead of the game scene (e.g. "demo")
  std::string screenshot;      ///< PNG written after the last frame
  int width = 1280;
  int height = 720;
};

/// Opens the data folder at start: removes what interrupted writes left there and reads the
/// preferences, so a damaged folder is reported (each file named) before the first frame.
void OpenDataFolder();

/// Runs frames with the fixed step until `frames` (or forever); returns the exit code.
int RunHeadless(const AppOptions& options);
/// Opens the window and runs until it closes or `frames` have run; returns the exit code,
/// or -1 when no window can be opened (the caller then runs headless).
int RunWindowed(const AppOptions& options);

/// Headless run (fixed time step) that still draws, into a hidden window or SDL's offscreen
/// display, so that --screenshot works without a display; -1 when no GL context can be made.
int RunHeadlessScreenshot(const AppOptions& options);
/// Asks the running driver to stop after the current frame.
void RequestQuit();
bool QuitRequested();

/// Called once before the first frame of either driver: builds the game or the named scene.
using StartupFn = std::function<bool(const AppOptions&)>;
void SetStartup(StartupFn fn);
/// With --scene NAME builds the scene registered under NAME, else loads content/scenes/NAME.json
/// (false, with the loader's message in the log, when that fails); without it runs the start-up
/// function, or loads content/scenes/game.json when none is set.
bool RunStartup(const AppOptions& options);
/// A scene shown by --scene NAME instead of the game.
void RegisterNamedScene(const std::string& name, StartupFn build);

/// A subcommand: `pelvorin NAME args...`.
struct CliCommand {
  std::string name;
  std::string usage;  ///< one line for --help
  std::function<int(const std::vector<std::string>& args)> run;
};
void RegisterCommand(CliCommand cmd);
const std::vector<CliCommand>& Commands();

namespace detail {
struct CommandRegistrar {
  explicit CommandRegistrar(CliCommand cmd) { RegisterCommand(std::move(cmd)); }
};
}  // namespace detail

}  // namespace pel

// Headless driver, start-up hook and subcommand registry.
#include "platform/app/app.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pel {
namespace {
StartupFn& Startup() {
  static StartupFn fn;
  return fn;
}
std::vector<CliCommand>& CommandList() {
  static std::vector<CliCommand> c;
  return c;
}
}  // namespace

void SetStartup(StartupFn fn) { Startup() = std::move(fn); }
bool RunStartup(const AppOptions& options) { return Startup() ? Startup()(options) : true; }

void RegisterCommand(CliCommand cmd) { CommandList().push_back(std::move(cmd)); }
const std::vector<CliCommand>& Commands() { return CommandList(); }

int RunHeadless(const AppOptions& options) {
  if (!RunStartup(options)) return 1;
  for (long i = 0; !options.frames || i < *options.frames; ++i) Engine::Step();
  return 0;
}

}  // namespace pel

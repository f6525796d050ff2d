// Default assertion handler: log the failure and abort.
#include "platform/core/assert.h"

#include <cstdlib>
#include <string>

namespace pel {
namespace {
AssertHandler& Handler() {
  static AssertHandler h;
  return h;
}
}  // namespace

// The returned handler may be empty, which stands for the default; passing it back restores that.
AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

void AssertFailed(const char* expr, std::string_view message, const char* file, int line) {
  if (Handler()) {
    Handler()(expr, message, file, line);
    // A custom handler that returns lets execution continue past the failed assertion; only the
    // default path aborts.
    return;
  }
  Log::Error(std::string("[assert] ") + file + ":" + std::to_string(line) + ": " + expr + ": " + std::string(message));
  std::abort();
}
}  // namespace pel

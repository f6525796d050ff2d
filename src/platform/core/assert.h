// Failure tools: PEL_ASSERT for programmer mistakes, PEL_FAIL_IF for survivable misuse.
#pragma once
#include <functional>
#include <string_view>

#include "platform/core/log.h"

namespace pel {
using AssertHandler = std::function<void(const char* expr, std::string_view message, const char* file, int line)>;
/// Replaces what a failed assertion does (default: log and abort). Returns the previous handler.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expr, std::string_view message, const char* file, int line);
}  // namespace pel

#ifdef NDEBUG
#define PEL_ASSERT(cond, message) ((void)0)
#else
#define PEL_ASSERT(cond, message) \
  ((cond) ? (void)0 : ::pel::AssertFailed(#cond, (message), __FILE__, __LINE__))
#endif

/// Logs an error and returns `fallback` from the calling function when `cond` holds.
#define PEL_FAIL_IF(cond, fallback, message) \
  do {                                       \
    if (cond) {                              \
      ::pel::Log::Error(message);            \
      return fallback;                       \
    }                                        \
  } while (0)

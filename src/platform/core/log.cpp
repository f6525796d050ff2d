// Log sink: prints to stderr and feeds every active capture.
#include "platform/core/log.h"

#include <cstdio>

namespace pel {
namespace {
// Routes each log line either to the active captures or to stderr. Captures form a stack linked
// through outer_, with g_capture at the innermost; Write walks the whole chain, so an outer
// capture also receives what an inner one collects.
LogCapture* g_capture = nullptr;
LogLevel g_printLevel = LogLevel::Info;
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  for (LogCapture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
  if (g_capture) return;  // captured lines stay quiet
  if (static_cast<int>(level) < static_cast<int>(g_printLevel)) return;
  // The explicit length is needed because a string_view need not end in a null.
  std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetPrintLevel(LogLevel level) { g_printLevel = level; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
// Restoring outer_ assumes captures end in reverse order of creation, as scoped locals do.
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace pel

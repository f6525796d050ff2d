// Until the windowed driver exists, there is no window to open.
#include "platform/app/app.h"

namespace pel {
int RunWindowed(const AppOptions&) { return -1; }
}  // namespace pel

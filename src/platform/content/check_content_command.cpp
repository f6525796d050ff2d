// `pelvorin check-content [DIR]`: validates every content file, non-zero exit on any error.
#include <chrono>
#include <cstdio>

#include "platform/app/app.h"
#include "platform/content/asset_database.h"
#include "platform/core/layer_mask.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {
// Returns 2 for wrong usage, 1 when there are errors and 0 otherwise. Messages go to stderr and
// the summary to stdout, so the two can be separated.
int CheckContent(const std::vector<std::string>& args) {
  if (args.size() > 1) {
    std::fprintf(stderr, "usage: pelvorin check-content [DIR]\n");
    return 2;
  }
  std::string dir = args.empty() ? Storage::ContentRoot().string() : args[0];
  auto start = std::chrono::steady_clock::now();
  // References and layer names resolve against the folder being checked.
  auto previousNames = LayerMask::LayerNames();
  std::vector<std::string> errors;
  size_t files = 0;
  {
    // The block ends the database's life before the names are put back and the time is taken.
    AssetDatabase db(dir);
    for (const std::string& e : db.CheckAll()) errors.push_back(e);
    files = db.CheckedFileCount();
  }
  // CheckAll may have put the checked folder's layer names in use; this restores the caller's,
  // whatever the outcome.
  LayerMask::SetLayerNames(previousNames);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("check-content %s: %zu files, %zu errors, %.1f ms\n", dir.c_str(), files, errors.size(), ms);
  return errors.empty() ? 0 : 1;
}

detail::CommandRegistrar g_checkContent({"check-content", "check-content [DIR]  validate every content file (default content/)",
                                         CheckContent});
}  // namespace
}  // namespace pel

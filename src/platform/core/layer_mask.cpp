// Layer name table.
#include "platform/core/layer_mask.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
// One table of 32 names, built on first use with only layer 0 named, serves the lookups in both
// directions and GetMask, until SetLayerNames replaces it whole.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n{"Default"};
  return n;
}
}  // namespace

void LayerMask::SetLayerNames(const std::array<std::string, 32>& names) { Names() = names; }
const std::array<std::string, 32>& LayerMask::LayerNames() { return Names(); }
int LayerMask::NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!Names()[i].empty() && Names()[i] == name) return i;
  return -1;
}
std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names come back as -1 and are skipped, since shifting by -1 would be undefined.
    if (l >= 0) m.value |= 1u << l;
  }
  return m;
}

}  // namespace pel

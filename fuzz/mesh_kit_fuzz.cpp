// Fuzz target for kit mesh descriptions: no input may crash, hang or grow memory without bound,
// and whatever builds must be a well-formed mesh.
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/content/mesh_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  auto mesh = pel::BuildKitMesh(j, "mesh");
  if (!mesh) {
    if (mesh.error().empty()) std::abort();
    return 0;
  }
  const pel::Mesh& m = **mesh;
  if (m.normals().size() != m.vertices().size() || m.colors().size() != m.vertices().size()) std::abort();
  for (uint32_t i : m.AllTriangles())
    if (i >= m.vertices().size()) std::abort();
  return 0;
}

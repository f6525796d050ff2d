// Mesh kit factories by name.
#include "platform/content/mesh_factory.h"

#include <map>

namespace pel {
namespace {
// Filled at start-up by the kits and never reset: a kit is code, not state.
std::map<std::string, MeshFactory>& Factories() {
  static std::map<std::string, MeshFactory> f;
  return f;
}
}  // namespace

void RegisterMeshFactory(const std::string& kit, MeshFactory factory) { Factories()[kit] = std::move(factory); }

const MeshFactory* FindMeshFactory(const std::string& kit) {
  auto it = Factories().find(kit);
  return it == Factories().end() ? nullptr : &it->second;
}

}  // namespace pel

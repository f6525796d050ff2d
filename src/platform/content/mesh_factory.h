// Mesh factories: content names a mesh kit ({"kit": "box", ...}); the kit builds the mesh.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/result.h"
#include "platform/render/mesh.h"

namespace pel {

/// Builds a mesh from the JSON object that named the kit (the "kit" key included). Errors are
/// short ("width: expected a number above 0"); the loader adds file and path.
using MeshFactory = std::function<Result<MeshPtr>(const nlohmann::json& params)>;

/// Registers (or replaces) the factory of a kit name. Names without a factory go to the
/// procedural kit (mesh_kit.h, ReadKitMesh).
void RegisterMeshFactory(const std::string& kit, MeshFactory factory);
/// The factory of a kit, or null.
const MeshFactory* FindMeshFactory(const std::string& kit);

}  // namespace pel

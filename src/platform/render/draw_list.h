// DrawList: the visible mesh renderers of a view, grouped so that each mesh and material pair
// is one instanced draw.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/render/frustum.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace pel {

class MeshRenderer;

struct DrawGroup {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  bool transparent = false;
  bool receiveShadows = true;
  uint32_t firstInstance = 0;  ///< into DrawList::instances
  uint32_t instanceCount = 0;
};

struct DrawList {
  std::vector<Matrix4x4> instances;  ///< model matrices, grouped
  std::vector<DrawGroup> groups;     ///< opaque groups by material and mesh, then transparent far to near
  int64_t triangles = 0;

  struct Options {
    std::optional<Frustum> cull;   ///< none: keep everything
    LayerMask layers = LayerMask::Everything();
    Vector3 eye{0, 0, 0};          ///< transparent items sort by distance to it
    bool shadowCastersOnly = false;  ///< the shadow pass: casters only, transparent ones left out
  };
  /// Every enabled MeshRenderer on an active object with a mesh: sub-mesh i uses material slot i
  /// (sub-meshes without a material are not drawn). Reads the renderers registered with the
  /// render world, culled cell by cell; `out` keeps its storage from one frame to the next.
  static void Build(const Options& options, DrawList& out);
  static DrawList Build(const Options& options);
  /// The same from a list of renderers, each looked at afresh (the reference the cached
  /// gather is checked against): equal groups and instances, though groups of equal rank may
  /// come in another order.
  static DrawList Build(const std::vector<MeshRenderer*>& renderers, const Options& options);
};

/// Materials drawn blended (after the opaque ones, without writing depth).
bool IsTransparent(const Material& m);

}  // namespace pel

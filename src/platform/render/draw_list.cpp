// Gathering, culling and grouping of the mesh renderers of a view.
#include "platform/render/draw_list.h"

#include <algorithm>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/render/detail/render_world.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace pel {

// Either condition is enough. The material is read on each call, so a shader or keyword changed in
// place shows in the next answer.
bool IsTransparent(const Material& m) { return m.shader == "Transparent" || m.IsKeywordEnabled("_ALPHABLEND"); }

void DrawList::Build(const Options& options, DrawList& out) { detail::RenderWorld::Get().Gather(options, out); }

// Starts from an empty list on each call, so it reuses no storage; per-frame callers do better
// with the overload that takes `out`.
DrawList DrawList::Build(const Options& options) {
  DrawList out;
  Build(options, out);
  return out;
}

DrawList DrawList::Build(const std::vector<MeshRenderer*>& renderers, const Options& o) {
  struct Item {
    const Material* material;
    const Mesh* mesh;
    int subMesh;
    bool transparent, receive;
    float distance;
    // Pointed to until the instances are filled, so the sort moves no whole matrices.
    const Matrix4x4* model;
  };
  std::vector<Item> items;
  items.reserve(renderers.size() * 2);
  for (MeshRenderer* r : renderers) {
    if (!r || !r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
    if (!o.layers.Contains(r->gameObject()->layer)) continue;
    if (o.shadowCastersOnly && !r->castShadows) continue;
    MeshFilter* f = r->GetComponent<MeshFilter>();
    const Mesh* mesh = f ? f->sharedMesh().get() : nullptr;
    if (!mesh || mesh->vertices().empty()) continue;
    const Matrix4x4& model = r->transform()->localToWorldMatrix();
    Bounds world = TransformBounds(mesh->bounds(), model);
    if (o.cull && !o.cull->Intersects(world)) continue;
    const auto& mats = r->sharedMaterials();
    // Sub-meshes and slots pair by index and the surplus on either side is ignored: 3 sub-meshes
    // with 2 materials draw sub-meshes 0 and 1.
    int n = std::min(mesh->subMeshCount(), static_cast<int>(mats.size()));
    // Measured to the centre of the world bounds, so all sub-meshes of a renderer share one
    // distance.
    float dist = glm::length(world.center - o.eye);
    for (int s = 0; s < n; ++s) {
      const Material* m = mats[static_cast<size_t>(s)].get();
      if (!m || mesh->GetTriangles(s).empty()) continue;
      bool transparent = IsTransparent(*m);
      if (o.shadowCastersOnly && transparent) continue;
      items.push_back({m, mesh, s, transparent, r->receiveShadows, dist, &model});
    }
  }
  // Opaque items sort by the same fields the merge below compares, which puts equal ones side by
  // side. Transparent items at equal distance keep their input order because the sort is stable.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.transparent) return a.distance > b.distance;
    return std::tie(a.material, a.mesh, a.subMesh, a.receive) < std::tie(b.material, b.mesh, b.subMesh, b.receive);
  });

  DrawList out;
  out.instances.reserve(items.size());
  for (const Item& it : items) {
    // Comparing with the last group alone is enough after the sort. Transparent items never merge,
    // which keeps their far-to-near order: three equal opaque items make one group of 3 instances,
    // three transparent ones make three groups.
    bool merge = !out.groups.empty() && !it.transparent && !out.groups.back().transparent &&
                 out.groups.back().material == it.material && out.groups.back().mesh == it.mesh &&
                 out.groups.back().subMesh == it.subMesh && out.groups.back().receiveShadows == it.receive;
    if (!merge) {
      DrawGroup g;
      g.mesh = it.mesh;
      g.subMesh = it.subMesh;
      g.material = it.material;
      g.transparent = it.transparent;
      g.receiveShadows = it.receive;
      g.firstInstance = static_cast<uint32_t>(out.instances.size());
      out.groups.push_back(g);
    }
    out.instances.push_back(*it.model);
    ++out.groups.back().instanceCount;
    // Three indices make a triangle, added once per instance, so the total counts triangles drawn
    // rather than stored.
    out.triangles += static_cast<int64_t>(it.mesh->GetTriangles(it.subMesh).size() / 3);
  }
  return out;
}

}  // namespace pel

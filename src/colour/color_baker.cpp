// ColorBaker: vertex-colour copies of bakeable meshes, the combined scene mesh and the pointer query.
#include "colour/color_baker.h"

#include <algorithm>

#include "buildings/building.h"
#include "feedback/basic_animation.h"
#include "feedback/input_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "platform/core/stopwatch.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace {
// Small decorations and ambient movers come and go on their own, so they never join the combined mesh.
constexpr int kLayerDecoration = 11;
constexpr int kLayerAmbient = 12;
// Compared with squared distances, so it stands for a distance of 0.00001. It serves for positions
// and for the unassigned colour marker alike.
constexpr float kSamePositionSqr = 1e-10f;

float DistanceSqr(const pel::Vector3& a, const pel::Vector3& b) {
  const pel::Vector3 d = a - b;
  return glm::dot(d, d);
}
float DistanceSqr(const pel::Color& a, const pel::Color& b) {
  const pel::Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}
}  // namespace

// There is no check for an earlier instance: the last baker to wake is the one others reach.
void ColorBaker::Awake() { singleton = this; }

void ColorBaker::Start() {
  meshFilterMegaCombined = GetComponent<pel::MeshFilter>();
  if (!meshFilterMegaCombined) meshFilterMegaCombined = gameObject()->AddComponent<pel::MeshFilter>();
  meshRendererMegaCombined = GetComponent<pel::MeshRenderer>();
  if (!meshRendererMegaCombined) meshRendererMegaCombined = gameObject()->AddComponent<pel::MeshRenderer>();
  if (!bakedMaterial) {
    pel::Log::Warning("[colour] ColorBaker: no baked material authored; using a plain vertex-colour one");
    bakedMaterial = std::make_shared<pel::Material>("VertexColor");
  }
  // BakeMeshFilter hands this one-entry list to the renderers it bakes, which fits because a baked
  // mesh has a single sub-mesh.
  arSharedMaterialBaked = {bakedMaterial};
  meshRendererMegaCombined->SetSharedMaterials(arSharedMaterialBaked);
  NewCombinedMesh();
  mainCam = pel::Camera::main();
  if (!mainCam && !pel::Camera::allCameras().empty()) mainCam = pel::Camera::allCameras().front();
}

void ColorBaker::NewCombinedMesh() {
  if (!meshFilterMegaCombined) return;
  auto mesh = std::make_shared<pel::Mesh>();
  mesh->name = "Combined Scene";
  // The merged scene can pass 65,535 vertices, more than 16-bit indices can address.
  mesh->SetIndexFormat(pel::IndexFormat::UInt32);
  mesh->SetSubMeshCount(1);
  meshFilterMegaCombined->SetMesh(mesh);
}

pel::Mesh* ColorBaker::CombinedMesh() const {
  return meshFilterMegaCombined ? meshFilterMegaCombined->sharedMesh().get() : nullptr;
}

void ColorBaker::RestoreBakedFilters() {
  for (const BakedFilter& b : liBakedFilters_) {
    pel::MeshFilter* mf = b.filter.get();
    // The filter's object may have been destroyed since it was baked; there is nothing to give
    // back then.
    if (!mf) continue;
    mf->SetSharedMesh(b.original);
    if (auto* renderer = mf->gameObject()->GetComponent<pel::MeshRenderer>()) {
      renderer->SetSharedMaterials(b.materials);
      // Only merging switches a renderer off here, so one that was already hidden when baked stays
      // hidden.
      if (b.bMerged) renderer->SetEnabled(true);
    }
  }
  liBakedFilters_.clear();
}

void ColorBaker::ClearCache() {
  // Must come before the list of baked filters is lost: it holds the only record of the original
  // meshes and materials. The cache also has to go when a material's colour changes, since lookups
  // compare material pointers and not colours.
  RestoreBakedFilters();
  NewCombinedMesh();
  liMeshOriginals.clear();
  liArOriginalMaterials.clear();
  liMeshBaked.clear();
  // This map holds indices into the three lists above, so all four are emptied together.
  cacheByVertexCount_.clear();
  dicBakedObjectData.clear();
  liMergedParts_.clear();
  if (crBake_) StopRoutine(crBake_);
  crBake_ = {};
  bBakingInProcess = false;
}

void ColorBaker::BakeEntireScene() {
  // Two bakes must not run side by side, so a running one is stopped first. What it has already
  // baked stays, and the new run skips objects that have a record.
  if (crBake_) StopRoutine(crBake_);
  crBake_ = {};
  if (!bEnableBaking) {
    bBakingInProcess = false;
    return;
  }
  bBakingInProcess = true;
  crBake_ = StartRoutine(BakeRoutine());
}

pel::Routine ColorBaker::BakeRoutine() {
  // Everything is gathered first (as weak references: objects may go while the bake waits).
  std::vector<pel::Ref<Building>> buildings;
  // Buildings go first so that their parts are merged under their own id and can be cut out later.
  // The second pass takes the remaining filters as plain scene parts with owner 0.
  for (Building* b : pel::FindObjectsOfType<Building>()) buildings.emplace_back(b);
  // The combined mesh gets its room once, so merging never moves what is already in it.
  size_t vertices = 0, indices = 0;
  for (pel::MeshFilter* f : pel::FindObjectsOfType<pel::MeshFilter>()) {
    const auto* r = f->gameObject()->GetComponent<pel::MeshRenderer>();
    const pel::MaterialPtr m = r ? r->sharedMaterial() : nullptr;
    if (!m || m->shader != shaderToBake || !f->sharedMesh()) continue;
    // Source counts are only an estimate, because splitting corners adds vertices. The extra
    // quarter covers that: 40,000 source vertices reserve 50,000. Index entries are rewritten and
    // not added, so they need no extra.
    vertices += f->sharedMesh()->vertices().size();
    indices += f->sharedMesh()->AllTriangles().size();
  }
  if (pel::Mesh* combined = CombinedMesh())
    combined->Reserve(combined->vertices().size() + vertices + vertices / 4, combined->GetTriangles(0).size() + indices);

  pel::Stopwatch frame;
  frame.Restart();
  // At most one newly built mesh per frame, and no more merging than the budget, keep frames flat.
  auto overBudget = [&] { return bHadToBake || frame.elapsedMilliseconds() > fMergeBudgetMs; };
  for (const auto& b : buildings) {
    // The reference is tested here because the building may have been destroyed during an earlier
    // wait.
    if (!b || BelongsToPreview(b->gameObject())) continue;
    bHadToBake = false;
    BakeObject(b->gameObject());
    if (overBudget()) {
      co_await pel::Wait::Frame();
      frame.Restart();
    }
  }
  std::vector<pel::Ref<pel::MeshFilter>> filters;
  // Gathered only now, so filters created while the buildings were being baked are included.
  for (pel::MeshFilter* f : pel::FindObjectsOfType<pel::MeshFilter>()) filters.emplace_back(f);
  for (const auto& f : filters) {
    if (!f) continue;
    bHadToBake = false;
    BakeMeshFilter(f.get());
    if (overBudget()) {
      co_await pel::Wait::Frame();
      frame.Restart();
    }
  }
  co_await pel::Wait::Frame();
  bBakingInProcess = false;
}

bool ColorBaker::BelongsToPreview(const pel::GameObject* go) const {
  const UiBuildingButtonManager* controller = UiBuildingButtonManager::singleton.get();
  const pel::GameObject* preview = controller ? controller->GoBuildingPreview() : nullptr;
  if (!preview) return false;
  // Starts at the object itself, so the preview's root counts as well as everything below it.
  for (const pel::Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject() == preview) return true;
  return false;
}

// Bakes every mesh filter below the object and records what that added to the combined mesh. It
// runs without a wait, so the parts lie in one unbroken block, which UnbakeBuilding relies on to
// cut them out with a single range.
void ColorBaker::BakeObject(pel::GameObject* _go) {
  if (!bEnableBaking || !_go || dicBakedObjectData.count(_go->GetInstanceID())) return;
  pel::Mesh* combined = CombinedMesh();
  const auto vertsBefore = combined ? combined->vertices().size() : 0;
  const auto indicesBefore = combined ? combined->GetTriangles(0).size() : 0;
  // BakeMeshFilter stamps this id on each part it merges; it goes back to 0 afterwards so that
  // later scene parts are not credited to this object.
  currentOwner_ = _go->GetInstanceID();
  for (pel::MeshFilter* mf : _go->GetComponentsInChildren<pel::MeshFilter>()) BakeMeshFilter(mf);
  currentOwner_ = 0;
  combined = CombinedMesh();
  BakedObjectData data;
  data.iVertIndex = static_cast<int>(vertsBefore);
  data.iTriangleIndex = static_cast<int>(indicesBefore);
  // If the mesh held 100 vertices and the parts added 24, the record is start 100, count 24.
  data.iVertCount = combined ? static_cast<int>(combined->vertices().size() - vertsBefore) : 0;
  data.iTriangleCount = combined ? static_cast<int>(combined->GetTriangles(0).size() - indicesBefore) : 0;
  // Stored even when nothing was merged, so the object is not baked a second time.
  dicBakedObjectData[_go->GetInstanceID()] = data;
}

// Swaps the filter to its vertex-colour mesh and, where allowed, copies that mesh into the
// combined one. Inactive objects, other shaders and the building preview are left as they are.
void ColorBaker::BakeMeshFilter(pel::MeshFilter* _mf) {
  if (!_mf || !_mf->gameObject()->activeInHierarchy()) return;
  pel::GameObject* go = _mf->gameObject();
  auto* renderer = go->GetComponent<pel::MeshRenderer>();
  if (!renderer) return;
  const pel::MaterialPtr first = renderer->sharedMaterial();
  if (!first || first->shader != shaderToBake) return;
  const pel::MeshPtr source = _mf->sharedMesh();
  if (!source) return;
  if (BelongsToPreview(go)) return;
  pel::MeshPtr baked = MeshBake(source, renderer);
  // Null means too few materials; the filter keeps its own look.
  if (!baked) return;
  // A hidden renderer stays hidden: merged it would show again.
  const bool wasShown = renderer->enabled();
  // Saved before the two swaps below, which would otherwise overwrite the only reference to the
  // authored mesh and materials.
  liBakedFilters_.push_back({_mf, source, renderer->sharedMaterials(), false});
  _mf->SetSharedMesh(baked);
  renderer->SetSharedMaterials(arSharedMaterialBaked);
  const int layer = go->layer;
  // Merging fixes the object's placement at this moment, so an animated object would stand still
  // in the combined mesh. These objects keep their own renderer and just use the baked mesh.
  if (!bEnableMeshMerging || layer == kLayerDecoration || layer == kLayerAmbient || go->GetComponent<BasicAnimation>() ||
      !wasShown)
    return;
  pel::Mesh* combined = CombinedMesh();
  if (!combined) return;
  liBakedFilters_.back().bMerged = true;
  // The combined mesh draws this part from now on; leaving the renderer on would draw it twice.
  renderer->SetEnabled(false);
  MergedPart part;
  part.go = go;
  part.owner = currentOwner_;
  part.range.iVertIndex = static_cast<int>(combined->vertices().size());
  part.range.iTriangleIndex = static_cast<int>(combined->GetTriangles(0).size());
  MergeMeshes(*combined, *baked, *go->transform());
  part.range.iVertCount = static_cast<int>(combined->vertices().size()) - part.range.iVertIndex;
  part.range.iTriangleCount = static_cast<int>(combined->GetTriangles(0).size()) - part.range.iTriangleIndex;
  liMergedParts_.push_back(part);
}

// Narrows by vertex count, then by first and last corner, then by material list, and compares all
// corners and triangles last because that costs the most. The front and back reads need a mesh
// with vertices, which MeshBake ensures before calling.
int ColorBaker::FindCached(const pel::Mesh& mesh, const std::vector<pel::MaterialPtr>& materials) const {
  auto it = cacheByVertexCount_.find(mesh.vertices().size());
  if (it == cacheByVertexCount_.end()) return -1;
  const auto& v = mesh.vertices();
  for (int i : it->second) {
    const pel::Mesh& other = *liMeshOriginals[static_cast<size_t>(i)];
    const auto& ov = other.vertices();
    if (DistanceSqr(ov.front(), v.front()) > kSamePositionSqr || DistanceSqr(ov.back(), v.back()) > kSamePositionSqr)
      continue;
    // The same shape with other materials, or the same ones in another order, needs its own bake.
    if (liArOriginalMaterials[static_cast<size_t>(i)] != materials) continue;
    // Equal ends are not proof: two shapes may share their first and last corner.
    if (&other != &mesh) {
      bool same = other.subMeshCount() == mesh.subMeshCount();
      for (size_t k = 0; same && k < v.size(); ++k) same = DistanceSqr(ov[k], v[k]) <= kSamePositionSqr;
      for (int s = 0; same && s < mesh.subMeshCount(); ++s) same = other.GetTriangles(s) == mesh.GetTriangles(s);
      if (!same) continue;
    }
    return i;
  }
  return -1;
}

pel::MeshPtr ColorBaker::MeshBake(const pel::MeshPtr& _mesh, pel::MeshRenderer* _meshRenderer) {
  // An empty mesh has nothing to colour and is handed back as it is, without a cache entry.
  if (!_mesh || _mesh->vertices().empty()) return _mesh;
  const std::vector<pel::MaterialPtr>& materials = _meshRenderer->sharedMaterials();
  if (static_cast<int>(materials.size()) < _mesh->subMeshCount()) {
    pel::Log::Warning("[colour] " + _meshRenderer->gameObject()->name + ": fewer materials than sub-meshes; not baked");
    return nullptr;
  }
  if (int hit = FindCached(*_mesh, materials); hit >= 0) return liMeshBaked[static_cast<size_t>(hit)];
  // Set only on a cache miss, which makes the whole-scene bake wait for the next frame.
  bHadToBake = true;

  std::vector<pel::Vector3> verts = _mesh->vertices();
  std::vector<pel::Vector3> normals = _mesh->normals();
  // Fills in an upward normal for each vertex that has none, so the lists stay equally long.
  normals.resize(verts.size(), pel::Vector3(0, 1, 0));
  std::vector<pel::Color> colors(verts.size(), colUnassigned);
  std::vector<uint32_t> tris = _mesh->AllTriangles();
  // Marks where the current sub-mesh starts in the joined index list: sub-meshes of 6 and 3
  // entries cover 0 to 5 and 6 to 8. This relies on AllTriangles joining them in order.
  size_t at = 0;
  for (int s = 0; s < _mesh->subMeshCount(); ++s) {
    const pel::MaterialPtr& m = materials[static_cast<size_t>(s)];
    // A sub-mesh with an empty material slot turns white.
    const pel::Color target = m ? m->color : pel::Color(1, 1, 1, 1);
    const size_t count = _mesh->GetTriangles(s).size();
    for (size_t j = at; j < at + count; ++j) {
      const uint32_t v = tris[j];
      pel::Color& c = colors[v];
      if (DistanceSqr(c, colUnassigned) <= kSamePositionSqr) {
        // The first sub-mesh to reach a vertex colours it in place, with no copy.
        c = target;
      } else if (c.r == target.r && c.g == target.g && c.b == target.b) {
        // Already this colour.
      } else {
        // A corner shared with a differently coloured sub-mesh gets its own copy.
        verts.push_back(verts[v]);
        normals.push_back(normals[v]);
        colors.push_back(target);
        // Only this index entry moves to the copy. For a quad with triangles 0,1,2 and 0,2,3 in
        // two colours, corners 0 and 2 are copied as 4 and 5, so the second triangle becomes 4,5,3
        // and the mesh has 6 vertices.
        tris[j] = static_cast<uint32_t>(verts.size() - 1);
      }
    }
    at += count;
  }

  auto baked = std::make_shared<pel::Mesh>();
  baked->name = _mesh->name + " (Baked)";
  // Counted after the splitting, which can push a mesh over the limit that its source was under.
  if (verts.size() > 65535) baked->SetIndexFormat(pel::IndexFormat::UInt32);
  baked->SetVertices(std::move(verts));
  baked->SetNormals(std::move(normals));
  baked->SetColors(std::move(colors));
  baked->SetSubMeshCount(1);
  baked->SetTriangles(std::move(tris), 0);

  const int index = static_cast<int>(liMeshOriginals.size());
  liMeshOriginals.push_back(_mesh);
  liArOriginalMaterials.push_back(materials);
  liMeshBaked.push_back(baked);
  // Filed under the source's vertex count, not the baked one, because lookups start from a source
  // mesh.
  cacheByVertexCount_[_mesh->vertices().size()].push_back(index);
  return baked;
}

void ColorBaker::MergeMeshes(pel::Mesh& _meshBase, const pel::Mesh& _meshAdd, const pel::Transform& _transMeshAdd) {
  // Into this object's space, which is world space for a baker at the origin.
  const pel::Matrix4x4 m = transform()->worldToLocalMatrix() * _transMeshAdd.localToWorldMatrix();
  // The inverse transpose keeps normals at right angles to surfaces under uneven scale: a scale of
  // 2 along x becomes 0.5 for the normal's x.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  const auto& src = _meshAdd.vertices();
  const auto& srcNormals = _meshAdd.normals();
  std::vector<pel::Vector3> verts(src.size()), normals(src.size());
  for (size_t i = 0; i < src.size(); ++i) {
    verts[i] = pel::Vector3(m * pel::Vector4(src[i], 1.0f));
    // Not renormalised: the shader normalises.
    normals[i] = normalMatrix * (i < srcNormals.size() ? srcNormals[i] : pel::Vector3(0, 1, 0));
  }
  _meshBase.AppendBlock(verts, normals, _meshAdd.colors(), _meshAdd.AllTriangles());
}

void ColorBaker::UnbakeBuilding(pel::GameObject* _go) {
  if (!_go) return;
  auto it = dicBakedObjectData.find(_go->GetInstanceID());
  if (it == dicBakedObjectData.end()) return;
  // Copied before the erase, which would leave the iterator's data invalid.
  const BakedObjectData gone = it->second;
  dicBakedObjectData.erase(it);
  if (pel::Mesh* combined = CombinedMesh())
    combined->RemoveBlock(static_cast<size_t>(gone.iVertIndex), static_cast<size_t>(gone.iVertCount),
                          static_cast<size_t>(gone.iTriangleIndex), static_cast<size_t>(gone.iTriangleCount));
  for (auto& [id, data] : dicBakedObjectData) {
    // Blocks behind the gap move down by its size: with 24 vertices cut at 100, a block that
    // started at 224 starts at 200.
    if (data.iTriangleIndex > gone.iTriangleIndex) data.iTriangleIndex -= gone.iTriangleCount;
    if (data.iVertIndex > gone.iVertIndex) data.iVertIndex -= gone.iVertCount;
  }
  const int64_t id = _go->GetInstanceID();
  // The parts are forgotten along with their geometry, so destroying the object afterwards does
  // not set off a rebuild in DropDeadParts.
  std::erase_if(liMergedParts_, [&](const MergedPart& p) { return p.owner == id; });
  for (MergedPart& p : liMergedParts_) {
    if (p.range.iTriangleIndex > gone.iTriangleIndex) p.range.iTriangleIndex -= gone.iTriangleCount;
    if (p.range.iVertIndex > gone.iVertIndex) p.range.iVertIndex -= gone.iVertCount;
  }
}

void ColorBaker::LateUpdate() { DropDeadParts(); }

void ColorBaker::DropDeadParts() {
  // Runs every frame, so the usual case with no lost object ends here. An empty list counts as all
  // alive.
  if (std::all_of(liMergedParts_.begin(), liMergedParts_.end(), [](const MergedPart& p) { return bool(p.go); })) return;
  pel::Mesh* combined = CombinedMesh();
  if (!combined) return;
  const auto& v = combined->vertices();
  const auto& n = combined->normals();
  const auto& c = combined->colors();
  const auto& t = combined->GetTriangles(0);
  std::vector<pel::Vector3> verts, normals;
  std::vector<pel::Color> colors;
  std::vector<uint32_t> tris;
  verts.reserve(v.size());
  normals.reserve(v.size());
  colors.reserve(v.size());
  tris.reserve(t.size());
  std::vector<MergedPart> kept;
  for (MergedPart p : liMergedParts_) {
    if (!p.go) continue;
    // The old range is read before it is overwritten below, since the copying still needs it.
    const auto vi = static_cast<size_t>(p.range.iVertIndex), vc = static_cast<size_t>(p.range.iVertCount);
    const auto ti = static_cast<size_t>(p.range.iTriangleIndex), tc = static_cast<size_t>(p.range.iTriangleCount);
    const uint32_t base = static_cast<uint32_t>(verts.size());
    p.range.iVertIndex = static_cast<int>(verts.size());
    p.range.iTriangleIndex = static_cast<int>(tris.size());
    verts.insert(verts.end(), v.begin() + vi, v.begin() + vi + vc);
    normals.insert(normals.end(), n.begin() + vi, n.begin() + vi + vc);
    colors.insert(colors.end(), c.begin() + vi, c.begin() + vi + vc);
    // Index entries count from the start of the combined mesh, so each is shifted from the old
    // start to the new one: with a part moving from 100 to 60, entry 103 becomes 63.
    for (size_t k = ti; k < ti + tc; ++k) tris.push_back(t[k] - static_cast<uint32_t>(vi) + base);
    kept.push_back(p);
  }
  // Triangles are emptied first so that none points past the shorter vertex list. All copying has
  // to be finished by now, because v, n, c and t may refer to the mesh's own storage.
  combined->SetTriangles({}, 0);
  combined->SetVertices(std::move(verts));
  combined->SetNormals(std::move(normals));
  combined->SetColors(std::move(colors));
  combined->SetTriangles(std::move(tris), 0);
  liMergedParts_ = std::move(kept);
  // Baked objects' records follow their parts; objects with no part left are gone.
  for (auto it = dicBakedObjectData.begin(); it != dicBakedObjectData.end();) {
    BakedObjectData d;
    bool any = false;
    for (const MergedPart& p : liMergedParts_) {
      if (p.owner != it->first) continue;
      if (!any) {
        // Parts are kept in mesh order, so the first one gives the object's start and the rest
        // only add to its counts: parts of 24 and 10 vertices starting at 200 give start 200,
        // count 34.
        d.iVertIndex = p.range.iVertIndex;
        d.iTriangleIndex = p.range.iTriangleIndex;
      }
      any = true;
      d.iVertCount += p.range.iVertCount;
      d.iTriangleCount += p.range.iTriangleCount;
    }
    if (any) {
      it->second = d;
      ++it;
    } else if (it->second.iVertCount > 0) {
      // The record had geometry but no part survived, so there is nothing left to cut out.
      it = dicBakedObjectData.erase(it);
    } else {
      it->second = BakedObjectData{};  // baked, never merged: nothing to cut
      ++it;
    }
  }
}

Building* ColorBaker::BuildingFindMouseOver() const {
  pel::Camera* cam = mainCam ? mainCam.get() : pel::Camera::main();
  if (!cam) return nullptr;
  const InputManager* input = InputManager::Singleton();
  // The input manager's pointer position is preferred; the raw mouse position serves when there is
  // no manager.
  const pel::Vector3 pointer = input ? input->inputDataCurrent.v3PointerScreenPos : pel::Input::mousePosition();
  const auto hit = pel::Physics::Raycast(cam->ScreenPointToRay(pointer), 10000.0f, lmMouseOverBuildingDetection);
  if (!hit || !hit->collider) return nullptr;
  // Building colliders sit on a variation's parts, so the building is the nearest one above the hit.
  for (const pel::Transform* t = hit->collider->transform()->parent(); t; t = t->parent())
    if (Building* b = t->gameObject()->GetComponent<Building>()) return b;
  return nullptr;
}

PEL_REGISTER_RECORD_AS(ColorBaker::BakedObjectData, "BakedObjectData") {
  PEL_FIELD(iVertIndex);
  PEL_FIELD(iVertCount);
  PEL_FIELD(iTriangleIndex);
  PEL_FIELD(iTriangleCount);
}

PEL_REGISTER_COMPONENT(ColorBaker) {
  PEL_FIELD(bEnableBaking);
  PEL_FIELD(bEnableMeshMerging);
  PEL_FIELD(shaderToBake);
  PEL_FIELD(bakedMaterial);
  PEL_FIELD(lmMouseOverBuildingDetection);
  PEL_FIELD(fMergeBudgetMs);
  PEL_FIELD(colUnassigned);
  PEL_METHOD(BakeEntireScene);
  PEL_METHOD(ClearCache);
}

// Registration, cache refresh and the per-view gather of the mesh renderers.
#include "platform/render/detail/render_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace pel::detail {
namespace {
// Keeps registered mesh renderers in a dense array and turns them into instanced draw groups for a
// view. Changes only mark an item dirty; Sync, run by every Gather and at the end of a frame,
// refreshes the marked items' meshes, batches, matrices and grid cells. Gather tests cells and
// then single renderers against the view, sorts the visible ones into their batches and writes
// opaque groups first, transparent ones after them from far to near. Items, cells, batches and the
// dirty queue refer to one another by index, so code that moves an item must mend all of these.
constexpr float kCellSize = 12;  // metres; a building or two, a few trees
uint64_t CellKey(int32_t x, int32_t z) {
  // Going through uint32_t stops a negative z from spreading its sign over x's half: x = 1, z = -1
  // gives 0x00000001FFFFFFFF.
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}
}  // namespace

PEL_RESET_HOOK(render_world) { RenderWorld::Get().Clear(); }

RenderWorld& RenderWorld::Get() {
  // Never destroyed: renderers torn down during exit may still leave.
  static RenderWorld* world = [] {
    // The callbacks below hold this bare pointer, and the static initialiser runs once, so they
    // are added once.
    auto* w = new RenderWorld;
    // Headless frames draw nothing; syncing at the end of each keeps the move queue short.
    Engine::OnEndOfFrame().Add([w] { w->Sync(); });
    Engine::AddValidator([w] { return w->Validate(); });
    return w;
  }();
  return *world;
}

void RenderWorld::Add(MeshRenderer* r) {
  // An index of 0 or more doubles as the mark of a registered renderer, which makes a second Add
  // harmless.
  if (r->renderIndex_ >= 0) return;
  uint32_t index = static_cast<uint32_t>(items_.size());
  r->renderIndex_ = static_cast<int32_t>(index);
  Item& it = items_.emplace_back();
  it.renderer = r;
  it.go = r->gameObject();
  it.transform = r->transform();
  it.filter = FindFilter(it.go, nullptr);
  r->transform()->AddChangeWatch(TransformWatcher::Render);
  // Only queued here; the mesh, batches and cell are filled in by the next Sync.
  MarkDirty(index, kPoseDirty | kContentDirty);
}

void RenderWorld::Remove(MeshRenderer* r) {
  if (r->renderIndex_ < 0) return;
  uint32_t index = static_cast<uint32_t>(r->renderIndex_);
  Item& it = items_[index];
  // These steps come before the array changes, since TakeFromCell still relies on the item's own
  // index and slot. They also give back the counts held on batches and the mesh.
  TakeFromCell(it);
  ReleaseSubs(it);
  SetMesh(it, nullptr);
  // A stale entry would make Sync refresh whichever item takes this place, or read past the end.
  if (it.queued) std::erase(dirty_, index);
  const_cast<Transform*>(it.transform)->RemoveChangeWatch(TransformWatcher::Render);
  r->renderIndex_ = -1;
  uint32_t last = static_cast<uint32_t>(items_.size() - 1);
  // The last item fills the gap. Removing item 2 of five moves item 4 there, and its renderer, its
  // cell slot and its queue entry must then all say 2.
  if (index != last) {
    items_[index] = std::move(items_[last]);
    Item& moved = items_[index];
    moved.renderer->renderIndex_ = static_cast<int32_t>(index);
    if (moved.cell >= 0) cells_[static_cast<size_t>(moved.cell)].items[moved.slot] = index;
    if (moved.queued) std::replace(dirty_.begin(), dirty_.end(), last, index);
  }
  items_.pop_back();
}

void RenderWorld::MaterialsChanged(MeshRenderer* r) {
  if (r->renderIndex_ >= 0) MarkDirty(static_cast<uint32_t>(r->renderIndex_), kContentDirty);
}

// The filter passed as leaving is skipped even if the object still lists it, so a filter on its
// way out is not picked again.
MeshFilter* RenderWorld::FindFilter(GameObject* go, const MeshFilter* leaving) const {
  for (MeshFilter* f : go->GetComponents<MeshFilter>())
    if (f != leaving) return f;
  return nullptr;
}

void RenderWorld::FilterChanged(GameObject* go, const MeshFilter* leaving) {
  if (items_.empty() || !go) return;
  for (MeshRenderer* r : go->GetComponents<MeshRenderer>()) {
    if (r->renderIndex_ < 0) continue;
    uint32_t index = static_cast<uint32_t>(r->renderIndex_);
    items_[index].filter = FindFilter(go, leaving);
    // A new mesh changes both the batches and the bounds, so both flags are set.
    MarkDirty(index, kPoseDirty | kContentDirty);
  }
}

void RenderWorld::MarkDirty(uint32_t index, uint8_t what) {
  Item& it = items_[index];
  // Flags add up while the item stays in the queue once, however often it changes before the next
  // Sync.
  it.dirty |= what;
  if (!it.queued) {
    it.queued = true;
    dirty_.push_back(index);
  }
}

void RenderWorld::Sync() {
  for (const Ref<Transform>& t : Transform::TakeChangedTransforms(TransformWatcher::Render)) {
    if (!t) continue;
    // One object may carry several renderers, and those not registered have no item to mark.
    for (MeshRenderer* r : t->gameObject()->GetComponents<MeshRenderer>())
      if (r->renderIndex_ >= 0) MarkDirty(static_cast<uint32_t>(r->renderIndex_), kPoseDirty);
  }
  // Meshes edited in place: a handful of distinct meshes serve thousands of renderers.
  for (auto& [p, c] : meshes_) {
    // A mesh freed since (its filter took another) waits for its renderers' refresh below.
    if (!c.life || !c.life->alive) continue;
    const Mesh* m = static_cast<const Mesh*>(p);
    if (m->version() == c.version) continue;
    // Items are only marked in this loop. Refreshing them here could add or erase entries of
    // meshes_ while it is being walked.
    c.version = m->version();
    for (uint32_t i = 0; i < items_.size(); ++i)
      if (items_[i].mesh == m) MarkDirty(i, kPoseDirty | kContentDirty);
  }
  // Refresh must not call MarkDirty, because a push onto dirty_ would upset this loop.
  for (uint32_t index : dirty_) {
    Item& it = items_[index];
    it.queued = false;
    Refresh(it, index);
  }
  dirty_.clear();
}

void RenderWorld::SetMesh(Item& it, const Mesh* mesh) {
  if (it.mesh == mesh) return;
  if (it.mesh) CountOut(meshes_, it.mesh);
  it.mesh = mesh;
  // The item holds its own count on the mesh besides those of its batches, so a mesh without any
  // batch stays in meshes_.
  if (mesh) CountInMesh(mesh);
}

void RenderWorld::Refresh(Item& it, uint32_t index) {
  uint8_t what = it.dirty;
  it.dirty = 0;
  if (what & kContentDirty) RefreshContent(it);
  if (!(what & (kPoseDirty | kContentDirty))) return;
  // Moves and mesh changes both alter the bounds, so the item leaves its cell first. Without a
  // mesh or a drawable part it is not placed again, and Gather does not meet it.
  TakeFromCell(it);
  if (!it.mesh || it.subs.empty()) return;
  it.model = it.transform->localToWorldMatrix();
  it.world = TransformBounds(it.mesh->bounds(), it.model);
  PlaceInCell(it, index);
}

void RenderWorld::RefreshContent(Item& it) {
  const Mesh* mesh = it.filter ? it.filter->sharedMesh().get() : nullptr;
  std::vector<Sub> old;
  old.swap(it.subs);
  // An empty mesh is still watched, so filling it in place later brings the renderer back.
  SetMesh(it, mesh);
  if (mesh && !mesh->vertices().empty()) {
    const auto& mats = it.renderer->sharedMaterials();
    // Sub-meshes and materials pair up by position and the surplus of either is ignored: three
    // sub-meshes with two materials give at most two batches.
    int n = std::min(mesh->subMeshCount(), static_cast<int>(mats.size()));
    for (int s = 0; s < n; ++s) {
      const Material* m = mats[static_cast<size_t>(s)].get();
      if (!m || mesh->GetTriangles(s).empty()) continue;
      it.subs.push_back({AcquireBatch(m, mesh, s)});
    }
  }
  // Released after the new ones are taken, so an unchanged batch is kept, not rebuilt.
  for (const Sub& s : old) ReleaseBatch(s.batch);
}

void RenderWorld::ReleaseSubs(Item& it) {
  for (const Sub& s : it.subs) ReleaseBatch(s.batch);
  it.subs.clear();
}

void RenderWorld::PlaceInCell(Item& it, uint32_t index) {
  // Floor keeps negative positions apart: a centre at -1 falls in cell -1, where a plain cast
  // would join everything between -12 and 12 in cell 0. Only the centre decides, so a large
  // renderer may reach outside its cell, and culling uses the cell's box instead.
  int32_t x = static_cast<int32_t>(std::floor(it.world.center.x / kCellSize));
  int32_t z = static_cast<int32_t>(std::floor(it.world.center.z / kCellSize));
  // Cells stay in place when they become empty, so the indices kept here and in the items hold
  // until Clear.
  auto [where, fresh] = cellIndex_.try_emplace(CellKey(x, z), static_cast<uint32_t>(cells_.size()));
  if (fresh) {
    Cell& c = cells_.emplace_back();
    c.x = x;
    c.z = z;
  }
  Cell& c = cells_[where->second];
  it.cell = static_cast<int32_t>(where->second);
  it.slot = static_cast<uint32_t>(c.items.size());
  c.items.push_back(index);
  // The first item replaces whatever box was left. A box already marked invalid is not grown, as
  // Gather rebuilds it from all items.
  if (c.items.size() == 1)
    c.box = it.world, c.boxValid = true;
  else if (c.boxValid)
    c.box.Encapsulate(it.world);
}

void RenderWorld::TakeFromCell(Item& it) {
  if (it.cell < 0) return;
  Cell& c = cells_[static_cast<size_t>(it.cell)];
  uint32_t last = c.items.back();
  // The cell's last entry takes the freed slot and its item learns the new slot. If the item is
  // itself the last, both writes change nothing.
  c.items[it.slot] = last;
  items_[last].slot = it.slot;
  c.items.pop_back();
  c.boxValid = false;  // it may have held the box's edge
  it.cell = -1;
}

uint32_t RenderWorld::CountInMesh(const Mesh* mesh) {
  const uint32_t id = CountIn(meshes_, mesh, mesh->version());
  // For a mesh already known, the stored version is left alone, so Sync can still notice an edit
  // and mark the other renderers using it.
  Counted& c = meshes_[mesh];
  if (c.life != mesh->life()) {  // new, or a new mesh at a freed one's address
    c.life = mesh->life();
    c.version = mesh->version();
  }
  return id;
}

uint32_t RenderWorld::CountIn(std::unordered_map<const void*, Counted>& ids, const void* p, uint64_t version) {
  // An id stays with its pointer while anything counts it; after the last CountOut the same
  // address gets a new id.
  auto [where, fresh] = ids.try_emplace(p);
  if (fresh) {
    where->second.id = &ids == &materials_ ? nextMaterialId_++ : nextMeshId_++;
    where->second.version = version;
  }
  ++where->second.refs;
  return where->second.id;
}

void RenderWorld::CountOut(std::unordered_map<const void*, Counted>& ids, const void* p) {
  auto where = ids.find(p);
  if (where != ids.end() && --where->second.refs == 0) ids.erase(where);  // the address may be reused
}

uint32_t RenderWorld::AcquireBatch(const Material* m, const Mesh* mesh, int subMesh) {
  BatchKey key{m, mesh, subMesh};
  auto found = batchIndex_.find(key);
  if (found != batchIndex_.end()) {
    Batch& batch = batches_[found->second];
    ++batch.refs;
    // Taken again on reuse, since the mesh may have been edited in place while the batch was held.
    batch.triangles = static_cast<uint32_t>(mesh->GetTriangles(subMesh).size() / 3);
    return found->second;
  }
  uint32_t b;
  // Items store batch indices, so freed places are reused and the vector is not compacted.
  if (!freeBatches_.empty()) {
    b = freeBatches_.back();
    freeBatches_.pop_back();
  } else {
    b = static_cast<uint32_t>(batches_.size());
    batches_.emplace_back();
  }
  Batch& batch = batches_[b];
  batch.key = key;
  batch.refs = 1;
  batch.triangles = static_cast<uint32_t>(mesh->GetTriangles(subMesh).size() / 3);
  uint64_t materialId = CountIn(materials_, m, 0), meshId = CountInMesh(mesh);
  // Sorts by material, then mesh, then sub-mesh, which puts groups sharing a material side by
  // side. Material 2, mesh 3, sub-mesh 1 gives 0x2000003001. Ids too large for their bits would
  // only affect the order, as batches are found by their key.
  batch.sortKey = (materialId & 0xFFFFFFF) << 36 | (meshId & 0xFFFFFF) << 12 | (static_cast<uint64_t>(subMesh) & 0xFFF);
  batchIndex_.emplace(key, b);
  orderDirty_ = true;
  return b;
}

void RenderWorld::ReleaseBatch(uint32_t b) {
  Batch& batch = batches_[b];
  if (--batch.refs > 0) return;
  // The key is cleared only after these lookups have used it. CountOut takes the pointers as map
  // keys and does not follow them.
  batchIndex_.erase(batch.key);
  CountOut(materials_, batch.key.material);
  CountOut(meshes_, batch.key.mesh);
  batch.key = {nullptr, nullptr, 0};
  batch.lists[0].clear();
  batch.lists[1].clear();
  freeBatches_.push_back(b);
  orderDirty_ = true;
}

void RenderWorld::Gather(const DrawList::Options& o, DrawList& out) {
  // Brings in changes made since the last Sync, so the view does not use old matrices or batches.
  Sync();
  out.instances.clear();
  out.groups.clear();
  out.triangles = 0;
  // The order depends only on which batches exist, so it is sorted again just when one came or
  // went.
  if (orderDirty_) {
    order_.clear();
    for (uint32_t b = 0; b < batches_.size(); ++b)
      if (batches_[b].refs) order_.push_back(b);
    std::sort(order_.begin(), order_.end(),
              [this](uint32_t a, uint32_t b) { return batches_[a].sortKey < batches_[b].sortKey; });
    orderDirty_ = false;
  }
  // Asked anew for each view, because a material can turn transparent without its batch being
  // replaced.
  for (uint32_t b : order_) batches_[b].transparent = IsTransparent(*batches_[b].key.material);
  transparent_.clear();

  int visible = 0;
  for (Cell& c : cells_) {
    if (c.items.empty()) continue;
    if (!c.boxValid) {
      c.box = items_[c.items[0]].world;
      for (uint32_t i : c.items) c.box.Encapsulate(items_[i].world);
      c.boxValid = true;
    }
    // A cell wholly inside spares its items their own test. With no frustum the side is Inside, so
    // the test below does not follow a null pointer.
    Frustum::Side side = o.cull ? o.cull->Classify(c.box) : Frustum::Side::Inside;
    if (side == Frustum::Side::Outside) continue;
    for (uint32_t index : c.items) {
      const Item& it = items_[index];
      if (side == Frustum::Side::Crossing && !o.cull->Intersects(it.world)) continue;
      if (!o.layers.Contains(it.go->layer)) continue;
      const MeshRenderer& r = *it.renderer;
      if (o.shadowCastersOnly && !r.castShadows) continue;
      bool receive = r.receiveShadows;
      for (const Sub& s : it.subs) {
        Batch& b = batches_[s.batch];
        if (b.transparent) {
          if (o.shadowCastersOnly) continue;
          float d = glm::length(it.world.center - o.eye);
          // The bits of a non-negative float sort like its value, so inverting them puts far
          // before near: distance 2 gives 0xBFFFFFFF, ahead of 0xC07FFFFF for 1. The low half
          // holds the running number, which keeps equal distances in the order found.
          uint64_t far = ~static_cast<uint64_t>(std::bit_cast<uint32_t>(d)) & 0xFFFFFFFFull;
          transparent_.push_back({far << 32 | transparent_.size(), s.batch, index, receive});
        } else {
          b.lists[receive ? 1 : 0].push_back(index);
        }
        // Counts one per visible sub-mesh, which is exactly the number of instances written below.
        ++visible;
      }
    }
  }

  out.instances.reserve(static_cast<size_t>(visible));
  for (uint32_t bi : order_) {
    Batch& b = batches_[bi];
    // A group carries a single receiveShadows flag, so a batch splits in two when its renderers
    // differ.
    for (int receive = 0; receive < 2; ++receive) {
      std::vector<uint32_t>& list = b.lists[receive];
      if (list.empty()) continue;
      DrawGroup g;
      g.mesh = b.key.mesh;
      g.subMesh = b.key.subMesh;
      g.material = b.key.material;
      g.receiveShadows = receive != 0;
      g.firstInstance = static_cast<uint32_t>(out.instances.size());
      g.instanceCount = static_cast<uint32_t>(list.size());
      out.groups.push_back(g);
      for (uint32_t index : list) out.instances.push_back(items_[index].model);
      out.triangles += static_cast<int64_t>(b.triangles) * static_cast<int64_t>(list.size());
      // Emptied for the next view but keeping its storage; leftovers would be drawn again there.
      list.clear();
    }
  }
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Transparent& a, const Transparent& b) { return a.key < b.key; });
  // Each gets a group of its own, even beside one of the same batch, so the far to near order
  // holds across materials and meshes.
  for (const Transparent& t : transparent_) {
    const Batch& b = batches_[t.batch];
    DrawGroup g;
    g.mesh = b.key.mesh;
    g.subMesh = b.key.subMesh;
    g.material = b.key.material;
    g.transparent = true;
    g.receiveShadows = t.receive;
    g.firstInstance = static_cast<uint32_t>(out.instances.size());
    g.instanceCount = 1;
    out.groups.push_back(g);
    out.instances.push_back(items_[t.item].model);
    out.triangles += b.triangles;
  }
}

std::string RenderWorld::Validate() const {
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (!it.renderer->IsAlive() || !it.renderer->isActiveAndEnabled())
      return "[render] a renderer that cannot draw is still registered (" + it.go->name + ")";
    if (it.renderer->renderIndex_ != static_cast<int32_t>(i) || it.transform != it.renderer->transform())
      return "[render] registered renderer out of step (" + it.go->name + ")";
    if (it.cell >= 0) {
      const Cell& c = cells_[static_cast<size_t>(it.cell)];
      // Checks the link both ways: the slot the item remembers must hold that item's index.
      if (it.slot >= c.items.size() || c.items[it.slot] != i) return "[render] grid cell out of step (" + it.go->name + ")";
      Bounds box = c.box;
      box.Expand(0.01f);  // encapsulating rounds the box's corners
      if (c.boxValid && !it.queued && (!box.Contains(it.world.min()) || !box.Contains(it.world.max())))
        return "[render] grid cell box misses " + it.go->name;
    }
  }
  return {};
}

void RenderWorld::Clear() {
  // Done while the items still exist, so no renderer keeps an index into the emptied array and
  // each can be added again.
  for (Item& it : items_) it.renderer->renderIndex_ = -1;
  items_.clear();
  dirty_.clear();
  cells_.clear();
  cellIndex_.clear();
  batches_.clear();
  freeBatches_.clear();
  batchIndex_.clear();
  order_.clear();
  orderDirty_ = false;
  materials_.clear();
  meshes_.clear();
  transparent_.clear();
}

}  // namespace pel::detail

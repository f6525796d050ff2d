// Gathering particles into quad instances: culling by system bounds, sorting blended ones far to near.
#include "platform/anim/particle_draw_list.h"

#include <algorithm>
#include <cstring>

#include "platform/anim/particle_system.h"
#include "platform/core/game_object.h"

namespace pel {
namespace {

/// A key whose unsigned order is the float's order reversed: far (large depth) first.
uint32_t FarFirstKey(float depth) {
  uint32_t u;
  std::memcpy(&u, &depth, sizeof u);
  u = (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  return ~u;
}

}  // namespace

bool IsAdditiveParticleMaterial(const Material* m) { return m && m->shader == kParticleAdditiveShader; }

void ParticleDrawList::Build(const Options& options) { Build(ParticleSystem::allSystems(), options); }

void ParticleDrawList::Build(const std::vector<ParticleSystem*>& systems, const Options& o) {
  instances.clear();
  batches.clear();
  scratch_.clear();
  scratchMaterial_.clear();
  keys_.clear();
  // Additive systems go straight to the list, one batch per system (merged when materials match);
  // blended ones gather in the scratch list for the sort.
  std::vector<ParticleBatch>& additive = additive_;
  std::vector<ParticleInstance>& additiveInstances = additiveInstances_;
  additive.clear();
  additiveInstances.clear();
  for (ParticleSystem* s : systems) {
    if (!s || !s->enabled() || !s->renderer.enabled || s->particles().empty()) continue;
    GameObject* go = s->gameObject();
    if (!go || !go->activeInHierarchy() || !o.layers.Contains(go->layer)) continue;
    if (o.cull && !o.cull->Intersects(s->worldBounds())) continue;
    const Material* m = s->renderer.material.get();
    bool add = IsAdditiveParticleMaterial(m);
    bool local = s->main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& model = s->transform()->localToWorldMatrix();
    auto emit = [&](std::vector<ParticleInstance>& out) {
      for (const ParticleSystem::Particle& p : s->particles()) {
        Vector3 w = local ? Vector3(model * Vector4(p.position, 1.0f)) : p.position;
        out.push_back({w, p.size, p.color, p.rotation * kDeg2Rad});
      }
    };
    if (add) {
      if (additive.empty() || additive.back().material != m)
        additive.push_back({m, true, static_cast<uint32_t>(additiveInstances.size()), 0});
      size_t before = additiveInstances.size();
      emit(additiveInstances);
      additive.back().instanceCount += static_cast<uint32_t>(additiveInstances.size() - before);
    } else {
      size_t before = scratch_.size();
      emit(scratch_);
      scratchMaterial_.resize(scratch_.size(), m);
      for (size_t i = before; i < scratch_.size(); ++i)
        keys_.push_back({FarFirstKey(glm::dot(scratch_[i].position - o.eye, o.viewForward)), static_cast<uint32_t>(i)});
    }
  }
  SortKeys();
  instances.reserve(scratch_.size() + additiveInstances.size());
  for (const SortKey& k : keys_) {
    const Material* m = scratchMaterial_[k.index];
    if (batches.empty() || batches.back().material != m)
      batches.push_back({m, false, static_cast<uint32_t>(instances.size()), 0});
    instances.push_back(scratch_[k.index]);
    ++batches.back().instanceCount;
  }
  uint32_t offset = static_cast<uint32_t>(instances.size());
  instances.insert(instances.end(), additiveInstances.begin(), additiveInstances.end());
  for (ParticleBatch b : additive_) {
    b.firstInstance += offset;
    batches.push_back(b);
  }
}

void ParticleDrawList::SortKeys() {
  // Byte-wise radix sort: linear in the count, and stable, so equal depths keep gathering order.
  sorted_.resize(keys_.size());
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t count[257] = {};
    for (const SortKey& k : keys_) ++count[((k.key >> shift) & 0xFFu) + 1];
    if (count[((keys_.empty() ? 0 : keys_[0].key >> shift) & 0xFFu) + 1] == keys_.size()) continue;  // all alike
    for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
    for (const SortKey& k : keys_) sorted_[count[(k.key >> shift) & 0xFFu]++] = k;
    keys_.swap(sorted_);
  }
}

}  // namespace pel

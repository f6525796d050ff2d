// Gathering particles into quad instances: culling by system bounds, sorting blended ones far to near.
#include "platform/anim/particle_draw_list.h"

#include <algorithm>

#include "platform/anim/particle_system.h"
#include "platform/core/game_object.h"

namespace pel {
bool IsAdditiveParticleMaterial(const Material* m) { return m && m->shader == kParticleAdditiveShader; }

void ParticleDrawList::Build(const Options& options) { Build(ParticleSystem::allSystems(), options); }

void ParticleDrawList::Build(const std::vector<ParticleSystem*>& systems, const Options& o) {
  instances.clear();
  batches.clear();
  scratch_.clear();
  scratchMaterial_.clear();
  keys_.clear();
  depth_.clear();
  float nearest = 1e30f, farthest = -1e30f;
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
    const std::vector<ParticleSystem::Particle>& ps = s->particles();
    size_t n = ps.size();
    auto place = [&](ParticleInstance* out) {
      for (size_t i = 0; i < n; ++i) {
        const ParticleSystem::Particle& p = ps[i];
        Vector3 w = local ? Vector3(model * Vector4(p.position, 1.0f)) : p.position;
        out[i] = {w, p.size, p.color, p.rotation * kDeg2Rad};
      }
    };
    if (add) {
      if (additive.empty() || additive.back().material != m)
        additive.push_back({m, true, static_cast<uint32_t>(additiveInstances.size()), 0});
      size_t before = additiveInstances.size();
      additiveInstances.resize(before + n);
      place(&additiveInstances[before]);
      additive.back().instanceCount += static_cast<uint32_t>(n);
    } else {
      size_t before = scratch_.size();
      scratch_.resize(before + n);
      depth_.resize(before + n);
      scratchMaterial_.resize(before + n, m);
      place(&scratch_[before]);
      for (size_t i = before; i < before + n; ++i) {
        float d = glm::dot(scratch_[i].position - o.eye, o.viewForward);
        depth_[i] = d;
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
      }
    }
  }
  // Depths quantised over their own range: 16 bits (a 65,536th of the spread) order quads well
  // enough, and two radix passes sort them.
  float scale = farthest > nearest ? 65535.0f / (farthest - nearest) : 0.0f;
  keys_.resize(depth_.size());
  for (size_t i = 0; i < depth_.size(); ++i) {
    float q = (farthest - depth_[i]) * scale + 0.5f;
    uint32_t key = q >= 1 ? (q < 65535 ? static_cast<uint32_t>(q) : 65535u) : 0u;  // NaN reads as 0
    keys_[i] = {key, static_cast<uint32_t>(i)};
  }
  SortKeys();
  instances.resize(keys_.size());
  for (size_t i = 0; i < keys_.size(); ++i) {
    uint32_t k = keys_[i].index;
    const Material* m = scratchMaterial_[k];
    if (batches.empty() || batches.back().material != m) batches.push_back({m, false, static_cast<uint32_t>(i), 0});
    instances[i] = scratch_[k];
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
  // Byte-wise radix sort of the 16-bit keys: linear in the count, and stable, so equal depths
  // keep their gathering order.
  sorted_.resize(keys_.size());
  for (int shift = 0; shift < 16; shift += 8) {
    uint32_t count[257] = {};
    for (const SortKey& k : keys_) ++count[((k.key >> shift) & 0xFFu) + 1];
    if (count[((keys_.empty() ? 0 : keys_[0].key >> shift) & 0xFFu) + 1] == keys_.size()) continue;  // all alike
    for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
    for (const SortKey& k : keys_) sorted_[count[(k.key >> shift) & 0xFFu]++] = k;
    keys_.swap(sorted_);
  }
}

}  // namespace pel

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
        keys_.push_back({glm::dot(scratch_[i].position - o.eye, o.viewForward), static_cast<uint32_t>(i)});
    }
  }
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    return a.depth > b.depth || (a.depth == b.depth && a.index < b.index);
  });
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

}  // namespace pel

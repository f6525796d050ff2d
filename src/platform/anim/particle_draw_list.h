// ParticleDrawList: the visible particles of a view as camera-facing quad instances, batched by material.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/render/frustum.h"
#include "platform/render/material.h"

namespace pel {

class ParticleSystem;

/// One quad: centre in the world, side length, colour, rotation about the view axis.
struct ParticleInstance {
  Vector3 position;
  float size;
  Color color;
  float rotation;  ///< radians
};

struct ParticleBatch {
  const Material* material = nullptr;  ///< null: plain white discs
  bool additive = false;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

/// The shader name that makes a particle material add its light instead of blending by alpha.
inline constexpr const char* kParticleAdditiveShader = "Particles/Additive";
bool IsAdditiveParticleMaterial(const Material* m);

class ParticleDrawList {
 public:
  struct Options {
    std::optional<Frustum> cull;  ///< none: keep everything
    LayerMask layers = LayerMask::Everything();
    Vector3 eye{0, 0, 0};
    Vector3 viewForward{0, 0, 1};  ///< blended quads sort far to near along it
  };
  std::vector<ParticleInstance> instances;
  /// Blended batches first, far to near across all systems; then the additive ones by material.
  std::vector<ParticleBatch> batches;

  /// Refills the list from every enabled system with a renderer on an active object (storage is reused).
  void Build(const Options& options);
  void Build(const std::vector<ParticleSystem*>& systems, const Options& options);

 private:
  struct SortKey {
    uint32_t key;    ///< 0 the farthest, 65535 the nearest
    uint32_t index;  ///< into scratch_
  };
  void SortKeys();
  std::vector<ParticleInstance> scratch_;
  std::vector<const Material*> scratchMaterial_;
  std::vector<SortKey> keys_, sorted_;
  std::vector<float> depth_;
  std::vector<ParticleBatch> additive_;
  std::vector<ParticleInstance> additiveInstances_;
};

}  // namespace pel

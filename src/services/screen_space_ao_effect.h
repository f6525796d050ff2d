// ScreenSpaceAOEffect: screen-space ambient occlusion on a camera's image.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/post_effect.h"

namespace pel {
class Camera;
}

/// After the camera drew: the occlusion from its depth and normals with a hemisphere kernel, a
/// separable depth-aware blur at a reduced size, and the image multiplied by it (or the term alone).
/// The passes are the content's shader "AO/ScreenSpaceAOEffect".
class ScreenSpaceAOEffect : public pel::PostEffect {
 public:
  enum class SSAOPassName { GenerateAO = 0, BilateralFilter = 1, Composite = 2 };
  static constexpr int kMaxKernelSamples = 64;  ///< the shader's kernel array

  /// A switch for the effect everywhere; off, the effect passes the image through and the camera
  /// stops drawing the normals for it. The video settings' flag switches it off as well.
  static inline bool bAmbientOcclusionOn = true;
  /// This switch and the video settings' flag together.
  static bool BSwitchedOn();

  std::shared_ptr<pel::ImageShader> ssaoMaterial;
  pel::Ref<pel::Camera> currentCamera;
  std::vector<pel::Vector4> sampleKernelList;
  float DepthBiasValue = 0.002f;
  float SampleKernelRadius = 1;
  /// Up to kMaxKernelSamples are used.
  int SampleKernelCount = 16;
  float AOStrength = 1;
  /// The occlusion buffers are the image size shifted right by this many bits.
  int DownSample = 0;
  /// Blur step, in texels of the occlusion buffers.
  int BlurRadius = 1;
  float BilaterFilterStrength = 0.2f;
  bool OnlyShowAO = false;

  /// Sample i of n: (u1, u2, u3, 1) with u1, u2 in [-1, 1] and u3 in [0, 1], normalised as a
  /// four-vector and scaled by 0.01 + 0.99 (i / n)^2. Drawn from a fixed seed with the global
  /// generator's state kept, so drawing never changes the game's random sequence.
  void GenerateAOSampleKernel();

  void OnRenderImage(pel::PostEffectContext& context, const pel::RenderTexture& src, pel::RenderTexture& dst) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RequestNormals(bool on);
};

// ScreenSpaceAOEffect: the kernel, the camera's normals request and the three passes per frame.
#include "services/screen_space_ao_effect.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "persistence/settings_manager.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/image_shader_source.h"

namespace {
// Draws ambient occlusion as a post effect: OnRenderImage renders the occlusion term into a
// temporary buffer, blurs it along x and then y, and either composites it with the image or writes
// the term alone. The on/off decision is taken anew for each image and also drives the camera's
// normals flag through RequestNormals. Awake has to find the shader and the camera first; without
// the shader the image is copied through unchanged.
constexpr int32_t kKernelSeed = 0x55A0;
constexpr int kMaxDownSample = 8;
}  // namespace

bool ScreenSpaceAOEffect::BSwitchedOn() { return bAmbientOcclusionOn && SettingsManager::BAmbientOcclusionEnabled(); }

void ScreenSpaceAOEffect::Awake() {
  ssaoMaterial = pel::ImageShaderSource::Find("AO/ScreenSpaceAOEffect");
  currentCamera = GetComponent<pel::Camera>();
}

void ScreenSpaceAOEffect::OnEnable() { RequestNormals(BSwitchedOn()); }
void ScreenSpaceAOEffect::OnDisable() { RequestNormals(false); }

// Touches only the depth-normals bit, so other depth modes set on the camera survive.
void ScreenSpaceAOEffect::RequestNormals(bool on) {
  pel::Camera* cam = currentCamera.get();
  if (!cam) return;
  if (on)
    cam->depthTextureMode |= pel::kDepthTextureDepthNormals;
  else
    cam->depthTextureMode &= ~static_cast<unsigned>(pel::kDepthTextureDepthNormals);
}

void ScreenSpaceAOEffect::GenerateAOSampleKernel() {
  const pel::Random::State kept = pel::Random::GetState();
  pel::Random::InitState(kKernelSeed);
  sampleKernelList.clear();
  const int n = std::max(SampleKernelCount, 0);
  for (int i = 0; i < n; ++i) {
    // The fixed w of 1 keeps the length at 1 or more, so normalising never divides by zero.
    pel::Vector4 v(pel::Random::Range(-1.0f, 1.0f), pel::Random::Range(-1.0f, 1.0f), pel::Random::Range(0.0f, 1.0f), 1);
    v = glm::normalize(v);
    // With n = 16, sample 0 is scaled by 0.01 and sample 8 (f = 0.5) by 0.01 + 0.99 * 0.25 =
    // 0.2575.
    const float f = static_cast<float>(i) / static_cast<float>(n);
    sampleKernelList.push_back(v * (0.01f + 0.99f * f * f));  // crowd near the centre
  }
  pel::Random::SetState(kept);
}

void ScreenSpaceAOEffect::OnRenderImage(pel::PostEffectContext& ctx, const pel::RenderTexture& src,
                                        pel::RenderTexture& dst) {
  const bool on = BSwitchedOn();
  // Repeated per image because the switches can change while the component stays enabled.
  RequestNormals(on);
  pel::ImageShader* m = ssaoMaterial.get();
  if (!on || !m) {
    ctx.Blit(src, dst);
    return;
  }
  // The list starts empty, so the first image builds the kernel; later ones rebuild it when the
  // count has changed.
  if (SampleKernelCount != static_cast<int>(sampleKernelList.size())) GenerateAOSampleKernel();

  // A negative shift would be undefined, hence the clamp. With DownSample 2 a 1920x1080 image gets
  // 480x270 buffers; the floor of 1 below keeps tiny images from giving a zero size.
  const int shift = std::clamp(DownSample, 0, kMaxDownSample);
  const int w = std::max(1, src.width >> shift), h = std::max(1, src.height >> shift);
  pel::RenderTexture* a = ctx.GetTemporary(w, h, false);

  const pel::Matrix4x4 projection = ctx.camera().projectionMatrix();
  m->SetMatrix("_InverseProjectionMatrix", glm::inverse(projection));
  m->SetMatrix("_ProjectionMatrix", projection);  // to find where a sample lands on the screen
  m->SetFloat("_DepthBiasValue", DepthBiasValue);
  m->SetVectorArray("_SampleKernelArray", sampleKernelList);
  m->SetInt("_SampleKernelCount", static_cast<int>(sampleKernelList.size()));
  m->SetFloat("_AOStrength", AOStrength);
  m->SetFloat("_SampleKeneralRadius", SampleKernelRadius);
  ctx.Blit(src, *a, m, static_cast<int>(SSAOPassName::GenerateAO));

  pel::RenderTexture* b = ctx.GetTemporary(w, h, false);
  m->SetFloat("_BilaterFilterFactor", 1.0f - BilaterFilterStrength);
  m->SetVector("_BlurRadius", pel::Vector4(static_cast<float>(BlurRadius), 0, 0, 0));
  ctx.Blit(*a, *b, m, static_cast<int>(SSAOPassName::BilateralFilter));

  m->SetVector("_BlurRadius", pel::Vector4(0, static_cast<float>(BlurRadius), 0, 0));
  if (OnlyShowAO) {
    ctx.Blit(*b, dst, m, static_cast<int>(SSAOPassName::BilateralFilter));
  } else {
    // The first blur has already consumed a, so it can take the second result without a third
    // buffer.
    ctx.Blit(*b, *a, m, static_cast<int>(SSAOPassName::BilateralFilter));
    m->SetTexture("_AOTex", a);
    ctx.Blit(src, dst, m, static_cast<int>(SSAOPassName::Composite));
    // Unbound before a is released, so the shader keeps no pointer to a returned buffer.
    m->SetTexture("_AOTex", nullptr);
  }
  ctx.ReleaseTemporary(a);
  ctx.ReleaseTemporary(b);
}

PEL_REGISTER_ENUM(ScreenSpaceAOEffect::SSAOPassName) {
  PEL_VALUE(GenerateAO);
  PEL_VALUE(BilateralFilter);
  PEL_VALUE(Composite);
}
PEL_REGISTER_COMPONENT(ScreenSpaceAOEffect) {
  PEL_FIELD(DepthBiasValue);
  PEL_FIELD(SampleKernelRadius);
  PEL_FIELD(SampleKernelCount);
  PEL_FIELD(AOStrength);
  PEL_FIELD(DownSample);
  PEL_FIELD(BlurRadius);
  PEL_FIELD(BilaterFilterStrength);
  PEL_FIELD(OnlyShowAO);
}

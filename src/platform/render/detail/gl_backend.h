// GlBackend: the OpenGL ES 3.0 frame: shadow map, cameras, post effects, final copy and UI.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/detail/gl.h"
#include "platform/render/detail/gl_program.h"
#include "platform/render/detail/gpu_mesh_cache.h"
#include "platform/render/detail/particle_pass.h"
#include "platform/render/detail/shadow_fit.h"
#include "platform/render/draw_list.h"
#include "platform/render/post_effect.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_2d.h"
#include "platform/render/ui_draw.h"

namespace pel {
class Camera;
class Light;
}  // namespace pel

namespace pel::detail {

/// A framebuffer with colour and depth, multisampled (renderbuffers) or not (textures).
struct GlTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  bool colorIsTexture = false;
  void Free();
};


class GlBackend final : public PostEffectContext {
 public:
  ~GlBackend() override;
  bool Init();
  void Render(int width, int height);
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  std::vector<uint8_t> ReadPixels(RenderTexture& texture);
  const RenderStats& stats() const { return stats_; }

  // PostEffectContext
  RenderTexture* GetTemporary(int width, int height, bool depth, bool highPrecision) override;
  void ReleaseTemporary(RenderTexture* t) override;
  void Blit(const RenderTexture& src, RenderTexture& dst, ImageShader* shader, int pass) override;
  const Camera& camera() const override { return *currentCamera_; }

 private:
  void EnsureTargets(int width, int height);
  void EnsureShadowMap(int size);
  ShadowSetup RenderShadowMap(const Camera& cam, const std::vector<Light*>& lights, int shadowLight);
  void RenderCamera(Camera& cam, int width, int height);
  enum class Pass { Color, Shadow, Normals };
  void DrawGroups(const DrawList& list, GlProgram& program, Pass pass);
  /// Runs the light's command buffers that wait for its shadow map.
  void RunAfterShadowMap(const Light& light);
  void RenderDepthNormals(const Camera& cam, const DrawList& list, int w, int h);
  void UploadInstances(const DrawList& list);
  void BindInstances(GLuint vao, uint32_t firstInstance);
  void SetLitUniforms(const Camera& cam, const std::vector<Light*>& lights, const ShadowSetup& shadow);
  void ApplyMaterial(const Material& m, bool receiveShadows);
  void RunPostEffects(Camera& cam, const std::vector<PostEffect*>& effects);
  void DrawFullScreen(GlProgram& program, GLuint texture, const Vector4& uvRect);
  void DrawUi(int width, int height);
  GLuint TextureFor(const Texture2D& t);
  GlProgram* ImagePass(ImageShader& shader, int pass);
  void ResolveInto(RenderTexture& dst, int x, int y, int w, int h);

  GlProgram lit_, depth_, normals_, copy_, depthCopy_, ui_;
  GpuMeshCache meshes_;
  ParticlePass particles_;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GlTarget scene_;     // multisampled scene
  GlTarget resolved_;  // single-sampled copy (textures) for effects and the final copy
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 0;
  GLuint white_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  GLuint emptyVao_ = 0;
  int maxSamples_ = 0;
  UiDrawList uiList_;
  DrawList cameraList_, casterList_;  // kept so their storage is reused frame after frame
  RenderStats stats_;
  Camera* currentCamera_ = nullptr;
  const RenderTexture* cameraDepth_ = nullptr;  // the camera's image with depth, while its effects run
  GLuint drawFbo_ = 0;                           // where the current camera draws
  RenderTexture* depthNormals_ = nullptr;  // this camera's, when its effects asked for it

  struct UploadedTexture {
    GLuint name = 0;
    uint64_t version = 0;
    std::shared_ptr<Life> life;
    bool used = false;
  };
  std::map<const Texture2D*, UploadedTexture> textures_;

  // The GPU side of render textures made by the game.
  struct UserTarget {
    std::shared_ptr<Life> life;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool highPrecision = false, hasDepth = false;
  };
  std::map<const RenderTexture*, UserTarget> targets_;
  bool EnsureTarget(RenderTexture& rt);
  static void FreeTarget(UserTarget& t);

  struct Temporary {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
  };
  std::vector<Temporary> temporaries_;

  struct CompiledPass {
    std::unique_ptr<GlProgram> program;
    std::string source;
  };
  std::map<std::pair<const ImageShader*, int>, CompiledPass> imagePasses_;
};

}  // namespace pel::detail

// The OpenGL ES 3.0 frame. Each camera draws into one multisampled target (so anti-aliasing can
// change at run time without a new window), its post effects run on a resolved copy, the result
// is copied to the window and the UI is drawn on top.
#include "platform/render/detail/gl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/frame_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/detail/shaders.h"
#include "platform/render/detail/shadow_fit.h"
#include "platform/render/light.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_globals.h"

namespace pel::detail {
namespace {

/// Display colour to the shaders' lighting space (gamma 2, undone by a square root there).
Vector3 ToLinear(const Color& c) {
  // Negative channels are cut to zero first, since squaring would turn -0.5 into a positive 0.25.
  // A channel of 0.5 becomes 0.25.
  Vector3 v = glm::max(Vector3(c), Vector3(0.0f));
  return v * v;
}

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer, so the
// number is passed in pointer form.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Allocates a single level without contents. The filter must be a non-mipmapped one, or the
// texture would be incomplete. The new texture stays bound on the active unit, and callers rely on
// that to upload to it or set more parameters.
GLuint MakeTexture(GLenum internal, GLenum format, GLenum type, int w, int h, GLenum filter) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Checks whichever framebuffer is bound at the moment. It only logs and reports; deciding whether
// to fall back or carry on is left to the caller.
bool FramebufferComplete(const char* what) {
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Error(std::string("[render] ") + what + " framebuffer incomplete (status " + std::to_string(status) + ")");
  return false;
}

// The name UnlitVertexColor satisfies this test and IsUnlitShader as well, so such a material gets
// both flags.
bool IsVertexColorShader(const Material& m) {
  return m.shader == "VertexColor" || m.shader == "UnlitVertexColor" || m.IsKeywordEnabled("_VERTEXCOLOR");
}
// rfind with position 0 can match only at the start, which makes this a prefix test.
bool IsUnlitShader(const Material& m) { return m.shader.rfind("Unlit", 0) == 0; }

/// Builds a view's draw list and adds the time taken to the frame's draw-list time.
void TimedBuild(const DrawList::Options& o, DrawList& out) {
  auto start = std::chrono::steady_clock::now();
  DrawList::Build(o, out);
  // Added and not assigned, because one frame builds a list for each camera and another for each
  // shadow map.
  FrameStats::Current().drawListMs +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void GlTarget::Free() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  // Textures and renderbuffers have separate name spaces in GL, so the flag must match how the
  // attachments were made. Deleting with the wrong call could destroy an unrelated object of the
  // same number.
  if (colorIsTexture) {
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
  } else {
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
  // Zeroed names make a second Free do nothing, and EnsureTargets reads a zero fbo as not yet
  // created.
  fbo = color = depth = 0;
  width = height = samples = 0;
}

// Makes GL calls throughout, so the context that created these objects must still be current when
// the backend is destroyed.
GlBackend::~GlBackend() {
  meshes_.Clear();
  for (auto& [p, t] : targets_) FreeTarget(t);
  scene_.Free();
  resolved_.Free();
  // The owning pointers free only the RenderTexture objects; their GL names have to be deleted by
  // hand.
  for (auto& t : temporaries_) {
    glDeleteFramebuffers(1, &t.texture->framebuffer);
    glDeleteTextures(1, &t.texture->colorTexture);
    if (t.texture->depthTexture) glDeleteTextures(1, &t.texture->depthTexture);
  }
  for (auto& [p, t] : textures_) glDeleteTextures(1, &t.name);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (white_) glDeleteTextures(1, &white_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
  if (uiIbo_) glDeleteBuffers(1, &uiIbo_);
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlBackend::Init() {
  // The programs are built in turn and the first failure ends Init, before the buffers and array
  // objects below exist.
  if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment) ||
      !depth_.Build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
      !normals_.Build("depth normals", shaders::kNormalsVertex, shaders::kNormalsFragment) ||
      !copy_.Build("copy", shaders::kFullScreenVertex, shaders::kCopyFragment) ||
      !depthCopy_.Build("depth copy", shaders::kFullScreenVertex, shaders::kDepthCopyFragment) ||
      !ui_.Build("ui", shaders::kUiVertex, shaders::kUiFragment))
    return false;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);

  // One opaque white pixel, bound wherever a draw has no texture to offer, so the shaders need no
  // separate untextured path. The upload below goes to it because MakeTexture leaves it bound.
  white_ = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 1, 1, GL_NEAREST);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
  // The index buffer binding is stored in the vertex array object, so it is made while uiVao_ is
  // bound. DrawUi then fills the index buffer after binding only the array object.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  glBindVertexArray(0);

  // Sampler units are program state and survive until changed, so setting them once here is enough
  // for the draws that use unit 0.
  lit_.Use();
  lit_.Set("u_shadowMap", 0);
  copy_.Use();
  copy_.Set("_MainTex", 0);
  depthCopy_.Use();
  depthCopy_.Set("u_depth", 0);
  ui_.Use();
  ui_.Set("u_texture", 0);
  // Pixel rows are tightly packed. Under GL's default alignment of 4, a one-byte-per-pixel row 5
  // pixels wide would be read as 8 bytes and the image would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

void GlBackend::EnsureTargets(int w, int h) {
  // Settings of 0 and 1 both mean no multisampling, and larger ones are capped by the driver: 8
  // with a maximum of 4 gives 4.
  int samples = QualitySettings::antiAliasing > 1 ? std::min(QualitySettings::antiAliasing, maxSamples_) : 0;
  // Compares the capped sample count, so asking for more than the driver offers does not rebuild
  // the targets each frame.
  if (scene_.fbo && scene_.width == w && scene_.height == h && scene_.samples == samples) return;
  scene_.Free();
  resolved_.Free();

  scene_.width = resolved_.width = w;
  scene_.height = resolved_.height = h;
  scene_.samples = samples;
  glGenFramebuffers(1, &scene_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glGenRenderbuffers(1, &scene_.color);
  glBindRenderbuffer(GL_RENDERBUFFER, scene_.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_.color);
  glGenRenderbuffers(1, &scene_.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, scene_.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_.depth);
  FramebufferComplete("scene");

  // Tells Free to delete textures here, while scene_ keeps its renderbuffers.
  resolved_.colorIsTexture = true;
  glGenFramebuffers(1, &resolved_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_.fbo);
  resolved_.color = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, w, h, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_.color, 0);
  // Must have the same depth format as the scene's renderbuffer, because GL refuses a depth blit
  // between different formats.
  resolved_.depth = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, w, h, GL_NEAREST);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, resolved_.depth, 0);
  FramebufferComplete("resolve");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::EnsureShadowMap(int size) {
  // The map is rebuilt only when the quality setting changes its size; the framebuffer object is
  // kept and gets the new texture attached.
  if (shadowMap_ && shadowSize_ == size) return;
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  shadowSize_ = size;
  shadowMap_ = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, size, size, GL_LINEAR);
  // Makes sampling return the result of a depth comparison instead of the depth. With linear
  // filtering, neighbouring results can be blended at shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  GLenum none = GL_NONE;
  // The framebuffer has no colour attachment, so colour output and reading are switched off for
  // it.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  FramebufferComplete("shadow");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::Render(int width, int height) {
  stats_ = RenderStats{};
  // The caches are swept before the size check below, so GPU memory of destroyed objects is
  // released even while the window has no area.
  meshes_.Sweep();
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The map is keyed by address, which says nothing about whether the object still exists; the
    // shared life record does. The key itself is never dereferenced here.
    if (!it->second.life->alive) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (!it->second.life->alive) {
      FreeTarget(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  if (width <= 0 || height <= 0) return;
  EnsureTargets(width, height);

  // The whole target is cleared even though cameras clear their own parts, because their rects may
  // leave areas uncovered or there may be no camera at all.
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Cameras drawing into textures go first, so the screen's cameras and the UI can show them.
  std::vector<Camera*> cams = Camera::allCameras();
  // Texture cameras sort before screen cameras, then by depth. The sort is stable, so equal depths
  // keep their enable order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
  for (Camera* c : cams) {
    if (RenderTexture* t = c->targetTexture.get()) {
      if (!EnsureTarget(*t)) continue;
      // RenderCamera and the effect code return to drawFbo_ after using other framebuffers, so it
      // has to be set before each camera is drawn.
      drawFbo_ = t->framebuffer;
      glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
      RenderCamera(*c, t->width, t->height);
    } else {
      drawFbo_ = scene_.fbo;
      RenderCamera(*c, width, height);
    }
  }
  drawFbo_ = scene_.fbo;
  stats_.cameras = static_cast<int>(cams.size());

  // Resolve and copy to the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
  // Source and destination rectangles are identical, as GL ES requires when resolving a
  // multisampled framebuffer. The scissor test has to be off by now, since it also limits blits.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  DrawFullScreen(copy_, resolved_.color, {0, 0, 1, 1});

  // Drawn straight to the window after the copy, so the interface gets neither multisampling nor
  // post effects.
  DrawUi(width, height);
  stats_.meshUploads = static_cast<int64_t>(meshes_.uploads());
  stats_.meshBytesUploaded = static_cast<int64_t>(meshes_.bytesUploaded());
  FrameStats::Current().drawCalls += stats_.drawCalls + stats_.shadowDrawCalls + stats_.uiDrawCalls;
}

void GlBackend::UploadInstances(const DrawList& list) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = list.instances.size() * sizeof(Matrix4x4);
  if (bytes > instanceCapacity_) {
    // Grows to at least double, so a slowly growing scene does not reallocate each frame. With
    // room for 10 matrices (640 bytes) and 11 needed (704), the capacity becomes 1280.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());
}

// ES 3.0 has no draw call that takes a first instance, so the start is built into the attribute
// offsets and they are set again for each group. The instance data must already have been uploaded
// by UploadInstances.
void GlBackend::BindInstances(GLuint vao, uint32_t firstInstance) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A matrix takes four consecutive vec4 attributes, locations 3 to 6. For first instance 2,
  // column 1 starts at byte 2 * 64 + 16 = 144.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                          Offset(firstInstance * sizeof(Matrix4x4) + i * sizeof(Vector4)));
    // Advances the attribute once per instance and not per vertex, so a whole mesh shares one
    // matrix.
    glVertexAttribDivisor(3 + i, 1);
  }
}

// Draws the list's groups in the order given with one program, which the caller must already have
// made current. Materials and blending are handled only in the colour pass; the shadow and normals
// passes need nothing but geometry.
void GlBackend::DrawGroups(const DrawList& list, GlProgram& program, Pass pass) {
  if (list.groups.empty()) return;
  UploadInstances(list);
  const Material* last = nullptr;
  bool blending = false;
  for (const DrawGroup& g : list.groups) {
    // Transparent surfaces would otherwise overwrite the normals and depth of what is seen through
    // them.
    if (pass == Pass::Normals && g.transparent) continue;
    if (pass == Pass::Color) {
      // Neighbouring groups often share a material, so its uniforms are sent only when it changes.
      // Shadow receiving belongs to the group and not the material, so it is still sent on its
      // own.
      if (g.material != last) {
        ApplyMaterial(*g.material, g.receiveShadows);
        last = g.material;
      } else {
        program.Set("u_receiveShadows", g.receiveShadows ? 1 : 0);
      }
      // Touches GL state only when switching between opaque and transparent. Transparent groups
      // blend over what is there and leave depth alone, so they do not hide one another.
      if (g.transparent != blending) {
        blending = g.transparent;
        if (blending) {
          glEnable(GL_BLEND);
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          glDepthMask(GL_FALSE);
        } else {
          glDisable(GL_BLEND);
          glDepthMask(GL_TRUE);
        }
      }
    }
    GpuMesh& gm = meshes_.Get(*g.mesh);
    // A group may name a sub-mesh for which the uploaded mesh has no range; it is skipped instead
    // of reading past the list.
    if (g.subMesh >= static_cast<int>(gm.subMeshes.size())) continue;
    const GpuMesh::Range& r = gm.subMeshes[static_cast<size_t>(g.subMesh)];
    BindInstances(gm.vao, g.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, r.count, gm.indexType, Offset(r.byteOffset),
                            static_cast<GLsizei>(g.instanceCount));
    if (pass == Pass::Shadow)
      ++stats_.shadowDrawCalls;
    else if (pass == Pass::Color)
      ++stats_.drawCalls;
  }
  // Restores the state the next pass expects. In particular glClear honours the depth mask, so
  // leaving it off would keep the next depth clear from working.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Expects lit_ to be the current program, since it writes uniforms directly. The material's own
// named values are sent last, so they override a built-in uniform of the same name; names the
// shader does not declare have no location and are skipped.
void GlBackend::ApplyMaterial(const Material& m, bool receiveShadows) {
  lit_.Set("_Color", m.color);
  lit_.Set("u_albedo", ToLinear(m.color));
  lit_.Set("u_vertexColor", IsVertexColorShader(m) ? 1 : 0);
  lit_.Set("u_unlit", IsUnlitShader(m) ? 1 : 0);
  lit_.Set("u_receiveShadows", receiveShadows ? 1 : 0);
  lit_.Set("u_emission", m.IsKeywordEnabled(Material::kEmissionKeyword) ? ToLinear(m.emissionColor()) : Vector3(0));
  for (const auto& [name, v] : m.floats())
    if (GLint loc = lit_.Location(name); loc >= 0) glUniform1f(loc, v);
  for (const auto& [name, c] : m.colors())
    if (GLint loc = lit_.Location(name); loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
  // "_Cull" 0 draws both sides (open meshes such as the sea plane).
  if (m.HasFloat("_Cull") && m.GetFloat("_Cull") == 0)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}

// Renders the depth of the casters seen from one light and returns the setup SetLitUniforms needs
// to look it up. The index refers to the camera's filtered light list. It leaves the framebuffer,
// viewport and culling changed, so RenderCamera sets them again afterwards.
ShadowSetup GlBackend::RenderShadowMap(const Camera& cam, const std::vector<Light*>& lights, int index) {
  int size = QualitySettings::ShadowMapSize();
  EnsureShadowMap(size);
  ShadowSetup s = FitShadow(cam, *lights[static_cast<size_t>(index)], size);
  s.lightIndex = index;
  // Uses its own list because cameraList_ is still waiting to be drawn by the caller.
  TimedBuild(ShadowCasterOptions(s), casterList_);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of a surface cast, so open or single-sided meshes throw shadows whichever way they
  // face the light.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more on steep surfaces, so that lit
  // surfaces do not shadow themselves through rounding.
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  depth_.Set("u_viewProj", s.viewProj);
  DrawGroups(casterList_, depth_, Pass::Shadow);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Has to run now, while the map holds this light's depths; the next camera's shadow pass draws
  // over the same texture.
  RunAfterShadowMap(*lights[static_cast<size_t>(index)]);
  return s;
}

void GlBackend::RunAfterShadowMap(const Light& light) {
  for (const auto& buffer : light.GetCommandBuffers(LightEvent::AfterShadowMap)) {
    for (const CommandBuffer::Command& c : buffer->commands()) {
      if (c.kind != CommandBuffer::Command::Kind::CopyShadowMapToGlobalTexture) continue;
      RenderTexturePtr target = ShaderGlobals::GetTexture(c.textureName);
      // The copy is made texel for texel, so a target of another size is replaced. When the map
      // goes from 1024 to 2048, a new 2048 texture is published under the same name.
      if (!target || target->width != shadowSize_ || target->height != shadowSize_) {
        target = std::make_shared<RenderTexture>(shadowSize_, shadowSize_, 0, RenderTextureFormat::ARGBHalf);
        target->name = c.textureName;
        ShaderGlobals::SetTexture(c.textureName, target);
      }
      if (!EnsureTarget(*target)) continue;
      glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
      glViewport(0, 0, shadowSize_, shadowSize_);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, shadowMap_);
      // Read the depth values themselves, then give the lit pass back its comparing sampler.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      DrawFullScreen(depthCopy_, shadowMap_, {0, 0, 1, 1});
      glBindTexture(GL_TEXTURE_2D, shadowMap_);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
  }
}

void GlBackend::SetLitUniforms(const Camera& cam, const std::vector<Light*>& lights, const ShadowSetup& shadow) {
  lit_.Use();
  lit_.Set("u_viewProj", cam.projectionMatrix() * cam.worldToCameraMatrix());
  lit_.Set("u_cameraPos", cam.transform()->position());
  // Sized for four lights. RenderCamera passes at most four, in this same order, so
  // shadow.lightIndex is a valid index into dirs as well.
  Vector3 dirs[4], cols[4];
  int n = 0;
  for (Light* l : lights) {
    if (n == 4) break;
    dirs[n] = Normalized(l->direction());
    // Intensity is applied after the conversion, so doubling it doubles the light and does not
    // quadruple it.
    cols[n] = ToLinear(l->color) * l->intensity;
    ++n;
  }
  lit_.Set("u_lightCount", n);
  if (n) {
    // Uploads the array in one call, relying on Vector3 being three packed floats.
    glUniform3fv(lit_.Location("u_lightDir"), n, &dirs[0].x);
    glUniform3fv(lit_.Location("u_lightColor"), n, &cols[0].x);
  }
  // An index of -1 matches no light, so none is shadowed when no shadow map was made for this
  // camera.
  lit_.Set("u_shadowLight", shadow.active ? shadow.lightIndex : -1);
  lit_.Set("u_shadowDir", shadow.active ? dirs[shadow.lightIndex] : Vector3(0, -1, 0));
  lit_.Set("u_lightViewProj", shadow.viewProj);
  // Scales with the world size of a shadow texel, so coarser maps get a larger offset: a texel of
  // 0.02 with a bias of 0.4 gives 0.02 * 0.4 * 2 = 0.016.
  lit_.Set("u_normalOffset", shadow.active ? shadow.texelWorld * lights[static_cast<size_t>(shadow.lightIndex)]->shadowNormalBias * 2.0f : 0.0f);
  // The size of one texel in texture coordinates, or 0 while no map has been created.
  lit_.Set("u_shadowTexel", shadowSize_ ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
  lit_.Set("u_shadowBias", shadow.depthBias);
  lit_.Set("u_shadowStrength", shadow.strength);
  lit_.Set("u_shadowSoft", shadow.soft ? 1.0f : 0.0f);
  lit_.Set("u_shadowDistance", std::max(shadow.distance, 1e-3f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);

  float k = RenderSettings::ambientIntensity;
  Vector3 sky = ToLinear(RenderSettings::ambientLight) * k;
  bool tri = RenderSettings::ambientMode == AmbientMode::Trilight;
  lit_.Set("u_ambientSky", sky);
  // Outside Trilight mode all three ambient colours are equal, so the shader's blend by direction
  // yields one flat colour without a branch.
  lit_.Set("u_ambientEquator", tri ? ToLinear(RenderSettings::ambientEquatorColor) * k : sky);
  lit_.Set("u_ambientGround", tri ? ToLinear(RenderSettings::ambientGroundColor) * k : sky);
  lit_.Set("u_fog", RenderSettings::fog ? 1 : 0);
  lit_.Set("u_fogColor", ToLinear(RenderSettings::fogColor));
  lit_.Set("u_fogRange", Vector2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
}

void GlBackend::RenderCamera(Camera& cam, int width, int height) {
  Rect pr = cam.pixelRect();
  // Rounding position and size separately can overshoot by a pixel, so the size is limited to what
  // is left. On a target 101 wide, a right half has x 50.5 and width 50.5; both round to 51 and
  // the width is cut to 50.
  int x = std::clamp(static_cast<int>(std::lround(pr.x)), 0, width);
  int y = std::clamp(static_cast<int>(std::lround(pr.y)), 0, height);
  int w = std::clamp(static_cast<int>(std::lround(pr.width)), 0, width - x);
  int h = std::clamp(static_cast<int>(std::lround(pr.height)), 0, height - y);
  // Nothing would be visible, and leaving early also spares the list building and the shadow pass.
  if (w == 0 || h == 0) return;
  currentCamera_ = &cam;

  Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  DrawList::Options o;
  o.cull = Frustum::FromMatrix(viewProj);
  o.layers = cam.cullingMask;
  o.eye = cam.transform()->position();
  TimedBuild(o, cameraList_);
  const DrawList& list = cameraList_;
  stats_.triangles += list.triangles;
  FrameStats::Current().visibleItems += static_cast<int>(list.instances.size());

  std::vector<Light*> lights;
  int shadowIndex = -1;
  for (Light* l : Light::allLights()) {
    // Lights without intensity take no slot, so a dark light cannot push a visible one out of the
    // four.
    if (l->intensity <= 0 || lights.size() == 4) continue;
    // Only the first suitable light gets a shadow. The index is the size before the push, which is
    // the position this light is about to take in the filtered list and not its place in
    // allLights.
    if (shadowIndex < 0 && l->shadows != LightShadows::None && l->shadowStrength > 0)
      shadowIndex = static_cast<int>(lights.size());
    lights.push_back(l);
  }
  ShadowSetup shadow;
  // A camera that sees nothing has no surface to receive a shadow, so the pass is skipped.
  if (shadowIndex >= 0 && !list.groups.empty()) shadow = RenderShadowMap(cam, lights, shadowIndex);

  // The shadow pass may have left its own framebuffer and viewport bound, so both are set after it
  // and not before.
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(x, y, w, h);
  if (cam.clearFlags != CameraClearFlags::Nothing) {
    // glClear ignores the viewport but obeys the scissor box, so this is what keeps the clear
    // inside the camera's rect.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // Depth is cleared for Depth and SolidColor alike. Only SolidColor also clears colour, so a
    // Depth camera draws over the image already there.
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
      const Color& b = cam.backgroundColor;
      glClearColor(b.r, b.g, b.b, 1);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // front faces wind clockwise on screen with our left-handed world
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  // Must follow the shadow pass, which supplies the shadow setup and can replace the map texture
  // bound here.
  SetLitUniforms(cam, lights, shadow);
  DrawGroups(list, lit_, Pass::Color);

  std::vector<PostEffect*> effects;
  for (PostEffect* e : cam.gameObject()->GetComponents<PostEffect>())
    if (e->isActiveAndEnabled()) effects.push_back(e);
  if (!effects.empty()) {
    // Rendered only when an effect is going to run, since the result is handed out in Blit and
    // released at the end of RunPostEffects.
    if (cam.depthTextureMode & kDepthTextureDepthNormals) RenderDepthNormals(cam, list, w, h);
    // The normals pass leaves its own target bound. The viewport matters beyond drawing, because
    // RunPostEffects reads it back to learn the camera's rect.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(x, y, w, h);
    RunPostEffects(cam, effects);
  }
  // Particles write no depth, so image effects that read it (the occlusion) would shade what lies
  // behind a cloud onto the cloud; they come after them, still depth-tested against the meshes.
  particles_.Draw(cam, viewProj);
  currentCamera_ = nullptr;
}

void GlBackend::RenderDepthNormals(const Camera& cam, const DrawList& list, int w, int h) {
  // Half floats: 8-bit normals tilt a flat floor enough for occlusion samples to sink into it.
  depthNormals_ = GetTemporary(w, h, true, true);
  glBindFramebuffer(GL_FRAMEBUFFER, depthNormals_->framebuffer);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glClearColor(0.5f, 0.5f, 1.0f, 1.0f);  // facing the camera, at the far plane
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  normals_.Use();
  // Uses the same matrices and draw list as the colour pass, so each pixel describes the surface
  // seen at that place in the image.
  normals_.Set("u_viewProj", cam.projectionMatrix() * cam.worldToCameraMatrix());
  normals_.Set("u_view", cam.worldToCameraMatrix());
  normals_.Set("u_far", cam.farClipPlane);
  // Also uploads the instances again, because a shadow pass or another camera shares the one
  // instance buffer.
  DrawGroups(list, normals_, Pass::Normals);
}

// Copies the camera's rect of the current draw target into dst, moved to its lower left corner.
// Afterwards framebuffer 0 is bound, so callers have to bind their own target before drawing.
void GlBackend::ResolveInto(RenderTexture& dst, int x, int y, int w, int h) {
  if (drawFbo_ == scene_.fbo) {
    // Multisampled: resolve first, then copy the camera's part.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
    glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, scene_.width, scene_.height,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dst.framebuffer);
  // Asks for depth only when dst has somewhere to put it.
  GLbitfield bits = GL_COLOR_BUFFER_BIT | (dst.depthTexture ? GL_DEPTH_BUFFER_BIT : 0);
  glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, bits, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Runs the effects as a chain, each reading the previous one's output, and copies the last result
// back into the camera's rect. The viewport must be that rect on entry.
void GlBackend::RunPostEffects(Camera& cam, const std::vector<PostEffect*>& effects) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  int x = vp[0], y = vp[1], w = vp[2], h = vp[3];
  RenderTexture* source = GetTemporary(w, h, true, false);
  ResolveInto(*source, x, y, w, h);
  // Effects keep reading the scene's original depth however far the chain has moved on, which is
  // why the loop below never releases source.
  cameraDepth_ = source;
  RenderTexture* current = source;
  for (PostEffect* e : effects) {
    RenderTexture* next = GetTemporary(w, h, false, false);
    e->OnRenderImage(*this, *current, *next);
    // Once read, an intermediate image can serve again. With three effects the outputs go to A, B
    // and then A again, provided the effects leave those two alone.
    if (current != source) ReleaseTemporary(current);
    current = next;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(x, y, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  DrawFullScreen(copy_, current->colorTexture, {0, 0, 1, 1});
  // Releases the source, the last image, the depth normals and anything an effect did not return.
  // Pointers from GetTemporary must therefore not be kept beyond the frame's effect chain.
  for (auto& t : temporaries_) t.inUse = false;
  cameraDepth_ = nullptr;
  depthNormals_ = nullptr;
  (void)cam;
}

// Hands out a pooled target matching size, depth and precision, or creates one. A reused target
// still holds its old image, so the user has to draw over it fully or clear it. The pool keeps its
// targets for reuse until the backend is destroyed.
RenderTexture* GlBackend::GetTemporary(int w, int h, bool depth, bool highPrecision) {
  // Effects that halve the size repeatedly can reach 0, which is not a usable texture size; it
  // becomes 1.
  w = std::max(1, w);
  h = std::max(1, h);
  for (auto& t : temporaries_) {
    RenderTexture& r = *t.texture;
    if (!t.inUse && r.width == w && r.height == h && r.hasDepth == depth && r.highPrecision == highPrecision) {
      t.inUse = true;
      return &r;
    }
  }
  auto r = std::make_unique<RenderTexture>();
  r->width = w;
  r->height = h;
  r->hasDepth = depth;
  r->highPrecision = highPrecision;
  glGenFramebuffers(1, &r->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, r->framebuffer);
  r->colorTexture = highPrecision ? MakeTexture(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, w, h, GL_LINEAR)
                                  : MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, w, h, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r->colorTexture, 0);
  if (depth) {
    r->depthTexture = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, w, h, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r->depthTexture, 0);
  }
  if (!FramebufferComplete("temporary") && highPrecision) {
    // Half floats are not renderable everywhere: fall back to 8 bits.
    glDeleteTextures(1, &r->colorTexture);
    r->colorTexture = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, w, h, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r->colorTexture, 0);
  }
  // Creating a target bound its framebuffer, so the camera's is put back. A reused target returns
  // earlier and changes no binding.
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  temporaries_.push_back({std::move(r), true});
  // The texture sits behind its own pointer, so the returned address stays valid when the pool
  // vector grows and moves its entries.
  return temporaries_.back().texture.get();
}

// Only marks the target as free; nothing is deleted. A pointer that is not from the pool matches
// nothing and is ignored.
void GlBackend::ReleaseTemporary(RenderTexture* t) {
  for (auto& e : temporaries_)
    if (e.texture.get() == t) e.inUse = false;
}

GlProgram* GlBackend::ImagePass(ImageShader& shader, int pass) {
  if (pass < 0 || pass >= shader.passCount()) return nullptr;
  CompiledPass& c = imagePasses_[{&shader, pass}];
  // Compiles on first use and again whenever the pass source changes. A failed build is stored
  // together with its source, so it is not retried on each call; null is returned until the source
  // changes.
  if (!c.program || c.source != shader.passSource(pass)) {
    c.source = shader.passSource(pass);
    c.program = std::make_unique<GlProgram>();
    c.program->Build(shader.name() + " pass " + std::to_string(pass), shaders::kFullScreenVertex,
                     std::string(shaders::kImagePassPrefix) + c.source);
  }
  return c.program->valid() ? c.program.get() : nullptr;
}

void GlBackend::Blit(const RenderTexture& src, RenderTexture& dst, ImageShader* shader, int pass) {
  GlProgram* p = shader ? ImagePass(*shader, pass) : &copy_;
  // A pass that is out of range or does not compile degrades to a plain copy, so the effect chain
  // still carries the image through.
  if (!p) p = &copy_;
  glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer);
  glViewport(0, 0, dst.width, dst.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  p->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, src.colorTexture);
  p->Set("_MainTex", 0);
  // Holds the size of one texel and then the size in pixels: an 800 by 600 source gives (0.00125,
  // 0.00167, 800, 600).
  p->Set("_MainTex_TexelSize", Vector4(1.0f / static_cast<float>(src.width), 1.0f / static_cast<float>(src.height),
                                       static_cast<float>(src.width), static_cast<float>(src.height)));
  glActiveTexture(GL_TEXTURE1);
  // Depth is available only inside RunPostEffects; at other times nothing is bound here.
  glBindTexture(GL_TEXTURE_2D, cameraDepth_ ? cameraDepth_->depthTexture : 0);
  p->Set("_CameraDepthTexture", 1);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, depthNormals_ ? depthNormals_->colorTexture : white_);
  p->Set("_CameraDepthNormalsTexture", 2);
  if (shader) {
    for (const auto& [n, v] : shader->floats()) p->Set(n, v);
    for (const auto& [n, v] : shader->ints()) p->Set(n, v);
    for (const auto& [n, v] : shader->vectors()) p->Set(n, v);
    for (const auto& [n, v] : shader->matrices()) p->Set(n, v);
    for (const auto& [n, v] : shader->vectorArrays())
      if (!v.empty()) glUniform4fv(p->Location(n), static_cast<GLsizei>(v.size()), &v[0].x);
    // Units 0 to 2 hold the source, the depth and the depth normals, so the shader's own textures
    // start at 3 and the globals continue after them.
    GLenum unit = 3;
    for (const auto& [n, t] : shader->textures()) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, t ? t->colorTexture : white_);
      p->Set(n, static_cast<int>(unit));
      ++unit;
    }
    for (const auto& [n, t] : ShaderGlobals::textures()) {
      // A texture set on the shader wins over a global of the same name, and globals the pass does
      // not declare take up no unit.
      if (shader->textures().count(n) || p->Location(n) < 0 || !t || !EnsureTarget(*t)) continue;
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, t->colorTexture);
      p->Set(n, static_cast<int>(unit));
      ++unit;
    }
  }
  p->Set("u_uvRect", Vector4(0, 0, 1, 1));
  glBindVertexArray(emptyVao_);
  // Three vertices cover the target. The empty array object supplies no attributes, so the vertex
  // shader has to place them from the vertex index alone.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Code elsewhere binds textures without choosing a unit first, so unit 0 is made active again.
  glActiveTexture(GL_TEXTURE0);
}

// Draws into whatever framebuffer and viewport are set, with the caller's depth, blend and culling
// state, so these must be arranged beforehand.
void GlBackend::DrawFullScreen(GlProgram& program, GLuint texture, const Vector4& uvRect) {
  program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  program.Set("u_uvRect", uvRect);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

GLuint GlBackend::TextureFor(const Texture2D& t) {
  if (t.width() <= 0 || t.height() <= 0) return white_;
  UploadedTexture& u = textures_[&t];
  // A new texture can be created at a destroyed one's address. Comparing the life record as well
  // as the version keeps it from getting the old image.
  if (u.name && u.life == t.life() && u.version == t.version()) return u.name;
  if (!u.name) glGenTextures(1, &u.name);
  u.life = t.life();
  u.version = t.version();
  glBindTexture(GL_TEXTURE_2D, u.name);
  // Rows are stored top first; GL wants the bottom row first.
  size_t row = static_cast<size_t>(t.width()) * static_cast<size_t>(t.bytesPerPixel());
  std::vector<uint8_t> flipped(t.pixels().size());
  // Copies rows in reverse: with a height of 3, row 0 comes from row 2, row 1 stays and row 2
  // comes from row 0.
  for (int r = 0; r < t.height(); ++r)
    std::memcpy(&flipped[static_cast<size_t>(r) * row], &t.pixels()[static_cast<size_t>(t.height() - 1 - r) * row],
                row);
  bool rgba = t.format() == TextureFormat::RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t.width(), t.height(), 0, rgba ? GL_RGBA : GL_RED,
               GL_UNSIGNED_BYTE, flipped.data());
  GLint filter = t.bilinear ? GL_LINEAR : GL_NEAREST;
  GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return u.name;
}

// Collects the interface's batches from the draw event and draws them over the window in list
// order. Depth testing is off, so a later batch covers an earlier one.
void GlBackend::DrawUi(int width, int height) {
  uiList_.Clear();
  auto start = std::chrono::steady_clock::now();
  UiDraw::OnDraw().Invoke(uiList_);  // canvases lay out, shape text and batch here
  FrameStats::Current().uiMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (uiList_.batches().empty()) return;
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Replaces the whole buffer each frame, so the geometry has to be uploaded again even when
  // nothing moved.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiList_.vertices().size() * sizeof(UiVertex)),
               uiList_.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiList_.indices().size() * sizeof(uint32_t)),
               uiList_.indices().data(), GL_STREAM_DRAW);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ui_.Use();
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawList::Batch& b : uiList_.batches()) {
    if (b.indexCount == 0) continue;
    if (b.clip) {
      Rect c = b.clip->Intersect(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
      // A clip region entirely outside the window leaves nothing to draw, so the batch is dropped
      // without a draw call.
      if (c.width <= 0 || c.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
                static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
    } else {
      // An unclipped batch may follow a clipped one and must not inherit its scissor box.
      glDisable(GL_SCISSOR_TEST);
    }
    // Stays white for plain shapes and for a render texture that cannot be set up, so the batch is
    // still drawn.
    GLuint tex = white_;
    if (b.brush.texture)
      tex = TextureFor(*b.brush.texture);
    else if (b.brush.renderTexture && EnsureTarget(*b.brush.renderTexture))
      tex = b.brush.renderTexture->colorTexture;
    glBindTexture(GL_TEXTURE_2D, tex);
    ui_.Set("u_projection", b.projection);
    ui_.Set("u_mode", static_cast<int>(b.brush.mode));
    ui_.Set("u_outlineWidth", b.brush.outlineWidth);
    ui_.Set("u_outlineColor", b.brush.outlineColor);
    ui_.Set("u_softness", b.brush.softness);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   Offset(b.firstIndex * sizeof(uint32_t)));
    ++stats_.uiDrawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Zeroes the names after deleting, so the target can be freed again or rebuilt by EnsureTarget.
void GlBackend::FreeTarget(UserTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteTextures(1, &t.depth);
  t.fbo = t.color = t.depth = 0;
}

// Makes sure a render texture has GL storage matching its current size and format and writes the
// names into it. It returns at once when nothing changed, so it can be called before each use. A
// rebuild discards the old image.
bool GlBackend::EnsureTarget(RenderTexture& rt) {
  if (rt.width <= 0 || rt.height <= 0) return false;
  UserTarget& t = targets_[&rt];
  // The life record tells a new object at a reused address from the old one, and the framebuffer
  // comparison catches a texture whose own fields no longer name this target.
  if (t.fbo && t.life == rt.life() && t.width == rt.width && t.height == rt.height &&
      t.highPrecision == rt.highPrecision && t.hasDepth == rt.hasDepth && rt.framebuffer == t.fbo)
    return true;
  FreeTarget(t);
  t.life = rt.life();
  t.width = rt.width;
  t.height = rt.height;
  t.highPrecision = rt.highPrecision;
  t.hasDepth = rt.hasDepth;
  GLint previous = 0;
  // This can be called in the middle of a pass, so the bound framebuffer is remembered and put
  // back at the end.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  t.color = rt.highPrecision ? MakeTexture(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, rt.width, rt.height, GL_LINEAR)
                             : MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, rt.width, rt.height, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  // Drawing needs depth even when nobody reads it.
  t.depth = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, rt.width, rt.height, GL_NEAREST);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
  // Half-float colour cannot be rendered to on all ES 3.0 devices, so the colour texture is
  // swapped for an 8-bit one. The requested precision stays recorded in t, which keeps the next
  // call from rebuilding it.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && rt.highPrecision) {
    glDeleteTextures(1, &t.color);
    t.color = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, rt.width, rt.height, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  }
  bool ok = FramebufferComplete("render texture");
  // Starts transparent black, whatever state the caller is in.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST), depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear needed depth writes on and scissoring off; both go back to what the caller had.
  glDepthMask(depthMask);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  rt.framebuffer = t.fbo;
  rt.colorTexture = t.color;
  // The depth texture is attached either way but published only on request, so a zero here does
  // not mean that drawing goes untested.
  rt.depthTexture = rt.hasDepth ? t.depth : 0;
  return ok;
}

// Returns RGBA bytes with the top row first, or an empty vector when the target cannot be set up.
// The read waits for the GPU to finish drawing, which makes it costly within a frame.
std::vector<uint8_t> GlBackend::ReadPixels(RenderTexture& rt) {
  std::vector<uint8_t> out;
  if (!EnsureTarget(rt)) return out;
  std::vector<uint8_t> bottomFirst(static_cast<size_t>(rt.width) * rt.height * 4);
  out.resize(bottomFirst.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, rt.framebuffer);
  glReadPixels(0, 0, rt.width, rt.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  size_t row = static_cast<size_t>(rt.width) * 4;
  // GL returns the bottom row first, so rows are reversed: with a height of 2, output row 0 comes
  // from row 1.
  for (int r = 0; r < rt.height; ++r)
    std::memcpy(&out[static_cast<size_t>(r) * row], &bottomFirst[static_cast<size_t>(rt.height - 1 - r) * row], row);
  return out;
}

std::vector<uint8_t> GlBackend::ReadPixels(int width, int height) const {
  std::vector<uint8_t> bottomFirst(static_cast<size_t>(width) * height * 4), out(bottomFirst.size());
  // Framebuffer 0 is the window, so this reads the final picture with the interface on it and not
  // the scene target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  size_t row = static_cast<size_t>(width) * 4;
  for (int r = 0; r < height; ++r)
    std::memcpy(&out[static_cast<size_t>(r) * row], &bottomFirst[static_cast<size_t>(height - 1 - r) * row], row);
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the window has no meaningful alpha
  return out;
}

}  // namespace pel::detail

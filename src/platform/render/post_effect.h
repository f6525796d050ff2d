// Post effects: components on a camera's object that turn the camera's image into a new one
// (image in, image out), with temporary render targets and full-screen shader passes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_texture.h"

namespace pel {

class Camera;

/// Full-screen fragment passes for post effects, written in GLSL ES 3.00. Each pass source is
/// put after a prefix that declares `in vec2 uv;`, `out vec4 fragColor;`, `uniform sampler2D
/// _MainTex;` (the source image), `uniform vec4 _MainTex_TexelSize;` (1/w, 1/h, w, h) and `uniform
/// sampler2D _CameraDepthTexture;` (the camera's depth, 0..1 as in GL) and `uniform sampler2D
/// _CameraDepthNormalsTexture;` (when the camera's depthTextureMode asks for it: view-space normal
/// as rgb * 2 - 1, with GL's eye space looking down -z, and view distance / farClipPlane in a;
/// white otherwise). Values set here are
/// applied to every pass that declares a uniform of that name.
class ImageShader {
 public:
  explicit ImageShader(std::string name, std::vector<std::string> passSources)
      : name_(std::move(name)), passes_(std::move(passSources)) {}

  const std::string& name() const { return name_; }
  int passCount() const { return static_cast<int>(passes_.size()); }
  const std::string& passSource(int pass) const { return passes_.at(static_cast<size_t>(pass)); }

  void SetFloat(const std::string& n, float v) { floats_[n] = v; }
  void SetInt(const std::string& n, int v) { ints_[n] = v; }
  void SetVector(const std::string& n, const Vector4& v) { vectors_[n] = v; }
  void SetMatrix(const std::string& n, const Matrix4x4& m) { matrices_[n] = m; }
  /// A uniform array `vec4 name[N]`; extra entries beyond N are ignored by GL.
  void SetVectorArray(const std::string& n, std::vector<Vector4> v) { vectorArrays_[n] = std::move(v); }
  /// A sampler2D reading the colour of `t` (null unbinds).
  void SetTexture(const std::string& n, const RenderTexture* t) { textures_[n] = t; }

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, int>& ints() const { return ints_; }
  const std::map<std::string, Vector4>& vectors() const { return vectors_; }
  const std::map<std::string, Matrix4x4>& matrices() const { return matrices_; }
  const std::map<std::string, std::vector<Vector4>>& vectorArrays() const { return vectorArrays_; }
  const std::map<std::string, const RenderTexture*>& textures() const { return textures_; }

 private:
  std::string name_;
  std::vector<std::string> passes_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, Matrix4x4> matrices_;
  std::map<std::string, std::vector<Vector4>> vectorArrays_;
  std::map<std::string, const RenderTexture*> textures_;
};

/// What a post effect may use while it runs; valid only during OnRenderImage.
class PostEffectContext {
 public:
  virtual ~PostEffectContext() = default;
  /// A target of this size, released by ReleaseTemporary (or at the end of the camera's effects).
  virtual RenderTexture* GetTemporary(int width, int height, bool depth = false, bool highPrecision = false) = 0;
  virtual void ReleaseTemporary(RenderTexture* t) = 0;
  /// Draws `src` into `dst` through one pass of `shader` (a plain copy when null).
  virtual void Blit(const RenderTexture& src, RenderTexture& dst, ImageShader* shader = nullptr, int pass = 0) = 0;
  virtual const Camera& camera() const = 0;
};

class PostEffect : public Component {
 public:
  /// Called after the camera drew, in component order; must write `dst` (a copy at least).
  virtual void OnRenderImage(PostEffectContext& context, const RenderTexture& src, RenderTexture& dst) = 0;
};

}  // namespace pel

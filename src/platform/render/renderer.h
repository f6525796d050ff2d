// Renderer: draws the scene's cameras, lights, fog and shadows, then the UI, with OpenGL ES 3.0.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pel {

class RenderTexture;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;        ///< scene draws of all cameras (instanced: one per mesh and material)
  int shadowDrawCalls = 0;  ///< draws into the shadow map
  int uiDrawCalls = 0;
  int64_t triangles = 0;    ///< scene triangles drawn, instances counted
  int64_t meshUploads = 0;  ///< uploads since the renderer started (whole meshes or changed parts)
  int64_t meshBytesUploaded = 0;  ///< bytes of mesh data sent since the renderer started
};

namespace detail {
class GlBackend;
}

/// Needs a current OpenGL ES 3.0 context for its whole life (create and destroy it in that context).
///
/// Shaders by material: "Standard" (lit main colour), "VertexColor" (lit, main colour times the
/// mesh's vertex colours: the baked material), "Unlit" and "UnlitVertexColor" (no lighting, still
/// fogged), "Transparent" or the keyword "_ALPHABLEND" (lit, blended, drawn after the opaque
/// meshes, far to near). The keyword "_EMISSION" adds the colour "_EmissionColor". Other float and
/// colour properties reach the shader as uniforms of the same name when it declares them.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Compiles the shaders and makes the targets; false (with a log line) when the context lacks them.
  bool Init();
  /// Draws one frame into the default framebuffer of `width` x `height` pixels.
  void Render(int width, int height);
  /// The default framebuffer as RGBA8, top row first (call after Render, before presenting).
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  /// A render texture's colour as RGBA8, top row first (empty when it has no size).
  std::vector<uint8_t> ReadPixels(RenderTexture& texture);
  const RenderStats& stats() const;
  /// Waits until the GPU has finished every command (benchmarks time whole frames with it).
  void Finish() const;

 private:
  std::unique_ptr<detail::GlBackend> impl_;
};

/// Writes RGBA8 pixels (top row first) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace pel

// Renderer: the public face of the GLES3 backend.
#include "platform/render/renderer.h"

#include "platform/render/detail/gl.h"
#include "platform/render/detail/gl_backend.h"

namespace pel {

// Forwards calls to the GlBackend made in the constructor, which keeps GL types out of the public
// header; Finish alone calls GL directly.
Renderer::Renderer() : impl_(std::make_unique<detail::GlBackend>()) {}
// Defined here because unique_ptr needs the complete GlBackend type to delete it, and the header
// only declares it.
Renderer::~Renderer() = default;
bool Renderer::Init() { return impl_->Init(); }
void Renderer::Render(int width, int height) { impl_->Render(width, height); }
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const { return impl_->ReadPixels(width, height); }
std::vector<uint8_t> Renderer::ReadPixels(RenderTexture& texture) { return impl_->ReadPixels(texture); }
const RenderStats& Renderer::stats() const { return impl_->stats(); }
void Renderer::Finish() const { glFinish(); }

}  // namespace pel

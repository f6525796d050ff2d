// EnableDepthBuffer: takes the camera on its own object when it has none.
#include "services/enable_depth_buffer.h"

#include "platform/content/registry.h"
#include "platform/render/camera.h"

void EnableDepthBuffer::Update() {
  if (!m_camera) m_camera = GetComponent<pel::Camera>();
  pel::Camera* cam = m_camera.get();
  if (cam && cam->depthTextureMode == pel::kDepthTextureNone) cam->depthTextureMode = pel::kDepthTextureDepth;
}

PEL_REGISTER_COMPONENT(EnableDepthBuffer) { PEL_FIELD(m_camera); }

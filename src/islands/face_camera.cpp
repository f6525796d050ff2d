// FaceCamera: the blend of the remembered axis and the way to the camera.
#include "islands/face_camera.h"

#include "platform/content/registry.h"
#include "platform/render/camera.h"

namespace {
pel::Vector3 Axis(const pel::Transform* t, FaceCamera::FaceMode m) {
  switch (m) {
    case FaceCamera::FaceMode::forward: return t->forward();
    case FaceCamera::FaceMode::right: return t->right();
    case FaceCamera::FaceMode::up: break;
  }
  return t->up();
}
}  // namespace

void FaceCamera::Start() { v3OriginalUp = Axis(transform(), faceMode); }

void FaceCamera::Update() {
  const pel::Camera* cam = pel::Camera::main();
  if (!cam) return;
  pel::Transform* t = transform();
  const pel::Vector3 p = t->position();
  pel::Vector3 c = cam->transform()->position();
  if (bDontTilt) c.y = p.y;
  const pel::Vector3 axis = v3OriginalUp + pel::Clamp01(fBlendFactor) * ((c - p) - v3OriginalUp);
  if (pel::SqrMagnitude(axis) < 1e-12f) return;
  // The chosen axis takes the new direction by the smallest turn from where it points now.
  t->SetRotation(pel::FromToRotation(Axis(t, faceMode), axis) * t->rotation());
}

PEL_REGISTER_ENUM(FaceCamera::FaceMode) {
  PEL_VALUE(forward);
  PEL_VALUE(up);
  PEL_VALUE(right);
}
PEL_REGISTER_COMPONENT(FaceCamera) {
  PEL_FIELD(fBlendFactor);
  PEL_FIELD(bDontTilt);
  PEL_FIELD(faceMode);
}

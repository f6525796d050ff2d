// FlyingCamera: mouse look, keys fly along the view, Space and Left Shift rise and sink.
#include "feedback/flying_camera.h"

#include "platform/content/registry.h"
#include "platform/input/input.h"

namespace {
// Opposite keys cancel to 0, and holding both keys of one side still gives 1, not 2.
float KeyAxis(pel::KeyCode plus, pel::KeyCode plus2, pel::KeyCode minus, pel::KeyCode minus2) {
  using pel::Input;
  const float p = (Input::GetKey(plus) || Input::GetKey(plus2)) ? 1.0f : 0.0f;
  const float m = (Input::GetKey(minus) || Input::GetKey(minus2)) ? 1.0f : 0.0f;
  return p - m;
}
}  // namespace

void FlyingCamera::Start() {
  const pel::Vector3 e = pel::EulerAngles(transform()->rotation());
  // Angles above 180 are folded to negative ones, so a start pitch of 350 becomes -10. Left at
  // 350, the clamp in Update would throw the view to 90 on the first frame.
  pitch = e.x > 180 ? e.x - 360 : e.x;
  yaw = e.y;
}

void FlyingCamera::Update() {
  using pel::KeyCode;
  const float dt = pel::Time::deltaTime;
  const pel::Vector2 mouse = pel::Input::mouseDelta();
  pitch = pel::Clamp(pitch - mouse.y * lookSpeed * dt, -90.0f, 90.0f);
  yaw += mouse.x * lookSpeed * dt;
  pel::Transform* t = transform();
  // The rotation is set before the position is worked out, so the direction vectors read below
  // already follow this frame's mouse movement.
  t->SetRotation(pel::Euler(pitch, yaw, 0));
  pel::Vector3 p = t->position();
  p += t->forward() * (KeyAxis(KeyCode::W, KeyCode::Up, KeyCode::S, KeyCode::Down) * movementSpeed * dt);
  p += t->right() * (KeyAxis(KeyCode::D, KeyCode::Right, KeyCode::A, KeyCode::Left) * movementSpeed * dt);
  const float rise = (pel::Input::GetKey(KeyCode::Space) ? 1.0f : 0.0f) +
                     (pel::Input::GetKey(KeyCode::LeftShift) ? -1.0f : 0.0f);
  p += t->up() * (rise * movementSpeed * dt);
  t->SetPosition(p);
}

PEL_REGISTER_COMPONENT(FlyingCamera) {
  PEL_FIELD(movementSpeed);
  PEL_FIELD(lookSpeed);
}

// CameraController: the rig's pivot control (keys, screen border, drag, pinch, turn and tilt).
#include "feedback/camera_controller.h"

#include <cmath>

#include "buildings/ui_tooltip.h"
#include "feedback/input_manager.h"
#include "persistence/save_load_manager.h"
#include "persistence/settings_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"

PEL_RESET_HOOK(camera_controller) {
  CameraController::instance = nullptr;
  CameraController::singleton = nullptr;
}

namespace {

using BS = InputManager::ButtonState;
bool Held(BS s) { return s == BS::Down || s == BS::Pressed; }

// Drag deltas arrive per frame; turning them by a fixed frame's worth keeps a mouse movement
// worth the same angle at any frame rate.
constexpr float kDragFrame = 1.0f / 60.0f;
constexpr float kTurnStep = 5.0f;

// Smoothing approaches its target without end; this close it is there, so a view at rest is
// exactly still.
constexpr float kRestAngle = 1e-4f;
constexpr float kRestDistance = 1e-7f;

float Damp(float current, float target, float& velocity, float smoothTime, float dt) {
  float out = pel::SmoothDamp(current, target, velocity, smoothTime, dt);
  if (std::fabs(out - target) < kRestAngle && std::fabs(velocity) < kRestAngle) {
    velocity = 0;
    out = target;
  }
  return out;
}

pel::Vector3 Damp(const pel::Vector3& current, const pel::Vector3& target, pel::Vector3& velocity, float smoothTime,
                  float dt) {
  pel::Vector3 out = pel::SmoothDamp(current, target, velocity, smoothTime, dt);
  if (pel::SqrMagnitude(out - target) < kRestDistance * kRestDistance &&
      pel::SqrMagnitude(velocity) < kRestDistance * kRestDistance) {
    velocity = pel::vec3::zero;
    out = target;
  }
  return out;
}

// The view's own axes laid flat: pans move over the island, never up or down.
pel::Vector3 Flat(const pel::Vector3& v) { return pel::Normalized(pel::Vector3(v.x, 0, v.z)); }

}  // namespace

void CameraController::Awake() {
  instance = this;
  singleton = this;
}

void CameraController::Start() {
  saveLoadManager = SaveLoadManager::singleton.get();
  const pel::Vector3 e = pel::EulerAngles(transform()->rotation());
  fRoll = e.z;
  v3NextPosition = transform()->position();
  qNextRotation = transform()->rotation();
  qWritten_ = qNextRotation;
}

void CameraController::ResetTutorialStats() {
  fMovementWithKeys = 0;
  fMovementWithMouse = 0;
  fRotationWithKeys = 0;
  fRotationWithMouse = 0;
}

// The on-screen turn buttons are the phone's turn keys, so they count for the tutorial's turn step.
void CameraController::AddRotationLeft() {
  fDesiredRotation += kTurnStep;
  fRotationWithKeys += kTurnStep;
  if (UITooltip::singleton) UITooltip::singleton->Disable();
}

void CameraController::AddRotationRight() {
  fDesiredRotation -= kTurnStep;
  fRotationWithKeys += kTurnStep;
  if (UITooltip::singleton) UITooltip::singleton->Disable();
}

void CameraController::SetToDefaultPos() {
  v3NextPosition.x = 0;
  v3NextPosition.z = 0;
  v3NextPosition.y = transform()->position().y;
  transform()->SetPositionAndRotation(v3NextPosition, qNextRotation);
  qWritten_ = qNextRotation;
}

bool CameraController::IsPointerOverUIObject() {
  const pel::EventSystem* es = pel::EventSystem::current();
  return es && es->IsPointerOverGameObject();
}

bool CameraController::BInTransition() const {
  return saveLoadManager &&
         saveLoadManager->ETransitionStateCurrent() != SaveLoadManager::EtransitionState::NotInTransition;
}

namespace {
// Input is held back as a whole while it is locked or the window has lost focus.
bool InputBlocked() {
  const InputManager* im = InputManager::Singleton();
  return !im || im->InputLocked || !pel::Input::hasFocus();
}
}  // namespace

bool CameraController::GroundAt(const pel::Vector2& pixel, float height, pel::Vector3& out) const {
  const pel::Camera* cam = ZoomCamera ? ZoomCamera.get() : pel::Camera::main();
  if (!cam) return false;
  const pel::Ray ray = cam->ScreenPointToRay(pel::Vector3(pixel, 0));
  // A ray at or above the horizon meets no ground worth grabbing.
  if (ray.direction.y > -1e-3f) return false;
  const float t = (height - ray.origin.y) / ray.direction.y;
  if (t <= 0) return false;
  out = ray.origin + ray.direction * t;
  return true;
}

float CameraController::GrabHeight(const pel::Vector2& pixel) const {
  const pel::Camera* cam = ZoomCamera ? ZoomCamera.get() : pel::Camera::main();
  if (!cam) return fGroundHeight;
  pel::RaycastHit hit;
  const pel::Ray ray = cam->ScreenPointToRay(pel::Vector3(pixel, 0));
  if (pel::Physics::Raycast(ray.origin, ray.direction, hit, cam->farClipPlane, lmDragGround)) return hit.point.y;
  return fGroundHeight;
}

pel::Vector3 CameraController::Bounded(pel::Vector3 p) const {
  const float m = fMaxTranslationDistance;
  if (p.x - v3TranslationOrigin.x > m)
    p.x = v3TranslationOrigin.x + m;
  else if (p.x - v3TranslationOrigin.x < -m)
    p.x = v3TranslationOrigin.x - m;
  if (p.z - v3TranslationOrigin.z > m)
    p.z = v3TranslationOrigin.z + m;
  else if (p.z - v3TranslationOrigin.z < -m)
    p.z = v3TranslationOrigin.z - m;
  return p;
}

void CameraController::Pan(const pel::Vector3& delta) {
  const pel::Vector3 p = Bounded(transform()->position() + pel::Vector3(delta.x, 0, delta.z));
  transform()->SetPosition(p);
  v3NextPosition = p;
}

void CameraController::MouseControl() {
  const int n = pel::Input::touchCount();
  if (n == 0) {
    movingNow = false;
    bPinchPlaneSet = false;
    return;
  }
  if (n < 2) return;  // one finger pans (below); after a pinch nothing until every finger is up
  movingNow = true;
  const pel::Touch& t1 = pel::Input::GetTouch(0);
  const pel::Touch& t2 = pel::Input::GetTouch(1);
  const bool fresh = t2.phase == pel::TouchPhase::Began || t1.phase == pel::TouchPhase::Began ||
                     t1.fingerId != oldTouch1.fingerId || t2.fingerId != oldTouch2.fingerId;
  if (!fresh && ZoomCamera && !BInTransition() && !InputBlocked()) {
    const pel::Vector2 oldCentre = (oldTouch1.position + oldTouch2.position) * 0.5f;
    const pel::Vector2 newCentre = (t1.position + t2.position) * 0.5f;
    if (!bPinchPlaneSet) {
      fPinchPlaneHeight = GrabHeight(oldCentre);
      bPinchPlaneSet = true;
    }
    pel::Vector3 before, after;
    const bool hadGround = GroundAt(oldCentre, fPinchPlaneHeight, before);
    const float dOld = glm::length(oldTouch1.position - oldTouch2.position);
    const float dNew = glm::length(t1.position - t2.position);
    // Spreading the fingers narrows the view.
    ZoomCamera->fieldOfView = pel::Clamp(ZoomCamera->fieldOfView + (dNew - dOld) / -20.0f, 15.0f, 50.0f);
    // The ground under the fingers' centre stays under it, so the pinch zooms about it and a
    // two-finger move pans.
    if (hadGround && GroundAt(newCentre, fPinchPlaneHeight, after)) Pan(before - after);
  }
  oldTouch1 = t1;
  oldTouch2 = t2;
}

void CameraController::DragPan(bool held, const pel::Vector3& pointer3) {
  const pel::Vector2 pointer(pointer3.x, pointer3.y);
  if (!held) {
    bDragging = false;
    bDragPressOffUI = false;
    return;
  }
  const InputManager* im = InputManager::Singleton();
  if (im && im->inputDataCurrent.bsCameraDragPan == BS::Down) {
    // A drag that begins on the interface (a slider, the bar) never pans.
    bDragPressOffUI = !IsPointerOverUIObject();
    bDragging = false;
    v2DragPressPos = pointer;
    return;
  }
  if (!bDragPressOffUI) return;
  if (!bDragging) {
    const float h = static_cast<float>(pel::Screen::height());
    if (glm::length(pointer - v2DragPressPos) <= fDragStartDistance * h) return;
    // The pan catches up with the distance travelled before it began, so the point grabbed at
    // the press stays under the pointer.
    bDragging = true;
    v2DragLastPos = v2DragPressPos;
    fDragPlaneHeight = GrabHeight(v2DragPressPos);
  }
  pel::Vector3 from, to;
  if (!IsPointerOverUIObject() && GroundAt(v2DragLastPos, fDragPlaneHeight, from) &&
      GroundAt(pointer, fDragPlaneHeight, to)) {
    const pel::Vector3 move = (from - to) * fDragTranslationSpeed;
    fTranslationDragHorizontal = glm::dot(move, Flat(transform()->right()));
    fTranslationDragVertical = glm::dot(move, Flat(transform()->forward()));
    v3DesiredDragTranslation = pel::Vector3(move.x, 0, move.z);
  }
  v2DragLastPos = pointer;
}

void CameraController::ReadInput(float dt) {
  const InputManager* im = InputManager::Singleton();
  if (!im) return;
  const InputManager::InputData& d = im->inputDataCurrent;
  const bool mouseMode = im->InputModeCurrent() == InputManager::InputMode::Mouse;
  const pel::Vector3 right = Flat(transform()->right());
  const pel::Vector3 forward = Flat(transform()->forward());

  // Keys: Q and E turn, the tilt keys tilt, the pan keys pan in the view's frame.
  fRotationInput = fRotationSpeed * dt * -(d.fCameraRotate * static_cast<float>(iIsRotationInverted()));
  fRotationWithKeys += std::fabs(fRotationInput);
  fDesiredRotation += fRotationInput;
  fTiltInput = d.fCameraTilt * static_cast<float>(iIsTiltInverted());
  fDesiredTilt += fTiltInput * fTiltSpeed * dt;
  fMoveXInput = d.fCameraMoveX;
  fMoveYInput = d.fCameraMoveZ;
  v3DesiredTranslation = right * (fButtonTranslationSpeed * fMoveXInput * dt) +
                         forward * (fButtonTranslationSpeed * fMoveYInput * dt);
  fMovementWithKeys += glm::length(v3DesiredTranslation);

  // Screen border. A blank record puts the pointer in a corner, so it is not read while blank.
  if (bScreenBorderScroll) {
    const pel::Vector3 p = d.v3PointerScreenPos;
    const float w = static_cast<float>(pel::Screen::width());
    const float h = static_cast<float>(pel::Screen::height());
    fMouseMoveXInput = 0;
    fMouseMoveYInput = 0;
    if (!InputBlocked()) {
      if (p.x <= screenBorderBuffer)
        fMouseMoveXInput = -1;
      else if (p.x >= w - screenBorderBuffer)
        fMouseMoveXInput = 1;
      if (p.y <= screenBorderBuffer)
        fMouseMoveYInput = -1;
      else if (p.y >= h - screenBorderBuffer)
        fMouseMoveYInput = 1;
    }
    v3DesiredBorderTranslation = right * (fBorderTranslationSpeed * fMouseMoveXInput * dt) +
                                 forward * (fBorderTranslationSpeed * fMouseMoveYInput * dt);
  }

  // Drag panning: one finger or the mouse, off the interface, not while a building is placed
  // unless the player allows it.
  v3DesiredDragTranslation = pel::vec3::zero;
  fTranslationDragHorizontal = 0;
  fTranslationDragVertical = 0;
  const UiBuildingButtonManager* placement = UiBuildingButtonManager::singleton.get();
  const bool previewing = placement && placement->GoBuildingPreview();
  const SettingsManager* settings = SettingsManager::singleton.get();
  const bool dragInBuildMode = !settings || settings->currentData.gameplayData.dragCameraInBuildmode;
  const bool mayDrag = pel::Input::touchCount() <= 1 && !movingNow && bReactToDeltaInputs &&
                       (!previewing || dragInBuildMode);
  DragPan(mayDrag && mouseMode && Held(d.bsCameraDragPan), d.v3PointerScreenPos);
  fMovementWithMouse += glm::length(v3DesiredDragTranslation);

  // Dragging with the turn button held tilts (vertical) and turns (horizontal) the view.
  const bool rotateHeld = mouseMode && Held(d.bsCameraDragRotate);
  fRotationDragVertical = 0;
  fRotationDragHorizontal = 0;
  if (Held(d.bsCameraDragTilt) && rotateHeld && !movingNow) {
    fRotationDragVertical = -(d.v2CameraDragDelta.y * static_cast<float>(iIsDragTiltInverted()));
    const float tilt = fDragTiltSpeed * fRotationDragVertical * kDragFrame;
    fDesiredTilt += tilt;
    fRotationWithMouse += std::fabs(tilt);
  }
  if (rotateHeld && bAllowCamMouseRotation && !movingNow) {
    fRotationDragHorizontal = d.v2CameraDragDelta.x * static_cast<float>(iIsDragRotationInverted());
    const float turn = fDragRotationSpeed * fRotationDragHorizontal * kDragFrame;
    fDesiredRotation += turn;
    fRotationWithMouse += std::fabs(turn);
  }

  // The tilt returns to level a while after the last tilt input.
  if (fTiltInput == 0 && fRotationDragVertical == 0 && !rotateHeld && fCurrentTilt != 0) {
    fTiltSnapBackTimer += dt;
    if (fTiltSnapBackTimer >= fTiltSnapBackDelay)
      fDesiredTilt = Damp(fDesiredTilt, 0, fTiltSnapBackDampRef, fTiltSnapBackSmoothTime, dt);
  } else {
    fTiltSnapBackTimer = 0;
    fTiltSnapBackDampRef = 0;
  }
}

void CameraController::Update() {
  const float dt = pel::Time::deltaTime;
  MouseControl();
  if (!BInTransition()) {
    ReadInput(dt);
  } else {
    // A pan under way stops with the transition rather than carrying the camera off.
    v3DesiredTranslation = pel::vec3::zero;
    v3DesiredBorderTranslation = pel::vec3::zero;
    v3DesiredDragTranslation = pel::vec3::zero;
    bDragging = false;
    bDragPressOffUI = false;
  }
  fDesiredTilt = pel::Clamp(fDesiredTilt, fTiltLowLimit, fTiltHighLimit);

  fCurrentRotation = Damp(fCurrentRotation, fDesiredRotation, fRotationDampRef, fRotationSmoothTime, dt);
  fCurrentTilt = Damp(fCurrentTilt, fDesiredTilt, fTiltDampRef, fTiltSmoothTime, dt);
  v3CurrentTranslation = Damp(v3CurrentTranslation, v3DesiredTranslation, v3TranslationRef,
                              fButtonTranslationSmoothTime, dt);
  v3CurrentBorderTranslation = Damp(v3CurrentBorderTranslation, v3DesiredBorderTranslation,
                                    v3BorderTranslationRef, fBorderTranslationSmoothTime, dt);
  v3CurrentDragTranslation = Damp(v3CurrentDragTranslation, v3DesiredDragTranslation, v3DragTranslationRef,
                                  fDragTranslationSmoothTime, dt);

  qNextRotation = pel::Euler(fCurrentTilt, fCurrentRotation, fRoll);
  const pel::Vector3 present = transform()->position();
  // Pushing at a border takes over from the keys.
  if (!bScreenBorderScroll || glm::length(v3DesiredBorderTranslation) < 1e-5f)
    v3NextPosition = present + v3CurrentTranslation + v3CurrentBorderTranslation;
  else
    v3NextPosition = present + v3CurrentBorderTranslation;
  v3NextPosition += v3CurrentDragTranslation;
  v3NextPosition = Bounded(v3NextPosition);
  // A view at rest is not rewritten, so nothing below it counts as moved.
  if (v3NextPosition != present || qNextRotation != qWritten_) {
    transform()->SetPositionAndRotation(v3NextPosition, qNextRotation);
    qWritten_ = qNextRotation;
  }
}

PEL_REGISTER_COMPONENT(CameraController) {
  PEL_FIELD(bReactToDeltaInputs);
  PEL_FIELD(fRotationSpeed);
  PEL_FIELD(bInvertRotation);
  PEL_FIELD(fTiltSpeed);
  PEL_FIELD(bInvertTilt);
  PEL_FIELD(fDragRotationSpeed);
  PEL_FIELD(bDragInvertRotation);
  PEL_FIELD(fDragTiltSpeed);
  PEL_FIELD(bDragInvertTilt);
  PEL_FIELD(fButtonTranslationSpeed);
  PEL_FIELD(fBorderTranslationSpeed);
  PEL_FIELD(fDragTranslationSpeed);
  PEL_FIELD(fMaxTranslationDistance);
  PEL_FIELD(v3TranslationOrigin);
  PEL_FIELD(bScreenBorderScroll);
  PEL_FIELD(fRotationSmoothTime);
  PEL_FIELD(fTiltSmoothTime);
  PEL_FIELD(fButtonTranslationSmoothTime);
  PEL_FIELD(fBorderTranslationSmoothTime);
  PEL_FIELD(fDragTranslationSmoothTime);
  PEL_FIELD(fTiltHighLimit);
  PEL_FIELD(fTiltLowLimit);
  PEL_FIELD(fTiltSnapBackSmoothTime);
  PEL_FIELD(fTiltSnapBackDelay);
  PEL_FIELD(fDragStartDistance);
  PEL_FIELD(fGroundHeight);
  PEL_FIELD(lmDragGround);
  PEL_FIELD(bAllowCamMouseRotation);
  PEL_FIELD(ZoomCamera);
  PEL_METHOD(AddRotationLeft);
  PEL_METHOD(AddRotationRight);
  PEL_METHOD(SetToDefaultPos);
}

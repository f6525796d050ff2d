// CameraZoom: zoom steps from the input record and the eased return at every transition.
#include "feedback/camera_zoom.h"

#include "feedback/input_manager.h"
#include "feedback/main_camera.h"
#include "persistence/save_load_manager.h"
#include "placement/ui_building_button_manager.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"

// Keeps one zoom level between 0 and 1 and turns it into a shift along local forward, a narrower
// field of view, or both. Update adds input steps to the level, while ZoomToDefault eases it back
// to 0; both hand the result to UpdateZoom, which moves the cameras. Start has to find the input
// manager first, since Update does nothing without it. The transition event starts the ease, and
// Update stays out of the way while the transition lasts.
PEL_RESET_HOOK(camera_zoom) { CameraZoom::singleton = nullptr; }

void CameraZoom::Awake() { singleton = this; }

void CameraZoom::Start() {
  transform()->SetLocalPosition(v3OriginalLocalPos);
  uiCamTransform = camUICam ? camUICam->transform() : nullptr;
  cam = MainCamera::Cam() ? MainCamera::Cam() : pel::Camera::main();
  saveLoadManager = SaveLoadManager::singleton.get();
  inputManager = InputManager::Singleton();
  if (saveLoadManager) saveLoadManager->eventOnTransitionStart.Add(this, [this] { ResetZoom(); });
}

void CameraZoom::Update() {
  const UiBuildingButtonManager* placement = UiBuildingButtonManager::singleton.get();
  const bool selected = placement && placement->GoSelectedButton();
  const bool transition = saveLoadManager && saveLoadManager->ETransitionStateCurrent() !=
                                                 SaveLoadManager::EtransitionState::NotInTransition;
  if (selected || transition || !inputManager) return;
  // With a building selected the same steps turn the building instead.
  const float before = fCurrentZoom01;
  // With a step of 0.1 and an input of 1, a level of 0.95 becomes 1.05 and is clamped to 1. The
  // next such step changes nothing, so UpdateZoom is skipped.
  fCurrentZoom01 = pel::Clamp01(fCurrentZoom01 + fZoomStep * inputManager->inputDataCurrent.fRotateBuilding);
  // Unchanged zoom leaves the cameras untouched, so nothing counts as moved.
  if (fCurrentZoom01 != before || !bApplied_) UpdateZoom();
}

void CameraZoom::UpdateZoom() {
  bApplied_ = true;
  if (bZoomWithPosition) {
    // The shift is added to the local position, so forward is the parent's axis and this object's
    // own rotation does not turn it. An offset of 2 at level 0.5 moves it one unit.
    const pel::Vector3 p = v3OriginalLocalPos + pel::vec3::forward * (fMaxZoomOffset * fCurrentZoom01);
    transform()->SetLocalPosition(p);
    // A UI camera below this object already moves with it.
    if (uiCamTransform && !uiCamTransform->IsChildOf(transform())) uiCamTransform->SetLocalPosition(p);
  }
  if (bZoomWithFOV) {
    // A start of 50 and an offset of 30 give 35 degrees at level 0.5.
    const float fov = fStartFOV - fCurrentZoom01 * fMaxFOVOffset;
    if (camUICam) camUICam->fieldOfView = fov;
    if (cam) cam->fieldOfView = fov;
  }
}

void CameraZoom::ResetZoom() {
  // An ease still running would write the same level as the new one every frame.
  StopAllRoutines();
  StartRoutine(ZoomToDefault(fResetTime));
}

pel::Routine CameraZoom::ZoomToDefault(float duration) {
  const float start = fCurrentZoom01;
  float timer = 0;
  while (timer <= duration) {
    // A duration of 0 still gets one pass, with t = 1, which avoids the division.
    const float t = pel::Clamp01(duration > 0 ? timer / duration : 1.0f);
    // Smoothstep from start to 0: at t = 0.25 the weight is 0.15625, so a start of 0.8 has come
    // down to 0.675.
    fCurrentZoom01 = start + (0 - start) * (3 * t * t - 2 * t * t * t);
    UpdateZoom();
    timer += pel::Time::deltaTime;
    co_await pel::Wait::Frame();
  }
  // The last pass may have stopped short of t = 1, so the level is set to exactly 0.
  fCurrentZoom01 = 0;
  UpdateZoom();
}

PEL_REGISTER_COMPONENT(CameraZoom) {
  PEL_FIELD(camUICam);
  PEL_FIELD(bZoomWithPosition);
  PEL_FIELD(v3OriginalLocalPos);
  PEL_FIELD(fMaxZoomOffset);
  PEL_FIELD(fZoomStep);
  PEL_FIELD(bZoomWithFOV);
  PEL_FIELD(fStartFOV);
  PEL_FIELD(fMaxFOVOffset);
  PEL_FIELD(fResetTime);
  PEL_METHOD(ResetZoom);
}

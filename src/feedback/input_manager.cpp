// The per-frame fetch: named actions, the rotation repeat limiter, the pointer and the lock.
#include "feedback/input_manager.h"

#include <glm/geometric.hpp>

#include "feedback/main_camera.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

pel::Ref<InputManager> InputManager::singleton;
pel::Ref<InputManager> InputManager::instance;

// The struct is a friend of the manager, which lets the reset hook below clear the private
// singleton along with the public instance.
struct InputManagerStatics {
  static void Reset() {
    InputManager::singleton = nullptr;
    InputManager::instance = nullptr;
  }
};

PEL_RESET_HOOK(input_manager) { InputManagerStatics::Reset(); }

void InputManager::Awake() {
  // The first manager to wake holds both statics; a later one destroys itself and returns before
  // touching them, so consumers keep reading the same record.
  if (singleton) {
    pel::Destroy(this);
    return;
  }
  singleton = this;
  instance = this;
}

void InputManager::Start() { player = pel::InputMapping::GetPlayer(0); }

void InputManager::Update() { FetchInput(); }

// The flag is kept outside the record, so the reset under a lock or without focus does not drop a
// press that is still waiting.
void InputManager::BuildButtonPress() { JianzaoLe = true; }

InputManager::ButtonState InputManager::PollButtonState(const std::string& _strButtonName) {
  if (!player) return ButtonState::NotPressed;
  // Edges are tested before the held state, so a frame in which a button both goes down and counts
  // as held yields Down.
  if (player->GetButtonDown(_strButtonName)) return ButtonState::Down;
  if (player->GetButtonUp(_strButtonName)) return ButtonState::Up;
  if (player->GetButton(_strButtonName)) return ButtonState::Pressed;
  return ButtonState::NotPressed;
}

void InputManager::FetchInput() {
  // Replacing the record also ends a drag under way: its state falls to NotPressed with no Up in
  // between, so a consumer must not rely on seeing Up. The repeat limiter stands still meanwhile,
  // since the return skips it.
  if (InputLocked || !pel::Input::hasFocus()) {
    inputDataCurrent = InputData();
    return;
  }
  if (inputModeCurrent != InputMode::Mouse || !player) return;

  InputData& d = inputDataCurrent;
  d.fCameraRotate = player->GetAxisRaw("Camera Rotate");
  d.fCameraTilt = player->GetAxisRaw("Camera Tilt");
  d.fCameraMoveX = player->GetAxisRaw("Camera Pan X");
  d.fCameraMoveZ = player->GetAxisRaw("Camera Pan Z");
  d.v2CameraDragDelta = player->GetAxis2DRaw("Camera Drag Delta X", "Camera Drag Delta Y");

  d.bsCameraDragPan = PollButtonState("Camera Drag Pan");
  d.bsCameraDragRotate = PollButtonState("Camera Drag Rotate");
  d.bsCameraDragTilt = PollButtonState("Camera Drag Tilt");
  d.bsBuildingPlace = PollButtonState("Building Place");
  d.bsBuildingDeselect = PollButtonState("Building Deselect");

  UpdateBuildingRotation();

  for (int i = 0; i < 9; ++i) d.bQuickSelect[i] = player->GetButtonDown("Building Hot Select " + std::to_string(i + 1));
  d.bQuickSelect[9] = player->GetButtonDown("Building Hot Select 0");

  d.bToggleMenu = player->GetButtonDown("Menu Overlay Toggle");

  d.v3PointerScreenPos = pel::Input::mousePosition();
  // Without a main camera there is nothing to cast through; the ray stays zero.
  pel::Camera* cam = MainCamera::Cam();
  d.rayPointerToWorld = cam ? cam->ScreenPointToRay(d.v3PointerScreenPos) : InputData::ZeroRay();
  float h = static_cast<float>(pel::Screen::height());
  // Both axes are divided by the height, which keeps the scale equal in x and y: at 1920 by 1080
  // the right edge is about 1.78 and the top 1.
  d.v2PointerScreenPosNormalizedFromHeight = {d.v3PointerScreenPos.x / h, d.v3PointerScreenPos.y / h};

  d.bUndo = player->GetButtonDown("Undo");
}

void InputManager::UpdateBuildingRotation() {
  InputData& d = inputDataCurrent;
  mouseWheelUsed = glm::length(pel::Input::mouseScrollDelta()) != 0;
  // The wheel passes the limiter freely: it is read even during the cooldown and never starts one.
  if (!mouseWheelUsed && buildingRotationButtonOnCD) {
    d.fRotateBuilding = 0;
  } else {
    float r = player->GetAxisRaw("Building Rotate");
    d.fRotateBuilding = pel::RoundHalfEven(r);
    // A wheel notch always turns by a whole step, even a small one.
    if (d.fRotateBuilding == 0 && mouseWheelUsed) d.fRotateBuilding = r < 0 ? -1.0f : 1.0f;
  }
  // A held key turns at once and then repeats. With frames of 0.03 s the clock reads 0.03, 0.06,
  // 0.09 and 0.12 after frames 1 to 4, passes 0.1 there and ends the cooldown, so the next step
  // comes in frame 5.
  if (!mouseWheelUsed && d.fRotateBuilding != 0 && !buildingRotationButtonOnCD) {
    buildingRotationButtonOnCD = true;
    buttonRepeatClock = 0;
  }
  if (buildingRotationButtonOnCD) {
    buttonRepeatClock += pel::Time::deltaTime;
    if (buttonRepeatClock > buildingRotationButtonRepeatTime) {
      buttonRepeatClock = 0;
      buildingRotationButtonOnCD = false;
    }
  }
}

PEL_REGISTER_ENUM(InputManager::InputMode) {
  PEL_VALUE(Mouse);
  PEL_VALUE(Controller);
  PEL_VALUE(Mobile);
}
PEL_REGISTER_ENUM(InputManager::ButtonState) {
  PEL_VALUE(NotPressed);
  PEL_VALUE(Down);
  PEL_VALUE(Pressed);
  PEL_VALUE(Up);
}
PEL_REGISTER_COMPONENT(InputManager) {
  PEL_FIELD(inputModeCurrent);
  PEL_FIELD(InputLocked);
  PEL_METHOD(BuildButtonPress);
}

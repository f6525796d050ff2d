// InputManager: turns the devices into one plain input record per frame for every consumer.
#pragma once
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/input/input_mapping.h"
#include "platform/core/ray.h"

class InputManager : public pel::Component {
 public:
  enum class InputMode { Mouse = 0, Controller = 1, Mobile = 2 };
  enum class ButtonState { NotPressed = 0, Down = 1, Pressed = 2, Up = 3 };

  /// The record of one frame. Replaced whole, never cleared field by field; consumers read it
  /// anew every frame.
  struct InputData {
    float fCameraRotate = 0;
    float fCameraTilt = 0;
    float fCameraMoveX = 0;
    float fCameraMoveZ = 0;
    ButtonState bsCameraDragPan = ButtonState::NotPressed;
    ButtonState bsCameraDragRotate = ButtonState::NotPressed;
    ButtonState bsCameraDragTilt = ButtonState::NotPressed;
    pel::Vector2 v2CameraDragDelta{0, 0};  ///< pointer movement of this frame
    ButtonState bsBuildingPlace = ButtonState::NotPressed;
    ButtonState bsBuildingDeselect = ButtonState::NotPressed;
    std::array<bool, 10> bQuickSelect{};  ///< hot-select keys 1..9 then 0, pressed this frame
    float fRotateBuilding = 0;            ///< -1, 0 or +1 after the repeat limiter
    bool bToggleMenu = false;
    pel::Vector3 v3PointerScreenPos{0, 0, 0};  ///< pixels, bottom-left origin, z = 0
    pel::Vector2 v2PointerScreenPosNormalizedFromHeight{0, 0};
    pel::Ray rayPointerToWorld = ZeroRay();
    bool bUndo = false;

    static pel::Ray ZeroRay() {
      pel::Ray r;
      r.direction = {0, 0, 0};
      return r;
    }
  };

  static pel::Ref<InputManager> instance;  ///< the registered manager, for the placement controller
  static InputManager* Singleton() { return singleton.get(); }

  InputMode inputModeCurrent = InputMode::Mouse;
  InputData inputDataCurrent;
  /// While true every frame yields a fresh record. A plain flag, not a count.
  bool InputLocked = false;
  pel::InputPlayer* player = nullptr;
  static constexpr float buildingRotationButtonRepeatTime = 0.1f;  ///< seconds
  float buttonRepeatClock = 0;
  bool mouseWheelUsed = false;
  bool buildingRotationButtonOnCD = false;
  /// The on-screen build button was pressed and the press is not yet consumed.
  bool JianzaoLe = false;

  InputMode InputModeCurrent() const { return inputModeCurrent; }
  InputData InputDataCurrent() const { return inputDataCurrent; }

  /// Refills the record; run once per frame by the manager itself.
  void FetchInput();
  ButtonState PollButtonState(const std::string& _strButtonName);
  /// The on-screen build button's action.
  void BuildButtonPress();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  friend struct InputManagerStatics;
  static pel::Ref<InputManager> singleton;
  void UpdateBuildingRotation();
};

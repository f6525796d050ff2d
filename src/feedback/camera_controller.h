// CameraController: pans, tilts, turns and zooms the camera rig's pivot from the input record.
#pragma once
#include "platform/core/core.h"
#include "platform/input/input.h"

class SaveLoadManager;
namespace pel {
class Camera;
}

class CameraController : public pel::Component {
 public:
  static inline pel::Ref<CameraController> instance;
  static inline pel::Ref<CameraController> singleton;

  /// Drag panning is allowed.
  bool bReactToDeltaInputs = true;
  float fRotationSpeed = 90;  ///< degrees per second per unit of "Camera Rotate"
  bool bInvertRotation = false;
  float fTiltSpeed = 90;  ///< degrees per second per unit of "Camera Tilt"
  bool bInvertTilt = false;
  float fDragRotationSpeed = 135;  ///< degrees per unit of horizontal drag delta, at 60 frames a second
  bool bDragInvertRotation = false;
  float fDragTiltSpeed = 135;  ///< degrees per unit of vertical drag delta, at 60 frames a second
  bool bDragInvertTilt = false;
  float fButtonTranslationSpeed = 5;  ///< units per second of key panning per unit of input
  float fBorderTranslationSpeed = 3;  ///< units per second of border panning
  /// Share of the ground distance under the pointer that a drag pans (1: the grabbed point stays
  /// under the pointer).
  float fDragTranslationSpeed = 1;
  float fMaxTranslationDistance = 9;  ///< half side of the square the pivot may move in
  pel::Vector3 v3TranslationOrigin{0, 0, 0};  ///< centre of that square (x and z)
  bool bScreenBorderScroll = false;
  float fRotationSmoothTime = 0.3f;
  float fTiltSmoothTime = 0.3f;
  float fButtonTranslationSmoothTime = 0.3f;
  float fBorderTranslationSmoothTime = 0.1f;
  /// 0 keeps the grabbed point under the pointer throughout a drag.
  float fDragTranslationSmoothTime = 0.3f;
  float fTiltHighLimit = 20;
  float fTiltLowLimit = -20;
  float fTiltSnapBackSmoothTime = 0.3f;
  float fTiltSnapBackDelay = 2;  ///< seconds without tilt input before the tilt returns to zero
  /// A press travels this far (in screen heights) before it pans, so a tap or a click is no drag.
  float fDragStartDistance = 0.015f;
  /// Height of the ground a drag or pinch grabs when the pointer is over nothing.
  float fGroundHeight = 0.6f;
  /// Layers the grabbed ground point is looked for on.
  pel::LayerMask lmDragGround = pel::LayerMask::Everything();

  pel::Ref<SaveLoadManager> saveLoadManager;

  /// Set by the tutorial; while false a drag with "Camera Drag Rotate" does not turn the view.
  bool bAllowCamMouseRotation = true;

  float fCurrentTilt = 0, fCurrentRotation = 0;  ///< degrees, about the pivot's x and y
  float fDesiredTilt = 0, fDesiredRotation = 0;
  // Pans are displacements per frame; the smoothing acts on the panning speed.
  pel::Vector3 v3CurrentTranslation{0, 0, 0}, v3DesiredTranslation{0, 0, 0}, v3TranslationRef{0, 0, 0};
  pel::Vector3 v3CurrentBorderTranslation{0, 0, 0}, v3DesiredBorderTranslation{0, 0, 0},
      v3BorderTranslationRef{0, 0, 0};
  pel::Vector3 v3CurrentDragTranslation{0, 0, 0}, v3DesiredDragTranslation{0, 0, 0}, v3DragTranslationRef{0, 0, 0};
  float fTiltDampRef = 0, fRotationDampRef = 0;
  float fRotationInput = 0, fTiltInput = 0, fMoveXInput = 0, fMoveYInput = 0;
  float fMouseMoveXInput = 0, fMouseMoveYInput = 0;  ///< border direction, -1, 0 or +1
  float fRotationDragHorizontal = 0, fRotationDragVertical = 0;
  float fTranslationDragHorizontal = 0, fTranslationDragVertical = 0;
  float fTiltSnapBackDampRef = 0, fTiltSnapBackTimer = 0;
  pel::Vector3 v3NextPosition{0, 0, 0};
  pel::Quaternion qNextRotation{1, 0, 0, 0};
  static constexpr int screenBorderBuffer = 3;  ///< border width in pixels

  /// The camera whose field of view the pinch changes.
  pel::Ref<pel::Camera> ZoomCamera;
  /// A two-finger pinch is in progress (set by two touches, cleared once no touch remains).
  bool movingNow = false;
  pel::Touch oldTouch1, oldTouch2;

  int iIsRotationInverted() const { return bInvertRotation ? -1 : 1; }
  int iIsTiltInverted() const { return bInvertTilt ? -1 : 1; }
  int iIsDragRotationInverted() const { return bDragInvertRotation ? -1 : 1; }
  int iIsDragTiltInverted() const { return bDragInvertTilt ? -1 : 1; }

  float FMovementWithKeys() const { return fMovementWithKeys; }
  float FMovementWithMouse() const { return fMovementWithMouse; }
  float FRotationWithKeys() const { return fRotationWithKeys; }
  float FRotationWithMouse() const { return fRotationWithMouse; }

  /// The four tutorial totals become 0.
  void ResetTutorialStats();
  /// Turns the desired view by 5 degrees and hides the tooltip.
  void AddRotationLeft();
  void AddRotationRight();
  /// Puts the pivot back over the origin at once (height and smoothing kept).
  void SetToDefaultPos();
  /// A UI element is under the pointer.
  static bool IsPointerOverUIObject();
  /// The touch step: two fingers pinch the field of view about their centre.
  void MouseControl();
  /// True while a load transition runs (the camera reads no input then).
  bool BInTransition() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

  // Tutorial totals of the movement the player made with each control.
  float fMovementWithKeys = 0;
  float fMovementWithMouse = 0;
  float fRotationWithKeys = 0;
  float fRotationWithMouse = 0;

 private:
  void ReadInput(float dt);
  void DragPan(bool held, const pel::Vector3& pointer);
  /// Where the ray through a screen pixel meets the horizontal plane at `height`.
  bool GroundAt(const pel::Vector2& pixel, float height, pel::Vector3& out) const;
  /// Height of what the ray through a pixel meets first, else the authored ground height.
  float GrabHeight(const pel::Vector2& pixel) const;
  pel::Vector3 Bounded(pel::Vector3 p) const;
  void Pan(const pel::Vector3& delta);

  float fRoll = 0;  ///< the rig's roll at start; nothing rolls it
  pel::Quaternion qWritten_{1, 0, 0, 0};
  // Drag panning: where the press went down, whether it began off the interface, the grabbed
  // plane and the pointer of the previous panned frame.
  bool bDragPressOffUI = false;
  bool bDragging = false;
  pel::Vector2 v2DragPressPos{0, 0};
  pel::Vector2 v2DragLastPos{0, 0};
  float fDragPlaneHeight = 0;
  bool bPinchPlaneSet = false;
  float fPinchPlaneHeight = 0;
};

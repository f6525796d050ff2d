// DemolitionController: removes buildings tapped away in sandbox mode.
#pragma once
#include "feedback/input_manager.h"
#include "platform/core/core.h"

class UiCanvasManager;

class DemolitionController : public pel::Component {
 public:
  /// Demolition suspended.
  static inline bool locked = false;
  /// Lift the suspension at the end of this frame.
  static inline bool unlockNextFrame = false;
  /// A lock was requested this frame (an unlock in the same frame is ignored).
  static inline bool lockedThisFrame = false;
  /// Set by placing: the release that ends the placing press must not demolish.
  static inline bool bBuildingWasJustCreatedAndShouldNotBeRemoved = false;

  /// Pointer travel (screen heights) below which a press counts as a tap.
  float fMouseMoveTreshholdLeft = 0.01f;
  float fMouseDraggedDistanceLeft = 0;
  /// Normalised to the screen height.
  pel::Vector2 v2MouseDownPositionLeft{0, 0};
  /// The UI was in play this frame and the previous one.
  bool correctUIState = false;
  pel::Ref<UiCanvasManager> uiManager;
  InputManager::InputData inputData;

  static bool Locked() { return locked; }
  static void Lock();
  /// Lifts the suspension at the end of the frame, unless a lock was asked for in this frame.
  static void Unlock();
  static void BuildingWasJustCreatedAndShouldNotBeRemoved() { bBuildingWasJustCreatedAndShouldNotBeRemoved = true; }

  /// Demolishes the building under the pointer, with sound, and saves.
  void TriggerDemolish();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool bPlayingLastFrame_ = false;
  pel::Vector2 v2LastPointer_{0, 0};
};

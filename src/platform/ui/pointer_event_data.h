// PointerEventData: one pointer's state as handlers see it (position, button, press and drag targets).
#pragma once
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace pel {

class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vector3 worldPosition{0, 0, 0};
  bool valid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
  /// Mouse buttons: -1 left, -2 right, -3 middle; touches: their own id (0 and up).
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position{0, 0};  ///< screen pixels
  Vector2 delta{0, 0};
  Vector2 pressPosition{0, 0};
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     ///< the object the pointer is over (top-most raycast hit)
  Ref<GameObject> pointerPress;     ///< the object that took the press
  Ref<GameObject> rawPointerPress;  ///< the hit object at the press, handler or not
  Ref<GameObject> pointerClick;     ///< the click handler found at the press
  Ref<GameObject> pointerDrag;      ///< the drag handler found at the press
  std::vector<Ref<GameObject>> hovered;  ///< every object that received an enter and no exit yet
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = -1;
  bool used = false;
  void Use() { used = true; }
};

}  // namespace pel

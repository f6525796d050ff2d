// Pointer and selection handler interfaces: a component implements the ones it wants to hear.
#pragma once
#include "platform/ui/pointer_event_data.h"

namespace pel {

struct IEventHandler {
  virtual ~IEventHandler() = default;
};
struct IPointerEnterHandler : virtual IEventHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// A handler that still hears its object's events while a control on it is not interactable
/// (a disabled button that answers a press with a buzz).
struct IHearsDisabledControl {
  virtual ~IHearsDisabledControl() = default;
};
struct IInitializePotentialDragHandler : virtual IEventHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventHandler {
  virtual void OnSelect() = 0;
};
struct IDeselectHandler : virtual IEventHandler {
  virtual void OnDeselect() = 0;
};

}  // namespace pel

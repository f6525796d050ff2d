// EventSystem: turns pointer input into enter, exit, down, up, click and drag events on UI objects.
#pragma once
#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_handlers.h"

namespace pel {

/// True when the object holds a control that is not interactable: it takes pointers but hears nothing.
bool EventDeliveryBlocked(const GameObject* go);

/// The first object from go upwards with a live component implementing H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return t->gameObject();
  }
  return nullptr;
}

/// Calls fn on every live H of go (not its parents); false when none heard it. While a control on
/// go is not interactable only handlers that ask to (IHearsDisabledControl) hear it.
template <class H, class F>
bool ExecuteEvent(GameObject* go, F&& fn) {
  if (!go || !go->activeInHierarchy()) return false;
  const bool blocked = EventDeliveryBlocked(go);
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && (!blocked || dynamic_cast<IHearsDisabledControl*>(c.get())))
      targets.emplace_back(c.get());
  bool any = false;
  for (auto& r : targets)
    if (r && r->isActiveAndEnabled()) {
      fn(*dynamic_cast<H*>(r.get()));
      any = true;
    }
  return any;
}

class EventSystem : public Component {
 public:
  /// Pixels a pressed pointer must travel before a drag begins.
  float dragThreshold = 10.0f;

  static EventSystem* current();
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  /// The mouse is over a raycast target of some canvas (evaluated now, at the pointer's position).
  bool IsPointerOverGameObject() const;
  /// The same for a pointer id: a touch that is down, or a mouse id (-1, -2, -3).
  bool IsPointerOverGameObject(int pointerId) const;

  /// Top-most raycast target under a screen pixel over all canvases.
  static RaycastResult Raycast(Vector2 screen);
  /// Every raycast target under the pixel, top-most first.
  static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);

  /// Reads the pointer input and sends this frame's events (runs in Update).
  void Process();
  /// A pointer's state (nullptr when unknown).
  const PointerEventData* pointerData(int pointerId) const;

  const char* TypeName() const override { return "EventSystem"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
  };
  void EnterExit(PointerEventData& d, GameObject* target);
  void Press(Pointer& p, GameObject* hit);
  void Release(Pointer& p, GameObject* hit);
  void Drag(Pointer& p);
  void ProcessMouse();
  void ProcessTouches();
  void DropStale(PointerEventData& d);

  Pointer mouse_[3];
  std::map<int, Pointer> touches_;
  Ref<GameObject> selected_;
  bool mouseInitialised_ = false;
  bool touchShadow_ = false;
  Vector2 lastTouchPosition_{0, 0};
};

}  // namespace pel

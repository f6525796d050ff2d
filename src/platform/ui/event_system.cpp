// EventSystem: raycasts over canvases, hover chains, press and release pairing, drags and selection.
#include "platform/content/registry.h"
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace pel {
namespace {
// Enabled systems, oldest first. OnEnable appends and OnDisable erases, so the last entry is the
// current system, and disabling it hands the role back to the one enabled before it.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> v;
  return v;
}
bool Live(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
}  // namespace

PEL_RESET_HOOK(event_system) { Systems().clear(); }

// One enabled Selectable that is not interactable blocks the whole object, whatever its other
// components are. A disabled Selectable does not count, and parents are not looked at. The object
// must not be null; ExecuteEvent checks that first.
bool EventDeliveryBlocked(const GameObject* go) {
  for (auto& c : go->components())
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled() && !s->IsInteractable()) return true;
  return false;
}

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() { std::erase(Systems(), this); }

// Canvases and their graphics are both walked from last to first, which puts the top-most hit at
// the front. The pixel is projected onto each canvas's plane once; the clip rectangle is then
// tested in canvas space and the shape in the graphic's own space.
void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  std::vector<Canvas*> canvases = Canvas::All();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* cv = *it;
    cv->Refresh();
    Vector3 world = cv->ScreenToWorldOnPlane(screen);
    Vector3 local = cv->transform()->InverseTransformPoint(world);
    const auto& gs = cv->graphicsInOrder();
    for (auto g = gs.rbegin(); g != gs.rend(); ++g) {
      Graphic* gr = *g;
      if (!gr->raycastTarget || !gr->rectTransform()) continue;
      if (gr->clipped() && !gr->clipRect().Contains({local.x, local.y})) continue;
      if (!gr->RaycastLocal(gr->rectTransform()->WorldToLocalPoint(world))) continue;
      out.push_back({Ref<GameObject>(gr->gameObject()), Ref<Graphic>(gr), world});
    }
  }
}

RaycastResult EventSystem::Raycast(Vector2 screen) {
  std::vector<RaycastResult> hits;
  RaycastAll(screen, hits);
  return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverGameObject(-1); }

// Any negative id asks about the mouse, so -1, -2 and -3 give the same answer. A touch id that is
// not in the current touch list gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId < 0) return Raycast(Vector2(Input::mousePosition())).valid();
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return Raycast(t.position).valid();
  return false;
}

const PointerEventData* EventSystem::pointerData(int id) const {
  // Mouse ids count down from -1: id -1 is mouse_[0] and id -3 is mouse_[2]. A pointer into
  // touches_ is good only until that touch ends and its entry is erased.
  if (id <= -1 && id >= -3) return &mouse_[-id - 1].data;
  auto it = touches_.find(id);
  return it == touches_.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.get() == go) return;
  Ref<GameObject> old = selected_;
  // Stored before the handlers run, so OnDeselect already sees the new selection, and a handler
  // that selects the same object again returns at once instead of recursing.
  selected_ = Ref<GameObject>(go);
  if (old) ExecuteEvent<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
  if (go) ExecuteEvent<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// EnterExit runs this first, so its walks start from an object that is still active. It relies on
// `hovered` being ordered outermost first, which makes back() the innermost.
void EventSystem::DropStale(PointerEventData& d) {
  // Objects that went inactive or died leave the hover chain without an exit: they hear nothing.
  std::erase_if(d.hovered, [](const Ref<GameObject>& g) { return !Live(g); });
  // The pointer is then over the innermost object of the chain that is left.
  if (!Live(d.pointerEnter)) d.pointerEnter = d.hovered.empty() ? Ref<GameObject>() : d.hovered.back();
}

void EventSystem::EnterExit(PointerEventData& d, GameObject* target) {
  DropStale(d);
  if (!target || !d.pointerEnter) {
    // The chain is copied and cleared before the exits go out, innermost first, so handlers see a
    // pointer that is over nothing. Each reference is tested again because an earlier handler may
    // have destroyed a later object.
    auto leaving = d.hovered;
    d.hovered.clear();
    d.pointerEnter = nullptr;
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
      if (*it) ExecuteEvent<IPointerExitHandler>(it->get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    if (!target) return;
  }
  // Also covers a button deactivated under the pointer: DropStale falls back to its panel, and if
  // the raycast now hits that panel, no second enter is sent.
  if (d.pointerEnter.get() == target) return;
  // Objects above both the old and the new target stay hovered.
  Transform* common = nullptr;
  // Finds the nearest ancestor of the new target that also holds the old one. Moving from button A
  // to button B in panel P gives P: A exits, B enters and P hears nothing. Without a shared
  // ancestor it stays null and both walks run up to the root.
  if (d.pointerEnter)
    for (Transform* t = target->transform(); t && !common; t = t->parent())
      if (d.pointerEnter->transform()->IsChildOf(t)) common = t;
  if (d.pointerEnter) {
    for (Transform* t = d.pointerEnter->transform(); t && t != common; t = t->parent()) {
      GameObject* g = t->gameObject();
      std::erase_if(d.hovered, [&](const Ref<GameObject>& h) { return h.get() == g; });
      ExecuteEvent<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
  }
  d.pointerEnter = Ref<GameObject>(target);
  std::vector<GameObject*> chain;
  for (Transform* t = target->transform(); t && t != common; t = t->parent()) chain.push_back(t->gameObject());
  // Outermost first, so a panel hears its enter before the button inside it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // Appending in this order keeps `hovered` outermost first, as DropStale and the exit loop
    // expect.
    d.hovered.emplace_back(*it);
    ExecuteEvent<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  }
}

// A null hit is allowed: every handler lookup then gives null, and a left press on nothing clears
// the selection.
void EventSystem::Press(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  p.down = true;
  d.eligibleForClick = true;
  d.delta = {0, 0};
  d.dragging = false;
  // Set before any handler runs, so OnInitializePotentialDrag can turn it off and let Drag start
  // without the distance check.
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.used = false;
  if (d.button == PointerButton::Left) SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit));
  GameObject* pressed = GetEventHandler<IPointerDownHandler>(hit);
  if (pressed) ExecuteEvent<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
  // An object that handles clicks but not presses still becomes pointerPress, so it is the one
  // that gets the up event.
  if (!pressed) pressed = click;
  float now = Time::unscaledTime;
  // Time is measured from press to press, unscaled. Presses on one object at 10.0 s and 10.2 s
  // count 1 and 2; another at 10.6 s starts again at 1.
  if (click && d.clickTime >= 0 && now - d.clickTime < 0.3f && d.pointerClick.get() == click)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = Ref<GameObject>(pressed);
  d.rawPointerPress = Ref<GameObject>(hit);
  d.pointerClick = Ref<GameObject>(click);
  d.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(hit));
  if (d.pointerDrag)
    ExecuteEvent<IInitializePotentialDragHandler>(d.pointerDrag.get(),
                                                  [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// The up event goes to the pressed object wherever the pointer is now, then comes the click, then
// the drag's end. Passing a null hit ends a press without a click.
void EventSystem::Release(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  p.down = false;
  if (d.pointerPress) ExecuteEvent<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
  // The click needs the same handler at press and release: pressing a button and letting go beside
  // it sends only the up. pointerClick is kept afterwards because the next Press compares against
  // it for the click count.
  if (d.pointerClick && d.pointerClick.get() == click && d.eligibleForClick)
    ExecuteEvent<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.pointerDrag && d.dragging)
    ExecuteEvent<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
}

void EventSystem::Drag(Pointer& p) {
  PointerEventData& d = p.data;
  if (!p.down || !d.pointerDrag) return;
  if (!d.dragging) {
    // With the default threshold of 10, a press at (100, 100) becomes a drag at (106, 108), since
    // the distance is exactly 10.
    bool far = glm::length(d.position - d.pressPosition) >= dragThreshold;
    if (!far && d.useDragThreshold) return;
    d.dragging = true;
    ExecuteEvent<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // A drag taken by another object than the press ends that press without a click.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
      if (d.pointerPress)
        ExecuteEvent<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      // Clearing pointerPress keeps Release from sending a second up. When the press and the drag
      // share one object this block is skipped, and a click can still follow the drag.
      d.pointerPress = nullptr;
      d.rawPointerPress = nullptr;
    }
  }
  // The frame that begins a drag also gets its first OnDrag here. pointerDrag is tested again
  // since the handlers above may have destroyed the object; a pointer at rest sends nothing.
  if (d.dragging && d.delta != Vector2(0, 0) && d.pointerDrag)
    ExecuteEvent<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessMouse() {
  Vector2 pos(Input::mousePosition());
  // After a tap the emulated mouse rests where the finger was: that is no hover.
  if (touchShadow_) {
    if (pos == lastTouchPosition_ && !Input::GetMouseButtonDown(0)) return;
    touchShadow_ = false;
  }
  RaycastResult hit = Raycast(pos);
  for (int b = 0; b < 3; ++b) {
    PointerEventData& d = mouse_[b].data;
    d.pointerId = -1 - b;
    d.button = static_cast<PointerButton>(b);
    // The first frame has no earlier position, so its delta is zero rather than a jump from the
    // default.
    d.delta = mouseInitialised_ ? pos - d.position : Vector2(0, 0);
    d.position = pos;
    d.pointerCurrentRaycast = hit;
  }
  mouseInitialised_ = true;
  // Hover is tracked on the left button's data alone; doing it for all three would send each enter
  // and exit three times.
  EnterExit(mouse_[0].data, hit.gameObject.get());
  for (int b = 0; b < 3; ++b) {
    Pointer& p = mouse_[b];
    if (Input::GetMouseButtonDown(b) && !p.down) Press(p, hit.gameObject.get());
    Drag(p);
    // Checks the held state rather than an up event, so a press and release reported in one frame
    // are both delivered, in that order.
    if (!Input::GetMouseButton(b) && p.down) Release(p, hit.gameObject.get());
  }
}

void EventSystem::ProcessTouches() {
  if (!Input::touches().empty()) {
    lastTouchPosition_ = Input::touches().front().position;
    touchShadow_ = true;
  }
  for (const Touch& t : Input::touches()) {
    Pointer& p = touches_[t.fingerId];
    PointerEventData& d = p.data;
    bool began = t.phase == TouchPhase::Began;
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    d.pointerId = t.fingerId;
    d.button = PointerButton::Left;
    d.delta = began ? Vector2(0, 0) : t.position - d.position;
    d.position = t.position;
    RaycastResult hit = Raycast(t.position);
    d.pointerCurrentRaycast = hit;
    // Enter comes before the press, so an object touched by a finger hears the enter first, as
    // with the mouse.
    EnterExit(d, hit.gameObject.get());
    if (began && !p.down) Press(p, hit.gameObject.get());
    Drag(p);
    if (ended) {
      if (p.down) Release(p, hit.gameObject.get());
      EnterExit(d, nullptr);
      // This destroys the entry behind `p` and `d`, so neither may be used after it.
      touches_.erase(t.fingerId);
    }
  }
  // Touches that vanished without an end (input reset) leave quietly.
  for (auto it = touches_.begin(); it != touches_.end();) {
    bool present = false;
    for (const Touch& t : Input::touches()) present = present || t.fingerId == it->first;
    if (present) {
      ++it;
      continue;
    }
    // A held press still gets its up event and a begun drag its end; the null hit only rules out
    // the click.
    if (it->second.down) Release(it->second, nullptr);
    EnterExit(it->second.data, nullptr);
    it = touches_.erase(it);
  }
}

void EventSystem::Process() {
  for (Canvas* c : Canvas::All()) c->Refresh();
  // A touch screen's emulated mouse would repeat every touch: touches, when present, speak alone.
  if (Input::touchCount() > 0 || !touches_.empty()) {
    if (mouse_[0].data.pointerEnter || !mouse_[0].data.hovered.empty()) EnterExit(mouse_[0].data, nullptr);
    for (Pointer& p : mouse_)
      if (p.down) Release(p, nullptr);
    ProcessTouches();
    return;
  }
  ProcessMouse();
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::EventSystem) { PEL_FIELD(dragThreshold); }

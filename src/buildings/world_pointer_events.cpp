// WorldPointerEvents: the per-frame ray, the enter/exit pairing and the press.
#include "buildings/world_pointer_events.h"

#include "platform/content/registry.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace {

// Turns the mouse position into enter, exit and press calls on scene objects. Each update finds
// the handler object under the pointer and compares it with goPointerOver; on a change the old
// object gets its exit before the new one gets its enter. Presses then go to the current object,
// and disabling the component sends the outstanding exit.
pel::PointerEventData PointerData(pel::PointerButton button) {
  pel::PointerEventData e;
  e.button = button;
  const pel::Vector3 mouse = pel::Input::mousePosition();
  e.position = pel::Vector2(mouse.x, mouse.y);
  return e;
}

}  // namespace

pel::GameObject* WorldPointerEvents::Hit() const {
  const pel::EventSystem* events = pel::EventSystem::current();
  if (events && events->IsPointerOverGameObject()) return nullptr;
  const pel::Camera* camera = pel::Camera::main();
  if (!camera) return nullptr;
  const auto hit = pel::Physics::Raycast(camera->ScreenPointToRay(pel::Input::mousePosition()), pel::Physics::kInfinity,
                                         lmPointerTargets);
  if (!hit || !hit->collider) return nullptr;
  // The lookup asks for an enter handler, so an object without one gets no presses either.
  return pel::GetEventHandler<pel::IPointerEnterHandler>(hit->collider->gameObject());
}

void WorldPointerEvents::ExitCurrent() {
  pel::GameObject* left = goPointerOver.get();
  // Cleared before the handler runs, so a handler that disables this component does not cause a
  // second exit.
  goPointerOver = nullptr;
  if (!left) return;
  pel::PointerEventData e = PointerData(pel::PointerButton::Left);
  pel::ExecuteEvent<pel::IPointerExitHandler>(left, [&](pel::IPointerExitHandler& h) { h.OnPointerExit(e); });
}

void WorldPointerEvents::Update() {
  pel::GameObject* over = Hit();
  if (over != goPointerOver.get()) {
    ExitCurrent();
    goPointerOver = over;
    if (over) {
      pel::PointerEventData e = PointerData(pel::PointerButton::Left);
      pel::ExecuteEvent<pel::IPointerEnterHandler>(over, [&](pel::IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
  }
  // Read again because the enter handler may have destroyed the object or disabled this component.
  pel::GameObject* target = goPointerOver.get();
  if (!target) return;
  // Buttons pressed in the same frame each send their own event, left first.
  for (pel::PointerButton button : {pel::PointerButton::Left, pel::PointerButton::Right, pel::PointerButton::Middle}) {
    if (!pel::Input::GetMouseButtonDown(static_cast<int>(button))) continue;
    pel::PointerEventData e = PointerData(button);
    pel::ExecuteEvent<pel::IPointerDownHandler>(target, [&](pel::IPointerDownHandler& h) { h.OnPointerDown(e); });
  }
}

void WorldPointerEvents::OnDisable() { ExitCurrent(); }

PEL_REGISTER_COMPONENT(WorldPointerEvents) {
  PEL_FIELD(lmPointerTargets);
}

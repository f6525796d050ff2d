// UIElement: delayed switching of its objects and the activation hooks.
#include "ui/ui_element.h"

#include "platform/content/registry.h"

namespace {
// A wait of zero still lands in a later frame.
pel::WaitSpec DelayWait(float seconds) { return seconds > 0 ? pel::Wait::Seconds(seconds) : pel::Wait::Frame(); }
}  // namespace

void UIElement::EnableElement() {
  if (active) return;
  active = true;
  // Cancels hides and a deactivation hook still waiting from DisableElement; left running, they
  // would switch the objects off again after this call has shown them.
  StopAllRoutines();
  for (const ToggleObjectData& entry : ObjectsToToggle) StartRoutine(SetObjectActiveAfter(entry.goToToggle, entry.fInDelay, true));
  StartRoutine(RaiseAfter(activationEventDelay, true));
}

void UIElement::DisableElement() {
  active = false;
  StopAllRoutines();
  for (const ToggleObjectData& entry : ObjectsToToggle) StartRoutine(SetObjectActiveAfter(entry.goToToggle, entry.fOutDelay, false));
  StartRoutine(RaiseAfter(deactivationEventDelay, false));
}

// Ignores fOutDelay and deactivationEventDelay: objects and hook are handled within the call. The
// routines are stopped first so that a show still waiting out its delay cannot bring an object
// back afterwards.
void UIElement::DisableElementImmediate() {
  active = false;
  StopAllRoutines();
  for (const ToggleObjectData& entry : ObjectsToToggle)
    if (pel::GameObject* go = entry.goToToggle.get()) go->SetActive(false);
  eventOnDeactivation.Invoke();
}

// The reference is passed by value because the routine outlives the loop that started it. It is
// resolved only after the wait, and a null result is skipped.
pel::Routine UIElement::SetObjectActiveAfter(pel::Ref<pel::GameObject> go, float delay, bool value) {
  co_await DelayWait(delay);
  if (pel::GameObject* g = go.get()) g->SetActive(value);
}

// Unlike the object switches, a zero delay adds no wait here, so the hook does not wait for
// objects with zero delay to change first.
pel::Routine UIElement::RaiseAfter(float delay, bool activation) {
  if (delay > 0) co_await pel::Wait::Seconds(delay);
  if (activation)
    eventOnActivation.Invoke();
  else
    eventOnDeactivation.Invoke();
}

PEL_REGISTER_RECORD_AS(UIElement::ToggleObjectData, "UIElement.ToggleObjectData") {
  PEL_FIELD(goToToggle);
  PEL_FIELD(fInDelay);
  PEL_FIELD(fOutDelay);
}
PEL_REGISTER_COMPONENT(UIElement) {
  PEL_FIELD(ObjectsToToggle);
  PEL_FIELD(eventOnActivation);
  PEL_FIELD(eventOnDeactivation);
  PEL_FIELD(activationEventDelay);
  PEL_FIELD(deactivationEventDelay);
  PEL_METHOD(EnableElement);
  PEL_METHOD(DisableElement);
  PEL_METHOD(DisableElementImmediate);
}

// Selectable: state tracking from pointer events and the tint fade.
#include "platform/content/registry.h"
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace pel {

// Turns pointer, interactability and enable changes into a tint on the graphic. Handlers record
// flags and call ApplyTint, which asks currentSelectionState for the state, picks its colour and
// either sets it at once or starts a fade. Update then advances that fade frame by frame from
// fadeFrom_ to fadeTo_. When targetGraphic is unset, the Graphic on the same object is tinted;
// with neither, tinting is skipped but the flags are still kept.
Graphic* Selectable::graphic() const {
  if (targetGraphic) return targetGraphic.get();
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

// Clearing both pointer flags here means a control that is enabled again does not come back
// pressed or highlighted from old input; selected_ is kept.
void Selectable::SetInteractable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  if (!v) pointerDown_ = pointerInside_ = false;
  ApplyTint(false);
}

// The order of tests is the priority: a press held while the pointer slides off stays Pressed,
// since OnPointerExit clears only pointerInside_.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::ApplyTint(bool instant) {
  Graphic* g = graphic();
  if (!g) return;
  Color target = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: target = colors.normalColor; break;
    case SelectionState::Highlighted: target = colors.highlightedColor; break;
    case SelectionState::Pressed: target = colors.pressedColor; break;
    case SelectionState::Selected: target = colors.selectedColor; break;
    case SelectionState::Disabled: target = colors.disabledColor; break;
  }
  target *= colors.colorMultiplier;
  if (instant || colors.fadeDuration <= 0) {
    g->SetTint(target);
    fadeTo_ = target;
    fadeTime_ = colors.fadeDuration;
    return;
  }
  // Same goal as before: a running fade carries on instead of restarting from zero.
  if (target == fadeTo_) return;
  // Starting from the tint on show avoids a jump when a fade is interrupted midway.
  fadeFrom_ = g->tint();
  fadeTo_ = target;
  fadeTime_ = 0;
}

void Selectable::Update() {
  Graphic* g = graphic();
  // A duration of 0 also returns here, so the division below never sees it.
  if (!g || fadeTime_ >= colors.fadeDuration) return;
  fadeTime_ += Time::unscaledDeltaTime;
  g->SetTint(LerpColor(fadeFrom_, fadeTo_, fadeTime_ / colors.fadeDuration));
}

void Selectable::Awake() { ApplyTint(true); }
void Selectable::OnEnable() { ApplyTint(true); }
void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = false;
  ApplyTint(true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTint(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTint(false);
}
void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = true;
  ApplyTint(false);
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  ApplyTint(false);
}

}  // namespace pel

PEL_REGISTER_RECORD(pel::ColorBlock) {
  PEL_FIELD(normalColor);
  PEL_FIELD(highlightedColor);
  PEL_FIELD(pressedColor);
  PEL_FIELD(selectedColor);
  PEL_FIELD(disabledColor);
  PEL_FIELD(colorMultiplier);
  PEL_FIELD(fadeDuration);
}
PEL_REGISTER_COMPONENT(pel::Selectable) {
  PEL_FIELD(targetGraphic);
  PEL_FIELD(colors);
  PEL_PROPERTY("interactable", interactable, SetInteractable);
  PEL_METHOD(SetInteractable);
}

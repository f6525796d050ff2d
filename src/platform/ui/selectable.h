// Selectable: a control that can be interactable or not and tints its target graphic by state.
#pragma once
#include "platform/core/component.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"

namespace pel {

// Holds the per-state colours and the control that applies them, which other controls derive from.
// Pointer and selection handlers feed private flags, currentSelectionState reduces these to one
// state, and ApplyTint and Update bring the matching colour onto the graphic. Derived classes that
// override the pointer or lifecycle methods must call the versions here, or the flags and the tint
// stop following the input.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Scales the chosen state colour before it is shown or faded to.
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  ///< seconds of real time
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Ref<Graphic> targetGraphic;  ///< tinted by state (the graphic on this object when unset)
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  /// Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  // Computed from the flags on each call, so there is no stored state to keep in step.
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }
  const char* TypeName() const override { return "Selectable"; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Graphic* graphic() const;

 private:
  void ApplyTint(bool instant);
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
  Color fadeFrom_{1, 1, 1, 1};
  Color fadeTo_{1, 1, 1, 1};
  // Seconds since the fade began; at or above colors.fadeDuration the fade is over and Update does
  // nothing.
  float fadeTime_ = 0;
};

}  // namespace pel

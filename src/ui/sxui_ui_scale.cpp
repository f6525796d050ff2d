// SXUIUiScale: shows the scale in use; stores and applies a new one once the slider is let go.
#include "ui/sxui_ui_scale.h"

#include <cmath>
#include <string>

#include "platform/content/registry.h"
#include "ui/ui_scale_setting.h"

// Converts between a scale factor and a slider in percent. A slider change only updates the label
// and marks the value as pending; Update stores it once the slider is neither dragged nor pressed.
void SXUIUiScale::Awake() {
  if (!slider) slider = GetComponent<pel::Slider>();
}

void SXUIUiScale::OnEnable() {
  // A change still pending when the control was hidden is dropped, as the slider is reset to the
  // scale in use.
  bPending = false;
  if (pel::Slider* s = slider.get()) {
    s->SetValueWithoutNotify(UIScaleSetting::Current() * 100.0f);
    ShowValue(s->value());
  }
}

void SXUIUiScale::Start() {
  if (pel::Slider* s = slider.get())
    s->onValueChanged.Add(this, [this](float v) {
      ShowValue(v);
      bPending = true;
    });
}

void SXUIUiScale::Update() {
  const pel::Slider* s = slider.get();
  if (!bPending || !s || s->dragging() || s->isPointerDown()) return;
  bPending = false;
  UIScaleSetting::Store(s->value() / 100.0f);
}

void SXUIUiScale::ShowValue(float _percent) {
  if (pel::Text* t = valueLabel.get()) t->text = std::to_string(static_cast<int>(std::lround(_percent))) + " %";
}

PEL_REGISTER_COMPONENT(SXUIUiScale) {
  PEL_FIELD(slider);
  PEL_FIELD(valueLabel);
}

// Toggle: an on/off control; a click flips isOn and raises onValueChanged; its graphic shows while on.
#pragma once
#include "platform/content/event_hook.h"
#include "platform/ui/selectable.h"

namespace pel {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  ///< the checkmark, shown while on
  EventHook<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool v);
  void SetIsOnWithoutNotify(bool v);
  void OnPointerClick(PointerEventData& e) override;
  const char* TypeName() const override { return "Toggle"; }

 protected:
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace pel

// SXUIAntiAliasing: the anti-aliasing selector ("No AA", "2xAA", "4xAA", "8xAA").
#pragma once
#include <map>
#include <string>

#include "platform/core/core.h"
#include "ui/ui_selector.h"

class SXUIAntiAliasing : public pel::Component {
 public:
  pel::Ref<UISelector> selector;  ///< the one on this object when unset
  /// Option text to multisample count, filled at start.
  std::map<std::string, int> lookupDic;

  /// The option text a stored value shows: 2, 4 and 8 their own, anything else "No AA".
  static std::string OptionOf(int _value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void OnSelectionChange();
};

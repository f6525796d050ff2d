// SXUILanguage: the language selector; its option texts are authored in the order of the
// offered languages.
#pragma once
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "ui/ui_selector.h"

class UISettingsMenu;

class SXUILanguage : public pel::Component {
 public:
  pel::Ref<UISelector> selector;  ///< the one on this object when unset
  pel::Ref<UISettingsMenu> menu;  ///< re-laid out after a change (texts change size)
  std::vector<std::string> availableLanguages;
  int currentLanguageIndex = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void OnSelectionChange();
  pel::Routine RelayoutNextFrame();
};

// LocalizedText: fills its label once, at start, from the legacy key table.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/ui/text.h"

class LocalizedText : public pel::Component {
 public:
  std::string key;
  pel::Ref<pel::Text> txt;  ///< the label; the one on this object when unset

 protected:
  void Start() override;
};

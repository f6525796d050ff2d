// GoList: the uniform draw.
#include "islands/go_list.h"

#include "platform/content/registry.h"

// Picks one template with equal chance from the shared random sequence; an empty list returns null
// without a draw.
pel::GameObject* GoList::GoGetRandom() const {
  if (liGo.empty()) {
    pel::Log::Error("[islands] template list is empty; nothing to place");
    return nullptr;
  }
  return liGo[pel::Random::Range(0, static_cast<int>(liGo.size()))].get();
}

PEL_REGISTER_ASSET(GoList) { PEL_FIELD(liGo); }

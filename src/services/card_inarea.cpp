// CardInarea: the first keeper survives scene loads and makes the receiver if none exists.
#include "services/card_inarea.h"

#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/core/scene.h"
#include "services/android_custom_api.h"

// The first keeper to wake claims _instance, survives scene loads and makes a receiver from its
// template unless one is found. A later keeper switches its object off and makes nothing.
void CardInarea::Awake() {
  if (_instance && _instance.get() != this) {
    gameObject()->SetActive(false);
    return;
  }
  _instance = this;
  pel::DontDestroyOnLoad(gameObject());
  if (pel::FindObjectOfType<::AndroidCustomAPI>()) return;
  pel::GameObject* receiver = pel::Instantiate(AndroidCustomAPI.get());
  if (!receiver) {
    pel::Log::Error("[services] " + gameObject()->name + ": no receiver template; ad answers have nowhere to go");
    return;
  }
  // HostMessages looks the receiver up by this exact name, so the copy must not keep any other.
  receiver->name = ::AndroidCustomAPI::kObjectName;
  pel::DontDestroyOnLoad(receiver);
}

PEL_REGISTER_COMPONENT(CardInarea) { PEL_FIELD(AndroidCustomAPI); }

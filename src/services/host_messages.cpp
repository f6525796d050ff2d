// HostMessages: finds the receiver by name and calls the method through the registry.
#include "services/host_messages.h"

#include <vector>

#include "platform/content/detail/type_info.h"
#include "platform/content/event_hook.h"
#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace {

// Delivers a string message to a scene object: a depth-first search finds the first active object
// of the name, then the registry's type info finds a component with the method. That first object
// settles it: when it has no fitting component, other objects of the same name are not tried.
pel::GameObject* FindNamed(pel::Transform* t, const std::string& name) {
  pel::GameObject* go = t->gameObject();
  // An inactive object ends the search of its whole subtree, as nothing below it is active in the
  // hierarchy.
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name == name) return go;
  for (pel::Transform* c : t->children())
    if (pel::GameObject* found = FindNamed(c, name)) return found;
  return nullptr;
}

pel::GameObject* FindActiveByName(const std::string& name) {
  for (pel::Scene* s : {pel::SceneManager::GetActiveScene(), pel::SceneManager::PersistentScene()}) {
    if (!s) continue;
    for (pel::GameObject* root : s->roots())
      if (pel::GameObject* go = FindNamed(root->transform(), name)) return go;
  }
  return nullptr;
}

}  // namespace

bool HostMessages::Send(const std::string& objectName, const std::string& method, const std::string& arg) {
  pel::GameObject* go = FindActiveByName(objectName);
  if (!go) {
    pel::Log::Warning("[services] host message " + method + ": no active object named " + objectName);
    return false;
  }
  for (pel::Component* c : go->GetComponents<pel::Component>()) {
    const pel::TypeInfo* info = pel::Registry::FindFor(*c);
    // Skipping unregistered and disabled components lets a later one on the same object take the
    // message.
    if (!info || !c->enabled()) continue;
    const pel::MethodInfo* m = info->FindMethod(method);
    // A method of the right name with another argument kind does not match.
    if (!m || m->arg != pel::ArgKind::String) continue;
    pel::HookCall call;
    call.target = c;
    call.method = method;
    call.arg.value = arg;
    // The first match ends the search, whatever the call returns.
    return pel::detail::InvokeHookCall(call, {});
  }
  pel::Log::Warning("[services] host message " + method + ": " + objectName + " has no receiver for it");
  return false;
}


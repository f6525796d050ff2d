// Scene registry and loading.
#include "platform/core/scene.h"

#include <map>

#include "platform/core/detail/lifecycle.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pel {
namespace {
// Maps scene indexes to populate functions and swaps the active scene by destroying its root
// objects and running the new entry's function. LoadScene checks the index and, inside a frame,
// only notes it in the runtime; otherwise LoadSceneNow runs at once. DontDestroyOnLoad moves a
// root into the persistent scene's list, which a load does not walk.
struct SceneEntry {
  std::string name;
  std::function<void()> populate;
};
std::map<int, SceneEntry>& Registry() {
  static std::map<int, SceneEntry> r;
  return r;
}
}  // namespace

Scene* SceneManager::GetActiveScene() { return &detail::RT().active; }
Scene* SceneManager::PersistentScene() { return &detail::RT().persistent; }

void SceneManager::RegisterScene(int index, std::string name, std::function<void()> populate) {
  // Registering an index again replaces its earlier entry.
  Registry()[index] = {std::move(name), std::move(populate)};
}
bool SceneManager::HasScene(int index) { return Registry().count(index) > 0; }

Event<int>& SceneManager::sceneLoaded() {
  static Event<int> e;
  return e;
}

void SceneManager::LoadScene(int index) {
  if (!HasScene(index)) {
    Log::Error("[core] LoadScene: no scene " + std::to_string(index));
    return;
  }
  // There is one pending slot, so the last request made in a frame wins.
  if (Engine::InFrame())
    detail::RT().pendingSceneLoad = index;
  else
    LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int index) {
  auto it = Registry().find(index);
  if (it == Registry().end()) {
    Log::Error("[core] LoadScene: no scene " + std::to_string(index));
    return;
  }
  Scene& s = detail::RT().active;
  // A copy, so the loop does not depend on the root list staying unchanged during destruction.
  auto roots = s.roots();
  for (GameObject* g : roots) DestroyImmediate(g);
  s.name = it->second.name;
  s.buildIndex = index;
  // Name and index are already set, so populate sees the new scene; listeners hear of it once its
  // objects exist.
  if (it->second.populate) it->second.populate();
  sceneLoaded().Invoke(index);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go || go->IsDetached()) return;
  Transform* root = go->transform()->root();
  GameObject* r = root->gameObject();
  auto& from = detail::SceneRoots(r->scene());
  if (r->scene() == SceneManager::PersistentScene()) return;
  std::erase(from, r);
  detail::SceneRoots(SceneManager::PersistentScene()).push_back(r);
  detail::Lifecycle::SetScene(r, SceneManager::PersistentScene());
}

PEL_RESET_HOOK(scenes) {
  detail::RT().active.name.clear();
  detail::RT().active.buildIndex = -1;
  detail::RT().pendingSceneLoad = -1;
}

}  // namespace pel

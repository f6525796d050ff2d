// Scenes: the active scene, the scene kept across loads, and scene loading by index.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/event.h"

namespace pel {

class GameObject;
class Scene;
namespace detail {
std::vector<GameObject*>& SceneRoots(Scene* s);
}

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  /// Root objects in order.
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  friend std::vector<GameObject*>& detail::SceneRoots(Scene* s);
  std::vector<GameObject*> roots_;
};

class SceneManager {
 public:
  static Scene* GetActiveScene();
  /// The scene of objects kept with DontDestroyOnLoad.
  static Scene* PersistentScene();
  /// `populate` creates the scene's objects; scene files register themselves this way.
  static void RegisterScene(int index, std::string name, std::function<void()> populate);
  static bool HasScene(int index);
  /// Replaces the active scene's objects; inside a frame the load happens at the frame's end.
  static void LoadScene(int index);
  static void LoadSceneNow(int index);
  static Event<int>& sceneLoaded();
};

void DontDestroyOnLoad(class GameObject* go);

}  // namespace pel

// The start queue: components destroyed or disabled before their first Start never start; the rest keep order.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "support/world.h"

namespace pel {
namespace {

std::vector<std::string>& Started() {
  static std::vector<std::string> s;
  return s;
}

class Starter : public Component {
 public:
  GameObject* spawnOnStart = nullptr;

 protected:
  void Start() override {
    Started().push_back(gameObject()->name);
    if (spawnOnStart) spawnOnStart->SetActive(true);  // enabled during Start: starts this phase too
  }
};

using StartQueueTest = test::World;

TEST_F(StartQueueTest, DestroyedBeforeStartingNeverStartAndOthersKeepOrder) {
  Started().clear();
  std::vector<GameObject*> objs;
  for (const char* n : {"a", "b", "c", "d", "e"}) {
    GameObject* g = GameObject::Create(n);
    g->AddComponent<Starter>();
    objs.push_back(g);
  }
  GameObject* late = GameObject::Create("late");
  late->SetActive(false);
  late->AddComponent<Starter>();
  objs[0]->GetComponent<Starter>()->spawnOnStart = late;
  DestroyImmediate(objs[1]);
  DestroyImmediate(objs[3]->GetComponent<Starter>());
  // Deactivated and activated again before the start phase: starts once.
  objs[4]->SetActive(false);
  objs[4]->SetActive(true);
  Step();
  EXPECT_EQ(Started(), (std::vector<std::string>{"a", "c", "e", "late"}));
  Step();
  EXPECT_EQ(Started().size(), 4u);
}

}  // namespace
}  // namespace pel

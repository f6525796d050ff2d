// Ambient life: bird groups fly only along free paths and vanish at their ends; the orienting and
// varying components face and vary what they should, drawing from the global generator.
#include <algorithm>
#include <cmath>
#include <vector>

#include "islands/bird_spawner.h"
#include "islands/face_camera.h"
#include "islands/on_start_set_random_scale.h"
#include "islands/rotate_towards.h"
#include "islands/rotate_towards_centre.h"
#include "islands/set_animation_offset.h"
#include "platform/anim/animator.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Checks the bird spawner and the small orienting and varying components by building each scene in
// code, stepping the engine by hand and reading transforms back. The bird tests share a fixture
// that loads the group templates once per test, hands them to a spawner and then finds the flying
// groups afresh from the scene, since groups come and go between steps. The orienting tests share
// one tagged camera and compare each resulting axis with a direction worked out in the test.
// Random state is captured before and compared after wherever a component draws numbers.
const char* const kGroups[] = {"prefabs/birds/gulls_a", "prefabs/birds/gulls_b", "prefabs/birds/swifts_a",
                               "prefabs/birds/gulls_c", "prefabs/birds/swifts_b", "prefabs/birds/gulls_d"};

class BirdTest : public World {
 protected:
  // A template that fails to load is a fatal failure here, so googletest skips the test body and
  // no test runs with a partly filled list.
  void SetUp() override {
    World::SetUp();
    for (const char* path : kGroups) {
      auto t = AssetDatabase::Main().LoadTemplate(path);
      ASSERT_TRUE(t) << t.error();
      groups.push_back(*t);
    }
  }
  /// Every bird of the groups now flying.
  static std::vector<Transform*> Birds() {
    std::vector<Transform*> out;
    // Each group must keep its birds as direct children of a child called "Flock"; wing parts lie
    // deeper and are not collected.
    for (GameObject* g : Groups())
      for (Transform* b : g->transform()->Find("Flock")->children()) out.push_back(b);
    return out;
  }
  static std::vector<GameObject*> Groups() {
    std::vector<GameObject*> out;
    // A group counts only if its Animator sits on an object named exactly "Bird Group". The exact
    // counts of 10 and 30 below rest on that name.
    for (Animator* a : FindObjectsOfType<Animator>())
      if (a->gameObject()->name == "Bird Group") out.push_back(a->gameObject());
    return out;
  }
  // The fields are filled in after AddComponent, so a caller must not step the engine before this
  // returns.
  BirdSpawner* MakeSpawner(Vector3 at, Vector3 bounds, Vector2 interval) {
    BirdSpawner* s = GameObject::Create("Birds")->AddComponent<BirdSpawner>();
    s->transform()->SetPosition(at);
    s->v3SpawnBounds = bounds;
    s->fSpawnIntervalMinMax = interval;
    for (GameObject* g : groups) s->arBirdGroupPrefabs.emplace_back(g);
    return s;
  }
  std::vector<GameObject*> groups;
};

TEST_F(BirdTest, EveryGroupFliesOnlyWhereNothingStands) {
  // A forest of pillars, so that most paths the spawner draws are blocked.
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j) {
      GameObject* p = GameObject::Create("Pillar");
      p->transform()->SetPosition(Vector3(i * 9.0f, 5, j * 9.0f));
      // The 49 pillars stand 9 apart and are 2.5 wide, which leaves gaps of 6.5. They reach from y
      // -10 to 20, well above and below the spawner's height of 6.
      p->AddComponent<BoxCollider>()->SetSize(Vector3(2.5f, 30, 2.5f));
    }
  MakeSpawner({0, 6, 0}, {60, 6, 60}, {0.25f, 0.25f});
  std::vector<Collider*> touching;
  size_t seen = 0;
  for (int frame = 0; frame < 60 * 16; ++frame) {
    Engine::Step();
    // Looks at frames 0, 6, 12 and so on, 160 samples in 960 frames. The peak group count is kept
    // because groups that finish their path leave the scene.
    if (frame % 6) continue;
    seen = std::max(seen, Groups().size());
    for (Transform* b : Birds()) {
      // A bird is at most a quarter unit from its centre to its wing tips.
      ASSERT_EQ(Physics::OverlapSphere(b->position(), 0.25f, touching, Physics::kDefaultRaycastLayers), 0)
          << "a bird flew into a pillar at frame " << frame;
    }
  }
  EXPECT_GT(seen, 20u) << "groups were released all along";
}

TEST_F(BirdTest, AGroupFliesAlongItsForwardAndVanishesAtTheEndOfItsPath) {
  // No spawner takes part, so both the flight and the vanishing must come from the group itself.
  // The template's own rotation is passed on to keep its heading.
  GameObject* group = Instantiate(groups[0], Vector3(3, 7, -2), groups[0]->transform()->localRotation());
  Ref<GameObject> ref(group);
  const Vector3 forward = group->transform()->forward();
  std::vector<Transform*> birds;
  for (Transform* t : group->transform()->Find("Flock")->children()) birds.push_back(t);
  ASSERT_EQ(birds.size(), 8u);
  std::vector<Vector3> start;
  Engine::Step(2);
  for (Transform* b : birds) start.push_back(b->position());
  // The wings beat: each right wing sweeps up and down, and not every bird in step.
  auto wingUp = [](Transform* bird) { return bird->Find("Wing R")->up().y; };
  // The y of a unit up vector is the cosine of its tilt: below 0.9 means tilted by more than about
  // 26 degrees, above 0.99 by less than about 8. Starting at 1 and -1 lets the first reading
  // replace either bound.
  float lowest = 1, highest = -1;
  bool apart = false;
  for (int i = 0; i < 120; ++i) {
    Engine::Step();
    lowest = std::min(lowest, wingUp(birds[0]));
    highest = std::max(highest, wingUp(birds[0]));
    apart = apart || std::fabs(wingUp(birds[0]) - wingUp(birds[1])) > 0.05f;
  }
  EXPECT_LT(lowest, 0.9f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_TRUE(apart);
  // With the 2 and 120 steps before, this makes 782: the group must still be alive here and gone
  // 62 steps later, at 844.
  Engine::Step(60 * 11);
  // The bird pointers below are plain ones and die with the group, so this check has to come
  // before they are read.
  ASSERT_TRUE(ref);
  for (size_t i = 0; i < birds.size(); ++i) {
    const Vector3 moved = birds[i]->position() - start[i];
    EXPECT_GT(glm::dot(moved, forward), 40);
    // Taking away the part along forward leaves the sideways drift: a move of 45 ahead and 0.3
    // aside gives 0.3 and passes.
    EXPECT_LT(glm::length(moved - forward * glm::dot(moved, forward)), 0.5f) << "straight along its forward";
  }
  Engine::Step(62);
  EXPECT_FALSE(ref) << "gone at the end of the path";
}

TEST_F(BirdTest, AnIntervalOfNothingReleasesAGroupEveryFrame) {
  MakeSpawner({0, 10, 0}, {20, 2, 20}, {0, 0});
  Engine::Step(10);
  EXPECT_EQ(Groups().size(), 10u);
}

TEST_F(BirdTest, BirdsNeverShiftTheGamesOwnDraws) {
  // However many groups fly, the game's sequence (dealing, island creation) goes on as without them.
  MakeSpawner({0, 10, 0}, {40, 2, 40}, {0, 0});
  // Seeded after the spawner is made, so only draws during the 30 steps can change the state.
  Random::InitState(9);
  const Random::State before = Random::GetState();
  Engine::Step(30);
  EXPECT_EQ(Random::GetState(), before);
  // Without this count the equal state would prove nothing, as a spawner that released no group
  // would pass too.
  ASSERT_EQ(Groups().size(), 30u);
  // The birds still vary: their sizes and their starting points differ.
  std::vector<float> scales;
  for (Transform* b : Birds()) scales.push_back(b->localScale().x);
  std::sort(scales.begin(), scales.end());
  EXPECT_GT(scales.back() - scales.front(), 0.1f);
  const std::vector<GameObject*> g = Groups();
  EXPECT_GT(glm::length(g[0]->transform()->position() - g[1]->transform()->position()), 1e-3f);
}

TEST_F(BirdTest, AFlightPathTestLooksAlongTheTemplatesOwnForward) {
  // The path test is called directly and the engine is never stepped, so bounds and interval play
  // no part.
  BirdSpawner* s = MakeSpawner({0, 0, 0}, {0, 0, 0}, {100, 100});
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 20});
  // The wall fills x -5 to 5 and z 19.5 to 20.5; the starting points below are chosen around these
  // faces.
  wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 10, 1));
  GameObject* north = GameObject::CreateDetached("North");
  GameObject* east = GameObject::CreateDetached("East");
  east->transform()->SetLocalRotation(Euler(0, 90, 0));
  EXPECT_FALSE(s->BEvaluateSpawnPos({0, 0, 0}, north));
  EXPECT_TRUE(s->BEvaluateSpawnPos({0, 0, 0}, east));
  // From z -40 the near face is 59.5 away.
  EXPECT_TRUE(s->BEvaluateSpawnPos({0, 0, -40}, north)) << "the wall lies beyond 50 units";
  // At x 5.6 the path's edge reaches 4.9, inside the wall's side at 5; at 5.8 it reaches 5.1 and
  // passes.
  EXPECT_FALSE(s->BEvaluateSpawnPos({5.6f, 0, 0}, north)) << "the path is 0.7 wide on either side";
  EXPECT_TRUE(s->BEvaluateSpawnPos({5.8f, 0, 0}, north));
  EXPECT_FALSE(s->BEvaluateSpawnPos({0, 0, 20.2f}, north)) << "a start inside the wall is no free path";
  // The same call as the first one now gives the opposite answer with only the layer changed.
  wall->layer = Physics::kIgnoreRaycastLayer;
  EXPECT_TRUE(s->BEvaluateSpawnPos({0, 0, 0}, north)) << "ignore-raycast objects do not block";
}

class OrientTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    // The position lies off every axis, so a component that leaves its object unturned cannot pass
    // by luck.
    camera->transform()->SetPosition({4, 9, -12});
  }
  GameObject* camera = nullptr;
};

TEST_F(OrientTest, RotateTowardsCentreTurnsTheForwardAxisTheGivenShareOfTheWay) {
  struct Case {
    float amount;
    Vector3 expect;  // direction of the new forward
  };
  const Vector3 at{10, 0, 0};
  const Vector3 toCentre = Normalized(Vector3(0, 0, 0) - at);
  // Amounts above 1 act as 1. The blend uses the full offset to the centre, not its unit vector:
  // at 0.5, (0,0,1) and (-10,0,0) give (-5,0,0.5), a turn of about 84 degrees rather than 45.
  for (const Case c : {Case{1, toCentre}, Case{0, vec3::forward}, Case{3, toCentre},
                       Case{0.5f, Normalized(vec3::forward + 0.5f * ((Vector3(0) - at) - vec3::forward))}}) {
    SCOPED_TRACE(c.amount);
    GameObject* go = GameObject::Create("Boat");
    go->transform()->SetPosition(at);
    go->AddComponent<RotateTowardsCentre>()->fRotateAmount = c.amount;
    Engine::Step();
    // A dot product above 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(go->transform()->forward(), c.expect), 0.9999f);
  }
}

TEST_F(OrientTest, RotateTowardsLooksAtItsTargetOrTheCamera) {
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({-5, 1, 3});
  GameObject* a = GameObject::Create("A");
  // This object stays at the origin, so the target's position is also the direction to it.
  a->AddComponent<RotateTowards>()->goRotateTowards = target;
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({1, 0, 1});
  b->AddComponent<RotateTowards>()->bRotateTowardsMainCam = true;
  Engine::Step(2);
  EXPECT_GT(glm::dot(a->transform()->forward(), Normalized(Vector3(-5, 1, 3))), 0.9999f);
  EXPECT_GT(glm::dot(b->transform()->forward(), Normalized(Vector3(4, 9, -12) - Vector3(1, 0, 1))), 0.9999f);
  // It follows every frame.
  camera->transform()->SetPosition({-8, 2, 2});
  Engine::Step();
  EXPECT_GT(glm::dot(b->transform()->forward(), Normalized(Vector3(-8, 2, 2) - Vector3(1, 0, 1))), 0.9999f);
}

TEST_F(OrientTest, FaceCameraPointsTheChosenAxisAtTheCameraByItsBlend) {
  using M = FaceCamera::FaceMode;
  struct Case {
    M mode;
    float blend;
    bool dontTilt;
  };
  const Vector3 p{2, 1, 3};
  for (const Case c : {Case{M::up, 1, false}, Case{M::forward, 1, false}, Case{M::right, 1, false},
                       Case{M::up, 0, false}, Case{M::forward, 1, true}, Case{M::forward, 0.5f, false}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.blend << " " << c.dontTilt);
    GameObject* go = GameObject::Create("Sign");
    go->transform()->SetPosition(p);
    go->transform()->SetRotation(Euler(0, 30, 0));
    auto axis = [&] {
      Transform* t = go->transform();
      return c.mode == M::up ? t->up() : c.mode == M::forward ? t->forward() : t->right();
    };
    // Read before the component exists, because the blend starts from the unturned axis.
    const Vector3 original = axis();
    FaceCamera* f = go->AddComponent<FaceCamera>();
    f->faceMode = c.mode;
    f->fBlendFactor = c.blend;
    f->bDontTilt = c.dontTilt;
    Engine::Step(2);
    Vector3 cam = camera->transform()->position();
    // Without tilt the camera is taken at the sign's own height: (4,9,-12) becomes (4,1,-12), an
    // offset of (2,0,-15).
    if (c.dontTilt) cam.y = p.y;
    const Vector3 want = Normalized(original + c.blend * ((cam - p) - original));
    EXPECT_GT(glm::dot(axis(), want), 0.9999f);
  }
}

TEST_F(OrientTest, RandomScaleAndPhaseLeaveTheGamesSequenceAlone) {
  Random::InitState(42);
  const Random::State before = Random::GetState();

  GameObject* go = GameObject::Create("Gull");
  go->transform()->SetLocalScale({2, 2, 2});
  OnStartSetRandomScale* s = go->AddComponent<OnStartSetRandomScale>();
  s->v2MinMaxScaleMultiplier = {0.5f, 0.6f};
  Engine::Step();
  // Dividing by the starting scale of 2 shows that the factor multiplies the existing scale: x
  // must end between 1.0 and 1.2, not 0.5 and 0.6.
  const float k = go->transform()->localScale().x / 2;
  EXPECT_GE(k, 0.5f);
  EXPECT_LE(k, 0.6f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, go->transform()->localScale().x);
  EXPECT_EQ(Random::GetState(), before) << "drawn from the ambient sequence";

  // The phase: the renderer's own material, never the shared one, and the animator's loop.
  auto shared = std::make_shared<Material>();
  GameObject* bird = GameObject::Create("Bird");
  bird->AddComponent<MeshFilter>();
  MeshRenderer* r = bird->AddComponent<MeshRenderer>();
  r->SetSharedMaterials({shared});
  auto phase = bird->AddComponent<SetAnimationOffset>();
  Engine::Step();
  // The shared material must lack the property altogether, so the offset can only have been
  // written to the renderer's own copy.
  EXPECT_FALSE(shared->HasFloat(SetAnimationOffset::kOffsetProperty));
  const float v = r->material()->GetFloat(SetAnimationOffset::kOffsetProperty);
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 1000);
  // The component switches itself off once the offset is set, so the phase stays fixed afterwards.
  EXPECT_FALSE(phase->enabled());
  EXPECT_EQ(Random::GetState(), before);
}

}  // namespace
}  // namespace pel::test

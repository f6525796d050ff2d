// Engine::Shutdown ends the world in order: scene objects and templates are freed, and the main
// asset database dropped, while the object registry still stands.
#include "platform/content/asset_database.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/storage/storage.h"
#include "platform/content/content_files.h"
#include "support/world.h"

namespace {

// Counts live probe components while a template and a scene are loaded, shut down, loaded again
// and shut down again. The probe's constructor and destructor keep the count, so it also sees
// components inside templates, which get no lifecycle calls. Content comes from files written by
// the test, and the main asset database is pointed at their folder before each load.
int g_live = 0;
size_t g_registeredAtLastDestroy = 0;

class ShutdownProbe : public pel::Component {
 public:
  ShutdownProbe() { ++g_live; }
  // Runs during Shutdown too, so the registry has to outlive each probe.
  ~ShutdownProbe() override {
    --g_live;
    // Reading the registry from a destructor is what freed memory would break.
    g_registeredAtLastDestroy = pel::detail::RegisteredComponents().size();
  }
};
PEL_REGISTER_COMPONENT(ShutdownProbe) {}

}  // namespace

namespace pel {
namespace {

class EngineShutdownTest : public test::World {
 protected:
  // The test moves the main root to its own files; this puts it back, so later tests read the
  // normal content.
  void TearDown() override {
    AssetDatabase::SetMainRoot(Storage::ContentRoot().string());
    World::TearDown();
  }
};

TEST_F(EngineShutdownTest, FreesObjectsAndTemplatesAndDropsTheMainDatabaseFirst) {
  test::ContentFiles files;
  files.Write("layers.json", R"({ "layers": { "0": "Default" } })");
  files.Write("probe.json", R"({ "name": "Probe", "components": [ { "type": "ShutdownProbe" } ],
                                 "children": [ { "name": "Child", "components": [ { "type": "ShutdownProbe" } ] } ] })");
  files.Write("scenes/s.json", R"({ "objects": [ { "template": "@probe", "name": "Placed" }, { "name": "Plain" } ] })");
  AssetDatabase::SetMainRoot(files.root());
  auto tpl = AssetDatabase::Main().LoadTemplate("probe");
  ASSERT_TRUE(tpl) << tpl.error();
  // A Ref does not keep the template alive, so it can show that Shutdown freed it.
  Ref<GameObject> tplRef(tpl.value());
  auto roots = AssetDatabase::Main().LoadScene("scenes/s");
  ASSERT_TRUE(roots) << roots.error();
  Step(2);
  // The template has a probe on its root and one on its child, and "Placed" copies both. "Plain"
  // has none.
  ASSERT_EQ(g_live, 4) << "two in the template, two in the scene";

  Engine::Shutdown();
  EXPECT_EQ(g_live, 0) << "every component is freed by Shutdown, not left to static destructors";
  EXPECT_FALSE(tplRef) << "the template is gone";
  EXPECT_TRUE(SceneManager::GetActiveScene()->roots().empty());
  EXPECT_TRUE(detail::RegisteredComponents().empty());
  EXPECT_EQ(AssetDatabase::Main().root(), Storage::ContentRoot().string())
      << "the main database was dropped, so the next use opens a fresh one";

  // The engine runs again afterwards.
  AssetDatabase::SetMainRoot(files.root());
  // No LoadTemplate this time: the scene's "@probe" brings the template back by itself, so the
  // count returns to 4.
  auto again = AssetDatabase::Main().LoadScene("scenes/s");
  ASSERT_TRUE(again) << again.error();
  Step();
  EXPECT_EQ(g_live, 2 + 2) << "the scene's copy and the reloaded template";
  Engine::Shutdown();
  EXPECT_EQ(g_live, 0);
  Engine::Shutdown();  // twice is harmless
}

}  // namespace
}  // namespace pel

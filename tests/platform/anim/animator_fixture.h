// Test fixture for animators: controllers written as content, loaded and played on test objects.
#pragma once
#include <memory>
#include <string>

#include "platform/anim/anim.h"
#include "platform/content/asset_database.h"
#include "platform/content/content_files.h"
#include "support/world.h"

namespace pel::test {

class AnimatorWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    files_ = std::make_unique<ContentFiles>();
    files_->Write("layers.json", R"({ "layers": { "0": "Default" } })");
    db_ = std::make_unique<AssetDatabase>(files_->root());
  }
  void TearDown() override {
    db_.reset();
    World::TearDown();
  }
  void Write(const std::string& file, const std::string& text) { files_->Write(file, text); }
  AssetDatabase& db() { return *db_; }

  /// Loads "anim/<name>.json" written before; fails the test when it does not load.
  std::shared_ptr<AnimatorController> Controller(const std::string& name) {
    auto c = db_->Load<AnimatorController>("anim/" + name);
    EXPECT_TRUE(c) << (c ? "" : c.error());
    return c ? c.value() : nullptr;
  }
  /// An object in the scene with an animator playing `controller`.
  static Animator* Animate(std::shared_ptr<AnimatorController> controller, const char* name = "Animated") {
    auto* go = GameObject::Create(name);
    auto* a = go->AddComponent<Animator>();
    a->controller = std::move(controller);
    return a;
  }

 private:
  std::unique_ptr<ContentFiles> files_;
  std::unique_ptr<AssetDatabase> db_;
};

}  // namespace pel::test

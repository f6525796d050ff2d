// Fixture for the input record: the shipped default bindings, an empty data folder, one manager.
#pragma once
#include <filesystem>

#include "support/test_data_folder.h"
#include "feedback/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace feedback_test {

class InputRecordTest : public pel::test::World {
 protected:
  using BS = InputManager::ButtonState;

  void SetUp() override {
    // The path ends in the running test's name, so bindings saved by one test are not found by
    // another, and remove_all clears what an earlier run left there.
    dataDir_ = std::filesystem::path(PELVORIN_TEST_OUTPUT) / "input_record" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dataDir_);
    // The folder is set before the world comes up, so anything read during setup already comes
    // from the empty folder.
    pel::Storage::SetDataFolder(dataDir_);
    World::SetUp();
    manager_ = pel::GameObject::Create("Input")->AddComponent<InputManager>();
    Step();  // start binds player 0
  }
  void TearDown() override {
    // The world goes down while the test's own folder is still set; the shared folder comes back
    // afterwards.
    World::TearDown();
    pel::Storage::SetDataFolder(pel::test::TestDataFolder());
  }
  const InputManager::InputData& D() const { return manager_->inputDataCurrent; }

  std::filesystem::path dataDir_;
  InputManager* manager_ = nullptr;
};

}  // namespace feedback_test

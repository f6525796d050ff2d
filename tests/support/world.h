// Test fixture: a clean engine world per test, stepped with the fixed time step.
#pragma once
#include <gtest/gtest.h>

#include "platform/core/core.h"

namespace pel::test {

class World : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  static void Step(int frames = 1) { Engine::Step(frames); }
};

}  // namespace pel::test

// The private data folder of this test process (set up before any test runs).
#pragma once
#include <filesystem>

namespace pel::test {
/// Tests that point the data folder elsewhere restore this one afterwards.
const std::filesystem::path& TestDataFolder();
}  // namespace pel::test

// Test helper: a throw-away content folder filled from strings.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace pel::test {

// Gives the running test an empty folder named after its suite and name, and fills it with files
// byte for byte; a second instance in the same test wipes the first one's files.
class ContentFiles {
 public:
  ContentFiles() {
    // Null outside a running test, so create this object inside one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised test names contain slashes, which would make subfolders.
    std::replace(name.begin(), name.end(), '/', '_');
    root_ = (std::filesystem::path(PELVORIN_TEST_OUTPUT) / "content" / name).string();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void Write(const std::string& file, const std::string& text) const {
    auto p = std::filesystem::path(root_) / file;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace pel::test

// Application::OpenURL passes web addresses to the system's handler and refuses everything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/core/log.h"

namespace pel {
namespace {

// Swaps the opener behind Application::OpenURL for a lambda that records each address in opened_
// and reports success, so a test sees exactly what would have reached the system. One test runs a
// table of addresses through OpenURL and IsWebAddress; the other installs an opener that fails.
// TearDown takes the opener out again because the lambda holds this, which dies with the test.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    detail::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return Status::Ok();
    });
  }
  void TearDown() override { detail::SetUrlOpener(nullptr); }
  std::vector<std::string> opened_;
};

TEST_F(OpenUrlTest, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
  struct Case {
    // A std::string can carry a NUL byte, where a const char* would end before it. In that case
    // the length 21 covers the 20 characters of the address and the NUL, not the x.
    std::string url;
    bool opens;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"https://user@example.org:8080/x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"ftp://example.org/", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://:80/", false},
      {"https://user@/x", false},
      {"http:example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {std::string("https://example.org/\0x", 21), false},
      {"https://example.org/" + std::string(3000, 'a'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    // The fixture lives through the whole table, so an address opened by an earlier case would
    // still be listed here.
    opened_.clear();
    LogCapture cap;
    Status s = Application::OpenURL(c.url);
    EXPECT_EQ(s.ok(), c.opens) << c.url;
    EXPECT_EQ(Application::IsWebAddress(c.url), c.opens) << c.url;
    if (c.opens) {
      EXPECT_EQ(opened_, std::vector<std::string>{c.url}) << "handed on unchanged";
      EXPECT_EQ(cap.Count(LogLevel::Warning), 0) << c.url;
    } else {
      EXPECT_TRUE(opened_.empty()) << c.url;
      EXPECT_TRUE(cap.Contains("only http and https addresses are opened")) << c.url;
    }
  }
}

TEST_F(OpenUrlTest, AHandlerFailureIsReported) {
  // Replaces the recorder from SetUp for this test.
  detail::SetUrlOpener([](const std::string& url) { return Status::Fail("cannot open " + url + ": no browser"); });
  LogCapture cap;
  Status s = Application::OpenURL("https://example.org");
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(cap.Contains("cannot open https://example.org: no browser"));
}

}  // namespace
}  // namespace pel

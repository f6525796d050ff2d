// ParseJsonText: every error the JSON library can raise comes back as a positioned message.
#include "platform/content/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pel {
namespace {

// Feeds texts to ParseJsonText and compares the reported line and column, or the plain success,
// with a table. Further tests check that a number too large for a double can be marked, after
// which OverflowedNumber gives back its original text, and that FitsFloat draws its limit at the
// largest float.
struct TextCase {
  std::string text;
  bool markOverflow;
  std::string error;  ///< "" when the text parses
};

TEST(JsonTextTest, ErrorsSayLineAndColumnInTheOriginalText) {
  // Columns count from 1 within their line: in the second line of "[1,\n 2x]" the space is column
  // 1, the 2 is column 2 and the x that breaks the array is column 3. Digits or brackets inside
  // strings must trigger neither the range nor the depth error.
  const TextCase cases[] = {
      {"[1, 2]", false, ""},
      {"[1e308, -1e-400, 123456789012345678901234567890]", false, ""},
      {"[1,\n 2x]", false, "line 2, column 3: syntax error while parsing array"},
      {"{\n  \"a\": 1e400 }", false, "line 2, column 8: expected a number within a double's range, got 1e400"},
      {"[-1E+999]", false, "line 1, column 2: expected a number within a double's range, got -1E+999"},
      {"[" + std::string(400, '9') + "]", false, "line 1, column 2: expected a number within a double's range"},
      {"[\"1e400\", 0]", false, ""},
      {"[\"\\\"1e400\", 0]", false, ""},
      {"\"\\ud800\"", false, "line 1, column 8: syntax error while parsing value - invalid string: surrogate"},
      {std::string(129, '[') + std::string(129, ']'), false, "line 1, column 129: nested deeper than 128 levels"},
      {"{\"s\": \"[[[[\"}", false, ""},
      // Marked, the text parses and a later error still points into the original text.
      {"[1e400, -32e321]", true, ""},
      {"[1e400, 2x]", true, "line 1, column 10: syntax error while parsing array"},
      {"[1e400,\n 1e999 3]", true, "line 2, column 8: syntax error while parsing array"},
      {"[32e321e]", true, "line 1, column 8: syntax error"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    auto r = ParseJsonText(c.text, {.markOverflow = c.markOverflow});
    if (c.error.empty()) {
      EXPECT_TRUE(r) << r.error();
    } else {
      ASSERT_FALSE(r);
      // Compares just the beginning, so an entry may stop before the JSON library's own wording.
      EXPECT_EQ(r.error().substr(0, c.error.size()), c.error) << r.error();
    }
  }
}

TEST(JsonTextTest, MarkedNumbersKeepTheirTextAndNothingElseReadsAsOne) {
  // 3.5e38 is too large for a float but fits a double, so it stays an ordinary number; the string
  // "1e400" must not pass for a marked one.
  auto r = ParseJsonText(R"({ "a": 1e400, "b": [-2E+999], "c": "1e400", "d": 3.5e38 })", {.markOverflow = true});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(OverflowedNumber(r.value()["a"]), "1e400");
  EXPECT_EQ(OverflowedNumber(r.value()["b"][0]), "-2E+999");
  EXPECT_EQ(OverflowedNumber(r.value()["c"]), "");
  EXPECT_EQ(OverflowedNumber(r.value()["d"]), "");
  EXPECT_TRUE(r.value()["d"].is_number());
}

TEST(JsonTextTest, FitsFloatStopsAtTheLargestFloat) {
  EXPECT_TRUE(FitsFloat(3.4028234e38));
  EXPECT_TRUE(FitsFloat(-3.4028234e38));
  EXPECT_FALSE(FitsFloat(3.5e38));
  EXPECT_FALSE(FitsFloat(-1e300));
  EXPECT_FALSE(FitsFloat(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(FitsFloat(std::numeric_limits<double>::quiet_NaN()));
  // Turns to zero as a float, yet counts as fitting: the limit concerns large magnitudes, not lost
  // precision.
  EXPECT_TRUE(FitsFloat(1e-300));
}

}  // namespace
}  // namespace pel

// Local date and time: fields in the process's time zone, and the time stamp format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/local_date_time.h"

namespace pel {
namespace {

// Sets TZ for one test (POSIX rules, so no zone database is needed) and puts it back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

std::chrono::system_clock::time_point Epoch(int64_t ms) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

TEST(LocalDateTimeTest, FieldsFollowTheTimeZone) {
  // 2024-02-29 23:59:58.042 UTC, a Thursday, day 60 of a leap year.
  const int64_t ms = 1709251198042;
  struct Case {
    const char* tz;
    const char* stamp;
    int dayOfWeek, dayOfYear;
  } cases[] = {{"UTC0", "20240229235958042", 4, 60},
               {"IST-5:30", "20240301052958042", 5, 61},   // ahead, across a month end
               {"XST+11", "20240229125958042", 4, 60}};    // behind
  for (const Case& c : cases) {
    TimeZone zone(c.tz);
    LocalDateTime d = LocalDateTime::At(Epoch(ms));
    EXPECT_EQ(d.Format("yyyyMMddHHmmssfff"), c.stamp) << c.tz;
    EXPECT_EQ(d.dayOfWeek, c.dayOfWeek) << c.tz;
    EXPECT_EQ(d.dayOfYear, c.dayOfYear) << c.tz;
  }
}

TEST(LocalDateTimeTest, FormatPadsEveryFieldAndCopiesTheRest) {
  TimeZone zone("UTC0");
  LocalDateTime d = LocalDateTime::At(Epoch(-1));  // 1969-12-31 23:59:59.999
  EXPECT_EQ(d.Format("yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:59.999");
  d = LocalDateTime::At(Epoch(3723004));  // 01:02:03.004 on the first day
  EXPECT_EQ(d.Format("yyyy/M/d H-mm-ss fff!"), "1970/M/d H-02-03 004!");
  EXPECT_EQ(d.Format("HHmm"), "0102");
}

TEST(LocalDateTimeTest, NowIsTheSystemClockInTheLocalZone) {
  TimeZone zone("UTC0");
  auto before = std::chrono::system_clock::now();
  LocalDateTime now = LocalDateTime::Now();
  auto after = std::chrono::system_clock::now();
  std::string s = now.Format("yyyyMMddHHmmssfff");
  EXPECT_GE(s, LocalDateTime::At(before).Format("yyyyMMddHHmmssfff"));
  EXPECT_LE(s, LocalDateTime::At(after).Format("yyyyMMddHHmmssfff"));
}

}  // namespace
}  // namespace pel

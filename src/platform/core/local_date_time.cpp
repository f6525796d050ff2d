// Local date and time through the C library's time zone rules.
#include "platform/core/local_date_time.h"

#include <ctime>
#include <string_view>

namespace pel {

// Turns a moment of the system clock into local calendar fields and renders them as text by
// pattern. Now passes the current time to At, which splits off the milliseconds and leaves the
// zone rules to localtime_r; Format then only reads the stored fields.
LocalDateTime LocalDateTime::Now() { return At(std::chrono::system_clock::now()); }

LocalDateTime LocalDateTime::At(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // Whole seconds rounded down, also before 1970, so the milliseconds are never negative.
  auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  auto secs = ms / 1000, rest = ms % 1000;
  // Division truncates towards zero, so -1 ms gives second 0 and rest -1; the borrow makes that
  // second -1 and rest 999.
  if (rest < 0) {
    rest += 1000;
    secs -= 1;
  }
  std::time_t tt = static_cast<std::time_t>(secs);
  std::tm tm{};
  LocalDateTime d;
  // On failure the caller gets the default record, 1970-01-01 00:00.
  if (!localtime_r(&tt, &tm)) return d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  d.millisecond = static_cast<int>(rest);
  d.dayOfWeek = tm.tm_wday;
  d.dayOfYear = tm.tm_yday + 1;
  return d;
}

namespace {
void Padded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}
}  // namespace

std::string LocalDateTime::Format(const std::string& pattern) const {
  struct Token {
    const char* text;
    int LocalDateTime::*field;
    int width;
  };
  // Matching is case-sensitive: MM is the month, mm the minute.
  static const Token kTokens[] = {{"yyyy", &LocalDateTime::year, 4},   {"fff", &LocalDateTime::millisecond, 3},
                                  {"MM", &LocalDateTime::month, 2},    {"dd", &LocalDateTime::day, 2},
                                  {"HH", &LocalDateTime::hour, 2},     {"mm", &LocalDateTime::minute, 2},
                                  {"ss", &LocalDateTime::second, 2}};
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    bool matched = false;
    for (const Token& t : kTokens) {
      std::string_view tok(t.text);
      // Near the end of the pattern compare sees a shorter piece, which matches no token, so a
      // lone trailing "y" is copied as it is.
      if (pattern.compare(i, tok.size(), tok) == 0) {
        Padded(out, this->*t.field, t.width);
        i += tok.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += pattern[i++];
  }
  return out;
}

}  // namespace pel

// The local date and time (the player's time zone), for time stamps in file names and records.
#pragma once
#include <chrono>
#include <string>

namespace pel {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  ///< 1..12
  int day = 1;    ///< 1..31
  int hour = 0;   ///< 0..23
  int minute = 0;
  int second = 0;       ///< 0..60 (a leap second)
  int millisecond = 0;  ///< 0..999
  int dayOfWeek = 4;    ///< 0 = Sunday
  int dayOfYear = 1;    ///< 1..366

  /// Now, in the local time zone.
  static LocalDateTime Now();
  /// A moment of the system clock in the local time zone.
  static LocalDateTime At(std::chrono::system_clock::time_point t);

  /// Replaces yyyy, MM, dd, HH, mm, ss and fff (zero-padded year, month, day, 24-hour hour,
  /// minute, second, millisecond); any other character is copied: "yyyyMMddHHmmssfff".
  std::string Format(const std::string& pattern) const;
  bool operator==(const LocalDateTime&) const = default;
};

}  // namespace pel

// HostMessages: string messages from the host side to a scene object found by its name.
#pragma once
#include <string>

class HostMessages {
 public:
  /// Calls `method` with `arg` on the first component of the first active object named
  /// `objectName` (the game's scene, then the objects kept across loads) that has such a
  /// one-string method. False (and a warning) when nobody takes it.
  static bool Send(const std::string& objectName, const std::string& method, const std::string& arg);
};

// The input-mapping facility: named actions of player 0 (raw axes and buttons with down, up and
// held) driven by bindings, the authored defaults and the player's own bindings store.
//
// - Defaults come from content/input/bindings.json (Storage::ContentRoot()); the player's own
//   bindings from bindings.json in Storage::DataFolder(), which lists only the actions the player
//   changed and replaces their bindings whole. Both are read on first use (GetPlayer) and after
//   Reload(). Faults are logged as warnings naming the file, the JSON path and what was expected;
//   an action the player's file cannot give whole keeps its defaults.
// - Actions are evaluated once per frame, right after the devices (Input::AddFrameListener), so
//   their down and up edges last exactly one frame whether or not anybody reads them.
// - An axis is the sum of its bindings: on/off sources (keys, buttons, Tap, Drag) give their
//   scale while held, summed and clamped to the largest such scale (so D and Right together
//   still give 1); amount sources (mouse, wheel, DragX/Y, Pinch) add value x scale.
// - A button is held while any binding is held (an amount source while it is not 0).
// - A chord wins over a shorter one on the same key: while Ctrl+Z is held a plain Z binding
//   is not.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/input/binding.h"

namespace pel {

/// One player's view of the actions. Handles stay valid until Engine::Reset.
class InputPlayer {
 public:
  int id() const { return id_; }
  /// The action's value in this frame, unsmoothed. Unknown actions read 0 (warned once).
  float GetAxisRaw(std::string_view action) const;
  /// Two axes as a vector (x from the first, y from the second).
  Vector2 GetAxis2DRaw(std::string_view xAction, std::string_view yAction) const;
  bool GetButton(std::string_view action) const;      ///< held in this frame
  bool GetButtonDown(std::string_view action) const;  ///< went down in this frame
  bool GetButtonUp(std::string_view action) const;    ///< went up in this frame

 private:
  friend class InputMapping;
  explicit InputPlayer(int id) : id_(id) {}
  int id_;
};

class InputMapping {
 public:
  /// Player 0 (the only one); nullptr for any other id. Loads the bindings on first use.
  static InputPlayer* GetPlayer(int id);

  /// The authored defaults and the bindings in use.
  static const BindingSet& Defaults();
  static const BindingSet& Current();
  /// The player's bindings for one action (takes effect from the next frame's evaluation).
  /// False for an action the defaults do not name.
  static bool SetBindings(std::string_view action, std::vector<Binding> bindings);
  static void RevertToDefaults();
  static bool RevertToDefaults(std::string_view action);

  /// Writes the actions whose bindings differ from the defaults to UserDataFile, atomically,
  /// when the bindings changed since they were read or last saved (otherwise nothing to do).
  static Status SaveUserData();
  /// Reads the defaults and the player's file again.
  static void Reload();
  static std::filesystem::path DefaultsFile();
  static std::filesystem::path UserDataFile();
  static constexpr const char* kUserFileName = "bindings.json";
};

}  // namespace pel

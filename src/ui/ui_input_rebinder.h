// UIInputRebinder: the controls page: every key-bound action of the input record, each direction
// of an axis on its own row, with two key slots. A slot pressed waits for the next key (with
// Ctrl, Shift or Alt held: a chord) or mouse button and takes it at once; Escape cancels, Delete
// empties the slot. Revert goes back to the shipped bindings. Touch gestures and pointer
// movement keep their bindings.
#pragma once
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/input/binding.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_input_binding_row.h"

class UIInputRebinder : public pel::Component {
 public:
  /// One rebindable row: an action and, for an axis, the direction (+1 or -1).
  struct Entry {
    std::string action;
    float sign = 1;
    bool axis = false;
  };

  static inline pel::Ref<UIInputRebinder> singleton;

  pel::Ref<pel::GameObject> goRowTemplate;
  pel::Ref<pel::RectTransform> transRows;  ///< the rows' parent; rows fill it top-down, column by column
  int iColumns = 2;
  int iRowsPerPage = 4;
  pel::Vector2 v2Cell{760, 156};  ///< one row's cell in canvas units
  pel::Ref<pel::Text> pageLabel;  ///< "2 / 4"
  /// Shown while waiting for a press; blocks the pointer and locks the game's input.
  pel::Ref<pel::GameObject> goListening;
  pel::Ref<pel::Text> listeningLabel;

  std::vector<Entry> entries;
  std::vector<pel::Ref<UIInputBindingRow>> rows;
  int iPage = 0;

  /// The rows and their key names again, in the current language.
  void RefreshTexts();
  void PageNext();
  void PagePrevious();
  int PageCount() const;
  /// Back to the shipped bindings, every action.
  void RevertToDefaults();
  /// Starts waiting for the press that goes into a slot of a row shown on this page.
  void BeginListening(int _row, int _slot);
  bool BListening() const { return listeningEntry >= 0; }

  /// The entries the input record's actions give, in their authored order.
  static std::vector<Entry> EntriesOf(const pel::BindingSet& _set);
  /// The entry's key and mouse-button bindings, in order (what its slots show).
  static std::vector<pel::Binding> SlotBindings(const Entry& _entry);
  /// "Ctrl+Z", "Left click", in the current language.
  static std::string BindingName(const pel::Binding& _binding);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void BuildRows();
  void ShowPage();
  void EndListening();
  /// Puts `binding` into the slot (nothing: empties it); takes effect from the next frame.
  void Assign(const Entry& _entry, int _slot, const pel::Binding* _binding);
  int listeningEntry = -1;
  int listeningSlot = 0;
  bool bWaitForRelease = false;
  bool bDone = false;
};

// UIInputRebinder: rows built from the bindings, paging, and rebinding by the next press.
#include "ui/ui_input_rebinder.h"

#include <algorithm>

#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/i18n/localization.h"
#include "platform/input/input.h"
#include "platform/input/input_mapping.h"

namespace {

bool IsSlotSource(const pel::Binding& b) {
  return b.source == pel::BindingSource::Key || b.source == pel::BindingSource::MouseButton;
}
bool SameSign(float a, float b) { return (a < 0) == (b < 0); }
bool IsModifierKey(pel::KeyCode k) {
  using K = pel::KeyCode;
  return k == K::LeftShift || k == K::RightShift || k == K::LeftCtrl || k == K::RightCtrl || k == K::LeftAlt ||
         k == K::RightAlt;
}
/// The term's text in the current language, else `fallback` (no warning: most keys need none).
std::string TermOr(const std::string& term, const std::string& fallback) {
  std::string out;
  if (pel::Localization::TryGet(term, pel::Localization::CurrentLanguage(), out)) return out;
  return fallback;
}
std::string EntryTerm(const UIInputRebinder::Entry& e) {
  return "Settings/Actions/" + e.action + (e.axis ? (e.sign > 0 ? " +" : " -") : "");
}
std::string Replace(std::string s, const std::string& what, const std::string& with) {
  if (size_t at = s.find(what); at != std::string::npos) s.replace(at, what.size(), with);
  return s;
}

}  // namespace

std::vector<UIInputRebinder::Entry> UIInputRebinder::EntriesOf(const pel::BindingSet& _set) {
  std::vector<Entry> out;
  for (const pel::ActionBindings& a : _set.actions) {
    const bool axis = a.type == pel::ActionType::Axis;
    for (float sign : {1.0f, -1.0f}) {
      if (!axis && sign < 0) break;
      const bool any = std::any_of(a.bindings.begin(), a.bindings.end(),
                                   [&](const pel::Binding& b) { return IsSlotSource(b) && (!axis || SameSign(b.scale, sign)); });
      if (any) out.push_back({a.name, sign, axis});
    }
  }
  return out;
}

std::vector<pel::Binding> UIInputRebinder::SlotBindings(const Entry& _entry) {
  std::vector<pel::Binding> out;
  if (const pel::ActionBindings* a = pel::InputMapping::Current().Find(_entry.action))
    for (const pel::Binding& b : a->bindings)
      if (IsSlotSource(b) && (!_entry.axis || SameSign(b.scale, _entry.sign))) out.push_back(b);
  return out;
}

std::string UIInputRebinder::BindingName(const pel::Binding& _binding) {
  if (_binding.source == pel::BindingSource::MouseButton) {
    const std::string name(pel::MouseButtonName(_binding.button));
    return TermOr("Settings/Keys/Mouse " + name, name);
  }
  std::string s;
  for (auto m : {pel::Modifier::Ctrl, pel::Modifier::Shift, pel::Modifier::Alt})
    if (_binding.modifiers & pel::ModifierBit(m)) {
      const std::string name(pel::ModifierName(m));
      s += TermOr("Settings/Keys/" + name, name) + "+";
    }
  const std::string key(pel::KeyName(_binding.key));
  return s + TermOr("Settings/Keys/" + key, key);
}

void UIInputRebinder::Awake() { singleton = this; }

void UIInputRebinder::OnDestroy() {
  if (singleton.get() == this) singleton = nullptr;
}

void UIInputRebinder::Start() {
  entries = EntriesOf(pel::InputMapping::Defaults());
  BuildRows();
  ShowPage();
}

void UIInputRebinder::OnEnable() {
  if (!rows.empty()) ShowPage();
}

void UIInputRebinder::OnDisable() { EndListening(); }

void UIInputRebinder::BuildRows() {
  pel::RectTransform* parent = transRows.get();
  if (!parent || !goRowTemplate) return;
  const int perPage = std::max(1, iColumns) * std::max(1, iRowsPerPage);
  const float w = v2Cell.x * static_cast<float>(std::max(1, iColumns));
  const float h = v2Cell.y * static_cast<float>(std::max(1, iRowsPerPage));
  for (int i = 0; i < perPage; ++i) {
    pel::GameObject* go = pel::Instantiate(goRowTemplate.get(), parent);
    UIInputBindingRow* row = go ? go->GetComponent<UIInputBindingRow>() : nullptr;
    if (!row) continue;
    go->name = "Binding Row " + std::to_string(i + 1);
    const int column = i / std::max(1, iRowsPerPage), line = i % std::max(1, iRowsPerPage);
    if (auto* rt = dynamic_cast<pel::RectTransform*>(go->transform()))
      rt->SetAnchoredPosition({-w / 2 + v2Cell.x * (static_cast<float>(column) + 0.5f),
                               h / 2 - v2Cell.y * (static_cast<float>(line) + 0.5f)});
    const int rowIndex = static_cast<int>(rows.size());
    for (size_t s = 0; s < row->slots.size(); ++s)
      if (pel::Button* b = row->slots[s].get())
        b->onClick.Add(this, [this, rowIndex, s] { BeginListening(rowIndex, static_cast<int>(s)); });
    rows.push_back(row);
  }
}

int UIInputRebinder::PageCount() const {
  const int perPage = std::max(1, static_cast<int>(rows.size()));
  return std::max(1, (static_cast<int>(entries.size()) + perPage - 1) / perPage);
}

void UIInputRebinder::PageNext() {
  iPage = (iPage + 1) % PageCount();
  ShowPage();
}

void UIInputRebinder::PagePrevious() {
  iPage = (iPage + PageCount() - 1) % PageCount();
  ShowPage();
}

void UIInputRebinder::RefreshTexts() { ShowPage(); }

void UIInputRebinder::ShowPage() {
  iPage = std::clamp(iPage, 0, PageCount() - 1);
  for (size_t r = 0; r < rows.size(); ++r) {
    UIInputBindingRow* row = rows[r].get();
    if (!row) continue;
    const size_t e = static_cast<size_t>(iPage) * rows.size() + r;
    row->gameObject()->SetActive(e < entries.size());
    if (e >= entries.size()) continue;
    if (pel::Text* t = row->label.get()) t->text = pel::Localization::Get(EntryTerm(entries[e]));
    const std::vector<pel::Binding> bound = SlotBindings(entries[e]);
    for (size_t s = 0; s < row->slotLabels.size(); ++s)
      if (pel::Text* t = row->slotLabels[s].get()) {
        const bool listening = listeningEntry == static_cast<int>(e) && listeningSlot == static_cast<int>(s);
        t->text = listening ? "…" : s < bound.size() ? BindingName(bound[s]) : "–";
      }
  }
  if (pel::Text* t = pageLabel.get()) t->text = std::to_string(iPage + 1) + " / " + std::to_string(PageCount());
}

void UIInputRebinder::RevertToDefaults() {
  EndListening();
  pel::InputMapping::RevertToDefaults();
  ShowPage();
}

void UIInputRebinder::BeginListening(int _row, int _slot) {
  const int e = iPage * static_cast<int>(rows.size()) + _row;
  if (_row < 0 || e < 0 || e >= static_cast<int>(entries.size())) return;
  listeningEntry = e;
  listeningSlot = _slot;
  bWaitForRelease = true;
  bDone = false;
  if (pel::Text* t = listeningLabel.get())
    t->text = Replace(pel::Localization::Get("Settings/Controls/Press"), "{action}",
                      pel::Localization::Get(EntryTerm(entries[static_cast<size_t>(e)])));
  if (pel::GameObject* go = goListening.get()) go->SetActive(true);
  ShowPage();
}

void UIInputRebinder::EndListening() {
  listeningEntry = -1;
  bDone = false;
  bWaitForRelease = false;
  if (pel::GameObject* go = goListening.get()) go->SetActive(false);
}

void UIInputRebinder::Update() {
  if (listeningEntry < 0) return;
  // The click that opened the slot, and the press that filled it, end before the game hears keys again.
  if (bWaitForRelease || bDone) {
    if (pel::Input::anyKey()) return;
    if (bDone) {
      EndListening();
      ShowPage();
      return;
    }
    bWaitForRelease = false;
    return;
  }
  const Entry entry = entries[static_cast<size_t>(listeningEntry)];
  if (pel::Input::GetKeyDown(pel::KeyCode::Escape)) {
    bDone = true;
  } else if (pel::Input::GetKeyDown(pel::KeyCode::Delete) || pel::Input::GetKeyDown(pel::KeyCode::Backspace)) {
    Assign(entry, listeningSlot, nullptr);
    bDone = true;
  } else {
    for (int k = 1; k < pel::kKeyCount && !bDone; ++k) {
      const auto key = static_cast<pel::KeyCode>(k);
      if (IsModifierKey(key) || !pel::Input::GetKeyDown(key)) continue;
      uint8_t mods = 0;
      for (auto m : {pel::Modifier::Shift, pel::Modifier::Ctrl, pel::Modifier::Alt})
        if (pel::Input::GetModifier(m)) mods |= pel::ModifierBit(m);
      const pel::Binding b = pel::Binding::OfKey(key, entry.sign, mods);
      Assign(entry, listeningSlot, &b);
      bDone = true;
    }
    for (int m = 0; m < pel::kMouseButtonCount && !bDone; ++m) {
      if (!pel::Input::GetMouseButtonDown(m)) continue;
      pel::Binding b = pel::Binding::OfMouseButton(static_cast<pel::MouseButton>(m));
      b.scale = entry.sign;
      Assign(entry, listeningSlot, &b);
      bDone = true;
    }
  }
  if (bDone) ShowPage();
}

void UIInputRebinder::Assign(const Entry& _entry, int _slot, const pel::Binding* _binding) {
  const pel::ActionBindings* current = pel::InputMapping::Current().Find(_entry.action);
  if (!current) return;
  std::vector<pel::Binding> list = current->bindings;
  auto slotIndices = [&] {
    std::vector<size_t> idx;
    for (size_t i = 0; i < list.size(); ++i)
      if (IsSlotSource(list[i]) && (!_entry.axis || SameSign(list[i].scale, _entry.sign))) idx.push_back(i);
    return idx;
  };
  std::vector<size_t> idx = slotIndices();
  const size_t slot = static_cast<size_t>(std::max(0, _slot));
  if (!_binding) {
    if (slot < idx.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(idx[slot]));
  } else {
    size_t target;
    if (slot < idx.size()) {
      list[idx[slot]] = *_binding;
      target = idx[slot];
    } else {
      list.push_back(*_binding);
      target = list.size() - 1;
    }
    // The same key twice in one row would only waste a slot.
    for (size_t i = list.size(); i-- > 0;)
      if (i != target && list[i] == *_binding) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < target) --target;
      }
  }
  pel::InputMapping::SetBindings(_entry.action, std::move(list));
}

PEL_REGISTER_COMPONENT(UIInputRebinder) {
  PEL_FIELD(goRowTemplate);
  PEL_FIELD(transRows);
  PEL_FIELD(iColumns);
  PEL_FIELD(iRowsPerPage);
  PEL_FIELD(v2Cell);
  PEL_FIELD(pageLabel);
  PEL_FIELD(goListening);
  PEL_FIELD(listeningLabel);
  PEL_METHOD(RefreshTexts);
  PEL_METHOD(PageNext);
  PEL_METHOD(PagePrevious);
  PEL_METHOD(RevertToDefaults);
}

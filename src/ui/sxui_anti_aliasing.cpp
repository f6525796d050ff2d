// SXUIAntiAliasing: shows the stored multisample count, stores the chosen one.
#include "ui/sxui_anti_aliasing.h"

#include <algorithm>

#include "persistence/settings_manager.h"
#include "platform/content/registry.h"

namespace {
// The texts double as keys of lookupDic, so authored selector options have to use the same
// spelling. The order matters only for a selector that is filled from here.
const std::pair<const char*, int> kOptions[] = {{"No AA", 0}, {"2xAA", 2}, {"4xAA", 4}, {"8xAA", 8}};
}

std::string SXUIAntiAliasing::OptionOf(int _value) {
  for (const auto& [text, value] : kOptions)
    if (value == _value && value != 0) return text;
  return "No AA";
}

void SXUIAntiAliasing::Awake() {
  if (!selector) selector = GetComponent<UISelector>();
  // Options that were authored on the selector are kept; only an empty list is filled.
  if (UISelector* s = selector.get(); s && s->options.empty())
    for (const auto& o : kOptions) s->options.push_back(o.first);
}

void SXUIAntiAliasing::Start() {
  lookupDic.clear();
  for (const auto& [text, value] : kOptions) lookupDic[text] = value;
  if (UISelector* s = selector.get()) s->eventOnSelectionChange.Add(this, [this] { OnSelectionChange(); });
}

void SXUIAntiAliasing::OnEnable() {
  const SettingsManager* store = SettingsManager::Singleton();
  UISelector* s = selector.get();
  if (!store || !s) return;
  const std::string shown = OptionOf(store->currentData.videoData.antiAliasing);
  const auto it = std::find(s->options.begin(), s->options.end(), shown);
  // With the built-in options a stored 4 becomes "4xAA" and selects index 2. A selector that lacks
  // the text falls back to its first entry.
  s->SetIndex(it == s->options.end() ? 0 : static_cast<int>(it - s->options.begin()));
}

void SXUIAntiAliasing::OnSelectionChange() {
  SettingsManager* store = SettingsManager::Singleton();
  const UISelector* s = selector.get();
  if (!store || !s || s->index < 0 || s->index >= static_cast<int>(s->options.size())) return;
  // Looks the count up by text, not by position, so the selector may list its options in another
  // order or offer fewer. An unknown text stores 0.
  const auto it = lookupDic.find(s->options[static_cast<size_t>(s->index)]);
  store->currentData.videoData.antiAliasing = it == lookupDic.end() ? 0 : it->second;
  store->ApplySettings();
}

PEL_REGISTER_COMPONENT(SXUIAntiAliasing) { PEL_FIELD(selector); }

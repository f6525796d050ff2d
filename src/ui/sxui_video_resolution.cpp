// SXUIVideoResolution: the mode list, the fallback mode and the selector's show-and-choose.
#include "ui/sxui_video_resolution.h"

#include <string>

#include "persistence/settings_manager.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"

// Filters the display's modes into one shared static list and offers them in the selector by
// position. A choice only changes currentResolution; ApplySettings is what writes it to the
// settings record. The static queries need no instance and rebuild the list themselves, so they
// also replace the entries that the selector's indexes refer to.
PEL_RESET_HOOK(sxui_video_resolution) { SXUIVideoResolution::possibleResolutions.clear(); }

void SXUIVideoResolution::UpdatePossibleResolutions() {
  possibleResolutions.clear();
  for (const pel::Resolution& r : pel::Screen::resolutions())
    if (r.height >= minScreenHeight && r.width >= minScreenWidth && r.refreshRate >= minRefreshRate)
      possibleResolutions.push_back(r);
}

bool SXUIVideoResolution::BIsResolutionSupported(int _iWidth, int _iHeight, int _iRefreshRate) {
  UpdatePossibleResolutions();
  for (const pel::Resolution& r : possibleResolutions)
    if (r == pel::Resolution{_iWidth, _iHeight, _iRefreshRate}) return true;
  return false;
}

pel::Resolution SXUIVideoResolution::ResolutionGetBestDefault() {
  const pel::Resolution current = pel::Screen::currentResolution();
  // Both checks renew possibleResolutions as a side effect, and the code below relies on that
  // fresh list.
  if (BIsResolutionSupported(current.width, current.height, current.refreshRate)) return current;
  if (BIsResolutionSupported(pel::Screen::width(), pel::Screen::height(), current.refreshRate))
    return {pel::Screen::width(), pel::Screen::height(), current.refreshRate};
  if (possibleResolutions.empty()) return {1920, 1080, 60};
  const pel::Resolution* best = &possibleResolutions.front();
  // Ranks by pixels times refresh rate, so 1920x1080 at 144 Hz (298,598,400) beats 2560x1440 at 60
  // Hz (221,184,000). The product is 64 bits wide because 7680x4320 at 120 Hz already exceeds a
  // 32-bit int.
  auto volume = [](const pel::Resolution& r) { return int64_t(r.width) * r.height * r.refreshRate; };
  for (const pel::Resolution& r : possibleResolutions)
    if (volume(r) >= volume(*best)) best = &r;  // ties: the later entry
  return *best;
}

void SXUIVideoResolution::Awake() {
  singleton = this;
  if (!selector) selector = GetComponent<UISelector>();
}

void SXUIVideoResolution::OnDestroy() {
  // Another instance may have taken over the singleton in its own Awake; it must not be cleared
  // then.
  if (singleton.get() == this) singleton = nullptr;
}

void SXUIVideoResolution::Start() {
  if (UISelector* s = selector.get()) s->eventOnSelectionChange.Add(this, [this] { OnSelectionChange(); });
}

void SXUIVideoResolution::OnEnable() {
  UpdatePossibleResolutions();
  const SettingsManager* store = SettingsManager::Singleton();
  const auto& stored = store ? store->currentData.videoData.resolution : std::nullopt;
  // Reloading here discards a choice that was made but not applied before the control was hidden.
  currentResolution = stored ? pel::Resolution{stored->width, stored->height, stored->refreshRate} : ResolutionGetBestDefault();
  UISelector* s = selector.get();
  if (!s) return;
  s->options.clear();
  int chosen = -1;
  for (size_t i = 0; i < possibleResolutions.size(); ++i) {
    const pel::Resolution& r = possibleResolutions[i];
    s->options.push_back(std::to_string(r.width) + "x" + std::to_string(r.height) + " @" + std::to_string(r.refreshRate) + "hz");
    if (r == currentResolution) chosen = static_cast<int>(i);
  }
  // Without a match the last entry is selected, index 4 of 5 for example; an empty list yields -1.
  // currentResolution is not changed by this line.
  s->SetIndex(chosen >= 0 ? chosen : static_cast<int>(s->options.size()) - 1);
}

void SXUIVideoResolution::OnSelectionChange() {
  const UISelector* s = selector.get();
  if (s && s->index >= 0 && s->index < static_cast<int>(possibleResolutions.size()))
    currentResolution = possibleResolutions[static_cast<size_t>(s->index)];
}

void SXUIVideoResolution::ApplySettings() {
  if (!gameObject()->activeInHierarchy()) return;
  SettingsManager* store = SettingsManager::Singleton();
  if (!store) return;
  // The values are positional, with height before width, whereas pel::Resolution takes the width
  // first.
  store->currentData.videoData.resolution = SettingsManager::SettingsData::VideoData::SerializableResolution{
      currentResolution.height, currentResolution.width, currentResolution.refreshRate};
  store->ApplySettings();
}

PEL_REGISTER_COMPONENT(SXUIVideoResolution) {
  PEL_FIELD(selector);
  PEL_METHOD(ApplySettings);
}

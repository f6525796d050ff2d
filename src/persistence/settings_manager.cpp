// SettingsManager: reading, writing and applying the settings record.
#include "persistence/settings_manager.h"

#include <system_error>

#include "persistence/game_files.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/i18n/localization.h"
#include "platform/render/quality_settings.h"
#include "platform/render/screen.h"
#include "platform/storage/storage.h"
#include "services/language_switcher.h"
#include "ui/sxui_video_resolution.h"
#include "ui/ui_scale_setting.h"

namespace {
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxSettingsFileBytes = 1u << 20;
// Every widget change applies every setting; a window still in the mode last asked for is left
// alone, so dragging a volume slider does not ask the window for its mode again and again.
struct ScreenRequest {
  pel::Resolution mode;
  bool fullScreen = false;
};
std::optional<ScreenRequest>& LastRequest() {
  static std::optional<ScreenRequest> last;
  return last;
}
void SetScreenMode(int w, int h, bool fullScreen, int refresh) {
  const std::optional<ScreenRequest>& last = LastRequest();
  // The window's actual size and mode are compared too, so a window that has changed since the
  // last request is asked again even when the wanted mode is the same.
  if (last && last->mode == pel::Resolution{w, h, refresh} && last->fullScreen == fullScreen && pel::Screen::width() == w &&
      pel::Screen::height() == h && pel::Screen::fullScreen() == fullScreen)
    return;
  LastRequest() = ScreenRequest{{w, h, refresh}, fullScreen};
  pel::Screen::SetResolution(w, h, fullScreen, refresh);
}
}  // namespace

// With the request forgotten, the next SetScreenMode goes through to the screen whatever was asked
// before.
PEL_RESET_HOOK(settings_screen_request) { LastRequest().reset(); }

void SettingsManager::Awake() {
  // The newest store wins: a store brought by a later scene replaces the old one.
  if (SettingsManager* old = singleton.get(); old && old != this) pel::Destroy(old->gameObject());
  singleton = this;
}

void SettingsManager::OnDestroy() {
  // A store replaced in Awake can go after the newer one has registered; without this check it
  // would clear the newer one's entry.
  if (singleton.get() == this) singleton = nullptr;
}

void SettingsManager::Start() {
  if (!sxuiVideoResolution) sxuiVideoResolution = SXUIVideoResolution::singleton;
  // The device's language first, so that a stored language (applied by Load) wins over it.
  if (LanguageSwitcher* s = languageSwitcher.get()) s->ChooseStartLanguage();
  UIScaleSetting::ApplyStored();
  Load();
}

void SettingsManager::SetCurrentData(const SettingsData& _data) {
  currentData = _data;
  ApplySettings();
}

std::filesystem::path SettingsManager::SaveFilePath() { return pel::Storage::DataFolder() / FILE_NAME; }

// False only for a file that exists but cannot be used. Each failing branch fills why and falls
// through to the shared recovery at the end, while the good branch returns early.
bool SettingsManager::Load() {
  const std::filesystem::path path = SaveFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;  // first start: defaults, platform untouched

  pel::Result<std::vector<uint8_t>> bytes = pel::Storage::ReadFile(path, kMaxSettingsFileBytes);
  std::string why;
  if (!bytes) {
    why = bytes.error();
  } else if (bytes->empty()) {
    why = "the file is empty";
  } else if (pel::Result<SettingsData> decoded = DecodeSettingsData(*bytes); !decoded) {
    why = decoded.error();
  } else {
    currentData = std::move(decoded).value();
    const std::optional<std::string>& lang = currentData.gameplayData.currentLanguage;
    bool known = false;
    for (const std::string& l : pel::Localization::GetAllLanguages(true)) known = known || (lang && *lang == l);
    // Reached with no stored language as well as with one the localisation does not list, since
    // known stays false in both cases; ApplySettings then gets the language already in use.
    if (!known) currentData.gameplayData.currentLanguage = pel::Localization::CurrentLanguage();
    ApplySettings();
    return true;
  }

  pel::Log::Warning("[settings] Invalide settings file, could not be deserialized. " + path.string() + ": " + why +
                    "; using the defaults");
  // Only the record goes back to defaults here; ApplySettings is not called, so the platform keeps
  // its present state.
  currentData = SettingsData{};
  // Kept aside, so the next save does not destroy what the player may still want back.
  std::filesystem::path aside = path;
  aside += DAMAGED_SUFFIX;
  // An older kept copy is deleted first to make room for this one. The rename overwrites ec, so
  // the warning speaks of the rename alone.
  std::filesystem::remove(aside, ec);
  std::filesystem::rename(path, aside, ec);
  if (ec) pel::Log::Warning("[settings] could not move " + path.string() + " aside: " + ec.message());
  return false;
}

bool SettingsManager::Save() {
  const pel::Status written = pel::Storage::WriteFileAtomic(SaveFilePath(), EncodeSettingsData(currentData));
  if (!written) pel::Log::Warning("[settings] could not write " + SaveFilePath().string() + ": " + written.error());
  // Runs even when the write failed, so the session follows the record; the return value tells
  // only whether the file was written.
  ApplySettings();
  return written.ok();
}

void SettingsManager::ApplySettings() {
  // 1. Language.
  if (LanguageSwitcher* s = languageSwitcher ? languageSwitcher.get() : LanguageSwitcher::singleton.get())
    s->SetLanguage(currentData.gameplayData.currentLanguage.value_or(""));

  // 2. Resolution and full screen.
  const SettingsData::VideoData& video = currentData.videoData;
  // Without a stored mode the screen is left alone, the full-screen flag included. The numbers are
  // passed as copies, because the call replaces video.resolution itself.
  if (video.resolution)
    SetResolutuionTheSafeWay(video.resolution->width, video.resolution->height, video.fullScreen,
                             video.resolution->refreshRate);

  // 3. Quality.
  pel::QualitySettings::antiAliasing = video.antiAliasing;
  pel::QualitySettings::vSyncCount = video.vSync ? 1 : 0;
  // Guards the cast: a value outside 0 to 3 leaves the shadow setting as it was.
  if (video.shadowResolution >= 0 && video.shadowResolution <= 3)
    pel::QualitySettings::shadowResolution = static_cast<pel::ShadowResolution>(video.shadowResolution);

  // 4. Volumes.
  if (pel::AudioMixer* mixer = audioMixer.get()) {
    const SettingsData::AudioData& a = currentData.audioData;
    // Five sliders feed seven mixer parameters: the world volume drives two of them, and so does
    // the UI volume.
    const std::pair<const char*, float> levels[] = {
        {"VolumeMaster", a.volumeMaster}, {"VolumeBuildings", a.volumeWorld}, {"VolumeIslandAmbient", a.volumeWorld},
        {"VolumeCoins", a.volumeScore},   {"VolumeMusic", a.volumeMusic},     {"VolumeUI", a.volumeUI},
        {"VolumeFeedback", a.volumeUI}};
    for (const auto& [parameter, value] : levels)
      if (!mixer->SetFloat(parameter, VolumeToDecibels(value)))
        pel::Log::Warning(std::string("[settings] the mixer exposes no \"") + parameter + "\"");
  }
}

float SettingsManager::VolumeToDecibels(float _value) const {
  // With the default linear curve a slider at 0.5 gives weight 0.5 and so -40 dB; 1 gives 0 dB and
  // 0 gives -80 dB. The clamp keeps a curve that overshoots from raising the level above 0 dB.
  return pel::Lerp(audioMutePoint, 0.0f, pel::Clamp01(audioFalloffCurve.Evaluate(_value)));
}

void SettingsManager::SetResolutuionTheSafeWay(int iWidth, int iHeight, bool bFullscreen, int iRefreshRate) {
  int refresh = iRefreshRate;
  if (!SXUIVideoResolution::BIsResolutionSupported(iWidth, iHeight, refresh)) {
    bool found = false;
    // Tried from high to low, and the first rate offered wins: 1920x1080 asked for at 144 but
    // offered only at 100 and 60 becomes 100.
    for (int r : {120, 100, 60, 59})
      if (SXUIVideoResolution::BIsResolutionSupported(iWidth, iHeight, r)) {
        refresh = r;
        found = true;
        break;
      }
    if (!found) {
      const pel::Resolution best = SXUIVideoResolution::ResolutionGetBestDefault();
      SetScreenMode(best.width, best.height, bFullscreen, best.refreshRate);
      // The stored type lists height before width, the reverse of SetScreenMode's arguments. In
      // this branch the size can change along with the rate.
      currentData.videoData.resolution = SettingsData::VideoData::SerializableResolution{best.height, best.width, best.refreshRate};
      return;
    }
  }
  SetScreenMode(iWidth, iHeight, bFullscreen, refresh);
  currentData.videoData.resolution = SettingsData::VideoData::SerializableResolution{iHeight, iWidth, refresh};
}

bool SettingsManager::BAmbientOcclusionEnabled() {
  const SettingsManager* s = singleton.get();
  // ApplySettings pushes nothing for this flag; callers read it here from the record.
  return !s || s->currentData.videoData.ssao;
}

PEL_REGISTER_COMPONENT(SettingsManager) {
  PEL_FIELD(audioMixer);
  PEL_FIELD(audioFalloffCurve);
  PEL_FIELD(languageSwitcher);
  PEL_FIELD(sxuiVideoResolution);
  PEL_METHOD(Save);
  PEL_METHOD(ApplySettings);
}

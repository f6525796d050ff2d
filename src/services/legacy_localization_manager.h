// LegacyLocalizationManager: the older key-to-text table read once from the streaming assets'
// "localization_master.json" ({ "items": [ { "key": ..., "value": ... } ] }).
#pragma once
#include <map>
#include <string>

class LegacyLocalizationManager {
 public:
  static inline const std::string strDefaultLocalizationFileName = "localization_master";
  static inline const std::string strMissingText = "NO TEXT AVAILABLE";
  static inline std::string LightFont = "OpenSans-Light SDF";
  static inline std::string LightItalicFont = "OpenSans-LightItalic SDF";
  static inline std::string RegularFont = "OpenSans-Regular SDF";
  static inline std::string SemiBoldFont = "OpenSans-SemiBold SDF";
  static inline std::string BoldFont = "OpenSans-Bold SDF";
  static inline std::string ExtraBoldFont = "OpenSans-ExtraBold SDF";

  /// The table; the default file is read on first use.
  static const std::map<std::string, std::string>& dicLocalizedText();
  /// Replaces the table with the file's items (streaming assets / name + ".json"). A missing or
  /// malformed file leaves the table empty; a repeated key stops the reading at that item.
  static void LoadLocalizationFile(const std::string& _strFileName);
  /// The key's text, or "NO TEXT AVAILABLE".
  static std::string StrGetLocalizedString(const std::string& _strKey);
};

// ColorSetup: registration of the scheme and its nested records.
#include "colour/color_setup.h"

#include "platform/content/registry.h"

// Describes a colour scheme to the content registry: first the selector enum, then the small
// records, then the larger records that hold them, and last the asset that ties them together.
// There is no logic here; ColorGenerator reads the authored settings and writes its results into
// the same objects. Authored inputs and generated values such as keyColor, matColor and lightColor
// are therefore registered side by side.
PEL_REGISTER_ENUM(ColorSetup::KeyColorSelector) {
  PEL_VALUE(Random);
  PEL_VALUE(Fixed);
  PEL_VALUE(KeyColor1);
  PEL_VALUE(KeyColor2);
  PEL_VALUE(KeyColor3);
  PEL_VALUE(KeyColor4);
}
PEL_REGISTER_RECORD_AS(ColorSetup::CommentText, "ColorSetup.CommentText") { PEL_FIELD(comment); }
PEL_REGISTER_RECORD_AS(ColorSetup::FixedColor, "ColorSetup.FixedColor") { PEL_FIELD(fixedColor); }
PEL_REGISTER_RECORD_AS(ColorSetup::HSVOffsetSetting, "ColorSetup.HSVOffsetSetting") {
  PEL_FIELD(rangeHueOffset);
  PEL_FIELD(rangeSaturationOffset);
  PEL_FIELD(rangeValueOffset);
}
PEL_REGISTER_RECORD_AS(ColorSetup::HSVOverwriteSetting, "ColorSetup.HSVOverwriteSetting") {
  PEL_FIELD(rangeHueOverwrite);
  PEL_FIELD(rangeSaturationOverwrite);
  PEL_FIELD(rangeValueOverwrite);
}
PEL_REGISTER_RECORD_AS(ColorSetup::ColorMixSettings, "ColorSetup.ColorMixSettings") {
  PEL_FIELD(amountKeyColor1);
  PEL_FIELD(amountKeyColor2);
  PEL_FIELD(amountKeyColor3);
  PEL_FIELD(amountKeyColor4);
  PEL_FIELD(amountFixedColor);
  PEL_FIELD(amountCopyFromSource);
  PEL_FIELD(fixedColor);
  PEL_FIELD(sourceMaterial);
}
PEL_REGISTER_RECORD_AS(ColorSetup::KeyColorSetup, "ColorSetup.KeyColorSetup") {
  PEL_FIELD(name);
  PEL_FIELD(keyColor);
  PEL_FIELD(fixedColor);
  PEL_FIELD(copyColorFrom);
  PEL_FIELD(hsvOffsetSettings);
  PEL_FIELD(hsvOverwriteSettings);
  PEL_FIELD(comment);
}
// Holds both the generated matColor and originalColor, which ColorGenerator fills at start and
// reads back on reset.
PEL_REGISTER_RECORD_AS(ColorSetup::MaterialSetup, "ColorSetup.MaterialSetup") {
  PEL_FIELD(name);
  PEL_FIELD(matColor);
  PEL_FIELD(targetMaterial);
  PEL_FIELD(additionalTargets);
  PEL_FIELD(colorMixSettings);
  PEL_FIELD(hsvOffsetSettings);
  PEL_FIELD(hsvOverwriteSettings);
  PEL_FIELD(comment);
  PEL_FIELD(originalColor);
  PEL_FIELD(lastTargetMat);
}
PEL_REGISTER_RECORD_AS(ColorSetup::LightColorSetup, "ColorSetup.LightColorSetup") {
  PEL_FIELD(name);
  PEL_FIELD(lightColor);
  PEL_FIELD(targetLightIndeces);
  PEL_FIELD(colorMixSettings);
  PEL_FIELD(hsvOffsetSettings);
  PEL_FIELD(hsvOverwriteSettings);
  PEL_FIELD(minMaxCookieSize);
  PEL_FIELD(comment);
}
// Serves ambient light as well: AmbientColorSetup is an alias of this type, so a record of its own
// would register the same type twice.
PEL_REGISTER_RECORD_AS(ColorSetup::FogColorSetup, "ColorSetup.FogColorSetup") {
  PEL_FIELD(colorMixSettings);
  PEL_FIELD(hsvOffsetSettings);
  PEL_FIELD(hsvOverwriteSettings);
  PEL_FIELD(comment);
}
// The four keys are separate fields, not a list, so their number is fixed here and in
// ColorGenerator's key tables.
PEL_REGISTER_ASSET(ColorSetup) {
  PEL_FIELD(strName);
  PEL_FIELD(keyColorSetup1);
  PEL_FIELD(keyColorSetup2);
  PEL_FIELD(keyColorSetup3);
  PEL_FIELD(keyColorSetup4);
  PEL_FIELD(materialSetups);
  PEL_FIELD(lightColorSetups);
  PEL_FIELD(fogColorSetup);
  PEL_FIELD(fogStartMinMax);
  PEL_FIELD(fogEndMinMax);
  PEL_FIELD(ambientColorSetup);
  PEL_FIELD(enableRain);
  PEL_FIELD(enableSnow);
}

// ColorGenerator: scheme choice and registration.
#include "colour/color_generator.h"

#include "platform/content/registry.h"

void ColorGenerator::Awake() { singleton = this; }
void ColorGenerator::Start() { singleton = this; }

std::shared_ptr<ColorSetup> ColorGenerator::PickRandomColorSetup() {
  if (colorSetups.empty()) return nullptr;
  return colorSetups[pel::Random::Range(0, static_cast<int>(colorSetups.size()))];
}

void ColorGenerator::GenerateColorScheme(std::shared_ptr<ColorSetup> _colorSetup) {
  singleton = this;
  activeColorSetup = _colorSetup ? std::move(_colorSetup) : PickRandomColorSetup();
}

PEL_REGISTER_ASSET(ColorSetup) { PEL_FIELD(strName); }
PEL_REGISTER_RECORD_AS(ColorGenerator::OverrideColorSetup, "OverrideColorSetup") {
  PEL_FIELD(colorSetup);
  PEL_FIELD(fProbability);
}
PEL_REGISTER_COMPONENT(ColorGenerator) {
  PEL_FIELD(colorSetups);
  PEL_FIELD(activeColorSetup);
}

// ColorBaker: singleton and the bake entry points.
#include "colour/color_baker.h"

#include "platform/content/registry.h"

void ColorBaker::Awake() { singleton = this; }

void ColorBaker::BakeEntireScene() {}

void ColorBaker::ClearCache() {}

void ColorBaker::BakeObject(pel::GameObject*) {
  // The combined mesh comes with the colour baking work.
}

void ColorBaker::UnbakeBuilding(pel::GameObject*) {
  // The combined mesh comes with the colour baking work.
}

PEL_REGISTER_COMPONENT(ColorBaker) {}

// Material properties and copies.
#include "platform/render/material.h"

#include "platform/content/registry.h"

namespace pel {

// Stores named floats and colours beside the main colour and copies them between materials.
// HasColor, GetColor and SetColor route "_Color" to the `color` field, so SetColor never makes a
// map entry for it. The getters use find rather than operator[], so reading an unset property adds
// nothing.
float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasColor(const std::string& property) const {
  return property == kColorProperty || colors_.count(property) != 0;
}

Color Material::GetColor(const std::string& property) const {
  if (property == kColorProperty) return color;
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

void Material::SetColor(const std::string& property, const Color& value) {
  if (property == kColorProperty)
    color = value;
  else
    colors_[property] = value;
}

void Material::SetColors(const std::map<std::string, Color>& colors) {
  // Only the map is emptied: if the input has no "_Color", the main colour keeps its value.
  colors_.clear();
  for (auto& [k, v] : colors) SetColor(k, v);
}

void Material::CopyPropertiesFrom(const Material& other) {
  shader = other.shader;
  color = other.color;
  floats_ = other.floats_;
  colors_ = other.colors_;
  keywords_ = other.keywords_;
}

MaterialPtr Material::Clone() const {
  auto copy = std::make_shared<Material>();
  copy->CopyPropertiesFrom(*this);
  // Cloning a clone adds the suffix again, as in "Rock (Instance) (Instance)".
  copy->name = name + " (Instance)";
  return copy;
}

}  // namespace pel

PEL_REGISTER_ASSET(pel::Material) {
  PEL_FIELD(name);
  PEL_FIELD(shader);
  PEL_FIELD(color);
  PEL_PROPERTY("floats", floats, SetFloats);
  PEL_PROPERTY("colors", colors, SetColors);
  PEL_PROPERTY("keywords", keywordList, SetKeywordList);
}

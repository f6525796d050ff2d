// Material: a shader name, a main colour, named float and colour properties and shader keywords.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pel {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// A material is shared by every renderer that lists it (a content asset) unless a renderer
/// asked for its own copy (MeshRenderer::material()).
class Material : public Object {
 public:
  /// The shader the renderer uses when a material names none.
  static constexpr const char* kDefaultShader = "Standard";
  /// Property names with a meaning of their own.
  static constexpr const char* kColorProperty = "_Color";
  static constexpr const char* kEmissionColorProperty = "_EmissionColor";
  static constexpr const char* kEmissionKeyword = "_EMISSION";

  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  std::string name;
  std::string shader = kDefaultShader;
  /// Main colour; also read and written as the colour property "_Color".
  Color color{1, 1, 1, 1};

  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  /// 0 for a property never set.
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  bool HasColor(const std::string& property) const;
  /// Transparent black for a property never set.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& value);
  const std::map<std::string, float>& floats() const { return floats_; }
  /// The named colour properties other than the main colour.
  const std::map<std::string, Color>& colors() const { return colors_; }
  /// Replaces every named float.
  void SetFloats(const std::map<std::string, float>& floats) { floats_ = floats; }
  /// Replaces every named colour ("_Color" sets the main colour instead).
  void SetColors(const std::map<std::string, Color>& colors);

  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
  const std::set<std::string>& keywords() const { return keywords_; }
  /// The keywords in name order, and replacing them all (content reads them as a list).
  std::vector<std::string> keywordList() const { return {keywords_.begin(), keywords_.end()}; }
  void SetKeywordList(const std::vector<std::string>& keywords) { keywords_ = {keywords.begin(), keywords.end()}; }

  Color emissionColor() const { return GetColor(kEmissionColorProperty); }
  void SetEmissionColor(const Color& c) { SetColor(kEmissionColorProperty, c); }

  /// Shader, colours, floats and keywords of `other` (the name stays).
  void CopyPropertiesFrom(const Material& other);
  /// A new material with the same properties, named "<name> (Instance)".
  MaterialPtr Clone() const;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::set<std::string> keywords_;
};

}  // namespace pel

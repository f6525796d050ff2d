// CommandBuffer: a list of rendering commands the renderer runs at a fixed point of a light's frame.
#pragma once
#include <string>
#include <vector>

namespace pel {

/// Points of a light's frame where attached command buffers run.
enum class LightEvent {
  AfterShadowMap,  ///< once the light's shadow map has been drawn
};

class CommandBuffer {
 public:
  struct Command {
    enum class Kind { CopyShadowMapToGlobalTexture };
    Kind kind = Kind::CopyShadowMapToGlobalTexture;
    std::string textureName;
  };
  std::string name;

  /// Copies the light's shadow map (depth 0..1 in the red channel) into the global shader texture
  /// `textureName`, which image passes declaring `uniform sampler2D <textureName>;` then read.
  void CopyShadowMapToGlobalTexture(const std::string& textureName) {
    commands_.push_back({Command::Kind::CopyShadowMapToGlobalTexture, textureName});
  }
  void Clear() { commands_.clear(); }
  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

}  // namespace pel

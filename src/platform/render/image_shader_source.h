// ImageShaderSource: an authored full-screen shader, its passes in GLSL ES files of the content.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/post_effect.h"

namespace pel {

/// {"type": "ImageShaderSource", "strName": "AO/Example", "liPassFiles": ["shaders/ao/a.frag", ...]}:
/// each file is one pass, written against the prefix ImageShader describes.
class ImageShaderSource {
 public:
  std::string strName;
  std::vector<std::string> liPassFiles;
  /// The pass sources, read when the asset loads.
  std::vector<std::string> passes;

  std::string OnLoaded(const std::string& contentRoot);
  /// A fresh shader (its own uniform values) of these passes.
  std::shared_ptr<ImageShader> MakeShader() const { return std::make_shared<ImageShader>(strName, passes); }

  /// The shader named `name` (a path under content/shaders, as "AO/ScreenSpaceAOEffect"), or null
  /// with the loader's message in the log.
  static std::shared_ptr<ImageShader> Find(const std::string& name);
};

}  // namespace pel

#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/types.h"

namespace eng {

enum class ShaderPropertyType { Color, Float, Vector, Texture };
enum class BlendMode { Opaque, Alpha, Additive };

// Render queue bands: lower draws first; from kTransparentQueue on, draws sort back to front.
inline constexpr int kBackgroundQueue = 1000;
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kTransparentQueue = 3000;
inline constexpr int kTransparentThreshold = 2500;

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type;
  Vector4 defaultValue{0.0f};  // colours, floats (x) and vectors
  std::string defaultTexture;  // "white", "black" or "gray" for textures
  std::string alias;           // a texture set under this name wins over `name`
};

// A built-in shader: its declared properties (what Material::HasProperty answers), how it blends,
// and its GLSL bodies. The bodies have no #version line: ShaderLibrary::VersionPrefix adds
// "#version 330 core" on desktop or "#version 300 es" plus precision lines on GLES 3.
struct ShaderInfo {
  std::string name;
  std::vector<ShaderProperty> properties;
  int renderQueue = kGeometryQueue;
  BlendMode blend = BlendMode::Opaque;
  bool depthWrite = true;
  bool cullBack = true;
  bool skybox = false;  // drawn as a full-screen background, not with meshes
  // Keyword → float uniform that reads 1 while the material enables the keyword.
  std::vector<std::pair<std::string, std::string>> keywords;
  std::string vertexSource;
  std::string fragmentSource;

  const ShaderProperty* Find(std::string_view property) const;
};

class ShaderLibrary {
 public:
  // nullptr for an unknown name.
  static const ShaderInfo* Find(std::string_view name);
  static const std::vector<ShaderInfo>& All();
  // The magenta shader that stands in for a missing one.
  static const ShaderInfo& Error();
  static std::string VersionPrefix(bool gles);
};

}  // namespace eng

#pragma once
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace eng {

class Light;
class Material;
class World;

enum class FogMode { Linear };
enum class AmbientMode { Trilight, Flat };

// Per-world lighting of the scene: linear fog, ambient light and the sky. Reached through
// RenderSettings::Get() for the current world.
class RenderSettings {
 public:
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;

  // Trilight: sky above, equator at the horizon, ground below, blended by the normal's height.
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1.0f};
  Color ambientEquatorColor{0.11f, 0.12f, 0.13f, 1.0f};
  Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1.0f};
  Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};  // Flat mode
  float ambientIntensity = 1.0f;

  // Drawn behind cameras that clear to the skybox; null clears to their background colour.
  ObjectRef<Material> skybox;
  // The light used as the sun; null: the brightest enabled directional light.
  ObjectRef<Light> sun;

  static RenderSettings& Get();
  static RenderSettings& Of(World& world);
};

}  // namespace eng

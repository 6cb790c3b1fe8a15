#pragma once
// CPU geometry rebuilt every frame for particles and trails (no GL here).
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/types.h"

namespace eng {

class ParticleSystem;
class TrailRenderer;

struct StreamVertex {
  Vector3 position;
  Vector2 uv;
  Color32 color;
};

// Camera-facing quads, one per particle; indices are absolute into `vertices`.
void AppendParticleQuads(const ParticleSystem& ps, const Vector3& cameraRight, const Vector3& cameraUp,
                         std::vector<StreamVertex>& vertices, std::vector<uint32_t>& indices);

// The trail as a strip turned towards the camera, from its oldest point to the object.
void AppendTrailStrip(const TrailRenderer& trail, const Vector3& cameraPosition, std::vector<StreamVertex>& vertices,
                      std::vector<uint32_t>& indices);

}  // namespace eng

#include "engine/render/demo/demo_slope.h"

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace eng::demo {

namespace {
// Slope classes as the landing judge draws them: steeper than 15 degrees down is good, any
// climb beyond 3 degrees is bad.
constexpr float kPerfectAngle = -15.0f;
constexpr float kLoseAngle = 3.0f;
}  // namespace

Vector3 DemoSlope::Centre(float z) const {
  float x = 14.0f * std::sin(z / 55.0f) + 4.0f * std::sin(z / 17.0f);
  float y = -0.32f * z - 5.0f * std::sin(z / 38.0f);
  float bump = z - 230.0f;
  y += 14.0f * std::exp(-bump * bump / 300.0f);  // a kicker that climbs before it drops
  return {x, y, z};
}

Vector3 DemoSlope::Tangent(float z) const { return Vec3::Normalized(Centre(z + 0.5f) - Centre(z - 0.5f)); }

float DemoSlope::SlopeAngle(float z) const {
  Vector3 t = Tangent(z);
  return std::atan2(t.y, std::sqrt(t.x * t.x + t.z * t.z)) * Mathf::Rad2Deg;
}

std::unique_ptr<Mesh> DemoSlope::BuildMesh() const {
  const int piste = 6, border = 3;  // quads across
  const int lines = static_cast<int>(length / step) + 1;
  auto mesh = std::make_unique<Mesh>("DemoSlope");
  std::vector<uint32_t> pisteTris, borderTris;
  const Color snow(0.93f, 0.95f, 1.0f), rock(0.42f, 0.4f, 0.44f);
  // Per line: piste vertices, then left and right border vertices (the border keeps its own
  // copies of the piste edge so both submeshes colour it their own way).
  const int perLine = (piste + 1) + 2 * (border + 1);
  for (int i = 0; i < lines; ++i) {
    float z = static_cast<float>(i) * step;
    Vector3 c = Centre(z);
    Vector3 t = Tangent(z);
    Vector3 side = Vec3::Normalized(Vec3::Cross(Vector3(0, 1, 0), t));  // to the right of travel
    float angle = SlopeAngle(z);
    Color cls = angle < kPerfectAngle ? Color(1, 0, 0) : (angle > kLoseAngle ? Color(0, 0, 1) : Color(0, 1, 0));
    float v = z / 8.0f;
    for (int k = 0; k <= piste; ++k) {
      float u = static_cast<float>(k) / static_cast<float>(piste);
      mesh->vertices.push_back(c + side * ((u - 0.5f) * pisteWidth));
      mesh->uv.push_back({u, v});
      mesh->colors.push_back(cls);
    }
    for (float dir : {-1.0f, 1.0f}) {
      for (int k = 0; k <= border; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(border);
        float drop = borderDrop * u * u;
        mesh->vertices.push_back(c + side * (dir * (pisteWidth * 0.5f + u * borderWidth)) - Vector3(0, drop, 0));
        mesh->uv.push_back({u, v});
        mesh->colors.push_back(Color::Lerp(snow, rock, u));
      }
    }
  }
  auto at = [&](int line, int k) { return static_cast<uint32_t>(line * perLine + k); };
  for (int i = 0; i + 1 < lines; ++i) {
    // Next line further along, next column further right: (a, a + L, a + 1) faces up.
    for (int k = 0; k < piste; ++k) {
      uint32_t a = at(i, k), b = at(i + 1, k), c = at(i, k + 1), d = at(i + 1, k + 1);
      pisteTris.insert(pisteTris.end(), {a, b, c, b, d, c});
    }
    for (int s = 0; s < 2; ++s) {
      int first = piste + 1 + s * (border + 1);
      for (int k = 0; k < border; ++k) {
        // The left border's columns run leftwards, so its quads turn the other way round.
        uint32_t a = at(i, first + k), b = at(i + 1, first + k), c = at(i, first + k + 1), d = at(i + 1, first + k + 1);
        if (s == 0)
          borderTris.insert(borderTris.end(), {a, c, b, b, c, d});
        else
          borderTris.insert(borderTris.end(), {a, b, c, b, d, c});
      }
    }
  }
  mesh->set_subMeshCount(2);
  mesh->SetTriangles(std::move(pisteTris), 0);
  mesh->SetTriangles(std::move(borderTris), 1);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace eng::demo

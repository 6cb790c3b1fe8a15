/*
 * Generates simple shapes from formulas and hands each back as a Mesh the caller owns. A method
 * fills a local MeshBuilder with positions, normals and UVs, joins the returned indices into
 * triangles or quads, and calls Build. The builder turns triangles to match their vertex normals,
 * so a wrong normal here also turns a face inside out. Hard edges come from giving each side its
 * own vertices, smooth ones from sharing vertices or repeating the same normal.
 */
#include "engine/mesh/mesh_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/mesh/mesh_builder.h"

namespace eng {

namespace {

constexpr float kTau = 2.0f * Mathf::PI;

// A flat disk cap of a solid of revolution at height y, facing ny (+1 up, -1 down).
void Cap(MeshBuilder& b, float radius, float y, float ny, int segments) {
  // The cap shares no vertices with the side wall, so its vertical normal gives a crisp edge. The
  // UVs map the disk to a circle centred in the unit square.
  uint32_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  std::vector<uint32_t> rim;
  for (int i = 0; i <= segments; ++i) {
    float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    float c = std::cos(a), s = std::sin(a);
    rim.push_back(b.Vertex({c * radius, y, s * radius}, {0, ny, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
  }
  // rim holds segments + 1 entries, so i + 1 stays in range on the last triangle without wrapping.
  for (int i = 0; i < segments; ++i) b.Triangle(centre, rim[static_cast<size_t>(i)], rim[static_cast<size_t>(i) + 1]);
}

// Prism of a polygon on the XZ plane (listed in order around it), from y0 to y1, flat-shaded.
void ExtrudeQuadStrip(MeshBuilder& b, const std::vector<Vector2>& outline, float y0, float y1) {
  size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    // The modulo closes the loop with an edge from the last corner back to the first.
    Vector2 p = outline[i], q = outline[(i + 1) % n];
    Vector2 e = q - p;
    // Points to the right of the direction of travel: an edge along +X, e = (1, 0), gives (0, 0,
    // -1). An outline listed the other way round gets inward walls, as the builder follows this
    // normal.
    Vector3 side = Vec3::Normalized(Vector3(e.y, 0, -e.x));
    float len = glm::length(e);
    // Four new vertices per edge keep neighbouring walls from sharing a normal. u grows with the
    // edge's length, while v spans 0 to 1 whatever the height.
    uint32_t a = b.Vertex({p.x, y0, p.y}, side, {0, 0});
    uint32_t c = b.Vertex({q.x, y0, q.y}, side, {len, 0});
    uint32_t d = b.Vertex({q.x, y1, q.y}, side, {len, 1});
    uint32_t e2 = b.Vertex({p.x, y1, p.y}, side, {0, 1});
    b.Quad(a, c, d, e2);
  }
}

// Smooth value noise on the unit sphere: a few seeded lobes, enough to make rocks lumpy.
struct LobeNoise {
  std::vector<std::pair<Vector3, float>> lobes;
  explicit LobeNoise(uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 9; ++i) {
      Vector3 d(u(rng), u(rng), u(rng));
      // A direction this close to zero has no dependable heading to normalize, so straight up
      // replaces it.
      if (Vec3::SqrMagnitude(d) < 1e-4f) d = Vector3(0, 1, 0);
      lobes.emplace_back(Vec3::Normalized(d), u(rng));
    }
  }
  // Expects a unit dir. A lobe acts only on the half of the sphere facing it and fades with the
  // cube of the cosine: on its axis it adds w, at 60 degrees 0.5^3 = 0.125 of w, from 90 degrees
  // on nothing.
  float operator()(const Vector3& dir) const {
    float v = 0;
    for (auto& [d, w] : lobes) {
      float k = std::max(0.0f, Vec3::Dot(dir, d));
      v += w * k * k * k;
    }
    return v;
  }
};

}  // namespace

std::unique_ptr<Mesh> MeshKit::Box(const Vector3& size, std::optional<Color> color) {
  MeshBuilder b;
  Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float s : {1.0f, -1.0f}) {
      Vector3 n = axes[a] * s;
      // The next two axes in cyclic order span the face; for a = 1 they are Z and X. Their cross
      // product is the positive axis, so for s = -1 it is the builder that reverses the triangles.
      Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      // For size (2, 1, 4), h is (1, 0.5, 2): the +X face is centred on (1, 0, 0) with corners
      // from (1, -0.5, -2) to (1, 0.5, 2).
      Vector3 c = n * h[a];
      Vector3 du = u * h[(a + 1) % 3], dv = v * h[(a + 2) % 3];
      uint32_t i0 = b.Vertex(c - du - dv, n, {0, 0});
      uint32_t i1 = b.Vertex(c + du - dv, n, {1, 0});
      uint32_t i2 = b.Vertex(c + du + dv, n, {1, 1});
      uint32_t i3 = b.Vertex(c - du + dv, n, {0, 1});
      b.Quad(i0, i1, i2, i3);
    }
  return b.Build("Box", color);
}

std::unique_ptr<Mesh> MeshKit::Cylinder(float radius, float height, int segments, std::optional<Color> color) {
  // Three is the fewest sides that enclose a volume, and the limit also rules out dividing by zero
  // below.
  segments = std::max(3, segments);
  MeshBuilder b;
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  std::vector<uint32_t> lo, hi;
  // The inclusive bound adds a last column at the position of the first but with t = 1 instead of
  // 0. Reusing column 0 would run the whole texture backwards across the final quad.
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    float c = std::cos(t * kTau), s = std::sin(t * kTau);
    lo.push_back(b.Vertex({c * radius, y0, s * radius}, {c, 0, s}, {t, 0}));
    hi.push_back(b.Vertex({c * radius, y1, s * radius}, {c, 0, s}, {t, 1}));
  }
  for (size_t i = 0; i < static_cast<size_t>(segments); ++i) b.Quad(lo[i], lo[i + 1], hi[i + 1], hi[i]);
  Cap(b, radius, y1, 1, segments);
  Cap(b, radius, y0, -1, segments);
  return b.Build("Cylinder", color);
}

std::unique_ptr<Mesh> MeshKit::Cone(float radius, float height, int segments, std::optional<Color> color) {
  segments = std::max(3, segments);
  MeshBuilder b;
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  // Side normals tilt up by the slope, so the shading is smooth around the cone.
  float slope = height > 0 ? radius / height : 0.0f;
  for (int i = 0; i < segments; ++i) {
    float t0 = static_cast<float>(i) / static_cast<float>(segments);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    float tm = (t0 + t1) * 0.5f;
    // The side drops by height while moving out by radius, so its normal is (height, radius), or
    // (1, radius / height) after dividing: radius 1 and height 3 tilt it by 1/3. Vertex brings it
    // to unit length.
    auto rimNormal = [&](float t) { return Vector3(std::cos(t * kTau), slope, std::sin(t * kTau)); };
    uint32_t a = b.Vertex({std::cos(t0 * kTau) * radius, y0, std::sin(t0 * kTau) * radius}, rimNormal(t0), {t0, 0});
    uint32_t c = b.Vertex({std::cos(t1 * kTau) * radius, y0, std::sin(t1 * kTau) * radius}, rimNormal(t1), {t1, 0});
    // Each segment has its own tip vertex, with the normal and u midway between its rim points; a
    // single shared tip could hold only one direction.
    uint32_t tip = b.Vertex({0, y1, 0}, rimNormal(tm), {tm, 1});
    b.Triangle(a, c, tip);
  }
  Cap(b, radius, y0, -1, segments);
  return b.Build("Cone", color);
}

std::unique_ptr<Mesh> MeshKit::Sphere(float radius, int segments, int rings, std::optional<Color> color) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  MeshBuilder b;
  std::vector<std::vector<uint32_t>> grid(static_cast<size_t>(rings) + 1);
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float phi = v * Mathf::PI;  // from the south pole up
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float th = u * kTau;
      // Unit length, so it serves as the normal and, scaled by radius, as the position. phi = 0
      // gives (0, -1, 0) and phi = PI / 2 lies on the equator.
      Vector3 n(std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th));
      grid[static_cast<size_t>(r)].push_back(b.Vertex(n * radius, n, {u, v}));
    }
  }
  // Row 0 is one point repeated, so half of each quad there has no area and Triangle drops it.
  for (size_t r = 0; r < static_cast<size_t>(rings); ++r)
    for (size_t s = 0; s < static_cast<size_t>(segments); ++s)
      b.Quad(grid[r][s], grid[r][s + 1], grid[r + 1][s + 1], grid[r + 1][s]);
  return b.Build("Sphere", color);
}

std::unique_ptr<Mesh> MeshKit::RoundedRock(float radius, uint32_t seed, float roughness, int detail,
                                           std::optional<Color> color) {
  // Icosahedron, subdivided `detail` times onto the unit sphere.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  // The twelve corners lie equally far from the centre because t is the golden ratio. The face
  // list refers to them by position, so the order here must not change on its own.
  std::vector<Vector3> verts = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (auto& v : verts) v = Vec3::Normalized(v);
  std::vector<std::array<uint32_t, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  // Each round replaces a triangle with four: detail 2 gives 20 * 16 = 320, and the limit of 5
  // holds the count to 20480.
  for (int d = 0; d < std::clamp(detail, 0, 5); ++d) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      // Neighbouring faces may name their common edge in opposite directions. Sorting the pair
      // lets both find the same midpoint, so the vertex is made once and smooth normals can span
      // the edge.
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      verts.push_back(Vec3::Normalized(verts[a] + verts[b]));
      uint32_t i = static_cast<uint32_t>(verts.size() - 1);
      mid.emplace(key, i);
      return i;
    };
    std::vector<std::array<uint32_t, 3>> next;
    for (auto& f : faces) {
      uint32_t ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
      next.push_back({f[0], ab, ca});
      next.push_back({f[1], bc, ab});
      next.push_back({f[2], ca, bc});
      next.push_back({ab, bc, ca});
    }
    faces = std::move(next);
  }
  LobeNoise noise(seed);
  MeshBuilder b;
  for (auto& v : verts) {
    // The floor keeps a deep dent from reaching or crossing the centre: roughness 0.25 with noise
    // -4 would give radius 0, but stops at 0.2 * radius.
    float r = radius * std::max(0.2f, 1.0f + roughness * noise(v));
    // Vertices go in following verts, so the indices in faces stay valid for the builder. The
    // radial normal v is what Triangle uses to tell outside from inside.
    b.Vertex(v * r, v, {std::atan2(v.x, v.z) / kTau + 0.5f, v.y * 0.5f + 0.5f});
  }
  for (auto& f : faces) b.Triangle(f[0], f[1], f[2]);
  auto m = b.Build("RoundedRock", color);
  // Must follow Build, as it works from the triangles already turned outward. It replaces the
  // radial normals, which would shade the rock like a plain ball.
  m->RecalculateNormals();
  return m;
}

std::unique_ptr<Mesh> MeshKit::Chevron(float width, float length, float thickness, std::optional<Color> color) {
  MeshBuilder b;
  // With width and length 1, arm is 0.4: the tip is at (0, 0.5), the right arm ends between (0.5,
  // -0.1) and (0.5, -0.5), and the notch lies at (0, 0.1).
  float hw = width * 0.5f, hl = length * 0.5f, arm = length * 0.4f;
  float y0 = -thickness * 0.5f, y1 = thickness * 0.5f;
  // Two arms meeting at the tip (0, +hl), each a quad in plan.
  const std::vector<Vector2> right = {{0, hl}, {hw, -hl + arm}, {hw, -hl}, {0, hl - arm}};
  // The notch makes the whole shape concave, so it is cut along x = 0 into two convex arms that
  // two triangles each can cover exactly.
  const std::vector<Vector2> left = {{0, hl}, {0, hl - arm}, {-hw, -hl}, {-hw, -hl + arm}};
  for (const auto* arm2 : {&right, &left}) {
    for (float y : {y1, y0}) {
      Vector3 n(0, y > 0 ? 1.0f : -1.0f, 0);
      uint32_t i[4];
      for (int k = 0; k < 4; ++k) {
        Vector2 p = (*arm2)[static_cast<size_t>(k)];
        i[k] = b.Vertex({p.x, y, p.y}, n, {p.x / width + 0.5f, p.y / length + 0.5f});
      }
      b.Quad(i[0], i[1], i[2], i[3]);
    }
  }
  // Outline of the whole chevron for its sides.
  const std::vector<Vector2> outline = {{0, hl},       {hw, -hl + arm}, {hw, -hl},
                                        {0, hl - arm}, {-hw, -hl},      {-hw, -hl + arm}};
  // Reversed, the outline runs counter-clockwise seen from above (X right, Z up the page), the
  // order in which ExtrudeQuadStrip's side normals point outward.
  std::vector<Vector2> ccw(outline.rbegin(), outline.rend());
  ExtrudeQuadStrip(b, ccw, y0, y1);
  return b.Build("Chevron", color);
}

std::unique_ptr<Mesh> MeshKit::Torus(float radius, float tube, int segments, int sides, std::optional<Color> color) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  MeshBuilder b;
  std::vector<std::vector<uint32_t>> grid(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(segments);
    Vector3 ring(std::cos(u * kTau), 0, std::sin(u * kTau));
    for (int j = 0; j <= sides; ++j) {
      float v = static_cast<float>(j) / static_cast<float>(sides);
      Vector3 n = ring * std::cos(v * kTau) + Vector3(0, std::sin(v * kTau), 0);
      // radius reaches the middle of the tube, so the outer edge lies at radius + tube. Both loops
      // repeat their first sample at the end, giving u and v a seam each.
      grid[static_cast<size_t>(i)].push_back(b.Vertex(ring * radius + n * tube, n, {u, v}));
    }
  }
  for (size_t i = 0; i < static_cast<size_t>(segments); ++i)
    for (size_t j = 0; j < static_cast<size_t>(sides); ++j)
      b.Quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]);
  return b.Build("Torus", color);
}

std::unique_ptr<Mesh> MeshKit::Quad(float width, float height, std::optional<Color> color) {
  MeshBuilder b;
  float hw = width * 0.5f, hh = height * 0.5f;
  Vector3 n(0, 0, -1);
  uint32_t a = b.Vertex({-hw, -hh, 0}, n, {0, 0});
  uint32_t c = b.Vertex({hw, -hh, 0}, n, {1, 0});
  uint32_t d = b.Vertex({hw, hh, 0}, n, {1, 1});
  uint32_t e = b.Vertex({-hw, hh, 0}, n, {0, 1});
  // In this order the corners' cross product points to +Z; the normal n makes the builder reverse
  // both triangles.
  b.Quad(a, c, d, e);
  return b.Build("Quad", color);
}

std::unique_ptr<Mesh> MeshKit::Plane(float width, float depth, int xSegments, int zSegments,
                                     std::optional<Color> color) {
  xSegments = std::max(1, xSegments);
  zSegments = std::max(1, zSegments);
  MeshBuilder b;
  // Mirrors the order in which the loops below add vertices, x fastest. With 2 by 3 segments a row
  // has 3 vertices, so at(1, 2) = 2 * 3 + 1 = 7. Changing either loop breaks it.
  auto at = [&](int x, int z) { return static_cast<uint32_t>(z * (xSegments + 1) + x); };
  for (int z = 0; z <= zSegments; ++z)
    for (int x = 0; x <= xSegments; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(xSegments);
      float v = static_cast<float>(z) / static_cast<float>(zSegments);
      b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  for (int z = 0; z < zSegments; ++z)
    for (int x = 0; x < xSegments; ++x) b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
  return b.Build("Plane", color);
}

}  // namespace eng

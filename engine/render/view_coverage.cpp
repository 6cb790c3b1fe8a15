/*
 * Measures on the CPU how much of a camera's picture each mesh renderer fills, and how much of a
 * chosen subject shows. MeasureViewCoverage takes triangles into camera space, ClipNear trims
 * them, and Raster keeps the nearest renderer's index per pixel. A second buffer receives the
 * subject alone, so the two pixel counts tell how much of it other objects hide. Materials are not
 * consulted: a transparent surface covers as fully as an opaque one.
 */
#include "engine/render/view_coverage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/mesh/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

namespace eng {

namespace {

// Both arrays hold w * h entries, with pixel (x, y) at y * w + x. An empty pixel has id -1 and
// inverse depth 0, which is infinitely far, so the first surface drawn there wins.
struct Buffer {
  int w = 0, h = 0;
  std::vector<float> invDepth;  // 1 / camera z: larger is nearer
  std::vector<int> id;
};

// Counts root itself as under root. A null root gives false, so without a subject both subject
// counts gain nothing.
bool Under(const Transform* t, const Transform* root) {
  for (; t && root; t = t->parent())
    if (t == root) return true;
  return false;
}

// A camera-space vertex clipped to z >= near.
using Poly = std::array<Vector3, 4>;

// Walks the edges, keeping each corner in front and adding a point where an edge crosses the
// plane. One plane leaves at most four corners, which is what Poly holds: depths 2, 0, 2 with near
// 1 give four, both crossings halfway along their edges. A triangle wholly behind returns 0.
int ClipNear(const Vector3 (&in)[3], float near, Poly& out) {
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const Vector3& a = in[i];
    const Vector3& b = in[(i + 1) % 3];
    const bool ina = a.z >= near, inb = b.z >= near;
    if (ina) out[n++] = a;
    if (ina != inb) out[n++] = a + (b - a) * ((near - a.z) / (b.z - a.z));
  }
  return n;
}

void Raster(Buffer& buf, const Vector3& a, const Vector3& b, const Vector3& c, int id) {
  // x, y in buffer pixels, z = 1 / depth.
  const float minX = std::max(0.0f, std::floor(std::min({a.x, b.x, c.x})));
  const float maxX = std::min(static_cast<float>(buf.w - 1), std::ceil(std::max({a.x, b.x, c.x})));
  const float minY = std::max(0.0f, std::floor(std::min({a.y, b.y, c.y})));
  const float maxY = std::min(static_cast<float>(buf.h - 1), std::ceil(std::max({a.y, b.y, c.y})));
  if (minX > maxX || minY > maxY) return;
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // Edge-on triangles cover no pixels, and their area would be a divisor near zero below.
  if (std::abs(area) < 1e-9f) return;
  for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
    for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Dividing by the signed area makes the weights positive inside for either winding, so back
      // faces count too.
      const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
      const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
      const float w2 = 1.0f - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // Inverse depth, unlike depth, varies linearly across the screen, so plain weights
      // interpolate it correctly.
      const float z = w0 * a.z + w1 * b.z + w2 * c.z;
      const size_t i = static_cast<size_t>(y) * buf.w + x;
      if (z > buf.invDepth[i]) {
        buf.invDepth[i] = z;
        buf.id[i] = id;
      }
    }
}

}  // namespace

ViewCoverageResult MeasureViewCoverage(const Camera& camera, const ViewCoverageOptions& options) {
  ViewCoverageResult out;
  World* world = camera.world();
  if (!world) return out;
  const float aspect = camera.aspect();
  Buffer buf;
  buf.w = std::max(8, options.width);
  // Keeps the camera's proportions: width 90 at aspect 0.5625 gives height 160.
  buf.h = std::max(8, static_cast<int>(std::lround(static_cast<float>(buf.w) / std::max(aspect, 1e-3f))));
  buf.invDepth.assign(static_cast<size_t>(buf.w) * buf.h, 0.0f);
  buf.id.assign(buf.invDepth.size(), -1);
  Buffer alone = buf;  // the subject by itself

  const Matrix4x4 view = camera.worldToCameraMatrix();
  const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float near = std::max(camera.nearClipPlane, 1e-3f), far = camera.farClipPlane;
  // Divides by v.z, so it may only be given points already clipped to the near plane, which is at
  // least 0.001.
  auto toBuffer = [&](const Vector3& v) {
    return Vector3((0.5f + 0.5f * v.x / (v.z * t * aspect)) * static_cast<float>(buf.w),
                   (0.5f + 0.5f * v.y / (v.z * t)) * static_cast<float>(buf.h), 1.0f / v.z);
  };

  const std::vector<MeshRenderer*>& renderers = world->Service<RenderScene>().meshRenderers;
  std::vector<char> isSubject(renderers.size(), 0);
  for (size_t r = 0; r < renderers.size(); ++r) {
    MeshRenderer* mr = renderers[r];
    if (!mr->isActiveAndEnabled()) continue;
    if (!(camera.cullingMask & (1u << mr->gameObject().layer()))) continue;
    const Mesh* mesh = mr->mesh();
    if (!mesh || mesh->vertices.empty()) continue;
    // Whole renderer behind the near plane or beyond the far one: nothing to draw.
    const Bounds b = mr->bounds();
    // The three bits of k pick the signs of the eight box corners. Boxes off to the side pass this
    // test; Raster's clamping drops them.
    bool anyInFront = false, anyNear = false;
    for (int k = 0; k < 8; ++k) {
      const Vector3 corner = b.center + b.extents * Vector3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
      const float z = (view * Vector4(corner, 1.0f)).z;
      anyInFront |= z >= near;
      anyNear |= z <= far;
    }
    if (!anyInFront || !anyNear) continue;
    const Matrix4x4 mv = view * mr->transform().localToWorldMatrix();
    const bool subject = Under(&mr->transform(), options.subject);
    isSubject[r] = subject ? 1 : 0;
    const std::vector<uint32_t> tris = mesh->triangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      Vector3 cam[3];
      for (int k = 0; k < 3; ++k) cam[k] = Vector3(mv * Vector4(mesh->vertices[tris[i + k]], 1.0f));
      Poly poly;
      const int n = ClipNear(cam, near, poly);
      if (n < 3) continue;
      const Vector3 p0 = toBuffer(poly[0]);
      // Fans the clipped polygon out from its first corner: four corners give triangles 0-1-2 and
      // 0-2-3.
      for (int k = 1; k + 1 < n; ++k) {
        Raster(buf, p0, toBuffer(poly[k]), toBuffer(poly[k + 1]), static_cast<int>(r));
        if (subject) Raster(alone, p0, toBuffer(poly[k]), toBuffer(poly[k + 1]), static_cast<int>(r));
      }
    }
  }

  std::vector<int> counts(renderers.size(), 0), nearer(renderers.size(), 0);
  // Compared as inverse depth: a limit of 2 becomes 0.5, and larger values are nearer. Without a
  // limit, 1e30 is beyond any stored value, so nothing counts as near.
  const float nearerInv = options.nearerThan > 0 ? 1.0f / options.nearerThan : 1e30f;
  out.width = buf.w;
  out.height = buf.h;
  out.pixels.assign(buf.id.size(), nullptr);
  for (size_t i = 0; i < buf.id.size(); ++i)
    if (buf.id[i] >= 0) {
      ++counts[static_cast<size_t>(buf.id[i])];
      if (isSubject[static_cast<size_t>(buf.id[i])]) ++out.subjectShown;
      if (buf.invDepth[i] > nearerInv) ++nearer[static_cast<size_t>(buf.id[i])];
      out.pixels[i] = renderers[static_cast<size_t>(buf.id[i])];
    }
  for (int id : alone.id) out.subjectPixels += id >= 0 ? 1 : 0;
  // Empty pixels are included, so the shares add up to less than 1 where background shows.
  const float total = static_cast<float>(buf.id.size());
  for (size_t r = 0; r < renderers.size(); ++r)
    if (counts[r] > 0)
      out.objects.push_back(
          {renderers[r], static_cast<float>(counts[r]) / total, static_cast<float>(nearer[r]) / total});
  std::sort(out.objects.begin(), out.objects.end(),
            [](const ViewCoverage& a, const ViewCoverage& b) { return a.share > b.share; });
  return out;
}

}  // namespace eng

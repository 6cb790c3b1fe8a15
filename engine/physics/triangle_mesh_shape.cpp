/*
 * Turns a mesh into a static Bullet collision shape. Build scales the vertices, drops the
 * triangles that cannot be used and notes which ones survived. The resulting buffers are moved
 * into TriangleStorage, the BVH is built over them, and the internal-edge pass runs last, on the
 * constructed shape. Bullet reads the vectors through raw pointers, so they must not be resized or
 * replaced afterwards.
 */
#include "engine/physics/triangle_mesh_shape.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/mesh/mesh.h"
#include "engine/physics/internal_edges.h"

namespace eng {

namespace {
// Below this squared cross-product length (area ~5e-7 m²) a triangle has no usable normal.
constexpr float kDegenerateCross2 = 1e-12f;
// The quantized BVH packs a triangle index into 21 bits.
constexpr size_t kMaxQuantizedTriangles = size_t(1) << 21;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

namespace detail {
TriangleStorage::TriangleStorage(std::vector<Vector3>&& v, std::vector<int>&& i, std::vector<int>&& source,
                                 const Vector3& min, const Vector3& max)
    : vertices(std::move(v)), indices(std::move(i)), sourceTriangle(std::move(source)) {
  // The addresses come from the member vectors, not from the moved-from parameters. Bullet steps
  // through them by stride: three ints per triangle, so 12 indices describe 4 triangles.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
  part.m_vertexStride = sizeof(Vector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  arrays.addIndexedMesh(part, PHY_INTEGER);
  // Saves Bullet six passes over the triangles to find the box.
  arrays.setPremadeAabb(btVector3(min.x, min.y, min.z), btVector3(max.x, max.y, max.z));
}
}  // namespace detail

// Up to and including 2097152 triangles the BVH is quantized; above that the index would no longer
// fit, so the uncompressed form is used.
TriangleMeshShape::TriangleMeshShape(std::vector<Vector3>&& v, std::vector<int>&& i, std::vector<int>&& source,
                                     const Vector3& min, const Vector3& max)
    : detail::TriangleStorage(std::move(v), std::move(i), std::move(source), min, max),
      btBvhTriangleMeshShape(&arrays, indices.size() / 3 <= kMaxQuantizedTriangles, true) {
  GenerateInternalEdges(*this, edgeInfo_);
}

TriangleMeshShape::~TriangleMeshShape() = default;

std::unique_ptr<TriangleMeshShape> TriangleMeshShape::Build(const Mesh& mesh, const Vector3& scale,
                                                            std::string* whyNot) {
  auto fail = [whyNot](std::string why) {
    if (whyNot) *whyNot = std::move(why);
    return nullptr;
  };
  const std::vector<uint32_t> tris = mesh.triangles();
  if (tris.empty()) return fail("has no triangles");

  // Every vertex is copied, even those no kept triangle uses, so the mesh's indices stay valid
  // without renumbering.
  std::vector<Vector3> verts(mesh.vertices.size());
  for (size_t k = 0; k < verts.size(); ++k) verts[k] = mesh.vertices[k] * scale;
  // A mirroring scale turns the faces inside out; swap two corners to keep them facing out.
  const bool mirrored = scale.x * scale.y * scale.z < 0;

  std::vector<int> kept;
  kept.reserve(tris.size());
  std::vector<int> source;
  size_t dropped = 0;
  // An inverted box, so the first kept corner sets both bounds. It is not passed on in this state,
  // because an empty result returns first.
  Vector3 min(INFINITY), max(-INFINITY);
  const size_t n = verts.size();
  // The bound skips an incomplete last triangle: with 7 indices t takes 0 and 3, and the seventh
  // is not read.
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
    bool ok = a < n && b < n && c < n;
    if (ok) {
      const Vector3 &pa = verts[a], &pb = verts[b], &pc = verts[c];
      const Vector3 cr = glm::cross(pb - pa, pc - pa);
      // Corners can be finite and still so far apart that the squared length overflows to
      // infinity, which would pass the size test; hence the last check. Legs of 0.001 and 0.0005
      // at a right angle give 2.5e-13 and are dropped.
      ok = Finite(pa) && Finite(pb) && Finite(pc) && glm::dot(cr, cr) > kDegenerateCross2 &&
           std::isfinite(glm::dot(cr, cr));
    }
    if (!ok) {
      // Keep the map from Bullet's triangle numbers to the mesh's once the first one is dropped.
      if (dropped++ == 0) {
        source.reserve(tris.size() / 3);
        // The map stays empty while nothing is dropped. If triangles 0 and 1 are kept, 2 is
        // dropped and 3 is kept, this writes 0, 1 and the later push adds 3.
        for (size_t k = 0; k < kept.size() / 3; ++k) source.push_back(static_cast<int>(k));
      }
      continue;
    }
    if (mirrored) std::swap(b, c);
    kept.push_back(static_cast<int>(a));
    kept.push_back(static_cast<int>(b));
    kept.push_back(static_cast<int>(c));
    if (dropped) source.push_back(static_cast<int>(t / 3));
    for (uint32_t k : {a, b, c}) {
      min = glm::min(min, verts[k]);
      max = glm::max(max, verts[k]);
    }
  }
  if (kept.empty()) {
    return fail("has only degenerate or out-of-range triangles (" + std::to_string(tris.size() / 3) + ")");
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<TriangleMeshShape>(
      new TriangleMeshShape(std::move(verts), std::move(kept), std::move(source), min, max));
}

// With the map {0, 1, 3}, Bullet's triangle 2 gives 3. Numbers outside the kept range give -1.
int TriangleMeshShape::SourceTriangle(int bulletTriangle) const {
  if (bulletTriangle < 0 || bulletTriangle >= triangleCount()) return -1;
  return sourceTriangle.empty() ? bulletTriangle : sourceTriangle[static_cast<size_t>(bulletTriangle)];
}

}  // namespace eng

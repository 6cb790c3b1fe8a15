/*
 * Builds a chunk in a fixed order: grid, end line, optional slope colours, then skirts appended to
 * the same lists. The grid must stay at the front, because the end line is read from its tail and
 * the collider's mesh is cut out by its counts. The visible mesh gets grid and skirts together.
 * The returned end line is the next chunk's previousEndLine, so chunks are generated in track
 * order. Lists and meshes are reused from one build to the next.
 */
#include "track/terrain/terrain_chunk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "defs/slope_class.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"

using eng::Vector2;
using eng::Vector3;

namespace {
// %g drops trailing zeros, so 50 reads "50" in a message and not "50.000000".
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

// Reports the first problem found. Generate relies on this to divide by resolution, width and
// length without meeting a zero.
std::string TerrainChunkParams::Check() const {
  auto extent = [](float v) { return std::isfinite(v) && v > 0.0f && v <= kMaxExtent; };
  if (resolution < 1 || resolution > kMaxResolution)
    return "resolution must be 1 to " + std::to_string(kMaxResolution) + " quads, got " + std::to_string(resolution);
  if (!extent(width)) return "width must be above 0 and at most 100000, got " + Num(width);
  if (!extent(length)) return "length must be above 0 and at most 100000, got " + Num(length);
  if (!std::isfinite(slopeFactor) || !std::isfinite(waveHeight))
    return "slopeFactor and waveHeight must be finite numbers";
  return "";
}

// Each half of t fills one side of the gap. With a gap of 0.3 to 0.7, t = 0.25 gives 0.15 and t =
// 0.75 gives 0.85; t = 0.5 already belongs to the upper side and gives 0.7.
float TerrainChunk::ExcludeRangeLerp(float t, float excludeMin, float excludeMax) {
  if (t < 0.5f) return std::clamp(2.0f * t, 0.0f, 1.0f) * excludeMin;
  return excludeMax + (1.0f - excludeMax) * std::clamp((t - 0.5f) * 2.0f, 0.0f, 1.0f);
}

// The chunk owns both meshes, so the collider and the filter let go of them before they are freed
// with it.
void TerrainChunk::OnDestroy() {
  if (auto* col = GetComponent<eng::MeshCollider>()) col->set_sharedMesh(nullptr);
  if (auto* filter = GetComponent<eng::MeshFilter>()) filter->sharedMesh.Reset();
}

std::vector<Vector3> TerrainChunk::Generate(const TerrainChunkParams& p) {
  // Returning before the lists are cleared leaves an earlier build's mesh and vertices as they
  // were.
  if (std::string why = p.Check(); !why.empty()) {
    eng::Debug::LogError("TerrainChunk " + gameObject().name() + ": " + why + "; no chunk built", this);
    return {};
  }
  const int32_t R = p.resolution;
  // A row has one more vertex than quads: resolution 30 gives 31 per row, 961 vertices and 1800
  // triangles.
  const uint32_t side = static_cast<uint32_t>(R) + 1;
  const float dz = p.length / static_cast<float>(R);
  const float dx = p.width / static_cast<float>(R);
  const std::vector<Vector3>* prev = p.previousEndLine;

  vertices_.clear();
  uvs_.clear();
  colors_.clear();
  triangles_.clear();
  vertices_.reserve(size_t(side) * side);
  uvs_.reserve(size_t(side) * side);
  for (int32_t r = 0; r <= R; ++r) {
    const float z = dz * static_cast<float>(r);
    const float wave =
        p.waveCurve ? p.waveCurve->Evaluate(static_cast<float>(r) / static_cast<float>(R)) * p.waveHeight : 0.0f;
    for (int32_t c = 0; c <= R; ++c) {
      const float x = dx * static_cast<float>(c);
      // A previous line shorter than this row is allowed; the columns it lacks start from height
      // 0.
      const bool hasPrev = prev && static_cast<size_t>(c) < prev->size();
      float y;
      if (r == 0 && hasPrev) {
        y = (*prev)[static_cast<size_t>(c)].y;  // continues the previous chunk without a seam
      } else {
        // Every row starts from the previous chunk's height in its own column, so the descent adds
        // up from chunk to chunk. From d = -10 with slope 0.2 and no wave, the row at z = 50 lies
        // at -20.
        const float d = hasPrev ? (*prev)[static_cast<size_t>(c)].y : 0.0f;
        const float target = d - z * p.slopeFactor + wave;
        // The first rows ease from the old height to the new slope, so the wave does not set in as
        // a step. With 5 steps, row 2 takes 0.4 of the difference and row 5 all of it.
        if (prev && p.smoothSteps > 0 && r <= p.smoothSteps)
          y = d + (target - d) * std::clamp(static_cast<float>(r) / static_cast<float>(p.smoothSteps), 0.0f, 1.0f);
        else
          y = target;
      }
      vertices_.emplace_back(x, y, z);
      uvs_.emplace_back(x / p.width, z / p.length);
    }
  }
  triangles_.reserve(size_t(R) * size_t(R) * 6);
  for (uint32_t r = 0; r < static_cast<uint32_t>(R); ++r)
    for (uint32_t c = 0; c < static_cast<uint32_t>(R); ++c) {
      const uint32_t v = r * side + c;
      // This vertex order makes the triangles face up (+Y). With 31 per row, the first quad gives
      // 0, 31, 1 and 1, 31, 32.
      triangles_.insert(triangles_.end(), {v, v + side, v + 1, v + 1, v + side, v + side + 1});
    }
  // Recorded before the skirts are appended; the collision mesh is cut from the lists with these
  // two counts.
  gridVertices_ = vertices_.size();
  gridTriangles_ = triangles_.size() / 3;
  // The next chunk's first row, taken before the skirts.
  std::vector<Vector3> endLine(vertices_.end() - side, vertices_.end());

  if (!mesh_) mesh_ = std::make_unique<eng::Mesh>(gameObject().name() + " terrain");
  eng::Mesh& mesh = *mesh_;
  if (p.useDebug) {
    // Slope classes from the grid's own normals, as the piste colours its surface.
    mesh.vertices = vertices_;
    mesh.SetTriangles(triangles_, 0);
    mesh.RecalculateNormals();
    // Filling this list also tells AddBorderFaces to colour its vertices. Left empty, the skirts
    // add none.
    colors_.resize(vertices_.size());
    for (size_t k = 0; k < vertices_.size(); ++k) {
      const float angle = GroundSlopeAngle(mesh.normals[k], eng::Vector3(1, 0, 0));
      switch (ClassifySlope(angle, p.goodSlope, p.badSlope)) {
        case SlopeClass::Good:
          colors_[k] = goodColor;
          break;
        case SlopeClass::Bad:
          colors_[k] = badColor;
          break;
        case SlopeClass::Normal:
          colors_[k] = normColor;
          break;
      }
    }
  }

  // With no segments a skirt is a single strip from the edge straight to bottomY.
  const int32_t S = std::max(borderSmoothSegments, 0);
  const int32_t count = R + 1;
  // Start and step walk one edge of the grid: with resolution 30 the left edge is 0, 31, 62 and so
  // on, the right edge 30, 61, 92. The front and back edges step by 1 and get skirts only at the
  // ends of the terrain, where no neighbour joins on.
  AddBorderFaces(0, R + 1, count, Vector3(-1, 0, 0), 0, smoothHeightFalloff, bottomY, S, normColor);
  AddBorderFaces(R, R + 1, count, Vector3(1, 0, 0), 0, smoothHeightFalloff, bottomY, S, normColor);
  if (p.isFirstChunk) AddBorderFaces(0, 1, count, Vector3(0, 0, -1), 0, smoothHeightFalloff, bottomY, S, normColor);
  if (p.isLastChunk)
    AddBorderFaces(R * (R + 1), 1, count, Vector3(0, 0, 1), 0, smoothHeightFalloff, bottomY, S, normColor);

  mesh.vertices = vertices_;
  mesh.uv = uvs_;
  // A reused mesh may still hold colours from an earlier debug build, hence the clear.
  if (p.useDebug)
    mesh.colors = colors_;
  else
    mesh.colors.clear();
  mesh.SetTriangles(triangles_, 0);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.MarkChanged();

  if (auto* filter = GetComponent<eng::MeshFilter>()) filter->sharedMesh.Reset(&mesh);
  if (auto* col = GetComponent<eng::MeshCollider>()) {
    // The collider takes the grid alone: the skirts are a drop-off to look at, and a rider who
    // goes over the edge should fall, not ride down a wall. It also keeps the shape's build
    // (most of a chunk's cost) within a frame.
    if (!collisionMesh_) collisionMesh_ = std::make_unique<eng::Mesh>(gameObject().name() + " terrain collision");
    collisionMesh_->vertices.assign(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(gridVertices_));
    collisionMesh_->SetTriangles(
        std::vector<uint32_t>(triangles_.begin(), triangles_.begin() + static_cast<std::ptrdiff_t>(gridTriangles_ * 3)),
        0);
    collisionMesh_->RecalculateBounds();
    collisionMesh_->MarkChanged();
    // Cleared first so the collision shape is rebuilt for the rewritten mesh.
    col->set_sharedMesh(nullptr);
    col->set_sharedMesh(collisionMesh_.get());
  }
  // Skirt vertices are included here; the first gridVertexCount() entries are the grid.
  chunkVertices_ = vertices_;
  // A world position taken at build time: it does not follow the chunk if the object is moved
  // afterwards. The bounds include the skirts.
  chunkCenter_ = transform().TransformPoint(mesh.bounds().center);
  return endLine;
}

// Hangs a skirt on one grid edge. For each pair of neighbouring edge vertices it builds two
// columns going outwards and down, then joins them with triangles. Only the top vertices are
// shared with the grid; with 4 segments each pair adds 10 vertices and 10 triangles.
void TerrainChunk::AddBorderFaces(int32_t start, int32_t step, int32_t count, const Vector3& normalDir, float /*topY*/,
                                  float falloff, float bottom, int32_t segments, const eng::Color& borderColor) {
  const float L = borderSmoothWidth;
  const bool coloured = !colors_.empty();
  auto add = [&](const Vector3& v) {
    vertices_.push_back(v);
    // Skirts have no texture mapping of their own, but the list must stay as long as the vertex
    // list.
    uvs_.emplace_back(0.0f, 0.0f);
    if (coloured) colors_.push_back(borderColor);
    return static_cast<uint32_t>(vertices_.size() - 1);
  };
  for (int32_t i = 0; i + 1 < count; ++i) {
    const uint32_t ia = static_cast<uint32_t>(start + step * i), ib = static_cast<uint32_t>(start + step * (i + 1));
    columnA_.assign(1, ia);
    columnB_.assign(1, ib);
    for (int32_t j = 1; j <= segments; ++j) {
      // Dividing by segments + 1 leaves the last step for the drop below. With 4 segments, width
      // 2, falloff -5 and an edge at height 0, the points lie 0.4 out at -1, up to 1.6 out at -4.
      const float m = std::clamp(static_cast<float>(j) / static_cast<float>(segments + 1), 0.0f, 1.0f);
      // Copied before the pushes: they may move the list.
      const Vector3 A = vertices_[ia], B = vertices_[ib];
      columnA_.push_back(add(Vector3(A.x + m * L * normalDir.x, A.y + (falloff - A.y) * m, A.z + m * L * normalDir.z)));
      columnB_.push_back(add(Vector3(B.x + m * L * normalDir.x, B.y + (falloff - B.y) * m, B.z + m * L * normalDir.z)));
    }
    const Vector3 A = vertices_[ia], B = vertices_[ib];
    // The last point stands at the full width and takes the bottom height directly, which makes
    // the steep final drop.
    columnA_.push_back(add(Vector3(A.x + L * normalDir.x, bottom, A.z + L * normalDir.z)));
    columnB_.push_back(add(Vector3(B.x + L * normalDir.x, bottom, B.z + L * normalDir.z)));
    for (size_t k = 0; k + 1 < columnA_.size(); ++k) {
      triangles_.insert(triangles_.end(), {columnA_[k], columnA_[k + 1], columnB_[k]});
      triangles_.insert(triangles_.end(), {columnB_[k], columnA_[k + 1], columnB_[k + 1]});
    }
  }
}

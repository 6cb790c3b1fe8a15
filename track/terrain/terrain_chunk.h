#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/types.h"
#include "engine/mesh/mesh.h"

// What one chunk is built from.
struct TerrainChunkParams {
  static constexpr int32_t kMaxResolution = 256;  // (257)² grid vertices
  static constexpr float kMaxExtent = 100000.0f;

  int32_t resolution = 30;  // grid quads per side
  float width = 50.0f;      // along X
  float length = 50.0f;     // along Z
  float slopeFactor = 0.2f;
  float waveHeight = 0.0f;
  const std::vector<eng::Vector3>* previousEndLine = nullptr;  // none for the first chunk
  int32_t smoothSteps = 5;
  float goodSlope = 0.0f;  // degrees: the perfect and lose thresholds of the landing rule
  float badSlope = 0.0f;
  bool useDebug = false;
  const eng::AnimationCurve* waveCurve = nullptr;
  bool isFirstChunk = false;
  bool isLastChunk = false;

  // "" when a chunk can be built from these, else what is wrong.
  std::string Check() const;
};

// One square of the endless terrain: a regular grid descending along +Z with a constant slope
// and a wave, whose first row continues the previous chunk's last row, with skirts that curve
// outwards and drop to bottomY. The object also carries a MeshFilter, which gets the chunk's mesh,
// and a MeshCollider, which gets its grid.
class TerrainChunk : public eng::Behaviour {
 public:
  eng::Color goodColor{0.35f, 0.85f, 0.45f, 1};
  eng::Color normColor{0.93f, 0.95f, 0.98f, 1};
  eng::Color badColor{0.95f, 0.35f, 0.3f, 1};
  float bottomY = -50.0f;
  float borderSmoothWidth = 2.0f;
  float smoothHeightFalloff = -5.0f;
  int32_t borderSmoothSegments = 4;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("goodColor", goodColor);
    v("normColor", normColor);
    v("badColor", badColor);
    v("bottomY", bottomY);
    v("borderSmoothWidth", borderSmoothWidth);
    v("smoothHeightFalloff", smoothHeightFalloff);
    v("borderSmoothSegments", borderSmoothSegments);
  }

  // Builds the mesh and gives it to the object's MeshFilter and MeshCollider. Returns the last
  // grid row (resolution + 1 local points) for the next chunk; parameters that cannot make a
  // chunk are logged, nothing is built and the result is empty.
  std::vector<eng::Vector3> Generate(const TerrainChunkParams& p);

  const std::vector<eng::Vector3>& chunkVertices() const { return chunkVertices_; }
  const eng::Vector3& chunkCenter() const { return chunkCenter_; }
  eng::Mesh* mesh() const { return mesh_.get(); }
  // What the collider holds: the grid without its skirts.
  eng::Mesh* collisionMesh() const { return collisionMesh_.get(); }
  // Grid vertices and triangles of the last build (before the skirts).
  size_t gridVertexCount() const { return gridVertices_; }
  size_t gridTriangleCount() const { return gridTriangles_; }

  // Maps [0, 1] onto [0, excludeMin] ∪ [excludeMax, 1].
  static float ExcludeRangeLerp(float t, float excludeMin, float excludeMax);

  void OnDestroy() override;

 private:
  void AddBorderFaces(int32_t start, int32_t step, int32_t count, const eng::Vector3& normalDir, float topY,
                      float falloff, float bottom, int32_t segments, const eng::Color& borderColor);

  std::unique_ptr<eng::Mesh> mesh_;
  std::unique_ptr<eng::Mesh> collisionMesh_;
  // Build lists, kept between builds of a pooled chunk.
  std::vector<eng::Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<eng::Vector2> uvs_;
  std::vector<eng::Color> colors_;
  std::vector<uint32_t> columnA_, columnB_;
  std::vector<eng::Vector3> chunkVertices_;
  eng::Vector3 chunkCenter_{0.0f};
  size_t gridVertices_ = 0;
  size_t gridTriangles_ = 0;
};

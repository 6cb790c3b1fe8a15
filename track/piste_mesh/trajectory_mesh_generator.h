#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "defs/core_behaviour.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/mesh/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "track/curves/trajectory.h"

namespace eng {
class AnimationCurve;
}  // namespace eng

// Turns a Trajectory into the drivable surface of a section: regularly spaced cross-sections
// along the centre line, each a flat piste between two sloping borders. Submesh 0 is the piste,
// submesh 1 the borders; U runs across (-1 at the left outer edge, 0 and 1 at the piste edges,
// 0 at the right outer edge), V along the piste by travelled distance; vertex colours give the
// slope class a landing there would get.
class TrajectoryMeshGenerator : public CoreBehaviour {
 public:
  eng::ObjectRef<Trajectory> trajectory;
  eng::ObjectRef<eng::MeshFilter> meshFilter;
  eng::ObjectRef<eng::MeshCollider> collider;
  // Triangles of the piste submesh, which come first in the mesh's triangle order.
  int32_t pisteTrianglesCount = 0;

  // Builds a new mesh in this object's local frame from the trajectory and the ground and
  // player definitions, gives it to meshFilter and collider, and returns one combine entry per
  // submesh (placed by meshFilter's object). Throws std::out_of_range("Invalid curve index")
  // when the trajectory has fewer than 2 joints, before anything is assigned. A missing
  // trajectory or unusable subdivision counts are logged; the previous mesh then stays and
  // nothing is returned.
  std::vector<eng::CombineInstance> Regenerate();

  // True for a triangle index (in the mesh's overall triangle order, as ray casts report it)
  // of the piste submesh.
  bool IsOnPiste(int triangleIdx) const { return triangleIdx >= 0 && triangleIdx < pisteTrianglesCount; }

  // The mesh of the last Regenerate, owned by this generator; null before the first.
  eng::Mesh* mesh() const { return mesh_.get(); }

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("trajectory", trajectory);
    v("meshFilter", meshFilter);
    v("collider", collider);
    v("pisteTrianglesCount", pisteTrianglesCount);
  }

 private:
  // One segment of a cross-section: steps + 1 evenly spaced points from startOffset to
  // endOffset along the lateral direction, dropped by a height eased from heightStart to
  // heightEnd through heightCurve (linear when null).
  struct LineSegment {
    float startOffset, endOffset;
    int steps;
    float uStart, uEnd;
    float heightStart, heightEnd;
    bool skipFirst, skipLast;
    const eng::AnimationCurve* heightCurve;
  };
  static void GenerateVertexLine(std::vector<eng::Vector3>& vertices, std::vector<eng::Vector2>& uvs,
                                 uint32_t& vertexIdx, const eng::Vector3& centre, const eng::Vector3& lateral, float v,
                                 const LineSegment& segment);
  // steps quads between the line starting at firstVertex and the next one, L vertices later.
  static void GenerateTrianglesLine(std::vector<uint32_t>& triangles, size_t& triangleIdx, uint32_t firstVertex,
                                    uint32_t lineLength, int steps);

  std::unique_ptr<eng::Mesh> mesh_;
};

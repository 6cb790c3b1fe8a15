#include <cmath>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "engine/physics/internal_edges.h"

namespace eng {

namespace {
// Triangles meeting at less than this angle count as one smooth surface at their vertices.
const float kSmoothVertexAngle = 15.0f * SIMD_PI / 180.0f;

// Bullet corrects a contact against the nearest edge only. At a vertex shared by several
// nearly flat triangles (a body running along an edge line crosses one every row) the normal
// can still lean towards the vertex, and a fast slider is thrown up. When both edges meeting at
// the contact's vertex are smooth, the triangle's own normal is the right one.
void SmoothVertexContact(btManifoldPoint& cp, const btCollisionObjectWrapper* meshWrap, int partId, int index) {
  if (meshWrap->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return;
  const btCollisionShape* owner = meshWrap->getCollisionObject()->getCollisionShape();
  if (owner->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return;
  const btTriangleInfoMap* map = static_cast<const btBvhTriangleMeshShape*>(owner)->getTriangleInfoMap();
  if (!map) return;
  // The key btGenerateInternalEdgeInfo files each triangle under.
  const btTriangleInfo* info = map->find(btHashInt((partId << (31 - MAX_NUM_PARTS_IN_BITS)) | index));
  if (!info) return;

  const auto* tri = static_cast<const btTriangleShape*>(meshWrap->getCollisionShape());
  // Edge angles by vertex: v0 joins V2V0 and V0V1, v1 joins V0V1 and V1V2, v2 joins V1V2 and V2V0.
  const float angles[3][2] = {{info->m_edgeV2V0Angle, info->m_edgeV0V1Angle},
                              {info->m_edgeV0V1Angle, info->m_edgeV1V2Angle},
                              {info->m_edgeV1V2Angle, info->m_edgeV2V0Angle}};
  const float near2 = map->m_edgeDistanceThreshold * map->m_edgeDistanceThreshold;
  for (int k = 0; k < 3; ++k) {
    if ((cp.m_localPointB - tri->m_vertices1[k]).length2() >= near2) continue;
    if (std::fabs(angles[k][0]) >= kSmoothVertexAngle || std::fabs(angles[k][1]) >= kSmoothVertexAngle) return;
    btVector3 n;
    tri->calcNormal(n);
    const btMatrix3x3& basis = meshWrap->getWorldTransform().getBasis();
    const btVector3 world = basis * n;
    if (world.dot(cp.m_normalWorldOnB) <= 0) return;  // the other side of a one-sided face
    cp.m_normalWorldOnB = world;
    cp.m_positionWorldOnB = cp.m_positionWorldOnA - cp.m_normalWorldOnB * cp.m_distance1;
    cp.m_localPointB = meshWrap->getWorldTransform().invXform(cp.m_positionWorldOnB);
    return;
  }
}
}  // namespace

void AdjustInternalEdgeContact(btManifoldPoint& cp, const btCollisionObjectWrapper* mesh,
                               const btCollisionObjectWrapper* other, int partId, int index) {
  btAdjustInternalEdgeContacts(cp, mesh, other, partId, index);
  SmoothVertexContact(cp, mesh, partId, index);
}

}  // namespace eng

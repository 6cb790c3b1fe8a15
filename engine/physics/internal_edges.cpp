#include "engine/physics/internal_edges.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

namespace eng {

namespace {
// btGenerateInternalEdgeInfo finds each triangle's neighbours with a BVH query per triangle
// (~120 ms per 100 k triangles). The same neighbours come from welding equal vertices on a hash
// grid and walking the triangles around each vertex; the per-pair computation follows
// Bullet's btConnectivityProcessor step for step, so btAdjustInternalEdgeContacts reads the
// info as if Bullet had made it (internal_edges_test compares the two).

struct Tri {
  btVector3 v[3];
  btVector3 normal;  // calcNormal of (v0, v1, v2)
  bool degenerate;
};

// Bullet's atan2 of normal B against the reference frame (edge normal A, normal A).
btScalar AngleAbout(const btVector3& edgeA, const btVector3& normalA, const btVector3& normalB) {
  return btAtan2(normalB.dot(edgeA), normalB.dot(normalA));
}

// What btConnectivityProcessor::processTriangle records in A's info for a neighbour B.
void Connect(const Tri& A, const Tri& B, const btTriangleInfoMap& map, btTriangleInfo& info, bool& has) {
  int numShared = 0;
  int sharedA[3] = {-1, -1, -1};
  int sharedB[3] = {-1, -1, -1};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      if ((A.v[i] - B.v[j]).length2() < map.m_equalVertexThreshold) {
        sharedA[numShared] = i;
        sharedB[numShared] = j;
        if (++numShared >= 3) return;
      }
  }
  if (numShared != 2) return;
  // Edges run V2V0, not V0V2, so the signs come out right.
  if (sharedA[0] == 0 && sharedA[1] == 2) {
    sharedA[0] = 2;
    sharedA[1] = 0;
    std::swap(sharedB[0], sharedB[1]);
  }
  has = true;
  const int sumA = sharedA[0] + sharedA[1];
  const int otherA = 3 - sumA;
  btVector3 edge = A.v[sharedA[1]] - A.v[sharedA[0]];
  const int otherB = 3 - (sharedB[0] + sharedB[1]);
  // Bullet takes B's normal with its corners as (shared 1, shared 0, other): B's own normal,
  // turned over when that order is an odd permutation of B's.
  const btVector3& normalA = A.normal;
  const bool even = (sharedB[1] + 1) % 3 == sharedB[0];
  const btVector3 normalB = even ? B.normal : -B.normal;
  edge.normalize();
  btVector3 edgeCrossA = edge.cross(normalA).normalize();
  if (edgeCrossA.dot(A.v[otherA] - A.v[sharedA[0]]) < 0) edgeCrossA *= -1;
  btVector3 edgeCrossB = edge.cross(normalB).normalize();
  if (edgeCrossB.dot(B.v[otherB] - B.v[sharedB[0]]) < 0) edgeCrossB *= -1;

  btVector3 calculatedEdge = edgeCrossA.cross(edgeCrossB);
  btScalar correctedAngle = 0;
  bool isConvex = false;
  if (calculatedEdge.length2() >= map.m_planarEpsilon) {
    calculatedEdge.normalize();
    btVector3 calculatedNormalA = calculatedEdge.cross(edgeCrossA);
    calculatedNormalA.normalize();
    const btScalar angle2 = AngleAbout(calculatedNormalA, edgeCrossA, edgeCrossB);
    const btScalar ang4 = SIMD_PI - angle2;
    isConvex = normalA.dot(edgeCrossB) < 0;
    correctedAngle = isConvex ? ang4 : -ang4;
  }

  btVector3 axis;
  btScalar* angle;
  int convexFlag, swapFlag;
  switch (sumA) {
    case 1:
      axis = A.v[0] - A.v[1];
      angle = &info.m_edgeV0V1Angle;
      convexFlag = TRI_INFO_V0V1_CONVEX;
      swapFlag = TRI_INFO_V0V1_SWAP_NORMALB;
      break;
    case 2:
      axis = A.v[2] - A.v[0];
      angle = &info.m_edgeV2V0Angle;
      convexFlag = TRI_INFO_V2V0_CONVEX;
      swapFlag = TRI_INFO_V2V0_SWAP_NORMALB;
      break;
    default:
      axis = A.v[1] - A.v[2];
      angle = &info.m_edgeV1V2Angle;
      convexFlag = TRI_INFO_V1V2_CONVEX;
      swapFlag = TRI_INFO_V1V2_SWAP_NORMALB;
      break;
  }
  const btVector3 rotatedA = correctedAngle == 0 ? normalA : quatRotate(btQuaternion(axis, -correctedAngle), normalA);
  if (rotatedA.dot(normalB) < 0) info.m_flags |= swapFlag;
  *angle = -correctedAngle;
  if (isConvex) info.m_flags |= convexFlag;
}

// Welds vertices closer than Bullet's equal-vertex distance d on a hash grid. Cells are 64 d
// wide, so a vertex usually has all its partners in its own cell and only one near a face of
// it (within d) also looks across.
std::vector<int> Weld(const std::vector<btVector3>& v, btScalar equal2) {
  const btScalar d = std::sqrt(equal2);
  const btScalar cell = 64 * d;
  const btScalar edge = d / cell;  // the fraction of a cell within d of a face
  struct Slot {
    int64_t x, y, z;
    int first;  // chain of vertices in this cell, through next[]
  };
  size_t cap = 16;
  while (cap < v.size() * 2) cap <<= 1;
  std::vector<Slot> table(cap, Slot{0, 0, 0, -1});
  std::vector<int> next(v.size(), -1), canon(v.size());
  auto hash = [](int64_t x, int64_t y, int64_t z) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(z) * 0x165667B19E3779F9ull;
    return static_cast<size_t>(h ^ (h >> 29));
  };
  auto find = [&](int64_t x, int64_t y, int64_t z) -> Slot& {
    size_t i = hash(x, y, z) & (cap - 1);
    while (table[i].first >= 0 && (table[i].x != x || table[i].y != y || table[i].z != z)) i = (i + 1) & (cap - 1);
    return table[i];
  };
  for (size_t k = 0; k < v.size(); ++k) {
    const btVector3 q = v[k] / cell;
    const int64_t c[3] = {static_cast<int64_t>(std::floor(q.x())), static_cast<int64_t>(std::floor(q.y())),
                          static_cast<int64_t>(std::floor(q.z()))};
    // Per axis: 0 inside, else the neighbour cell to look in too.
    int64_t side[3];
    for (int a = 0; a < 3; ++a) {
      const btScalar f = q[a] - static_cast<btScalar>(c[a]);
      side[a] = f < edge ? -1 : (f > 1 - edge ? 1 : 0);
    }
    int match = -1;
    for (int n = 0; n < 8 && match < 0; ++n) {
      if (((n & 1) && !side[0]) || ((n & 2) && !side[1]) || ((n & 4) && !side[2])) continue;
      const Slot& s =
          find(c[0] + ((n & 1) ? side[0] : 0), c[1] + ((n & 2) ? side[1] : 0), c[2] + ((n & 4) ? side[2] : 0));
      for (int j = s.first; j >= 0 && match < 0; j = next[j])
        if ((v[j] - v[k]).length2() < equal2) match = canon[j];
    }
    canon[k] = match >= 0 ? match : static_cast<int>(k);
    Slot& own = find(c[0], c[1], c[2]);
    if (own.first < 0) own.x = c[0], own.y = c[1], own.z = c[2];
    next[k] = own.first;
    own.first = static_cast<int>(k);
  }
  return canon;
}

// Reads the shape's one part of float vertices and 32-bit indices; other layouts return false
// and go to Bullet's generic generator.
bool GenerateByAdjacency(btBvhTriangleMeshShape& shape, btTriangleInfoMap& map) {
  if (shape.getTriangleInfoMap()) return true;
  btStridingMeshInterface* mesh = shape.getMeshInterface();
  if (mesh->getNumSubParts() != 1) return false;
  const unsigned char* vbase;
  int numVerts, vstride, istride, numFaces;
  PHY_ScalarType vtype, itype;
  const unsigned char* ibase;
  mesh->getLockedReadOnlyVertexIndexBase(&vbase, numVerts, vtype, vstride, &ibase, istride, numFaces, itype, 0);
  const bool readable = vtype == PHY_FLOAT && itype == PHY_INTEGER;
  std::vector<btVector3> verts;
  std::vector<Tri> tris;
  std::vector<int> corner;  // vertex index of each triangle corner
  if (readable) {
    const btVector3 scale = mesh->getScaling();
    verts.resize(static_cast<size_t>(numVerts));
    for (int k = 0; k < numVerts; ++k) {
      const auto* f = reinterpret_cast<const float*>(vbase + static_cast<size_t>(k) * vstride);
      verts[static_cast<size_t>(k)] = btVector3(f[0], f[1], f[2]) * scale;
    }
    tris.resize(static_cast<size_t>(numFaces));
    corner.resize(static_cast<size_t>(numFaces) * 3);
    for (int t = 0; t < numFaces; ++t) {
      const auto* idx = reinterpret_cast<const int*>(ibase + static_cast<size_t>(t) * istride);
      Tri& tri = tris[static_cast<size_t>(t)];
      for (int k = 0; k < 3; ++k) {
        corner[static_cast<size_t>(t) * 3 + k] = idx[k];
        tri.v[k] = verts[static_cast<size_t>(idx[k])];
      }
      const btVector3 cross = (tri.v[1] - tri.v[0]).cross(tri.v[2] - tri.v[0]);
      tri.degenerate = cross.length2() < map.m_equalVertexThreshold;
      tri.normal = tri.degenerate ? btVector3(0, 0, 0) : cross.normalized();
    }
  }
  mesh->unLockReadOnlyVertexBase(0);
  if (!readable) return false;

  const std::vector<int> canon = Weld(verts, map.m_equalVertexThreshold);
  // Triangles around each (welded) vertex, as offsets into one array.
  std::vector<int> start(verts.size() + 1, 0), around(corner.size());
  for (int c : corner) ++start[static_cast<size_t>(canon[static_cast<size_t>(c)]) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (size_t i = 0; i < corner.size(); ++i)
    around[static_cast<size_t>(fill[static_cast<size_t>(canon[static_cast<size_t>(corner[i])])]++)] =
        static_cast<int>(i / 3);

  std::vector<btTriangleInfo> infos(tris.size());
  std::vector<char> has(tris.size(), 0);
  for (size_t a = 0; a < tris.size(); ++a) {
    if (tris[a].degenerate) continue;
    for (int e = 0; e < 3; ++e) {
      const int ca = canon[static_cast<size_t>(corner[a * 3 + e])];
      const int cb = canon[static_cast<size_t>(corner[a * 3 + (e + 1) % 3])];
      for (int k = start[static_cast<size_t>(ca)]; k < start[static_cast<size_t>(ca) + 1]; ++k) {
        const size_t b = static_cast<size_t>(around[static_cast<size_t>(k)]);
        if (b == a || tris[b].degenerate) continue;
        bool sharesEdge = false;
        for (int j = 0; j < 3; ++j) sharesEdge |= canon[static_cast<size_t>(corner[b * 3 + j])] == cb;
        if (!sharesEdge) continue;
        bool h = has[a] != 0;
        Connect(tris[a], tris[b], map, infos[a], h);
        has[a] = h;
      }
    }
  }
  for (size_t t = 0; t < tris.size(); ++t)
    if (has[t]) map.insert(btHashInt(static_cast<int>(t)), infos[t]);  // part 0: the key is the index
  shape.setTriangleInfoMap(&map);
  return true;
}
}  // namespace

void GenerateInternalEdges(btBvhTriangleMeshShape& shape, btTriangleInfoMap& info) {
  if (!GenerateByAdjacency(shape, info)) btGenerateInternalEdgeInfo(&shape, &info);
}

}  // namespace eng

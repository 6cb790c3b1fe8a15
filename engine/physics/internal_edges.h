#pragma once

class btBvhTriangleMeshShape;
class btManifoldPoint;
struct btCollisionObjectWrapper;
struct btTriangleInfoMap;

namespace eng {

// Fills info with the angle of every edge shared by two triangles of the shape and attaches it
// to the shape, so contacts on internal edges can be corrected.
void GenerateInternalEdges(btBvhTriangleMeshShape& shape, btTriangleInfoMap& info);

// Corrects a new contact with triangle `index` of a mesh that has edge info, so a body sliding
// over the mesh does not catch on the edges and vertices between its triangles.
void AdjustInternalEdgeContact(btManifoldPoint& cp, const btCollisionObjectWrapper* mesh,
                               const btCollisionObjectWrapper* other, int partId, int index);

}  // namespace eng

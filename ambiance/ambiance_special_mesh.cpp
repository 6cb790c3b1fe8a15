/*
 * Gives one mesh to both the filter and the collider, so shape and collision match. With no
 * controller, both receive null.
 */
#include "ambiance/ambiance_special_mesh.h"

#include "ambiance/ambiance_controller.h"

namespace Ambiance {

void AmbianceSpecialMesh::Apply() {
  auto* controller = AmbianceController::Instance();
  eng::Mesh* mesh = controller ? controller->GetSpecialMesh(id) : nullptr;
  if (meshFilter) meshFilter->sharedMesh.Reset(mesh);
  if (optionalCollider) optionalCollider->set_sharedMesh(mesh);
}

}  // namespace Ambiance

/*
 * Copies the configured order to the mesh renderer on the same object; without one, nothing
 * happens.
 */
#include "toolkit/utils/sorting_layer.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace Ovix::MoxaToolkit {

void SortingLayer::Apply() {
  if (auto* r = GetComponent<eng::MeshRenderer>()) r->sortingOrder = SortingOrder;
}

}  // namespace Ovix::MoxaToolkit

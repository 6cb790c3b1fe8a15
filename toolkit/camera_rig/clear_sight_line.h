#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/physics/layer_mask.h"

namespace eng {
class MeshRenderer;
}

namespace Ovix::MoxaToolkit::CameraRig {

class CameraBrain;

// On the scene camera, after its CameraBrain: keeps the line from the camera to what the live
// virtual camera looks at clear, and the space just around the camera. Each frame the mesh
// renderers whose bounds reach that line or come within `clearance` of the camera are switched
// off (a banner or a gate post the camera flies by, a tree between the camera and the rider), and
// switched on again once they are clear. What is under the target
// and the layers kept (the ground, the water) are never switched off.
class ClearSightLine : public eng::Behaviour {
 public:
  eng::ObjectRef<CameraBrain> brain;  // null: the one on this object
  eng::LayerMask keepLayers;
  float margin = 1.5f;     // the line stops this short of the target (what is just behind it shows)
  float radius = 0.3f;     // the line's thickness
  float clearance = 5.0f;  // and nothing this near the camera (it would fill the picture)
  float reach = 40.0f;     // renderers farther than this from the camera are not looked at

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("brain", brain);
    v("keepLayers", keepLayers);
    v("margin", margin);
    v("radius", radius);
    v("clearance", clearance);
    v("reach", reach);
  }

  void OnEnable() override;
  void OnDisable() override;
  // The frame's work; run by the brain once it placed the view.
  void Clear();

  // Renderers switched off now.
  size_t hiddenCount() const { return hidden_.size(); }

 private:
  bool Blocks(const eng::MeshRenderer& r, const eng::Vector3& from, const eng::Vector3& to) const;
  void RestoreAll();
  CameraBrain* Brain();
  eng::ObjectRef<CameraBrain> subscribed_;
  std::vector<eng::ObjectRef<eng::MeshRenderer>> hidden_;
  std::vector<eng::MeshRenderer*> scratch_;
};

}  // namespace Ovix::MoxaToolkit::CameraRig

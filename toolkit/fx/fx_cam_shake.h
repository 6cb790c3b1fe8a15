#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"
#include "toolkit/fx/fx_cam_shake_def.h"

namespace Ovix::MoxaToolkit {

// On a camera: shakes what the camera renders, never its logical position. The offset is added
// just before the camera draws and taken away just after, over real time.
class FXCamShake : public eng::Behaviour {
 public:
  std::string id;
  float shakeEndTime = 0;
  bool shaking = false;
  eng::ObjectRef<FXCamShakeDef> currentDef;
  eng::Vector3 prevPos{0};
  eng::Vector3 shakeDelta{0};

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("id", id);
  }

  // Starts (or restarts) a shake on every enabled camera registered under targetId.
  static void Shake(const std::string& targetId, FXCamShakeDef* def);
  // Enabled instances, in the order they were enabled.
  static const std::vector<eng::ObjectRef<FXCamShake>>& CamShakeList();

  void StartShake(FXCamShakeDef& def);
  // The camera-local offset at real time `now` (zero when not shaking).
  eng::Vector3 OffsetAt(float now) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnPreRender() override;
  void OnPostRender() override;

 private:
  bool applied_ = false;
};

}  // namespace Ovix::MoxaToolkit

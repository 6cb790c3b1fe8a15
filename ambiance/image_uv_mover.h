#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace Ambiance {

// Scrolls an interface image's texture: the image gets its own copy of its sprite, whose
// region moves by uvSpeed (in texture widths per second) and wraps.
class ImageUVMover : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Image> image;
  eng::Vector2 uvSpeed{0.1f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("image", image);
    v("uvSpeed", uvSpeed);
  }

  void Awake() override;
  void Update() override;
  eng::Vector2 offset() const { return offset_; }

 private:
  std::unique_ptr<eng::Sprite> newMat_;
  eng::Rect baseRect_;
  eng::Vector2 offset_{0.0f};
};

}  // namespace Ambiance

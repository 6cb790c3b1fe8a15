/*
 * Scrolls an image by shifting the region of a private sprite copy: Awake makes the copy and
 * stores its starting region, and Update moves the region each frame.
 */
#include "ambiance/image_uv_mover.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/texture2d.h"

namespace Ambiance {

void ImageUVMover::Awake() {
  if (!image) image.Reset(gameObject().GetComponent<eng::Image>());
  if (!image || !image->sprite) return;
  const eng::Sprite& src = *image->sprite;
  // A copy, so other users of the source sprite keep their region.
  newMat_ = eng::Sprite::Create(src.texture.get(), src.rect, src.border, src.name() + " (scrolling)");
  baseRect_ = newMat_->rect;
  image->sprite.Reset(newMat_.get());
}

void ImageUVMover::Update() {
  if (!newMat_ || !image || !newMat_->texture) return;
  const eng::Texture2D& tex = *newMat_->texture;
  offset_ += uvSpeed * eng::Time::deltaTime();
  // Kept in [0, 1): the texture repeats, and a growing offset would lose precision.
  offset_.x -= std::floor(offset_.x);
  offset_.y -= std::floor(offset_.y);
  // Measured from baseRect_, so shifts do not add up; offset 0.25 on a 256-wide texture moves x by
  // 64.
  newMat_->rect =
      eng::Rect(baseRect_.x + offset_.x * static_cast<float>(tex.width()),
                baseRect_.y + offset_.y * static_cast<float>(tex.height()), baseRect_.width, baseRect_.height);
  image->SetVerticesDirty();
}

}  // namespace Ambiance

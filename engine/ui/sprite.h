#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"
#include "engine/render/texture2d.h"

namespace eng {

// A region of a texture drawn by images and inline text icons. rect and border are texture
// pixels (origin bottom-left); border = (left, bottom, right, top) insets kept unscaled by sliced
// images. A sprite without a texture draws plain white.
class Sprite : public Object {
 public:
  ObjectRef<Texture2D> texture;
  Rect rect;
  Vector4 border{0.0f};
  float pixelsPerUnit = 100.0f;

  // The whole texture when rect is empty.
  static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect = {}, Vector4 border = Vector4(0.0f),
                                        std::string name = {});

  // Size in texture pixels (the rect's size).
  Vector2 size() const { return rect.size(); }
  // UV corners of the rect in its texture (0..1; (0, 0)-(1, 1) without a texture).
  Vector2 uvMin() const;
  Vector2 uvMax() const;
};

// A world's named sprites: inline `<sprite name=...>` icons of texts and sprites the game
// builds at start-up. Owns what is added; Register only refers.
class SpriteRegistry {
 public:
  Sprite* Add(std::unique_ptr<Sprite> sprite);
  void Register(Sprite* sprite);
  // Null for an unknown name (or a registered sprite that was destroyed).
  Sprite* Find(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<Sprite>> owned_;
  std::vector<ObjectRef<Sprite>> refs_;
};

}  // namespace eng

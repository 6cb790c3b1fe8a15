/*
 * Builds sprites as pixel regions of a texture, converts those regions to UV corners, and looks
 * sprites up by name in a registry that holds owned and merely referenced ones in one search list.
 */
#include "engine/ui/sprite.h"

namespace eng {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector4 border, std::string name) {
  auto s = std::make_unique<Sprite>();
  s->texture.Reset(texture);
  // A zero or negative size selects the whole texture, or a 1x1 rect when there is no texture.
  if (rect.width <= 0.0f || rect.height <= 0.0f) {
    rect = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                   : Rect(0.0f, 0.0f, 1.0f, 1.0f);
  }
  s->rect = rect;
  s->border = border;
  s->set_name(std::move(name));
  return s;
}

Vector2 Sprite::uvMin() const {
  const Texture2D* t = texture.get();
  if (!t || t->width() <= 0 || t->height() <= 0) return Vector2(0.0f);
  // A rect from x 32 to 64 in a texture 128 wide gives u 0.25 here and 0.5 in uvMax.
  return Vector2(rect.xMin() / static_cast<float>(t->width()), rect.yMin() / static_cast<float>(t->height()));
}

Vector2 Sprite::uvMax() const {
  const Texture2D* t = texture.get();
  if (!t || t->width() <= 0 || t->height() <= 0) return Vector2(1.0f);
  return Vector2(rect.xMax() / static_cast<float>(t->width()), rect.yMax() / static_cast<float>(t->height()));
}

Sprite* SpriteRegistry::Add(std::unique_ptr<Sprite> sprite) {
  // Taken before the move, which leaves the unique_ptr null.
  Sprite* raw = sprite.get();
  owned_.push_back(std::move(sprite));
  refs_.emplace_back(raw);
  return raw;
}

void SpriteRegistry::Register(Sprite* sprite) { refs_.emplace_back(sprite); }

// References to destroyed sprites are skipped, so an older sprite of the same name is found again.
Sprite* SpriteRegistry::Find(const std::string& name) const {
  // Latest registration wins, so a game can replace a default icon.
  for (auto it = refs_.rbegin(); it != refs_.rend(); ++it)
    if (Sprite* s = it->get(); s && s->name() == name) return s;
  return nullptr;
}

}  // namespace eng

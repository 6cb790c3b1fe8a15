/*
 * Builds the mesh of a sprite or plain colour inside a rect. OnPopulateMesh takes the rect from
 * DrawRect, which may shrink it to the sprite's aspect, and hands it to the builder for the
 * current type. Sliced and Filled fall back to Simple when one quad is enough. CurrentInputs
 * snapshots the fields that shape the mesh, and Changes compares that with the snapshot of the
 * last rebuild.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
// Rect units per sprite pixel are this over pixelsPerUnit: at 100 a 64-pixel sprite is 64 units
// wide, at 200 it is 32.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Maps a point of r to the matching place between uv0 and uv1. A zero-sized side divides by 1
// instead, so nothing becomes NaN.
Vector2 UvAt(const Vector2& p, const Rect& r, const Vector2& uv0, const Vector2& uv1) {
  Vector2 t((p.x - r.x) / (r.width != 0.0f ? r.width : 1.0f), (p.y - r.y) / (r.height != 0.0f ? r.height : 1.0f));
  return uv0 + (uv1 - uv0) * t;
}
}  // namespace

const Texture2D* Image::mainTexture() const {
  const Sprite* s = sprite.get();
  return s ? s->texture.get() : nullptr;
}

float Image::preferredWidth() const {
  const Sprite* s = sprite.get();
  return s ? s->rect.width * kReferencePixelsPerUnit / std::max(s->pixelsPerUnit, 1e-3f) : 0.0f;
}

float Image::preferredHeight() const {
  const Sprite* s = sprite.get();
  return s ? s->rect.height * kReferencePixelsPerUnit / std::max(s->pixelsPerUnit, 1e-3f) : 0.0f;
}

void Image::SetNativeSize() {
  if (RectTransform* rt = rectTransform(); rt && sprite) {
    rt->SetSizeWithCurrentAnchors(0, preferredWidth());
    rt->SetSizeWithCurrentAnchors(1, preferredHeight());
  }
}

Rect Image::DrawRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  const Sprite* s = sprite.get();
  // An empty rect or sprite height is returned as it is, since the ratios below would divide by
  // zero.
  if (!preserveAspect || !s || s->rect.height <= 0.0f || r.height <= 0.0f) return r;
  // Fit the sprite's aspect inside the rect, keeping the pivot point in place.
  float spriteRatio = s->rect.width / s->rect.height;
  float rectRatio = r.width / r.height;
  Vector2 pivot = rt->pivot;
  // A square sprite in a 200x100 rect has ratio 1 against 2, so its width becomes 100; a pivot of
  // 0.5 moves x by 50 and centres it.
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

// A new field that affects the geometry must go in here and in Inputs, or changing it leaves the
// old mesh. The sprite is compared by address.
Image::Inputs Image::CurrentInputs() const {
  return Inputs{sprite.get(), type, preserveAspect, fillCenter, fillClockwise, fillMethod, fillAmount, fillOrigin};
}

int Image::Changes() const { return Graphic::Changes() | (CurrentInputs() == built_ ? kNoChange : kShapeChanged); }

void Image::RememberInputs() {
  Graphic::RememberInputs();
  built_ = CurrentInputs();
}

void Image::OnPopulateMesh(UIMesh& mesh) {
  if (!rectTransform()) return;
  Rect r = DrawRect();
  Color32 c(drawColor());
  switch (type) {
    case Type::Sliced:
      Sliced(mesh, r, c);
      break;
    case Type::Filled:
      Filled(mesh, r, c);
      break;
    case Type::Simple:
    default:
      Simple(mesh, r, c);
      break;
  }
}

void Image::Simple(UIMesh& mesh, const Rect& r, Color32 c) const {
  const Sprite* s = sprite.get();
  mesh.AddQuad(r.min(), r.max(), s ? s->uvMin() : Vector2(0.0f), s ? s->uvMax() : Vector2(1.0f), c);
}

void Image::Sliced(UIMesh& mesh, const Rect& r, Color32 c) const {
  const Sprite* s = sprite.get();
  if (!s || s->border == Vector4(0.0f)) {
    Simple(mesh, r, c);
    return;
  }
  // Borders in rect units; shrunk together when the rect is smaller than both borders.
  float k = kReferencePixelsPerUnit / std::max(s->pixelsPerUnit, 1e-3f);
  Vector4 b = s->border * k;  // left, bottom, right, top
  // Borders of 8 + 8 in a rect 8 wide give 0.5, so each becomes 4 and the middle column vanishes.
  float sx = b.x + b.z > r.width && b.x + b.z > 0.0f ? r.width / (b.x + b.z) : 1.0f;
  float sy = b.y + b.w > r.height && b.y + b.w > 0.0f ? r.height / (b.y + b.w) : 1.0f;
  float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
  Vector2 uv0 = s->uvMin(), uv1 = s->uvMax();
  // UVs span the whole texture, so borders in pixels are divided by the texture's size; the
  // sprite's own size only stands in when there is no texture.
  Vector2 texSize = s->rect.size();
  if (const Texture2D* t = s->texture.get())
    texSize = Vector2(static_cast<float>(t->width()), static_cast<float>(t->height()));
  float us[4] = {uv0.x, uv0.x + s->border.x / texSize.x, uv1.x - s->border.z / texSize.x, uv1.x};
  float vs[4] = {uv0.y, uv0.y + s->border.y / texSize.y, uv1.y - s->border.w / texSize.y, uv1.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      // Skips empty cells: a side without a border, or a middle squeezed out by shrunken borders.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      mesh.AddQuad(Vector2(xs[x], ys[y]), Vector2(xs[x + 1], ys[y + 1]), Vector2(us[x], vs[y]),
                   Vector2(us[x + 1], vs[y + 1]), c);
    }
  }
}

void Image::Filled(UIMesh& mesh, const Rect& r, Color32 c) const {
  float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0.0f) return;
  const Sprite* s = sprite.get();
  Vector2 uv0 = s ? s->uvMin() : Vector2(0.0f), uv1 = s ? s->uvMax() : Vector2(1.0f);
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vector2 mn = r.min(), mx = r.max();
    // A quarter of a 200-wide rect is 50 units. UvAt then crops the sprite to that part instead of
    // squeezing it.
    float len = (mx[axis] - mn[axis]) * amount;
    if (fillOrigin == 1)
      mn[axis] = mx[axis] - len;
    else
      mx[axis] = mn[axis] + len;
    mesh.AddQuad(mn, mx, UvAt(mn, r, uv0, uv1), UvAt(mx, r, uv0, uv1), c);
    return;
  }
  // A full radial fill is the whole rect, so one quad replaces the fan.
  if (amount >= 1.0f) {
    Simple(mesh, r, c);
    return;
  }
  // Radial: a fan from the centre along the rect's outline, from the origin edge's middle,
  // sweeping amount × 360° (clockwise on screen when fillClockwise).
  constexpr float kTau = 6.28318530718f;
  static constexpr float kStart[4] = {-kTau / 4, 0.0f, kTau / 4, kTau / 2};  // bottom, right, top, left
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  float sweep = amount * kTau;
  float dir = fillClockwise ? -1.0f : 1.0f;
  Vector2 centre = r.center();
  Vector2 half = r.size() * 0.5f;
  auto along = [&](float a) {  // angle's offset from the start, in sweep direction, in [0, tau)
    // fmod keeps the sign of its first argument, so a negative offset needs one more turn.
    float off = std::fmod((a - start) * dir, kTau);
    return off < 0.0f ? off + kTau : off;
  };
  // Walks from the centre to the outline at the given offset. The nearer of the vertical and
  // horizontal sides is hit first; a ray parallel to a side gets a huge distance for it and so
  // never picks it.
  auto boundary = [&](float off) {
    float a = start + dir * off;
    Vector2 d(std::cos(a), std::sin(a));
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  std::vector<float> offs{0.0f};
  float corners[4];
  for (int i = 0; i < 4; ++i) {
    // The two low bits of i choose the signs, which gives all four corners.
    Vector2 q((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y);
    corners[i] = along(std::atan2(q.y, q.x));
  }
  std::sort(std::begin(corners), std::end(corners));
  // Corners inside the sweep become fan points, or a triangle would cut across them. In a 200x100
  // rect, a quarter from the bottom clockwise has offsets 0°, about 63.4° and 90°, so two
  // triangles. The strict bounds drop corners that coincide with either end, which would add empty
  // triangles.
  for (float o : corners)
    if (o > 0.0f && o < sweep) offs.push_back(o);
  offs.push_back(sweep);
  uint32_t ci = mesh.AddVertex(centre, UvAt(centre, r, uv0, uv1), c);
  uint32_t prev = mesh.AddVertex(boundary(offs[0]), UvAt(boundary(offs[0]), r, uv0, uv1), c);
  // Each triangle joins the centre, the previous outline point and the new one, so the winding
  // follows the sweep direction.
  for (size_t i = 1; i < offs.size(); ++i) {
    Vector2 p = boundary(offs[i]);
    uint32_t cur = mesh.AddVertex(p, UvAt(p, r, uv0, uv1), c);
    mesh.AddTriangle(ci, prev, cur);
    prev = cur;
  }
}

}  // namespace eng

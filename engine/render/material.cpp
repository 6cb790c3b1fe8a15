/*
 * Holds a material's values, textures and keywords by name and answers for them by shader property
 * index. Setters search short lists by name and raise version_ on a change; when an entry is added
 * or removed, or the shader changes, they also call LayoutChanged. The Bound methods then rebuild
 * a table from shader property to list entry on their next call, and otherwise read through it
 * without comparing strings.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/render/shader_library.h"
#include "engine/render/texture2d.h"

namespace eng {

Material::Material(std::string shaderName) : Material(std::move(shaderName), std::string()) {}

Material::Material(std::string shaderName, std::string name) {
  // The name must be set first, since the next line moves shaderName away. Material("Ground") is
  // thus also named "Ground".
  set_name(name.empty() ? shaderName : std::move(name));
  set_shaderName(std::move(shaderName));
}

std::unique_ptr<Material> Material::Copy(const Material& source) {
  auto m = std::make_unique<Material>(source.shaderName_, source.name());
  m->CopyPropertiesFrom(source);
  return m;
}

void Material::CopyPropertiesFrom(const Material& source) {
  if (&source == this) return;
  set_shaderName(source.shaderName_);
  values_ = source.values_;
  textures_ = source.textures_;
  keywords_ = source.keywords_;
  renderQueue_ = source.renderQueue_;
  // The version counts on from this material's own number instead of taking the source's, so a
  // reader that compares versions sees a change.
  ++version_;
  LayoutChanged();
}

// Stored values, textures and keywords survive a change of shader: those the new shader doesn't
// declare stay in the lists but get no slot.
void Material::set_shaderName(std::string shaderName) {
  shaderName_ = std::move(shaderName);
  shader_ = ShaderLibrary::Find(shaderName_);
  ++version_;
  LayoutChanged();
}

bool Material::HasProperty(std::string_view property) const {
  // With a shader only its own properties count, even if a value is stored under another name;
  // without one, whatever has been set counts.
  if (shader_) return shader_->Find(property) != nullptr;
  return FindValue(property) || FindTexture(property);
}

Material::Value* Material::FindValue(std::string_view name) {
  for (auto& v : values_)
    if (v.name == name) return &v;
  return nullptr;
}

const Material::Value* Material::FindValue(std::string_view name) const {
  for (auto& v : values_)
    if (v.name == name) return &v;
  return nullptr;
}

const Material::TextureValue* Material::FindTexture(std::string_view name) const {
  for (auto& t : textures_)
    if (t.name == name) return &t;
  return nullptr;
}

// The reference holds only until another slot is added, as the vector may move its entries.
Material::TextureValue& Material::TextureSlot(std::string_view name) {
  for (auto& t : textures_)
    if (t.name == name) return t;
  // textureSet starts false, so a slot made just by setting a scale or offset doesn't count in
  // HasTextureValue.
  textures_.push_back(TextureValue{std::string(name), {}, false, {1, 1}, {0, 0}});
  LayoutChanged();
  return textures_.back();
}

void Material::SetValue(std::string_view name, Kind kind, const Vector4& v) {
  if (Value* existing = FindValue(name)) {
    // A name has one entry whatever its kind: SetFloat of 2 over a colour leaves (2, 0, 0, 0).
    // Positions don't move here, so the slots stay good and only the version rises.
    existing->kind = kind;
    existing->v = v;
  } else {
    values_.push_back(Value{std::string(name), kind, v});
    LayoutChanged();
  }
  ++version_;
}

// The material's own value wins, then the shader's default, then zero.
Vector4 Material::ReadValue(std::string_view name) const {
  if (const Value* v = FindValue(name)) return v->v;
  if (shader_)
    if (const ShaderProperty* p = shader_->Find(name)) return p->defaultValue;
  return Vector4(0.0f);
}

void Material::SetColor(std::string_view property, const Color& value) {
  SetValue(property, Kind::Color, value.ToVector4());
}
Color Material::GetColor(std::string_view property) const { return Color(ReadValue(property)); }
void Material::SetFloat(std::string_view property, float value) {
  SetValue(property, Kind::Float, Vector4(value, 0, 0, 0));
}
float Material::GetFloat(std::string_view property) const { return ReadValue(property).x; }
void Material::SetVector(std::string_view property, const Vector4& value) { SetValue(property, Kind::Vector, value); }
Vector4 Material::GetVector(std::string_view property) const { return ReadValue(property); }

void Material::SetTexture(std::string_view property, Texture2D* texture) {
  TextureValue& t = TextureSlot(property);
  t.texture.Reset(texture);
  // Set for a null texture too, which tells "set to none" from "not set".
  t.textureSet = true;
  ++version_;
}

Texture2D* Material::GetTexture(std::string_view property) const {
  const TextureValue* t = FindTexture(property);
  return t ? t->texture.get() : nullptr;
}

bool Material::HasTextureValue(std::string_view property) const {
  const TextureValue* t = FindTexture(property);
  return t && t->textureSet;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
  TextureSlot(property).scale = scale;
  ++version_;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  TextureSlot(property).offset = offset;
  ++version_;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureValue* t = FindTexture(property);
  return t ? t->scale : Vector2(1.0f, 1.0f);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureValue* t = FindTexture(property);
  return t ? t->offset : Vector2(0.0f, 0.0f);
}

void Material::EnableKeyword(std::string_view keyword) {
  // Keeps keywords free of duplicates, so DisableKeyword need erase only one match.
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  ++version_;
  LayoutChanged();
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  ++version_;
  LayoutChanged();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::ResolveSlots() const {
  // Stamped before the early return, so a material without a shader isn't resolved again on each
  // call.
  slotsLayout_ = layout_;
  slots_.clear();
  keywordOn_.clear();
  if (!shader_) return;
  auto indexOf = [](const auto& list, std::string_view name) -> int32_t {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return static_cast<int32_t>(i);
    return -1;
  };
  // One slot per shader property in the shader's order, so a property index is also a slot index.
  // With values a, b and shader properties b, a, the slots hold 1 and 0; a name not in the list
  // gives -1.
  for (const ShaderProperty& p : shader_->properties) {
    Slot s;
    if (p.type == ShaderPropertyType::Texture) {
      s.texture = indexOf(textures_, p.name);
      if (!p.alias.empty()) s.alias = indexOf(textures_, p.alias);
    } else {
      s.value = indexOf(values_, p.name);
    }
    slots_.push_back(s);
  }
  for (const auto& kw : shader_->keywords) keywordOn_.push_back(IsKeywordEnabled(kw.first) ? 1 : 0);
}

Vector4 Material::BoundVector(size_t property) const {
  if (slotsLayout_ != layout_) ResolveSlots();
  // Without a shader slots_ is empty, so this also keeps the line below from using a null shader_.
  if (property >= slots_.size()) return Vector4(0.0f);
  const int32_t v = slots_[property].value;
  return v >= 0 ? values_[static_cast<size_t>(v)].v : shader_->properties[property].defaultValue;
}

const Texture2D* Material::BoundTexture(size_t property, Vector2& scale, Vector2& offset) const {
  if (slotsLayout_ != layout_) ResolveSlots();
  scale = Vector2(1.0f);
  offset = Vector2(0.0f);
  if (property >= slots_.size()) return nullptr;
  const Slot& s = slots_[property];
  int32_t use = s.texture;
  // The alias wins only while it holds a texture, and then brings its own scale and offset;
  // otherwise the property's own entry is used, even if that one is empty.
  if (s.alias >= 0 && textures_[static_cast<size_t>(s.alias)].texture) use = s.alias;
  if (use < 0) return nullptr;
  const TextureValue& t = textures_[static_cast<size_t>(use)];
  scale = t.scale;
  offset = t.offset;
  return t.texture.get();
}

bool Material::BoundKeyword(size_t keyword) const {
  if (slotsLayout_ != layout_) ResolveSlots();
  return keyword < keywordOn_.size() && keywordOn_[keyword] != 0;
}

int Material::renderQueue() const {
  // A negative renderQueue_ means the material sets none and follows its shader.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->renderQueue : kGeometryQueue;
}

}  // namespace eng

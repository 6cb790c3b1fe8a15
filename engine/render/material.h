#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/types.h"

namespace eng {

class Texture2D;
struct ShaderInfo;

// A shader (by name, from ShaderLibrary) plus named property values: colours, floats, vectors,
// textures with scale and offset, and keywords. Values set on a material override the shader's
// defaults; properties the shader does not declare are kept but unused.
class Material : public Object {
 public:
  explicit Material(std::string shaderName = "Lit");
  Material(std::string shaderName, std::string name);

  // A new material with the same shader, values, keywords, queue and name.
  static std::unique_ptr<Material> Copy(const Material& source);
  void CopyPropertiesFrom(const Material& source);

  const std::string& shaderName() const { return shaderName_; }
  void set_shaderName(std::string shaderName);
  // nullptr when the name is unknown (the renderer then draws the material magenta).
  const ShaderInfo* shader() const { return shader_; }

  // True when the shader declares the property (for an unknown shader: when a value was set).
  bool HasProperty(std::string_view property) const;

  void SetColor(std::string_view property, const Color& value);
  // The set value, else the shader's default, else (0, 0, 0, 0).
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  void SetVector(std::string_view property, const Vector4& value);
  Vector4 GetVector(std::string_view property) const;

  void SetTexture(std::string_view property, Texture2D* texture);
  Texture2D* GetTexture(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& scale);
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  Vector2 GetTextureScale(std::string_view property) const;
  Vector2 GetTextureOffset(std::string_view property) const;
  // Whether a texture (possibly none) was set on this material for the property.
  bool HasTextureValue(std::string_view property) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }

  // The main colour and texture: "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void set_color(const Color& c) { SetColor("_Color", c); }
  Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Texture2D* t) { SetTexture("_MainTex", t); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void set_mainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }

  // The shader's queue unless set; -1 resets to the shader's.
  int renderQueue() const;
  void set_renderQueue(int queue) {
    renderQueue_ = queue;
    ++version_;
  }

  // Bumped on every change; the renderer re-reads a material only when it changed.
  uint64_t version() const { return version_; }

  // What a draw reads, by the index of the property (or keyword) in shader()->properties
  // (keywords): names are matched to this material's values once, when it binds after a change
  // of shader or of the names it holds, not on every draw.
  Vector4 BoundVector(size_t property) const;
  // The texture, scale and offset of a texture property (a live texture under its alias wins).
  const Texture2D* BoundTexture(size_t property, Vector2& scale, Vector2& offset) const;
  bool BoundKeyword(size_t keyword) const;

 private:
  enum class Kind : uint8_t { Color, Float, Vector };
  struct Value {
    std::string name;
    Kind kind;
    Vector4 v;
  };
  struct TextureValue {
    std::string name;
    ObjectRef<Texture2D> texture;
    bool textureSet = false;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
  };
  Value* FindValue(std::string_view name);
  const Value* FindValue(std::string_view name) const;
  TextureValue& TextureSlot(std::string_view name);
  const TextureValue* FindTexture(std::string_view name) const;
  void SetValue(std::string_view name, Kind kind, const Vector4& v);
  Vector4 ReadValue(std::string_view name) const;
  // Where the value of each shader property lives in values_ / textures_ (-1: not set here).
  struct Slot {
    int32_t value = -1;
    int32_t texture = -1;
    int32_t alias = -1;
  };
  void ResolveSlots() const;
  void LayoutChanged() { ++layout_; }

  std::string shaderName_;
  const ShaderInfo* shader_ = nullptr;
  std::vector<Value> values_;
  std::vector<TextureValue> textures_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
  uint64_t version_ = 1;
  uint64_t layout_ = 1;  // bumped when the shader or the set of names changes
  mutable uint64_t slotsLayout_ = 0;
  mutable std::vector<Slot> slots_;
  mutable std::vector<uint8_t> keywordOn_;
};

}  // namespace eng

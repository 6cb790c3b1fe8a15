/*
 * Turns a material description into an engine material owned by the caller.
 */
#include "ambiance/ambiance_material.h"

#include "engine/core/debug.h"
#include "engine/render/shader_library.h"

namespace Ambiance {

std::unique_ptr<eng::Material> AmbianceMaterial::Build(const std::string& name) const {
  // An unknown shader is only logged; the build carries on, so the caller still gets a material.
  if (!eng::ShaderLibrary::Find(shader))
    eng::Debug::LogError(assetPath() + ": /shader: unknown shader \"" + shader + "\"");
  auto m = std::make_unique<eng::Material>(shader, name);
  for (const ColorValue& c : colors) m->SetColor(c.name, c.value);
  for (const FloatValue& f : floats) m->SetFloat(f.name, f.value);
  for (const TextureValue& t : textures) {
    m->SetTexture(t.name, t.texture.get());
    m->SetTextureScale(t.name, t.scale);
    m->SetTextureOffset(t.name, t.offset);
  }
  for (const std::string& k : keywords) m->EnableKeyword(k);
  // Only zero and above override the queue; the default of -1 leaves the material's own.
  if (renderQueue >= 0) m->set_renderQueue(renderQueue);
  return m;
}

}  // namespace Ambiance

/*
 * Flashes a renderer by swapping its shared material for a private copy and fading the copy's
 * emission over time. StartBlink remembers the material and emission to return to, and Update runs
 * the fade, puts the material back and disables the component. The copy is built on the first
 * blink and reused until release or destruction drops it.
 */
#include "ambiance/material_blink.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Ambiance {

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

void MaterialBlink::Setup(eng::Renderer* r, const Data& d) {
  renderer.Reset(r);
  data = d;
}

bool MaterialBlink::Supports(const eng::Renderer* r) {
  const eng::Material* m = r ? r->sharedMaterial() : nullptr;
  return m && m->HasProperty(kEmission);
}

void MaterialBlink::Start() {
  if (!renderer) renderer.Reset(gameObject().GetComponent<eng::Renderer>());
  if (!renderer) eng::Debug::LogError("MaterialBlink needs a renderer on " + gameObject().name(), this);
}

void MaterialBlink::StartBlink() {
  if (!renderer) return;
  eng::Material* current = renderer->sharedMaterial();
  // A blink restarted midway finds the copy already on the renderer; taking it as the default
  // would lose the real material and emission.
  if (current != blinkMat.get()) {
    defaultMat.Reset(current);
    defaultColor = current ? current->GetColor(kEmission) : eng::Color(0, 0, 0, 1);
  }
  if (!blinkMat) {
    if (!defaultMat) return;
    ownedBlinkMat_ = eng::Material::Copy(*defaultMat);
    ownedBlinkMat_->SetColor(kEmission, defaultColor);
    ownedBlinkMat_->EnableKeyword("_EMISSION");
    blinkMat.Reset(ownedBlinkMat_.get());
  }
  set_enabled(true);
  renderer->set_sharedMaterial(blinkMat.get());
  blinkMat->set_color(data.blinkColor * data.blinkColorMultiplier);
  blinkStart = eng::Time::time();
}

void MaterialBlink::Update() {
  if (!blinkMat) {
    set_enabled(false);
    return;
  }
  const float e = eng::Time::time() - blinkStart;
  if (e > data.blinkDuration) {
    set_enabled(false);
    blinkMat->SetColor(kEmission, defaultColor);
    if (renderer && defaultMat) renderer->set_sharedMaterial(defaultMat.get());
    return;
  }
  const float t = data.blinkDuration > 0.0f ? std::clamp(e / data.blinkDuration, 0.0f, 1.0f) : 1.0f;
  // Example: 0.06 s into a 0.15 s blink gives t = 0.4, so 60% blink colour and 40% default.
  blinkMat->SetColor(kEmission, data.blinkColor + (defaultColor - data.blinkColor) * t);
}

void MaterialBlink::ResetMaterial() {
  if (renderer && defaultMat) renderer->set_sharedMaterial(defaultMat.get());
}

void MaterialBlink::OnRelease() {
  if (!blinkMat) return;
  // Swaps back only when the copy is still in use, so a material set by other code meanwhile is
  // kept.
  if (renderer && renderer->sharedMaterial() == blinkMat.get() && defaultMat)
    renderer->set_sharedMaterial(defaultMat.get());
  DestroyBlinkMat();
}

void MaterialBlink::OnDestroy() {
  if (renderer && blinkMat && renderer->sharedMaterial() == blinkMat.get() && defaultMat)
    renderer->set_sharedMaterial(defaultMat.get());
  DestroyBlinkMat();
}

void MaterialBlink::DestroyBlinkMat() {
  // The reference is cleared before the owner frees the material it points to.
  blinkMat.Reset();
  ownedBlinkMat_.reset();
}

}  // namespace Ambiance

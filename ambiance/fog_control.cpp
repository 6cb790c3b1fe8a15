/*
 * Eases the fog's alpha towards one at or below the fog height and towards zero above it, toggling
 * the fog component to match.
 */
#include "ambiance/fog_control.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Ambiance {

void FogControl::Init() {
  if (!cam) cam.Reset(gameObject().GetComponent<eng::Camera>());
  if (!fog) fog.Reset(gameObject().GetComponent<UnderWaterFog>());
  if (cam && fog && cam->transform().position().y >= fog->height) fog->fogColor.a = 0.0f;
}

void FogControl::Update() {
  if (!cam || !fog) return;
  Rate = std::clamp(Rate + eng::Time::deltaTime() / FadeSpeed, 0.0f, FadeSpeed);
  float& alpha = fog->fogColor.a;
  if (cam->transform().position().y <= fog->height) {
    if (!fog->enabled()) fog->set_enabled(true);
    alpha += (1.0f - alpha) * std::clamp(Rate, 0.0f, 1.0f);
  } else {
    // Doubled rate: at Rate 0.25, alpha 0.4 drops to 0.2 in one frame.
    alpha += (0.0f - alpha) * std::clamp(2.0f * Rate, 0.0f, 1.0f);
    // Easing may only approach zero, hence the 0.01 cut-off.
    if (alpha <= 0.01f && fog->enabled()) fog->set_enabled(false);
  }
}

}  // namespace Ambiance

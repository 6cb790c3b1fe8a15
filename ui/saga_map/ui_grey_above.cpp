/*
 * Keeps a vertically filled image covering just the part of its rectangle above the published grey
 * height. Awake prepares the image, and LateUpdate recomputes the fill from its current world
 * rectangle, so it follows the map as it scrolls.
 */
#include "ui/saga_map/ui_grey_above.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/shader_globals.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/saga_map/ui_saga_map.h"

void UIGreyAbove::Awake() {
  if (!image) image.Reset(GetComponent<eng::Image>());
  if (eng::Image* im = image.get()) {
    im->type = eng::Image::Type::Filled;
    im->fillMethod = eng::Image::FillMethod::Vertical;
    im->fillOrigin = 1;  // from the top
  }
}

void UIGreyAbove::LateUpdate() {
  eng::Image* im = image.get();
  eng::World* world = eng::World::Current();
  if (!im || !world) return;
  const auto& globals = world->Service<eng::ShaderGlobals>();
  // Stays at 0, nothing greyed, until the height has been published.
  float fill = 0.0f;
  if (globals.HasFloat(UISagaMap::kGreyStartY)) {
    float scale = 1.0f;
    if (eng::Canvas* canvas = GetComponentInParent<eng::Canvas>())
      if (eng::Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor();
    // The map publishes the height divided by the root canvas's scale factor, so multiplying
    // brings it back to the units of worldRect.
    const float greyY = globals.GetFloat(UISagaMap::kGreyStartY) * scale;
    const eng::Rect r = im->rectTransform()->worldRect();
    // For a rectangle from 100 to 500 and a grey height of 400, (500 - 400) / 400 fills the top
    // quarter. The clamp covers pieces wholly above or below the line.
    if (r.height > 0.0f) fill = std::clamp((r.yMax() - greyY) / r.height, 0.0f, 1.0f);
  }
  if (im->fillAmount != fill) im->fillAmount = fill;
}

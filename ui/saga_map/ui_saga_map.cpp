#include "ui/saga_map/ui_saga_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/controller/app_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/render/shader_globals.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/transform_extensions.h"

using Ovix::MoxaToolkit::Pooling::PoolsManager;
using Ovix::MoxaToolkit::Pooling::TransformExtensions;

void UISagaMap::Setup(AppController* app) {
  app_ = app;
  lastLevel = app ? app->GetPlayerLevel() : -1;
}

float UISagaMap::Scale() const {
  const eng::RectTransform* c = container.get();
  return c ? c->transform().localScale().y : 1.0f;
}

UISagaMapZone* UISagaMap::CreateZone(const SagaMapZoneDef& def, int64_t start, float& y) {
  UISagaMapZone* zone = PoolsManager::InstantiatePrefab(def.prefab.get(), &container->transform(), eng::Vector3(0),
                                                        eng::Quaternion(1, 0, 0, 0), true);
  if (!zone) {
    eng::Debug::LogError("A saga map zone has no template: levels from " + std::to_string(start) + " get no zone",
                         this);
    return nullptr;
  }
  // Later zones are drawn behind earlier ones.
  zone->transform().SetAsFirstSibling();
  zone->Setup(&def, start);
  auto* rect = zone->GetComponent<eng::RectTransform>();
  if (rect) {
    rect->set_anchoredPosition(eng::Vector2(0.0f, y));
    y += rect->rect().height;
  }
  zones_.push_back(zone);
  return zone;
}

void UISagaMap::Refresh(bool showStarsChange) {
  eng::RectTransform* cont = container.get();
  const SagaMapDef* def = sagaMapDef.get();
  if (!cont || !def) return;
  // 1. Clean up: every piece goes back to its pool.
  TransformExtensions::ClearChildren(cont->transform());
  allButtons_.clear();
  zones_.clear();
  currentButton_.Reset();

  // 2. Match the width.
  const eng::RectTransform* parent = cont->parentRect();
  const float w = parent ? parent->rect().width : refWidth;
  const float s = refWidth > 0.0f ? w / refWidth : 1.0f;
  cont->transform().set_localScale(eng::Vector3(s, s, 1.0f));

  // 3. Where the player is.
  const int64_t c = app_ ? app_->GetPlayerLevel() : 0;
  const bool transition = c != lastLevel;

  // 4. Zones, bottom to top, until the levels after the current one are covered.
  float y = 0.0f;
  int64_t start = 0;
  size_t k = 0;
  const size_t n = def->mapZones.size();
  while (start <= c + levelsAfter) {
    const SagaMapZoneDef* zd = start == 0 ? &def->firstZone : (n ? &def->mapZones[k] : nullptr);
    if (!zd) break;
    CreateZone(*zd, start, y);
    if (n) k = (k + 1) % n;
    start += std::max(zd->levelCount, 1);
  }
  // 5. One more above, not counted in the height: the path goes on past the top.
  const float countedY = y;
  if (n) CreateZone(def->mapZones[k], start, y);
  // 6. Height.
  contentHeight_ = countedY + marginTop;
  cont->set_sizeDelta(eng::Vector2(cont->sizeDelta.x, contentHeight_));
  // Lays out the zones and their slots (no button exists yet) to place the buttons.
  cont->ForceUpdateRectTransforms();

  // 7. Buttons, zone by zone.
  for (UISagaMapZone* zone : zones_) {
    const SagaMapZoneDef* zd = zone->Def();
    for (int32_t i = 0; zd && i < zd->levelCount; ++i)
      allButtons_.push_back(zone->CreateButton(app_, buttonPrefab.get(), i, transition, showStarsChange, *cont));
  }
  // 8. Clouds at both ends.
  CreateClouds();
  lastLevel = c;

  // 9. The buttons were placed in the container's space directly: their positions read true
  // without a layout pass.
  for (UISagaMapButton* b : allButtons_)
    if (b && b->LevelIndex() == c) currentButton_.Reset(b);

  ++refreshCount_;
  lastMovedOn_ = transition && c > 0;
  // 10. Into view.
  if (!transition) {
    GotoToButton(c, true);
  } else {
    GotoToButton(c - 1, true);
    GotoToButton(c, false);
  }
}

void UISagaMap::FitWidth() {
  eng::RectTransform* cont = container.get();
  const eng::RectTransform* parent = cont ? cont->parentRect() : nullptr;
  if (!parent || refWidth <= 0.0f) return;
  const float s = parent->rect().width / refWidth;
  if (s <= 0.0f || s == Scale()) return;
  cont->transform().set_localScale(eng::Vector3(s, s, 1.0f));
  if (targetPos_) {
    GotoToButton(lastLevel, false);
  } else {
    GotoToButton(lastLevel, true);
  }
}

void UISagaMap::CreateClouds() {
  eng::RectTransform* tpl = clouds.get();
  if (!tpl) return;
  for (int top = 0; top < 2; ++top) {
    eng::RectTransform* r = PoolsManager::InstantiatePrefab(tpl, &container->transform(), eng::Vector3(0),
                                                            eng::Quaternion(1, 0, 0, 0), true);
    if (!r) continue;
    if (top) {
      r->set_pivot({0.5f, 0.0f});
      r->set_anchorMin({0.5f, 1.0f});
      r->set_anchorMax({0.5f, 1.0f});
      r->set_anchoredPosition(topCloudsAnchor);
    } else {
      // Hangs below the map's start.
      r->set_pivot({0.5f, 1.0f});
      r->set_anchorMin({0.5f, 0.0f});
      r->set_anchorMax({0.5f, 0.0f});
      r->set_anchoredPosition({0.0f, 0.0f});
    }
  }
}

void UISagaMap::GotoToButton(int64_t index, bool instant) {
  eng::RectTransform* cont = container.get();
  if (!cont) return;
  const UISagaMapButton* target = nullptr;
  for (const UISagaMapButton* b : allButtons_)
    if (b && b->LevelIndex() == index) target = b;
  if (!target) return;
  // In the viewport's space: the button comes to the viewport's pivot, raised by gotoDeltaY
  // container units.
  const float s = Scale();
  const eng::Vector3 here = cont->transform().localPosition();
  const float buttonY = target->transform().localPosition().y;
  const eng::Vector3 to(here.x, s * (gotoDeltaY - buttonY), here.z);
  if (instant) {
    cont->transform().set_localPosition(to);
    targetPos_.reset();
    smoothVel_ = eng::Vector3(0.0f);
  } else {
    targetPos_ = to;
  }
}

void UISagaMap::ScrollBy(float dy) {
  eng::RectTransform* cont = container.get();
  const eng::RectTransform* view = cont ? cont->parentRect() : nullptr;
  if (!cont || !view) return;
  const float s = Scale();
  const eng::Rect vr = view->rect();
  eng::Vector3 p = cont->transform().localPosition();
  // The container's bottom at p.y (its pivot); the view spans vr.yMin..vr.yMax around its own.
  const float highest = vr.yMin() + s * overscroll;                    // map start just in view
  const float lowest = vr.yMax() - s * (contentHeight_ + overscroll);  // map top just in view
  p.y = std::clamp(p.y + dy, std::min(lowest, highest), highest);
  cont->transform().set_localPosition(p);
}

void UISagaMap::Update() {
  eng::RectTransform* cont = container.get();
  if (!cont) return;
  // The wheel over the map scrolls it: up shows the levels ahead.
  const eng::Vector2 wheel = eng::Input::mouseScrollDelta();
  if (wheel.y != 0.0f && !dragging_) {
    auto* view = cont->parentRect();
    if (view && view->ContainsScreenPoint(eng::Input::mousePosition())) {
      targetPos_.reset();
      ScrollBy(-wheel.y * wheelStep * Scale());
    }
  }
  if (!targetPos_) return;
  eng::Vector3 p = cont->transform().localPosition();
  const eng::Vector3 to = *targetPos_;
  p = eng::Vec3::SmoothDamp(p, to, smoothVel_, smoothMoveTime, eng::Mathf::Infinity, eng::Time::deltaTime());
  cont->transform().set_localPosition(p);
  const float tol =
      std::max(1e-6f * std::max(std::fabs(p.y), std::fabs(to.y)), 8.0f * std::numeric_limits<float>::min());
  if (std::fabs(p.y - to.y) <= tol) {
    cont->transform().set_localPosition(to);
    targetPos_.reset();
    smoothVel_ = eng::Vector3(0.0f);
  }
}

void UISagaMap::LateUpdate() {
  const UISagaMapButton* b = currentButton_.get();
  eng::World* world = eng::World::Current();
  if (!world) return;
  float y = 1e9f;  // no current button: nothing is greyed
  if (b) {
    // Reference units: divided by the canvas scaler's factor.
    float scale = 1.0f;
    if (eng::Canvas* canvas = b->gameObject().GetComponentInParent<eng::Canvas>())
      if (eng::Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor();
    y = b->transform().position().y / (scale != 0.0f ? scale : 1.0f);
  }
  world->Service<eng::ShaderGlobals>().SetFloat(kGreyStartY, y);
}

void UISagaMap::OnBeginDrag(eng::PointerEventData&) {
  dragging_ = true;
  targetPos_.reset();
}

void UISagaMap::OnDrag(eng::PointerEventData& e) {
  // Screen pixels to the viewport's units.
  float toLocal = 1.0f;
  if (const eng::RectTransform* cont = container.get())
    if (const eng::RectTransform* view = cont->parentRect()) {
      const float sy = view->transform().lossyScale().y;
      if (sy != 0.0f) toLocal = 1.0f / sy;
    }
  ScrollBy(e.delta.y * toLocal);
}

void UISagaMap::OnEndDrag(eng::PointerEventData&) { dragging_ = false; }

void UISagaMapMenu::Show(AppController* appController) {
  if (UISagaMap* m = map.get()) {
    m->Setup(appController);
    m->Refresh(true);
  }
}

#pragma once
// Shared by the canvas tests: a headless world with an input system, a screen size and one
// overlay canvas, plus a helper to build rects.
#include <string>

#include "engine/core/core.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace eng::testing {

struct UIWorld {
  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  Canvas* canvas = nullptr;

  explicit UIWorld(int width = 1080, int height = 1920) {
    CanvasSystem::Of(world).SetScreenSizeOverride(Vector2(static_cast<float>(width), static_cast<float>(height)));
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    canvas = go->AddComponent<Canvas>();
    Update();
  }

  RectTransform& root() { return canvas->rectTransform(); }

  // A rect under parent (the canvas when null).
  RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot = Vector2(0.5f)) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    rt->set_anchoredPosition(anchoredPosition);
    return rt;
  }
  // A centred box of the given size at a screen-space centre (canvas scale 1).
  RectTransform* Box(const std::string& name, Vector2 centre, Vector2 size, RectTransform* parent = nullptr) {
    return Rect(name, parent, Vector2(0.0f), Vector2(0.0f), centre, size);
  }

  void Update() { CanvasSystem::Of(world).UpdateCanvases(); }
  void Play(const InputScript& script, int frames) {
    input.PlayScript(script);
    world.Run(frames);
  }
};

}  // namespace eng::testing

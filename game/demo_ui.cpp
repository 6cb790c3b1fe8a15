/*
 * Builds the demo's interface in code: a canvas, a panel at its top and the controls inside it.
 * Box makes a placed object under a parent, and Label puts centred text on such a box; BuildDemoUI
 * then adds the images, controls and listeners. Once built, the counter updates each frame, while
 * the button and the toggle act through their listeners. The toggle's listener holds the world by
 * reference, so the world must outlive the interface.
 */
#include "game/demo_ui.h"

#include <string>

#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

using namespace eng;

namespace {

// Counts frames into a text, so a person sees the loop running.
class DemoCounter : public Behaviour {
 public:
  ObjectRef<Text> label;
  void Update() override {
    if (label) label->text = "Frame " + std::to_string(Time::frameCount());
  }
};

// Both anchors get the same point, so the box keeps the given size instead of stretching with its
// parent; pos is the offset from that point.
RectTransform* Box(const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, &parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchor;
  rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->set_anchoredPosition(pos);
  return rt;
}

Text* Label(const char* name, Transform& parent, Vector2 pos, Vector2 size, const std::string& s, int fontSize,
            Color color = Color::white) {
  auto* t = Box(name, parent, Vector2(0.5f), pos, size)->gameObject().AddComponent<Text>();
  t->text = s;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  // Captions take no pointer hits, so a press on one reaches the button or toggle beneath it.
  t->raycastTarget = false;
  return t;
}

}  // namespace

void BuildDemoUI(World& world) {
  GameObject* canvasGo = GameObject::Create("DemoCanvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>();  // portrait 1080 × 1920 reference

  RectTransform* panel = Box("Panel", canvasGo->transform(), Vector2(0.5f, 1.0f), Vector2(0, -190), {900, 320});
  auto* panelImage = panel->gameObject().AddComponent<Image>();
  panelImage->color = Color(0.1f, 0.16f, 0.3f, 0.78f);

  Label("Title", panel->transform(), Vector2(0, 95), {860, 90}, "<b>Downslide</b> engine demo", 58);
  Text* counter =
      Label("Counter", panel->transform(), Vector2(0, 20), {860, 60}, "Frame 0", 40, Color(0.85f, 0.9f, 1.0f));
  canvasGo->AddComponent<DemoCounter>()->label = counter;

  RectTransform* buttonRt = Box("Button", panel->transform(), Vector2(0.5f), Vector2(-180, -90), {380, 100});
  auto* buttonImage = buttonRt->gameObject().AddComponent<Image>();
  buttonImage->color = Color(1.0f, 0.55f, 0.15f);
  auto* button = buttonRt->gameObject().AddComponent<Button>();
  Label("Text", buttonRt->transform(), Vector2(0), {360, 90}, "Change colour", 40);
  ObjectRef<Image> panelRef(panelImage);
  // The listener outlives this function, so the count is on the heap and is owned by the lambda;
  // copies of the lambda share it.
  auto clicks = std::make_shared<int>(0);
  button->onClick.Add([panelRef, clicks] {
    static const Color kColors[] = {Color(0.1f, 0.16f, 0.3f, 0.78f), Color(0.35f, 0.1f, 0.3f, 0.78f),
                                    Color(0.1f, 0.3f, 0.18f, 0.78f)};
    // Raised before use: the first click picks colour 1, the second 2, and the third 3 % 3 = 0,
    // which is the colour the panel starts with.
    ++*clicks;
    if (panelRef) panelRef->color = kColors[*clicks % 3];
  });

  // With centred pivots the button spans x from -370 to 10 and the toggle from 30 to 370, which
  // leaves 20 between them.
  RectTransform* toggleRt = Box("Toggle", panel->transform(), Vector2(0.5f), Vector2(200, -90), {340, 100});
  toggleRt->gameObject().AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.36f);
  auto* toggle = toggleRt->gameObject().AddComponent<Toggle>();
  RectTransform* check = Box("Check", toggleRt->transform(), Vector2(0.0f, 0.5f), Vector2(50, 0), {60, 60});
  auto* checkImage = check->gameObject().AddComponent<Image>();
  checkImage->color = Color(0.4f, 1.0f, 0.5f);
  checkImage->raycastTarget = false;
  toggle->graphic = checkImage;
  Label("Text", toggleRt->transform(), Vector2(40, 0), {260, 90}, "Spray", 40);
  toggle->onValueChanged.Add([&world](bool on) {
    // The spray is looked up by name at each change, so no pointer to it is kept, and each
    // particle system called BallFx is switched.
    for (auto& root : world.scene().roots())
      for (auto* ps : root->GetComponentsInChildren<ParticleSystem>(true))
        if (ps->gameObject().name() == "BallFx") {
          if (on)
            ps->Play();
          else
            ps->Stop();
        }
  });
}

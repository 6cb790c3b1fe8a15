/*
 * Loads a small menu from JSON, runs one frame and checks the resulting components, references and
 * rectangles, then writes the tree back out. The fixed screen size and the numbers in the JSON
 * together determine the expected coordinates, so changing either means recomputing them.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/tree_io.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"

namespace eng {
namespace {

// Settings carries a deliberate unknown field, `type2`, to exercise error reporting. An image's
// own type is written as `imageType`, since `type` already names the component.
const char* kMenu = R"({"roots": [{
  "name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 2},
                 {"type": "CanvasScaler", "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}],
  "children": [{
    "name": "Buttons",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                    "anchoredPosition": [0, 100], "sizeDelta": [-100, 200]},
                   {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
                    "padding": {"left": 10, "right": 10}}],
    "children": [
      {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#33CC66"},
                                      {"type": "Button", "targetGraphic": "#Canvas/Buttons/Play"}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "<b>Play</b>", "fontSize": 48, "alignment": "MiddleCenter"}]}]},
      {"name": "Settings", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Sliced", "type2": 1}, {"type": "Button"}]}
    ]}]
}]})";

TEST(UIJson, MenuTreeLoadsFromJsonAndLaysOut) {
  RegisterUIComponents();
  World world;
  CanvasSystem::Of(world).SetScreenSizeOverride(Vector2(1080, 1920));
  LogCapture logs;
  // The error is expected, so it is kept off stderr while LogCapture records it.
  Debug::SetStderrEnabled(false);
  ASSERT_EQ(LoadSceneFromText(kMenu, "menu.json"), 1);
  Debug::SetStderrEnabled(true);
  // One bad field is reported with its place; everything else is built.
  ASSERT_EQ(logs.Count(LogType::Error), 1);
  EXPECT_TRUE(logs.Contains("menu.json: /roots/0/children/0/children/1/components/1/type2: unknown field"))
      << logs.entries()[0].text;

  // The rectangles checked below are read after this frame.
  world.Run(1);
  GameObject* canvas = world.scene().FindRoot("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 2);
  Transform* play = canvas->transform().Find("Buttons/Play");
  ASSERT_NE(play, nullptr);
  auto* button = play->gameObject().GetComponent<Button>();
  // The "#Canvas/Buttons/Play" path in the JSON has become a reference to the Image on that
  // object.
  EXPECT_EQ(button->targetGraphic.get(), play->gameObject().GetComponent<Image>());
  // 0x33, 0xCC and 0x66 are 51, 204 and 102, which divided by 255 give 0.2, 0.8 and 0.4.
  EXPECT_EQ(play->gameObject().GetComponent<Image>()->color, Color(0.2f, 0.8f, 0.4f, 1.0f));
  EXPECT_EQ(canvas->transform().Find("Buttons/Settings")->gameObject().GetComponent<Image>()->type,
            Image::Type::Sliced);
  auto* label = canvas->transform().Find("Buttons/Play/Label")->gameObject().GetComponent<Text>();
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(canvas->transform().Find("Buttons")->gameObject().GetComponent<HorizontalLayoutGroup>()->padding.left, 10);

  // The row is 980 wide; two expanded buttons share it after padding and spacing.
  Rect r = play->gameObject().GetComponent<RectTransform>()->worldRect();
  // The row stretches across 1080 with a size delta of -100, hence 980. Taking off 20 of padding
  // and 20 of spacing leaves 940, or 470 per button.
  EXPECT_NEAR(r.width, (980.0f - 20.0f - 20.0f) / 2.0f, 1e-2f);
  // A centred row of 980 in 1080 starts at 50, and the left padding adds 10.
  EXPECT_NEAR(r.xMin(), 50.0f + 10.0f, 1e-2f);
  EXPECT_NEAR(r.yMin(), 100.0f, 1e-2f);
  EXPECT_NEAR(r.height, 200.0f, 1e-2f);

  // Written back, only non-default fields appear, with enum names.
  Json out = WriteTree(*canvas);
  std::string text = out.dump();
  EXPECT_NE(text.find("\"childAlignment\":\"MiddleCenter\""), std::string::npos) << text;
  // The JSON did set this field, but to its default value.
  EXPECT_EQ(text.find("screenMatchMode"), std::string::npos) << "default values are left out";
}

}  // namespace
}  // namespace eng

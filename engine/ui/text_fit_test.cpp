/*
 * Builds labels on a 400 by 300 test canvas and compares the faults that CheckTextFit reports with
 * the ones each box was shaped to cause. Tests place texts with Label, then call Check, which
 * updates the world before checking because the checker reads the last walk. A component changed
 * afterwards therefore needs another Check to be seen. The final test needs no canvas and covers
 * only the minimum size rule.
 */
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

struct TextFitFixture : ::testing::Test {
  testing::UIWorld ui{400, 300};

  Text* Label(const std::string& name, const std::string& s, Vector2 centre, Vector2 size, int fontSize = 20) {
    RectTransform* rt = ui.Box(name, centre, size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
  std::vector<TextFitProblem> Check(float minPx = 12.0f) {
    ui.Update();
    TextFitRules rules;
    rules.minGlyphPixels = minPx;
    return CheckTextFit(CanvasSystem::Of(ui.world), rules);
  }
  static bool Has(const std::vector<TextFitProblem>& ps, TextFitFault f, const std::string& path) {
    for (const auto& p : ps)
      if (p.fault == f && p.path == path) return true;
    return false;
  }
};

TEST_F(TextFitFixture, ATextThatFitsHasNoProblem) {
  Label("Title", "Keep racing", {200, 150}, {300, 60}, 24);
  auto* fit = Label("Fit", "Weiterfahren", {200, 60}, {90, 40});
  fit->resizeTextForBestFit = true;
  fit->resizeTextMinSize = 8;
  fit->resizeTextMaxSize = 30;
  // Best fit may shrink the second label towards 8, so the floor drops from 12 to 8 to keep that
  // from counting as TooSmall.
  const auto ps = Check(8.0f);
  for (const auto& p : ps) ADD_FAILURE() << Describe(p);
}

// Each fault alone, on a text that would otherwise fit.
TEST_F(TextFitFixture, EachFaultIsNamedWithItsText) {
  struct Case {
    const char* name;
    TextFitFault fault;
  };
  auto* cut = Label("Cut", "one two three four five six", {100, 250}, {120, 30});
  (void)cut;  // wraps onto lines the rect has no height for
  // The box is narrow but 180 high, so the pieces of the broken word all have room and no
  // Truncated fault joins the split.
  Label("Split", "Weiterfahren", {300, 200}, {60, 180});
  // With overflow on, the line does not wrap, so it runs past the 80 px box instead of breaking a
  // word.
  auto* wide = Label("Wide", "far too long for its box", {100, 170}, {80, 30});
  wide->horizontalOverflow = HorizontalWrapMode::Overflow;
  // The box spans x 355 to 435, across the window's right edge at 400.
  Label("Edge", "Leaving", {395, 100}, {80, 30});
  Label("Tiny", "small print", {250, 125}, {150, 30}, 9);
  // These boxes sit 10 px apart, and the fault is expected on the text drawn first.
  Label("Under", "Best", {100, 40}, {120, 30});
  Label("Over", "Score", {110, 40}, {120, 30});
  const auto ps = Check();
  const Case cases[] = {{"Cut", TextFitFault::Truncated},    {"Split", TextFitFault::WordSplit},
                        {"Wide", TextFitFault::OutsideRect}, {"Edge", TextFitFault::OutsideScreen},
                        {"Tiny", TextFitFault::TooSmall},    {"Under", TextFitFault::Overlap}};
  for (const Case& c : cases)
    EXPECT_TRUE(Has(ps, c.fault, std::string("Canvas/") + c.name)) << c.name << " should be " << ToString(c.fault);
  for (const auto& p : ps) {
    EXPECT_NE(p.path, "Canvas/Over") << "an overlap is reported once: " << Describe(p);
    if (p.path == "Canvas/Split") {
      EXPECT_EQ(p.text, "Weiterfahren");
    }
  }
  EXPECT_EQ(ps.size(), std::size(cases)) << "no fault beyond the one each text has";
}

TEST_F(TextFitFixture, ATextUnderAnOpaquePanelIsCoveredAndUnderAFadedGroupIsClear) {
  Label("Below", "Coins 1,234", {200, 150}, {200, 40});
  // A popup panel drawn after it, opaque, with a title over the text below.
  RectTransform* panel = ui.Box("Panel", {200, 150}, {360, 200});
  panel->gameObject().AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.2f, 1.0f);
  panel->gameObject().AddComponent<CanvasGroup>();
  RectTransform* t = ui.Rect("Title", panel, Vector2(0.5f), Vector2(0.5f), Vector2(0, 0), Vector2(200, 40));
  t->gameObject().AddComponent<Text>()->text = "Settings";
  t->gameObject().GetComponent<Text>()->fontSize = 20;
  // Exactly one problem: the title also lies over the hidden text, but a covered text is not
  // checked for overlap.
  auto ps = Check();
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].fault, TextFitFault::Covered);
  EXPECT_EQ(ps[0].path, "Canvas/Below");
  EXPECT_NE(ps[0].detail.find("Canvas/Panel"), std::string::npos) << ps[0].detail;

  // The same panel see-through: the player reads both texts on top of each other.
  panel->gameObject().GetComponent<Image>()->color.a = 0.5f;
  ps = Check();
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].fault, TextFitFault::Overlap);

  // A faded-out group is not on screen.
  panel->gameObject().GetComponent<CanvasGroup>()->alpha = 0.0f;
  // Alpha 0 hides both the panel and its title, which leaves the text below with nothing over it.
  EXPECT_TRUE(Check().empty());
}

// 1.6 % of 1080 is 17.28 and of 2160 is 34.56, while 540 and 720 give 8.64 and 11.52, which are
// raised to 12.
TEST(TextFitRulesTest, TheSmallestTypeGrowsWithTheWindowsShortSide) {
  EXPECT_FLOAT_EQ(MinimumGlyphPixels({540, 960}), 12.0f);
  EXPECT_FLOAT_EQ(MinimumGlyphPixels({1280, 720}), 12.0f);
  EXPECT_NEAR(MinimumGlyphPixels({1920, 1080}), 17.3f, 0.05f);
  EXPECT_NEAR(MinimumGlyphPixels({3840, 2160}), 34.6f, 0.05f);
  EXPECT_FLOAT_EQ(MinimumGlyphPixels({1080, 1920}), MinimumGlyphPixels({1920, 1080}));
}

}  // namespace
}  // namespace eng

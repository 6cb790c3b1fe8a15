#pragma once
// Finds the interface texts a player cannot read whole: cut, broken inside a word, drawn outside
// their box or the screen, too small, or on top of another text. Reads what the canvases' last
// walk found visible, so it needs no GPU: a headless world lays the canvases out the same way.
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace eng {

class CanvasSystem;

enum class TextFitFault {
  Truncated,      // lines dropped for want of height
  WordSplit,      // a word broken between two of its letters
  OutsideRect,    // glyphs drawn beyond the text's own rect
  OutsideScreen,  // glyphs drawn beyond the window
  TooSmall,       // the type is under the smallest size the window allows
  Overlap,        // glyphs drawn over another text's glyphs
  Covered,        // wholly under an opaque graphic drawn after it
};
const char* ToString(TextFitFault fault);

struct TextFitProblem {
  TextFitFault fault;
  std::string path;  // the text's object, from its root: "UI/MainMenu/Header/Best"
  std::string text;
  std::string detail;  // sizes and boxes in screen pixels
};

struct TextFitRules {
  float minGlyphPixels = 12.0f;  // em size on screen
  float tolerancePixels = 1.5f;  // antialiasing fringe allowed past a box
  float overhangEm = 0.1f;       // a glyph's ink may reach this far past its advance (K, W, f)
};

// The smallest type a window of this size should show: 1.6 % of its short side, and never under
// 12 px, so type grows with the window instead of staying at phone size on a 4K screen.
float MinimumGlyphPixels(const Vector2& screenSize);

// Every problem of the texts shown on the root canvases as the last walk left them (the caller
// ticks the world first). A text wholly covered by an opaque graphic drawn after it is reported
// as covered and not checked further; glyphs cut by a mask (a scrolled list) count as inside.
std::vector<TextFitProblem> CheckTextFit(CanvasSystem& canvases, const TextFitRules& rules);

// One line per problem: "<fault> <path> \"<text>\": <detail>".
std::string Describe(const TextFitProblem& p);

}  // namespace eng

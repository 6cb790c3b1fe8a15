#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace eng {

// One visible element of a text after its tags are applied: a character or an inline icon.
struct RichTextElement {
  enum class Kind { Char, Sprite };
  Kind kind = Kind::Char;
  uint32_t codepoint = 0;
  std::string sprite;  // icon name for Kind::Sprite
  bool bold = false;
  float size = 14.0f;          // font size in effect
  std::optional<Color> color;  // from a <color> tag; none = the text's colour
};

// Splits UTF-8 text into elements. With rich text on, these tags apply until their closing tag:
// <b>, <i> (accepted, drawn upright), <color=#RRGGBB|#RRGGBBAA|name>, <size=N|+N|-N|N%>, and
// <sprite name=NAME> places an icon. Anything else, including malformed tags, stays as text.
// Invalid UTF-8 bytes become U+FFFD.
std::vector<RichTextElement> ParseRichText(std::string_view text, bool richText, bool bold, float size);

// The tag stacks of a parse, kept by a caller that parses often (a text that changes every
// frame) so that, once grown, parsing allocates nothing.
struct RichTextScratch {
  std::vector<bool> bold;
  std::vector<bool> italic;
  std::vector<float> size;
  std::vector<std::optional<Color>> color;
};
// ParseRichText into `out` (cleared first), reusing its storage and the scratch stacks.
void ParseRichTextInto(std::string_view text, bool richText, bool bold, float size, std::vector<RichTextElement>& out,
                       RichTextScratch& scratch);

// The text without its tags (icons become U+FFFC, the object replacement character).
std::string StripRichText(std::string_view text);

// Named colours of the <color=name> tag.
std::optional<Color> RichTextColor(std::string_view name);

// UTF-8 helpers shared with text fields.
uint32_t DecodeUtf8(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, uint32_t cp);
size_t Utf8Length(std::string_view s);

}  // namespace eng

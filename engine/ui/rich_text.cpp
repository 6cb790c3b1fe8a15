/*
 * Turns tagged UTF-8 text into a flat list of styled elements. ParseRichTextInto walks the bytes
 * and offers each '<' to ApplyTag, which either changes the style stacks or adds an icon and
 * returns the tag's length, or returns 0 to have the '<' treated as an ordinary character. The top
 * of each stack is the style in effect, and the bottom entry is the caller's base style. The UTF-8
 * helpers also work on their own.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace eng {

// Needs i < s.size(), since the first byte is read unchecked. It advances i by at least one on
// each path, which is what lets the calling loops end on malformed input.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
  if (c < 0x80) {
    ++i;
    return c;
  }
  // Lead bytes C0 and C1 could only start overlong forms of ASCII, so they are refused. For
  // example, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
  if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(i + 1)) {
    uint32_t cp = ((c & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu);
    i += 2;
    return cp;
  }
  if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
    uint32_t cp = ((c & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu);
    i += 3;
    // Overlong forms and surrogate halves are well-formed byte patterns but not valid characters;
    // all three bytes become a single U+FFFD.
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) return cp;
    return 0xFFFD;
  }
  if ((c & 0xF8) == 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
    uint32_t cp = ((c & 0x07u) << 18) | ((b(i + 1) & 0x3Fu) << 12) | ((b(i + 2) & 0x3Fu) << 6) | (b(i + 3) & 0x3Fu);
    i += 4;
    if (cp >= 0x10000 && cp <= 0x10FFFF) return cp;
    return 0xFFFD;
  }
  // A stray continuation byte, a bad lead or a cut-off sequence consumes one byte, and decoding
  // resumes at the next. A truncated E2 82 therefore yields two U+FFFD.
  ++i;
  return 0xFFFD;
}

// Expects a code point no greater than 0x10FFFF and does not check it. 0x20AC takes the three-byte
// branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Counts code points, not bytes; malformed input counts once per U+FFFD it decodes to.
size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    DecodeUtf8(s, i);
    ++n;
  }
  return n;
}

std::optional<Color> RichTextColor(std::string_view name) {
  struct Named {
    std::string_view name;
    const char* hex;
  };
  static constexpr Named kNames[] = {
      {"aqua", "#00FFFF"},    {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
      {"cyan", "#00FFFF"},    {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"green", "#008000"},
      {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
      {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
      {"orange", "#FFA500"},  {"purple", "#800080"},   {"red", "#FF0000"},       {"silver", "#C0C0C0"},
      {"teal", "#008080"},    {"white", "#FFFFFF"},    {"yellow", "#FFFF00"}};
  std::string lower(name);
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char above 0x7F may become.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (auto& n : kNames)
    if (n.name == lower) return Color::FromHex(n.hex);
  return std::nullopt;
}

namespace {

std::string_view Unquote(std::string_view v) {
  // The length check keeps a lone quote from matching itself as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

using State = RichTextScratch;

// Applies the tag at text[i] ('<'); returns its length, or 0 when it is not a tag we know.
size_t ApplyTag(std::string_view text, size_t i, State& st, std::vector<RichTextElement>& out) {
  size_t close = text.find('>', i + 1);
  if (close == std::string_view::npos) return 0;
  std::string_view tag = text.substr(i + 1, close - i - 1);
  size_t len = close - i + 1;
  // A second '<' before the '>' means the first one is plain text. In "a < b <i>" the first is
  // refused, and the <i> is still recognised when the walk reaches it.
  if (tag.empty() || tag.find('<') != std::string_view::npos) return 0;
  auto pop = [&](auto& stack) {
    // The base entry must survive, since back() is read for each element. A closing tag with
    // nothing to close therefore fails and stays visible as text.
    if (stack.size() <= 1) return false;
    stack.pop_back();
    return true;
  };
  if (tag == "b") return st.bold.push_back(true), len;
  if (tag == "/b") return pop(st.bold) ? len : 0;
  if (tag == "i") return st.italic.push_back(true), len;
  if (tag == "/i") return pop(st.italic) ? len : 0;
  if (tag == "/color") return pop(st.color) ? len : 0;
  if (tag == "/size") return pop(st.size) ? len : 0;
  if (tag.starts_with("color=")) {
    std::string_view v = Unquote(tag.substr(6));
    std::optional<Color> c = v.starts_with("#") ? Color::FromHex(v) : RichTextColor(v);
    if (!c) return 0;
    st.color.push_back(c);
    return len;
  }
  if (tag.starts_with("size=")) {
    std::string_view v = Unquote(tag.substr(5));
    bool percent = v.ends_with("%");
    if (percent) v.remove_suffix(1);
    char sign = (!v.empty() && (v[0] == '+' || v[0] == '-')) ? v[0] : 0;
    // The sign marks a relative size and has to come off first, as from_chars does not accept a
    // leading '+'.
    if (sign) v.remove_prefix(1);
    float n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must use up the whole value, so "12px" is not a size and the tag stays as text.
    if (ec != std::errc() || p != v.data() + v.size() || v.empty()) return 0;
    float cur = st.size.back();
    // With 20 in effect, "+4" gives 24, "-4" gives 16, "50%" gives 10 and "12" gives 12.
    float s = percent ? cur * n / 100.0f : sign == '+' ? cur + n : sign == '-' ? cur - n : n;
    // Written as a negation so that NaN, which from_chars can parse, is refused along with zero
    // and negative sizes.
    if (!(s > 0.0f)) return 0;
    st.size.push_back(s);
    return len;
  }
  if (tag.starts_with("sprite ") || tag.starts_with("sprite=")) {
    std::string_view rest = tag.substr(6);
    size_t nameAt = rest.find("name=");
    if (nameAt == std::string_view::npos) return 0;
    std::string_view name = rest.substr(nameAt + 5);
    if (!name.empty() && (name[0] == '"' || name[0] == '\'')) {
      // A quoted name runs to its matching quote and may contain spaces; an unquoted one ends at
      // the first space.
      size_t end = name.find(name[0], 1);
      if (end == std::string_view::npos) return 0;
      name = name.substr(1, end - 1);
    } else {
      name = name.substr(0, name.find(' '));
    }
    if (name.empty()) return 0;
    RichTextElement e;
    e.kind = RichTextElement::Kind::Sprite;
    // Gives the icon a code point of its own, so StripRichText emits one character for it.
    e.codepoint = 0xFFFC;
    e.sprite = std::string(name);
    e.bold = st.bold.back();
    e.size = st.size.back();
    e.color = st.color.back();
    out.push_back(std::move(e));
    return len;
  }
  return 0;
}

}  // namespace

std::vector<RichTextElement> ParseRichText(std::string_view text, bool richText, bool bold, float size) {
  std::vector<RichTextElement> out;
  RichTextScratch scratch;
  ParseRichTextInto(text, richText, bold, size, out, scratch);
  return out;
}

void ParseRichTextInto(std::string_view text, bool richText, bool bold, float size, std::vector<RichTextElement>& out,
                       RichTextScratch& st) {
  out.clear();
  // Each stack restarts with exactly one base entry, which ApplyTag and the back() calls below
  // rely on. assign keeps the capacity from earlier parses.
  st.bold.assign(1, bold);
  st.italic.assign(1, false);
  st.size.assign(1, size);
  st.color.assign(1, std::nullopt);
  for (size_t i = 0; i < text.size();) {
    if (richText && text[i] == '<') {
      // On 0 nothing was consumed, so control falls through and the '<' itself becomes an element.
      if (size_t n = ApplyTag(text, i, st, out)) {
        i += n;
        continue;
      }
    }
    RichTextElement e;
    e.codepoint = DecodeUtf8(text, i);
    e.bold = st.bold.back();
    e.size = st.size.back();
    e.color = st.color.back();
    out.push_back(std::move(e));
  }
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Re-encodes the decoded code points, so invalid bytes come out as an encoded U+FFFD and not as
  // they were.
  for (auto& e : ParseRichText(text, true, false, 14.0f)) AppendUtf8(out, e.codepoint);
  return out;
}

}  // namespace eng

/*
 * Edits a line of UTF-8 text and mirrors it into a Text, a placeholder and a caret image. The
 * caret is counted in characters, and ByteOffset converts it when the string is cut. Activation
 * saves the text for Escape and turns text input on; while focused, OnUpdateSelected feeds the
 * frame's text and keys to Insert and Erase, which raise onValueChanged. Deactivation, from
 * Return, Escape, deselection or disabling, raises onEndEdit. UpdateDisplay then brings the
 * visible objects in line, and also runs from LateUpdate so the caret blinks.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace eng {

namespace {
// Byte offset of character index i.
size_t ByteOffset(const std::string& s, int chars) {
  size_t i = 0;
  // Stops at the end, so an index past the last character gives the string's size. In "éa", index
  // 1 is byte 2.
  for (int n = 0; n < chars && i < s.size(); ++n) DecodeUtf8(s, i);
  return i;
}
}  // namespace

// Returns the part of in that may be added at the caret. It reads text_ and caret_ for the number
// rules, while existing is the character count the limit starts from.
std::string InputField::Filter(const std::string& in, size_t existing) const {
  std::string out;
  size_t count = existing;
  bool hasDot = text_.find('.') != std::string::npos;
  bool hasMinus = text_.find('-') != std::string::npos;
  for (size_t i = 0; i < in.size();) {
    uint32_t cp = DecodeUtf8(in, i);
    // A limit of zero or less means no limit.
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    // Drops control characters, tabs and line breaks included, for every content type.
    if (cp < 0x20 || cp == 0x7F) continue;
    bool ok = true;
    switch (contentType) {
      case ContentType::IntegerNumber:
      case ContentType::DecimalNumber: {
        bool digit = cp >= '0' && cp <= '9';
        // A minus passes only as the very first character and only if the text has none.
        bool minus = cp == '-' && !hasMinus && caret_ == 0 && out.empty();
        bool dot = contentType == ContentType::DecimalNumber && cp == '.' && !hasDot;
        ok = digit || minus || dot;
        // Updating the flags inside the loop applies the rule within one paste: "1.2.3" in an
        // empty decimal field becomes "1.23".
        hasDot = hasDot || (ok && dot);
        hasMinus = hasMinus || (ok && minus);
        break;
      }
      case ContentType::Alphanumeric:
        ok = (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        break;
      case ContentType::Standard:
      case ContentType::Password:
        break;
    }
    if (!ok) continue;
    AppendUtf8(out, cp);
    ++count;
  }
  return out;
}

void InputField::SetText(std::string t, bool notify) {
  // Keep only what could have been typed.
  std::string saved = std::move(text_);
  int savedCaret = caret_;
  // Filter looks at text_ and caret_, so both are emptied to judge t as if typed into a blank
  // field. They are put back before the comparison below.
  text_.clear();
  caret_ = 0;
  std::string filtered = Filter(t, 0);
  text_ = std::move(saved);
  caret_ = savedCaret;
  if (filtered == text_) return;
  text_ = std::move(filtered);
  // Clamped before the event, so handlers find a caret that fits the new text: 5 becomes 3 for
  // "abc".
  caret_ = std::min(caret_, static_cast<int>(Utf8Length(text_)));
  if (notify) onValueChanged.Invoke(text_);
  UpdateDisplay();
}

void InputField::set_text(const std::string& t) { SetText(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { SetText(t, false); }

void InputField::Insert(const std::string& utf8) {
  // The display is not refreshed here; OnUpdateSelected does that once after the frame's input.
  std::string add = Filter(utf8, Utf8Length(text_));
  if (add.empty()) return;
  text_.insert(ByteOffset(text_, caret_), add);
  caret_ += static_cast<int>(Utf8Length(add));
  onValueChanged.Invoke(text_);
}

// Works in characters and leaves the caret at from. A start at or past the end is ignored, so
// Delete there does nothing and raises no event.
void InputField::Erase(int from, int count) {
  int len = static_cast<int>(Utf8Length(text_));
  if (from < 0 || count <= 0 || from >= len) return;
  size_t a = ByteOffset(text_, from), b = ByteOffset(text_, std::min(len, from + count));
  text_.erase(a, b - a);
  caret_ = from;
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  // A selection and a click can both arrive here. Running twice would overwrite originalText_ with
  // text already edited.
  if (focused_ || readOnly || !IsInteractable()) return;
  focused_ = true;
  originalText_ = text_;
  caret_ = static_cast<int>(Utf8Length(text_));
  if (World* w = world()) {
    blinkStart_ = static_cast<float>(w->time().unscaledTime);
    EventSystem::Of(*w).SetTextInputActive(true);
  }
  UpdateDisplay();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before any call out, so a nested deactivation returns at the guard and onEndEdit is
  // raised once.
  focused_ = false;
  if (World* w = world()) EventSystem::Of(*w).SetTextInputActive(false);
  UpdateDisplay();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnDisable() {
  // Ending the edit here keeps text input from staying on for a disabled field.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  World* w = world();
  if (!w) return;
  auto& es = EventSystem::Of(*w);
  bool typed = false;
  // The frame's text goes in before its keys, so a Backspace in the same frame removes the last
  // character just typed.
  if (!es.frameText().empty()) {
    Insert(es.frameText());
    typed = true;
  }
  for (UIKey key : es.frameKeys()) {
    switch (key) {
      case UIKey::Backspace:
        if (caret_ > 0) Erase(caret_ - 1, 1);
        break;
      case UIKey::Delete:
        Erase(caret_, 1);
        break;
      case UIKey::Left:
        caret_ = std::max(0, caret_ - 1);
        break;
      case UIKey::Right:
        caret_ = std::min(static_cast<int>(Utf8Length(text_)), caret_ + 1);
        break;
      case UIKey::Home:
        caret_ = 0;
        break;
      case UIKey::End:
        caret_ = static_cast<int>(Utf8Length(text_));
        break;
      case UIKey::Escape:
        // Escape restores the text from activation and then ends the edit like Return, so
        // onEndEdit receives the restored text.
        if (text_ != originalText_) {
          text_ = originalText_;
          caret_ = static_cast<int>(Utf8Length(text_));
          onValueChanged.Invoke(text_);
        }
        [[fallthrough]];
      case UIKey::Return:
        // Ending the edit deselects, which raises onEndEdit once.
        es.SetSelectedGameObject(nullptr);
        // Returns at once if the deselection already ended the edit; otherwise it ends it here,
        // for a field focused without being selected.
        DeactivateInputField();
        e.Use();
        UpdateDisplay();
        return;
    }
    typed = true;
  }
  if (typed) {
    // Restarting the blink keeps the caret visible while typing or moving.
    blinkStart_ = static_cast<float>(w->time().unscaledTime);
    e.Use();
  }
  UpdateDisplay();
}

// Creates the caret under the text on first need and stores it for later calls. It takes no ray
// casts, so it does not get in the way of clicks on the field.
Image* InputField::Caret() {
  if (Image* img = caret.get()) return img;
  Text* t = textComponent.get();
  if (!t) return nullptr;
  GameObject* go = GameObject::Create("Caret", &t->transform());
  go->AddComponent<RectTransform>();
  Image* img = go->AddComponent<Image>();
  img->raycastTarget = false;
  caret.Reset(img);
  return img;
}

void InputField::UpdateDisplay() {
  Text* t = textComponent.get();
  if (!t) return;
  t->supportRichText = false;  // what was typed is shown as typed
  // One star per character, not per byte, so the caret index also fits the masked layout.
  if (contentType == ContentType::Password)
    t->text = std::string(Utf8Length(text_), '*');
  else
    t->text = text_;
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());

  bool show = false;
  World* w = world();
  if (focused_ && w) {
    float now = static_cast<float>(w->time().unscaledTime);
    float period = caretBlinkRate > 0.0f ? 1.0f / caretBlinkRate : 0.0f;
    // Visible for the first half of each period: a rate of 2 gives 0.5 s, of which 0.25 s are
    // shown. A rate of zero or less keeps it steady.
    show = period <= 0.0f || std::fmod(now - blinkStart_, period) < period * 0.5f;
  }
  // Only a focused field creates a caret; otherwise an existing one is just hidden.
  Image* img = focused_ ? Caret() : caret.get();
  if (!img) return;
  if (img->gameObject().activeSelf() != show) img->gameObject().SetActive(show);
  if (!show) return;
  const TextLayout& l = t->layout();
  Vector2 pos = l.CaretPosition(static_cast<size_t>(caret_));
  auto s = t->GenerationSettings(Vector2(0.0f));
  float size = static_cast<float>(t->fontSize);
  float descent = s.font ? s.font->descent(size) : -0.2f * size;
  float height = s.font ? s.font->lineHeight(size) : size;
  if (l.characters.empty()) {
    // An empty text has no characters to place the caret after: use the alignment's edge.
    Vector2 ext = t->rectTransform() ? t->rectTransform()->rect().size() : Vector2(0.0f);
    Vector2 frac = AnchorFraction(t->alignment);
    pos.x = ext.x * frac.x;
    // With a rect 30 high, a line of 20 and middle alignment (0.5), top is 30 - 10 x 0.5 = 25,
    // which centres the line.
    float top = ext.y - (ext.y - height) * (1.0f - frac.y);
    pos.y = top - (s.font ? s.font->ascent(size) : 0.8f * size);
  }
  auto* rt = img->GetComponent<RectTransform>();
  // Anchors and pivot at the lower-left corner make the anchored position count from the text
  // rect's own corner.
  rt->anchorMin = rt->anchorMax = Vector2(0.0f);
  rt->pivot = Vector2(0.0f);
  rt->sizeDelta = Vector2(caretWidth, height);
  // Centres the caret's width on the gap between characters and drops its foot from the baseline
  // to the descent, which is negative.
  rt->set_anchoredPosition(Vector2(pos.x - caretWidth * 0.5f, pos.y + descent));
  img->color = caretColor;
}

void InputField::LateUpdate() { UpdateDisplay(); }

}  // namespace eng

#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/ui/enum_io.h"
#include "engine/ui/selectable.h"

namespace eng {

class Graphic;
class Image;
class Text;

// A one-line text entry. A tap focuses it (typed text and editing keys arrive through the
// event system while it is selected, and the platform's text input is switched on); Return or
// a tap elsewhere ends editing (onEndEdit), Escape ends it restoring the text it started with.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

  ObjectRef<Text> textComponent;
  ObjectRef<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;          // 0: no limit; counts characters, not bytes
  ContentType contentType = ContentType::Standard;
  bool readOnly = false;
  float caretBlinkRate = 0.85f;  // blinks per second
  float caretWidth = 2.0f;
  Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("text", text_);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
    v("contentType", contentType);
    v("readOnly", readOnly);
    v("caretBlinkRate", caretBlinkRate);
    v("caretWidth", caretWidth);
    v("caretColor", caretColor);
  }

  const std::string& text() const { return text_; }
  // Applies the limit and content type; raises onValueChanged when the text changes.
  void set_text(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }  // in characters

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::string Filter(const std::string& in, size_t existingChars) const;
  void Insert(const std::string& utf8);
  void Erase(int from, int count);
  void SetText(std::string t, bool notify);
  void UpdateDisplay();
  Image* Caret();

  std::string text_;
  std::string originalText_;  // restored by Escape
  bool focused_ = false;
  int caret_ = 0;
  float blinkStart_ = 0.0f;
  ObjectRef<Image> caret;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::InputField::ContentType, "Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric",
                  "Password");

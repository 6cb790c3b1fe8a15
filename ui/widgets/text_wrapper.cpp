/*
 * Copies one string into a list of text elements, leaving alone those that already show it.
 */
#include "ui/widgets/text_wrapper.h"

#include "engine/core/game_object.h"

namespace Ovix::MoxaToolkit::UI {

void TextWrapper::AutoFind() {
  if (!autoFind || autoFindDone_) return;
  // Text elements added below this object later are not picked up.
  autoFindDone_ = true;
  texts.clear();
  for (eng::Text* t : GetComponentsInChildren<eng::Text>(true)) texts.emplace_back(t);
}

void TextWrapper::set_text(const std::string& value) {
  AutoFind();
  text_ = value;
  for (auto& ref : texts)
    if (eng::Text* t = ref.get(); t && t->text != value) t->text = value;
}

}  // namespace Ovix::MoxaToolkit::UI

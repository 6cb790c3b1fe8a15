/*
 * Writes a marker's level label and its two state flags, which stay readable through the accessors
 * even without an animator.
 */
#include "ui/hud/ui_section.h"

#include <string>

#include "engine/core/game_object.h"

void UISection::SetLevel(int64_t level) {
  if (eng::GameObject* c = levelCont.get()) c->SetActive(true);
  if (auto* t = levelTxt.get()) t->set_text(std::to_string(level));
}

void UISection::Refresh(bool current, bool complete) {
  current_ = current;
  complete_ = complete;
  if (eng::Animator* a = anim.get()) {
    a->SetBool("Current", current);
    a->SetBool("Complete", complete);
  }
}

/*
 * Declares a marker whose owner pushes level and state into it; it looks nothing up by itself.
 */
#pragma once
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/core/reflect_refs.h"
#include "ui/widgets/text_wrapper.h"

// One marker of the section strip; its animator shows it current and/or complete.
class UISection : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Animator> anim;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> levelTxt;
  // SetLevel switches this on and nothing in the class switches it off, so a marker that is never
  // given a level keeps its initial state.
  eng::ObjectRef<eng::GameObject> levelCont;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("anim", anim);
    v("levelTxt", levelTxt);
    v("levelCont", levelCont);
  }

  void Setup() {}
  void SetLevel(int64_t level);
  void Refresh(bool current, bool complete);
  bool current() const { return current_; }
  bool complete() const { return complete_; }

 private:
  bool current_ = false;
  bool complete_ = false;
};

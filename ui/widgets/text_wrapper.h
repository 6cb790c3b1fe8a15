#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/text.h"

namespace Ovix::MoxaToolkit::UI {

// One text written into every text element on its object and below it (a label and its
// shadow, say). With autoFind the elements are collected once, at creation or at the first
// write, whichever comes first; otherwise `texts` is what the template lists.
class TextWrapper : public eng::Behaviour {
 public:
  bool autoFind = true;
  std::vector<eng::ObjectRef<eng::Text>> texts;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("autoFind", autoFind);
    v("texts", texts);
  }

  const std::string& text() const { return text_; }
  void set_text(const std::string& value);
  bool autoFindDone() const { return autoFindDone_; }

  void Awake() override { AutoFind(); }

 private:
  void AutoFind();
  std::string text_;
  bool autoFindDone_ = false;
};

}  // namespace Ovix::MoxaToolkit::UI

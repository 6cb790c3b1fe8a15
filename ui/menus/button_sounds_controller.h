#pragma once
#include "engine/core/reflect_refs.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/core/unique_instance.h"

// The one click sound of the scene, played by every ButtonClickSound.
class ButtonSoundsController : public Ovix::MoxaToolkit::UniqueInstance<ButtonSoundsController> {
 public:
  Ovix::MoxaToolkit::SFX clickSound;
  int clicks = 0;  // plays so far (the debug panel and tests read it)

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<ButtonSoundsController>::Reflect(v);
    v("clickSound", clickSound);
  }

  void OnButtonClick();
};

#pragma once
#include <cstdint>

#include "app/achievements/game_achievements_def.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/image.h"
#include "ui/widgets/text_wrapper.h"

// One line of the achievements list: name, what it asks, progress as a bar and "n / target",
// and a star once done (a lock before).
class UIAchievementRow : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> title;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> description;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> progress;
  eng::ObjectRef<eng::Image> fill;
  eng::ObjectRef<eng::GameObject> doneIcon;
  eng::ObjectRef<eng::GameObject> lockedIcon;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("title", title);
    v("description", description);
    v("progress", progress);
    v("fill", fill);
    v("doneIcon", doneIcon);
    v("lockedIcon", lockedIcon);
  }

  void Setup(const GameAchievementDef& def, int32_t progressCount);
};

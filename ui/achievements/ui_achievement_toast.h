#pragma once
#include <string>
#include <vector>

#include "app/achievements/game_achievements_controller.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/audio/sfx.h"
#include "ui/widgets/text_wrapper.h"

// A banner over the race screens for each completed achievement, one after the other, for
// `duration` seconds of real time each (it shows through a paused game too).
class UIAchievementToast : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::GameObject> panel;  // shown while announcing
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> title;
  float duration = 2.5f;
  Ovix::MoxaToolkit::SFX sound;
  // None: the scene's tracker.
  eng::ObjectRef<GameAchievementsController> achievements;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("panel", panel);
    v("title", title);
    v("duration", duration);
    v("sound", sound);
    v("achievements", achievements);
  }

  bool showing() const { return showing_; }
  const std::string& shownTitle() const { return shown_; }
  size_t waiting() const { return queue_.size() - next_; }

  void Announce(const GameAchievementDef& def);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void ShowNext();
  eng::ObjectRef<GameAchievementsController> subscribed_;
  std::vector<std::string> queue_;
  size_t next_ = 0;
  std::string shown_;
  bool showing_ = false;
  float left_ = 0;
};

#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/achievements/achievements_data.h"
#include "toolkit/achievements/i_social_achievements_provider.h"

namespace Ovix::MoxaToolkit::Achievements {

// The tracker: counts a game's events into the progress of its achievements, and logs,
// announces and reports each completion once. The game says where the progress lives, how it is
// saved and which of its events feed which condition.
template <class AchievementsDefType, class AchievementDefType, class ConditionType>
class AchievementsControllerBase : public eng::Behaviour {
 public:
  using OnAchievementDone = eng::Event<const AchievementDefType&>;

  eng::ObjectRef<AchievementsDefType> definition;
  ISocialAchievementsProvider* socialProvider = nullptr;  // optional; set by code
  OnAchievementDone onAchievementDone;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("definition", definition);
  }

  const AchievementDefType* GetAchievementDef(const std::string& id) const {
    const AchievementsDefType* def = definition.get();
    if (!def) return nullptr;
    for (const AchievementDefType& a : def->achievements)
      if (a.id == id) return &a;
    return nullptr;
  }

  static bool IsDone(const AchievementDefType& def, const AchievementState& state) {
    return state.progress >= def.targetCount;
  }

  // The state of ach; when it has none yet and create is set, a new one at 0 (appended: earlier
  // pointers into the list may no longer hold).
  AchievementState* GetState(const AchievementDefType& ach, bool create) {
    auto& states = GetAchievementsData().states;
    for (AchievementState& s : states)
      if (s.id == ach.id) return &s;
    if (!create) return nullptr;
    states.push_back(AchievementState{ach.id, 0});
    return &states.back();
  }

  void UnlockAll() {
    if (const AchievementsDefType* def = definition.get())
      for (const AchievementDefType& a : def->achievements) Update(a, [&](int64_t) { return int64_t{a.targetCount}; });
    SaveAchievementsData();
  }

  // Every unfinished achievement of this kind takes newValue (capped at its target), lower or
  // higher than its progress.
  void SetType(ConditionType type, int32_t newValue) {
    if (const AchievementsDefType* def = definition.get())
      for (const AchievementDefType& a : def->achievements)
        if (a.conditionType == type) Update(a, [&](int64_t) { return int64_t{newValue}; });
    SaveAchievementsData();
  }

  void Start() override {
    if (socialProvider) {
      eng::ObjectRef<AchievementsControllerBase> self(this);
      socialProvider->Load([self] {
        if (self) self->ReportAll();
      });
    }
    ListenToEvents();
  }

 protected:
  virtual AchievementsData& GetAchievementsData() = 0;
  virtual void SaveAchievementsData() = 0;
  virtual void ListenToEvents() = 0;

  void IncrementType(ConditionType type, int32_t incCount) {
    if (const AchievementsDefType* def = definition.get())
      for (const AchievementDefType& a : def->achievements)
        if (a.conditionType == type) Update(a, [&](int64_t p) { return p + incCount; });
    SaveAchievementsData();
  }

 private:
  template <class F>
  void Update(const AchievementDefType& a, F next) {
    AchievementState* s = GetState(a, true);
    if (IsDone(a, *s)) return;
    s->progress = static_cast<int32_t>(std::clamp<int64_t>(next(int64_t{s->progress}), 0, std::max(a.targetCount, 0)));
    if (!IsDone(a, *s)) return;
    eng::Debug::Log("Achievement " + s->id + " done", this);
    if (socialProvider) socialProvider->ReportAchievement(a.platformId, 100.0);
    onAchievementDone.Invoke(a);
  }

  // Once the platform has loaded: every completed achievement again, silently.
  void ReportAll() {
    const AchievementsDefType* def = definition.get();
    if (!def || !socialProvider) return;
    for (const AchievementDefType& a : def->achievements)
      if (const AchievementState* s = GetState(a, false); s && IsDone(a, *s))
        socialProvider->ReportAchievement(a.platformId, 100.0);
  }
};

}  // namespace Ovix::MoxaToolkit::Achievements

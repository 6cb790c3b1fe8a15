#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "match/fwd.h"

// Reports race starts and ends to the SDK adapter, with the level text "level_<n>" (n counted
// from 1) and the race score.
class AnalyticsController : public eng::Behaviour {
 public:
  eng::ObjectRef<CoreController> core;

  static std::string LevelText(int64_t levelIndex);

  void Start() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("core", core);
  }

 private:
  void OnGameStarted();
  void OnGameWon() { Finished(true); }
  void OnGameOver() { Finished(false); }
  void Finished(bool won);
};

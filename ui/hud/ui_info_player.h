/*
 * Declares the panel that turns a rider's movement into counters, gauges and a needle angle. The
 * race screen hands over the rider through SetPlayer, and Update reads the movement from then on.
 * The public fields are the widgets and settings that Reflect visits by name; the private ones
 * hold the state of the current rider.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "race/characters/fwd.h"
#include "rider/movement/fwd.h"
#include "ui/widgets/ui_incrementable_counter.h"
#include "ui/widgets/ui_incrementable_gauge.h"

// The rider panel of the race screen: speedometer (number and needle), distance run and its
// share of the track, the best distance's marker, the fuel gauge, and the "Perfect" / "Bad"
// texts after a judged landing.
class UIInfoPlayer : public eng::Behaviour {
 public:
  // Scales the speed number only, not the needle: at 2, a speed of 20 reads 40.
  float ratioMulti = 2.0f;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> speedText;
  eng::ObjectRef<eng::Transform> pivotNeedle;
  // Degrees swept at full speed; Update applies them negated.
  float maxRotationNeedle = 240.0f;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> distanceText;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> prctDistanceText;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableGauge> gaugeDistance;
  eng::ObjectRef<eng::GameObject> parentBestScore;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> prctBestDistanceText;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableGauge> gaugeBestDistance;
  eng::ObjectRef<eng::Animator> animText;
  // One entry of the matching list is picked at random for each landing.
  std::vector<eng::ObjectRef<eng::GameObject>> listOnActionGroundGood;
  std::vector<eng::ObjectRef<eng::GameObject>> listOnActionGroundBad;
  float actionGroundTextDuration = 1.0f;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableGauge> fuel;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("ratioMulti", ratioMulti);
    v("speedText", speedText);
    v("pivotNeedle", pivotNeedle);
    v("maxRotationNeedle", maxRotationNeedle);
    v("distanceText", distanceText);
    v("prctDistanceText", prctDistanceText);
    v("gaugeDistance", gaugeDistance);
    v("parentBestScore", parentBestScore);
    v("prctBestDistanceText", prctBestDistanceText);
    v("gaugeBestDistance", gaugeBestDistance);
    v("animText", animText);
    v("listOnActionGroundGood", listOnActionGroundGood);
    v("listOnActionGroundBad", listOnActionGroundBad);
    v("actionGroundTextDuration", actionGroundTextDuration);
    v("fuel", fuel);
  }

  // Can be called again for another rider, as the old subscription is dropped first. A null player
  // leaves Update idle, and a best of 0 or less hides the marker.
  void SetPlayer(::Player* player, int64_t bestScore);
  ::Player* player() const { return player_.get(); }
  bool isActiveCHeckDisable() const { return isActiveCHeckDisable_; }
  float needleAngle() const { return needleAngle_; }

  void Update() override;
  void OnDestroy() override;

  // Only good decides which list is used; the text is ignored.
  void OnTriggerActionGround(const std::string& text, bool good);

 private:
  void ResetPanel();
  void UpdateBestScore();
  void Unsubscribe();
  PlayerMovement* Movement() const;
  eng::ObjectRef<::Player> player_;
  // The movement that currently holds the landing handler, or null when there is none.
  eng::ObjectRef<PlayerMovement> subscribed_;
  int64_t bestScore_ = 0;
  float perfectTextTimer_ = 0.0f;
  // True while a landing text is being timed; perfectTextTimer_ runs down only then.
  bool isActiveCHeckDisable_ = false;
  // Degrees, from 0 at rest down to -maxRotationNeedle.
  float needleAngle_ = 0.0f;
};

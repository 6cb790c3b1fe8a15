/*
 * Shows a hint after a delay and then moves its hand on a timer. Setup hides and arms it, Update
 * disarms and shows it once the delay has passed, and the same Update goes on to place the hand.
 */
#include "ui/tuto_overlay/launch_tuto.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/random/moxa_random.h"

using Ovix::MoxaToolkit::MoxaRandom;

void LaunchTuto::Setup(int32_t currentLevel, eng::Object*) {
  currentLevel_ = currentLevel;
  // Hide clears armed_, so arming has to come after it.
  Hide();
  armed_ = true;
  setupTime_ = eng::Time::time();
}

void LaunchTuto::Hide() {
  armed_ = false;
  if (eng::GameObject* v = visual.get(); v && v->activeSelf()) v->SetActive(false);
}

void LaunchTuto::Show() {
  // The lowest float makes the elapsed time exceed changePosDelay, so the first move does not
  // wait.
  lastChange_ = -std::numeric_limits<float>::max();
  if (eng::GameObject* v = visual.get(); v && !v->activeSelf()) v->SetActive(true);
}

void LaunchTuto::Update() {
  eng::GameObject* v = visual.get();
  if (!v) return;
  const float now = eng::Time::time();
  if (armed_ && !v->activeSelf() && now - setupTime_ >= showDelay) {
    armed_ = false;
    Show();
  }
  if (!v->activeInHierarchy() || now - lastChange_ <= changePosDelay) return;
  if (eng::GameObject* hand = tapHand.get()) {
    hand->SetActive(false);
    hand->SetActive(true);
  }
  if (eng::Transform* cont = tapHandCont.get()) {
    const eng::Vector3 c = centerRef ? centerRef->localPosition() : eng::Vector3(0);
    const float x = MoxaRandom::MinMax(-randomPosDelta.x, randomPosDelta.x);
    const float y = MoxaRandom::MinMax(-randomPosDelta.y, randomPosDelta.y);
    cont->set_localPosition(c + eng::Vector3(x, y, 0));
  }
  lastChange_ = now;
}

/*
 * Forwards static calls to the clocks of the current world, so a World must exist before any of
 * them is used. While a fixed step runs, time, timeAsDouble and deltaTime switch to the fixed
 * values; the other getters do not.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace eng {

namespace {
TimeState& T() { return World::Get().time(); }
}  // namespace

float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero, negative and NaN steps become 1e-5, which keeps the step positive for Tick's loop.
void Time::set_fixedDeltaTime(float dt) { T().fixedDeltaTime = dt > 1e-5f ? dt : 1e-5f; }
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0, so game time can pause but not run backwards.
void Time::set_timeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::set_maximumDeltaTime(float s) { T().maximumDeltaTime = s; }
int64_t Time::frameCount() { return T().frameCount; }

}  // namespace eng

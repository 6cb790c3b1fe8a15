/*
 * Forwards what a component asks for to its GameObject and, through that, to the World. A
 * behaviour holds its own enabled flag, while the world is told of changes to it and starts and
 * stops the routines.
 */
#include "engine/core/component.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
// Null until the component is attached; transform() and tag() need an attached one.
World* Component::world() const { return gameObject_ ? gameObject_->world() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }

Behaviour::~Behaviour() = default;

void Behaviour::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Outside the live scene only the flag changes. It is stored first, so it is already current
  // when the world is called.
  if (World* w = world(); w && gameObject().IsInLiveScene()) w->OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  World* w = world();
  if (!w || !gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject().name() + "' is inactive!",
                    this);
    return {};
  }
  return w->StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& c) {
  detail::RoutineRecord* rec = c.Live();
  if (!rec) return;
  if (World* w = world()) w->StopRoutine(rec);
}

void Behaviour::StopAllCoroutines() {
  if (World* w = world()) w->StopRoutinesOf(*this);
}

bool Coroutine::IsRunning() const {
  detail::RoutineRecord* rec = Live();
  return rec && !rec->dead;
}

}  // namespace eng

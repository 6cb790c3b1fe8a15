/*
 * Keeps a list of named handlers and runs those whose name matches an incoming clip event. Names
 * need not be unique: matching handlers run in the order they were registered, and unregistering a
 * name removes them all.
 */
#include "engine/animation/animation_event_receiver.h"

#include <algorithm>

namespace eng {

void AnimationEventReceiver::RegisterEvent(std::string name, std::function<void()> fn) {
  RegisterEvent(std::move(name),
                std::function<void(const AnimationEvent&)>([fn = std::move(fn)](const AnimationEvent&) {
                  if (fn) fn();
                }));
}

void AnimationEventReceiver::RegisterEvent(std::string name, std::function<void(const AnimationEvent&)> fn) {
  handlers_.emplace_back(std::move(name), std::move(fn));
}

void AnimationEventReceiver::UnregisterEvent(const std::string& name) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == name; });
}

bool AnimationEventReceiver::HasEvent(const std::string& name) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h.first == name; });
}

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& e) {
  // A snapshot: a handler may register or unregister events.
  std::vector<std::function<void(const AnimationEvent&)>> run;
  // Handlers that hold no function are left out, so they do not count as having received the
  // event.
  for (auto& [name, fn] : handlers_)
    if (name == e.functionName && fn) run.push_back(fn);
  // A handler unregistered by an earlier one still runs for this event; a newly registered one
  // waits for the next.
  for (auto& fn : run) fn(e);
  return !run.empty();
}

}  // namespace eng

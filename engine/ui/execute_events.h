#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {

// Dispatch of handler calls onto objects.
class ExecuteEvents {
 public:
  // Handlers of type H on go that may receive events (enabled behaviours on an active object).
  template <class H>
  static std::vector<H*> Handlers(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (auto& c : go->components()) {
      auto* h = dynamic_cast<H*>(c.get());
      if (!h) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      out.push_back(h);
    }
    return out;
  }
  template <class H>
  static bool CanHandle(GameObject* go) {
    return !Handlers<H>(go).empty();
  }
  // Calls f(handler) on every handler of go; true when there was one.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& f) {
    auto hs = Handlers<H>(go);
    ObjectRef<GameObject> keep(go);
    for (H* h : hs) {
      if (!keep) break;  // a handler destroyed the object
      f(*h);
    }
    return !hs.empty();
  }
  // The first object from go upwards with a handler of type H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
      if (CanHandle<H>(g)) return g;
    return nullptr;
  }
  // Executes on the first object upwards that handles H and returns it (null when none).
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, f);
    return target;
  }
};

}  // namespace eng

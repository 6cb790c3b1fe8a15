#include "toolkit/pooling/pooled_object.h"

#include "engine/core/component_type.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "toolkit/pooling/pooled_object_listener.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::MoxaToolkit::Pooling {

void PooledObject::Use() {
  used = true;
  Notify(&PooledObjectListener::OnReset);
}

void PooledObject::Release() {
  used = false;
  Notify(&PooledObjectListener::OnRelease);
}

void PooledObject::CollectListeners(std::vector<Listener>& out) {
  out.clear();
  // Depth-first pre-order, inactive objects included, on an explicit stack. Rebuilt whenever
  // the tree changes (a spawner inside it), so it reuses its storage too.
  auto& stack = walk_;
  stack.clear();
  stack.push_back(&gameObject());
  while (!stack.empty()) {
    const eng::GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->components())
      if (auto* l = eng::ComponentAs<PooledObjectListener>(*c); l && !c->destroyed())
        out.push_back({eng::ObjectRef<eng::Component>(c.get()), l});
    const auto& children = g->transform().children();
    for (size_t i = children.size(); i-- > 0;) stack.push_back(children[i].get());
  }
}

void PooledObject::Notify(void (PooledObjectListener::*fn)()) {
  // The list is fixed before the first call: a listener may spawn or release objects inside the
  // tree. A nested notification of this same tree gets a list of its own.
  if (notifying_ > 0) {
    std::vector<Listener> own;
    CollectListeners(own);
    for (auto& e : own)
      if (e.component) (e.listener->*fn)();
    return;
  }
  const uint64_t version = gameObject().structureVersion();
  if (listenersVersion_ != version) {
    CollectListeners(listeners_);
    listenersVersion_ = version;
  }
  const eng::ObjectRef<PooledObject> self(this);
  // Left by return or by a throwing listener; this object may be gone by then.
  struct Depth {
    const eng::ObjectRef<PooledObject>& self;
    int& n;
    ~Depth() {
      if (self) --n;
    }
  } depth{self, ++notifying_};
  for (size_t i = 0; i < listeners_.size(); ++i) {
    const Listener e = listeners_[i];
    if (e.component) (e.listener->*fn)();
    if (!self) return;  // a listener destroyed this object
  }
}

void PooledObject::OnDestroy() {
  if (poolId == -1) return;
  eng::Debug::LogWarning("Pooled object " + gameObject().name() +
                             "destroyed whereas not ready. You should not destroy a pooled , but use the PoolsManager",
                         this);
  // Keep the pool's bookkeeping true: a destroyed copy is neither free nor in use.
  if (PoolsManager* m = PoolsManager::Instance()) m->Forget(*this);
}

}  // namespace Ovix::MoxaToolkit::Pooling

#pragma once
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "toolkit/pooling/pooled_object_listener.h"
#include "toolkit/pooling/prefab_spawer_utils.h"

namespace Ovix::MoxaToolkit {

// Keeps one copy of a template as its child, made through the pool. Inside a pooled object it
// follows the copy's life: cleaned on release, spawned again on reuse. T is a component type
// or eng::GameObject.
template <class T>
class GenericPrefabSpawner : public eng::Behaviour, public Pooling::PooledObjectListener {
 public:
  eng::ObjectRef<T> prefab;
  eng::ObjectRef<T> instance;  // the copy spawned, if any
  bool spawnOnAwake = true;
  bool spawnOnAwakeEditor = true;  // for the tools' edit mode, where the game is not running

  void Awake() override {
    if (spawnOnAwake || (!eng::Application::isPlaying() && spawnOnAwakeEditor)) Spawn();
  }

  // Without a template nothing happens and the previous copy stays.
  void Spawn() {
    if (!prefab) return;
    Clean();
    instance.Reset(PrefabSpawerUtils::SpawnPrefab(prefab.get(), transform()));
    OnSpawned();
  }

  void OnRelease() override { Clean(); }
  void OnReset() override { Spawn(); }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("prefab", prefab);
    v("instance", instance);
    v("spawnOnAwake", spawnOnAwake);
    v("spawnOnAwakeEditor", spawnOnAwakeEditor);
  }

 protected:
  void Clean() {
    PrefabSpawerUtils::Clean(transform(), instance.get());
    instance.Reset();
  }
  // Called after each spawn.
  virtual void OnSpawned() {}
};

}  // namespace Ovix::MoxaToolkit

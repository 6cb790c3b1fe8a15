#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time_state.h"
#include "engine/core/type_id.h"
#include "engine/core/world_system.h"

namespace eng {

class Behaviour;
class Component;
class GameObject;
class PrefsStore;
class Transform;

struct WorldConfig {
  std::string dataDir;     // empty: XDG data dir (see Application::DefaultDataDir)
  std::string contentDir;  // empty: DOWNSLIDE_CONTENT_DIR or the build's content folder
  bool headless = true;
  uint32_t seed = 0;  // seed of the global decor generator; 0 = from the platform clock
};

// Owns the scene and runs one frame with Tick(realDeltaSeconds). One world is current at a time.
class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  static World& Get();  // asserts that a world exists

  const WorldConfig& config() const { return config_; }
  Scene& scene() { return *scene_; }
  Scene& assetScene() { return *assetScene_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  PrefsStore& prefs();

  // One frame: events, fixed steps, Start/Update and routines, LateUpdate, render,
  // end-of-frame routines, deferred destroys.
  void Tick(float realDeltaSeconds);
  // Steps n frames of fixedDelta each (headless tests and --frames).
  void Run(int frames, float delta = 1.0f / 60.0f);

  // Deferred to the end of the frame. Destroying an object destroys its children.
  void Destroy(Object* obj, float delaySeconds = 0);
  void DestroyImmediate(Object* obj);

  // Application notifications, delivered to every active behaviour.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void NotifyQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  template <class T>
  T* GetSystem() const {
    const uint32_t id = TypeId<T>();
    return id < systemIndex_.size() ? static_cast<T*>(systemIndex_[id]) : nullptr;
  }
  template <class T, class... A>
  T& GetOrAddSystem(A&&... args) {
    if (T* s = GetSystem<T>()) return *s;
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = p.get();
    AddSystem(TypeId<T>(), std::move(p));
    return *raw;
  }
  // Per-type world-owned singletons that are not systems (resources cache, input state, ...).
  template <class T>
  T& Service() {
    const uint32_t id = TypeId<T>();
    if (id < services_.size() && services_[id]) return *static_cast<T*>(services_[id].get());
    auto holder = std::shared_ptr<T>(new T());
    T* raw = holder.get();
    if (services_.size() <= id) services_.resize(id + 1);  // after the constructor, which may add others
    services_[id] = std::move(holder);
    return *raw;
  }

  // Behaviours in creation order (nulls where destroyed), for systems that iterate them.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  size_t routineCount() const;
  int64_t fixedStepCount() const { return fixedStepCount_; }

  // Internal hooks used by GameObject/Behaviour.
  uint64_t NextSeq() { return nextSeq_++; }
  void OnComponentAdded(Component* c);
  void OnActivationChanged(GameObject& root);  // activeInHierarchy may have changed below root
  void OnBehaviourEnabledChanged(Behaviour& b);
  Coroutine StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(detail::RoutineRecord* rec);
  void StopRoutinesOf(Behaviour& owner);
  void OnRoutineAwait(detail::RoutineRecord* rec);
  detail::RoutineRecord* StartChildRoutine(detail::RoutineRecord* parent, Routine child);

 private:
  struct DelayedDestroy {
    ObjectRef<Object> obj;
    double at;
  };
  void AddSystem(uint32_t typeId, std::unique_ptr<WorldSystem> s);
  void RunPendingStarts();
  void ResumeRoutines(WaitKind phase);
  void Resume(detail::RoutineRecord* rec);
  void FinishRoutine(detail::RoutineRecord* rec);
  static void DetachFromParent(detail::RoutineRecord& rec);
  void CompactRoutines();
  std::unique_ptr<detail::RoutineRecord> NewRoutineRecord();
  void CompactBehaviours();
  void ProcessDestroys();
  void DestroyNow(Object* obj);
  void DestroyGameObjectTree(GameObject& go);
  void DestroyComponentNow(Component* c);
  void SendEnableCallbacks(Behaviour* b);
  void SendDisable(Behaviour* b);
  // Pre-order over root and the descendants descend() lets it enter, on an explicit stack (no
  // recursion, so deep trees are fine); visit must not change the tree.
  template <class Visit, class Descend>
  void WalkPreOrder(GameObject& root, Visit&& visit, Descend&& descend);

  WorldConfig config_;
  World* previous_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> assetScene_;
  TimeState time_;
  std::unique_ptr<PrefsStore> prefs_;

  std::vector<Behaviour*> behaviours_;
  size_t nullBehaviours_ = 0;
  uint64_t nextSeq_ = 1;
  std::vector<ObjectRef<Behaviour>> pendingStart_;
  std::vector<ObjectRef<Behaviour>> startBatch_;  // the batch RunPendingStarts works on

  // Scratch lists reused by every walk, so steady frames allocate nothing. Each walk uses the
  // part above the size it found and shrinks back to it: nested walks (a callback that
  // activates, deactivates or destroys) stack on top.
  std::vector<GameObject*> walkStack_;
  std::vector<ObjectRef<Behaviour>> callbackScratch_;

  std::vector<std::unique_ptr<detail::RoutineRecord>> routines_;
  std::vector<std::unique_ptr<detail::RoutineRecord>> pendingRoutines_;
  bool routinesDirty_ = false;
  std::vector<detail::RoutineRecord*> childStarts_;
  std::vector<std::unique_ptr<detail::RoutineRecord>> spareRoutines_;  // finished, for reuse
  int64_t fixedStepCount_ = 0;

  std::vector<DelayedDestroy> destroyQueue_;
  std::vector<DelayedDestroy> destroyBatch_;  // the queue ProcessDestroys works on
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  // Indexed by TypeId; null where the world has none of that type.
  std::vector<WorldSystem*> systemIndex_;
  std::vector<std::shared_ptr<void>> services_;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

}  // namespace eng

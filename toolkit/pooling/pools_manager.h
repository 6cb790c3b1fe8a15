#pragma once
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/types.h"
#include "toolkit/core/unique_instance.h"
#include "toolkit/pooling/pooled_object.h"

namespace Ovix::MoxaToolkit::Pooling {

// The pool service: per template, a list of free copies (inactive, parked under
// poolsContainer) and a set of copies in use. The static operations work with or without a
// manager in the scene and with templates that are not poolable: they fall back to plain
// copying and destroying, so callers use the same two operations everywhere.
class PoolsManager : public UniqueInstance<PoolsManager> {
 public:
  struct PreloadPrefab {
    eng::ObjectRef<PooledObject> prefab;  // the template's PooledObject
    int32_t preloadCount = 0;

    template <class V>
    void Reflect(V& v) {
      v("prefab", prefab);
      v("preloadCount", preloadCount);
    }
  };

  // Free copies, oldest release first. A vector with a moving head: getting and releasing reuse
  // its storage, so a steady pool allocates nothing.
  class FreeQueue {
   public:
    void push_back(eng::ObjectRef<PooledObject> r) {
      // Full with popped slots at the front: shift down rather than grow, so the storage never
      // grows past the pool's size (a pool at its size releases without allocating).
      if (items_.size() == items_.capacity() && head_ > 0) {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
      }
      items_.push_back(r);
    }
    void reserve(size_t n) { items_.reserve(n); }
    eng::ObjectRef<PooledObject> pop_front();
    size_t size() const { return items_.size() - head_; }
    bool empty() const { return size() == 0; }
    void clear() {
      items_.clear();
      head_ = 0;
    }
    auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const { return items_.end(); }

   private:
    std::vector<eng::ObjectRef<PooledObject>> items_;
    size_t head_ = 0;
  };

  struct Pool {
    int32_t id = -1;  // equal to the map key: the template object's instance id
    eng::ObjectRef<PooledObject> prefab;
    FreeQueue freeObjects;
    // Copies in use, in no particular order; each copy knows its index (swap-removal).
    std::vector<eng::ObjectRef<PooledObject>> usedObjets;
    int32_t totalObjectsCount = 0;  // copies made since start-up or the last Clear; next name suffix
  };

  eng::ObjectRef<eng::Transform> poolsContainer;
  std::vector<PreloadPrefab> preloadPrefabs;

  // A copy of `prefab`'s object under parent (local placement), returned as its T component;
  // `startActive` false gives a copy that has run none of its start-up work. T is a component
  // type or eng::GameObject.
  template <class T>
  static T* InstantiatePrefab(T* prefab, eng::Transform* parent, const eng::Vector3& position = eng::Vector3(0),
                              const eng::Quaternion& rotation = eng::Quaternion(1, 0, 0, 0), bool startActive = false);
  // Back to its pool when it is a pool copy and a manager exists, else destroyed at the end of
  // the frame.
  static void ReleaseObject(eng::GameObject* obj);
  static void ReleasePooledObject(PooledObject* pooledObject);
  // Waits `delay` seconds of game time, then ReleaseObject(go). The caller starts it.
  static eng::Routine DelayReleaseObject(eng::ObjectRef<eng::GameObject> go, float delay);
  // Releases every in-use PooledObject on parent and below, inactive ones included.
  static void ReleaseAllPooledChildren(eng::Transform& parent);

  // The preload list becomes one entry per pool with its peak count.
  void SaveCurrentToPreloading();

  // Pools by id, in creation order.
  const Pool* FindPool(int32_t id) const;
  std::vector<const Pool*> Pools() const;

  // Bookkeeping for a copy destroyed behind the pool's back.
  void Forget(const PooledObject& obj);

  void OnDestroy() override;
  void OnApplicationQuit() override;

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<PoolsManager>::Reflect(v);
    v("poolsContainer", poolsContainer);
    v("preloadPrefabs", preloadPrefabs);
  }

 protected:
  void AwakeInstance() override;

 private:
  static int32_t GetPrefabPoolId(const PooledObject& prefab) { return prefab.gameObject().InstanceId(); }
  static int32_t GetPoolId(const PooledObject& obj) { return obj.PoolId(); }
  Pool& GetPoolFromPrefab(PooledObject& prefab);
  PooledObject* GetObjectFromPrefab(PooledObject& prefab, eng::Transform* parent, const eng::Vector3& position,
                                    const eng::Quaternion& rotation, bool startActive);
  PooledObject* InstantiateObjectForPool(Pool& pool, PooledObject& prefab, eng::Transform* parent, bool startActive);
  void GrowPool(Pool& pool, PooledObject& prefab, int32_t num);
  void ReleaseObject(PooledObject& pooledObject);
  void Clear();
  static void MarkUsed(Pool& pool, PooledObject& obj);
  static void UnmarkUsed(Pool& pool, const PooledObject& obj);
  static eng::GameObject* PlainCopy(const eng::GameObject& prefab, eng::Transform* parent, const eng::Vector3& position,
                                    const eng::Quaternion& rotation, bool startActive);
  static PooledObject* FromPool(eng::GameObject& prefabObject, eng::Transform* parent, const eng::Vector3& position,
                                const eng::Quaternion& rotation, bool startActive, bool& pooled);

  std::unordered_map<int32_t, Pool> pools;
  std::vector<int32_t> poolOrder_;
};

template <class T>
T* PoolsManager::InstantiatePrefab(T* prefab, eng::Transform* parent, const eng::Vector3& position,
                                   const eng::Quaternion& rotation, bool startActive) {
  if (!prefab) return nullptr;
  eng::GameObject* prefabObject;
  if constexpr (std::is_same_v<T, eng::GameObject>)
    prefabObject = prefab;
  else
    prefabObject = &prefab->gameObject();

  bool pooled = false;
  eng::GameObject* copy = nullptr;
  if (PooledObject* po = FromPool(*prefabObject, parent, position, rotation, startActive, pooled); pooled)
    copy = po ? &po->gameObject() : nullptr;
  else
    copy = PlainCopy(*prefabObject, parent, position, rotation, startActive);
  if (!copy) return nullptr;
  if constexpr (std::is_same_v<T, eng::GameObject>)
    return copy;
  else
    return copy->GetComponent<T>();
}

}  // namespace Ovix::MoxaToolkit::Pooling

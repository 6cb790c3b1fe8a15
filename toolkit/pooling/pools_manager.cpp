/*
 * Hands out copies of template objects and takes them back for reuse, with one pool per template,
 * keyed by the template object's instance id. A request runs from FromPool to GetObjectFromPrefab,
 * which revives the oldest free copy or instantiates a new one. A return ends in the ReleaseObject
 * overload taking a PooledObject, which parks the copy under poolsContainer. MarkUsed and
 * UnmarkUsed keep the in-use list in step on both paths, while PlainCopy and eng::Destroy serve
 * objects that no pool handles.
 */
#include "toolkit/pooling/pools_manager.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/instantiate.h"

namespace Ovix::MoxaToolkit::Pooling {

// `pooled` tells a null result apart from a refusal: while it is false the caller makes a plain
// copy instead. A template without a PooledObject is refused silently, a missing manager with a
// warning.
PooledObject* PoolsManager::FromPool(eng::GameObject& prefabObject, eng::Transform* parent,
                                     const eng::Vector3& position, const eng::Quaternion& rotation, bool startActive,
                                     bool& pooled) {
  pooled = false;
  PooledObject* po = prefabObject.GetComponent<PooledObject>();
  if (!po) return nullptr;
  PoolsManager* manager = Instance();
  if (!manager) {
    eng::Debug::LogWarning("Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene",
                           &prefabObject);
    return nullptr;
  }
  pooled = true;
  return manager->GetObjectFromPrefab(*po, parent, position, rotation, startActive);
}

eng::GameObject* PoolsManager::PlainCopy(const eng::GameObject& prefab, eng::Transform* parent,
                                         const eng::Vector3& position, const eng::Quaternion& rotation,
                                         bool startActive) {
  eng::GameObject* copy = eng::Instantiate(prefab, parent, false);
  // Placed before SetActive, so a copy activated here is already in position.
  copy->transform().SetLocalPositionAndRotation(position, rotation);
  copy->SetActive(startActive);
  return copy;
}

// Precondition: the queue is not empty, as the slot at head_ is read unchecked.
eng::ObjectRef<PooledObject> PoolsManager::FreeQueue::pop_front() {
  eng::ObjectRef<PooledObject> r = items_[head_++];
  // Shifting down once the head passes the middle keeps pops O(1) on average and the storage
  // bounded by the peak count.
  if (head_ * 2 >= items_.size()) {
    // With 5 items, head_ passes 1 and 2 without a shift; at 3, 6 >= 5 holds, so three slots go
    // and the two live ones move to the front.
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  return r;
}

void PoolsManager::MarkUsed(Pool& pool, PooledObject& obj) {
  // Read before the append, because the current size is the index the new entry gets.
  obj.usedSlot_ = static_cast<int32_t>(pool.usedObjets.size());
  pool.usedObjets.emplace_back(&obj);
}

void PoolsManager::UnmarkUsed(Pool& pool, const PooledObject& obj) {
  const auto slot = static_cast<size_t>(obj.usedSlot_);
  // A free copy has slot -1, and Forget also calls this for free copies, so an unlisted object
  // must be a no-op. The pointer check keeps a stale slot from removing another copy.
  if (obj.usedSlot_ < 0 || slot >= pool.usedObjets.size() || pool.usedObjets[slot].raw() != &obj) return;
  // Swap-removal: taking A out of [A, B, C] copies C into slot 0, sets C's slot to 0 and drops the
  // tail, leaving [C, B]. When obj is itself the last entry, nothing has moved and no slot needs
  // updating.
  pool.usedObjets[slot] = pool.usedObjets.back();
  if (PooledObject* moved = pool.usedObjets[slot].get(); moved && moved != &obj)
    moved->usedSlot_ = static_cast<int32_t>(slot);
  pool.usedObjets.pop_back();
  obj.usedSlot_ = -1;
}

// The returned reference survives the creation of further pools, since unordered_map does not move
// its elements when it rehashes.
PoolsManager::Pool& PoolsManager::GetPoolFromPrefab(PooledObject& prefab) {
  const int32_t id = GetPrefabPoolId(prefab);
  auto it = pools.find(id);
  if (it != pools.end()) return it->second;
  Pool& pool = pools[id];
  pool.id = id;
  pool.prefab.Reset(&prefab);
  // The map has no order of its own; this list supplies creation order to Pools and
  // SaveCurrentToPreloading.
  poolOrder_.push_back(id);
  return pool;
}

PooledObject* PoolsManager::GetObjectFromPrefab(PooledObject& prefab, eng::Transform* parent,
                                                const eng::Vector3& position, const eng::Quaternion& rotation,
                                                bool startActive) {
  Pool& pool = GetPoolFromPrefab(prefab);
  PooledObject* obj = nullptr;
  // Copies destroyed behind the pool's back read as null: drop them.
  while (!pool.freeObjects.empty() && !obj) {
    obj = pool.freeObjects.pop_front().get();
  }
  if (obj) {
    MarkUsed(pool, *obj);
    obj->transform().SetParent(parent, false);
  } else {
    obj = InstantiateObjectForPool(pool, prefab, parent, startActive);
  }
  // Placement, then active state, then Use, so OnReset listeners see the copy where and how the
  // caller asked for it. A brand-new copy goes through Use as well, so its first hand-out also
  // notifies.
  obj->transform().SetLocalPositionAndRotation(position, rotation);
  obj->gameObject().SetActive(startActive);
  obj->Use();
  return obj;
}

PooledObject* PoolsManager::InstantiateObjectForPool(Pool& pool, PooledObject& prefab, eng::Transform* parent,
                                                     bool startActive) {
  eng::GameObject& tpl = prefab.gameObject();
  // The copy is born in the requested state, so an inactive one runs no start-up work.
  const bool templateActive = tpl.activeSelf();
  // The template's own flag is switched just for the copying and must be put back below, or later
  // users of the template would find it changed.
  if (templateActive != startActive) tpl.SetActive(startActive);
  eng::GameObject* copy = eng::Instantiate(tpl, parent, false);
  if (templateActive != startActive) tpl.SetActive(templateActive);

  auto* po = copy->GetComponent<PooledObject>();
  po->AddToPool(pool.id);
  // The suffix is the count before the increment: the first copy of "Coin" is "Coin_0".
  copy->set_name(tpl.name() + "_" + std::to_string(pool.totalObjectsCount));
  MarkUsed(pool, *po);
  ++pool.totalObjectsCount;
  // Room for every copy to come back (made here, where the pool grows anyway).
  pool.freeObjects.reserve(static_cast<size_t>(pool.totalObjectsCount));
  return po;
}

// A new copy counts as used and is already listed, which is what ReleaseObject requires, so
// preloading takes the ordinary return path and listeners get OnRelease. A count of zero or less
// makes nothing.
void PoolsManager::GrowPool(Pool& pool, PooledObject& prefab, int32_t num) {
  for (int32_t i = 0; i < num; ++i) ReleaseObject(*InstantiateObjectForPool(pool, prefab, poolsContainer.get(), false));
}

void PoolsManager::AwakeInstance() {
  pools.clear();
  poolOrder_.clear();
  for (const auto& entry : preloadPrefabs) {
    PooledObject* prefab = entry.prefab.get();
    if (!prefab) continue;
    // Entries naming the same template share a pool and their counts add up: 3 and 2 give five
    // copies.
    GrowPool(GetPoolFromPrefab(*prefab), *prefab, entry.preloadCount);
  }
}

void PoolsManager::ReleaseObject(eng::GameObject* obj) {
  if (!obj) return;
  PooledObject* po = obj->GetComponent<PooledObject>();
  PoolsManager* manager = Instance();
  // An id of -1 marks an object that has a PooledObject but was not made by a pool, such as a
  // plain copy; it is destroyed.
  if (po && manager && po->PoolId() != -1)
    manager->ReleaseObject(*po);
  else
    eng::Destroy(obj);
}

void PoolsManager::ReleasePooledObject(PooledObject* pooledObject) {
  if (!pooledObject) return;
  PoolsManager* manager = Instance();
  if (manager && pooledObject->PoolId() != -1)
    manager->ReleaseObject(*pooledObject);
  else
    eng::Destroy(&pooledObject->gameObject());
}

void PoolsManager::ReleaseObject(PooledObject& obj) {
  // Stops a double release, which would queue the copy twice and later hand it to two callers.
  if (!obj.Used()) {
    eng::Debug::LogWarning("Releasing a non used object", &obj.gameObject());
    return;
  }
  // Looked up by the id stored on the copy; the copy's own instance id differs from the
  // template's, which is the key.
  auto it = pools.find(GetPoolId(obj));
  if (it == pools.end()) {
    eng::Debug::LogWarning("Releasing used object but no pool found", &obj.gameObject());
    return;
  }
  Pool& pool = it->second;
  UnmarkUsed(pool, obj);
  pool.freeObjects.push_back(eng::ObjectRef<PooledObject>(&obj));
  obj.gameObject().SetActive(false);
  obj.transform().SetParent(poolsContainer.get(), false);
  // Last, so that OnRelease runs on a copy that is already inactive and parked.
  obj.Release();
}

// `go` is taken by value because the coroutine outlives the call that created it. If the object
// dies during the wait, the reference reads null and ReleaseObject does nothing.
eng::Routine PoolsManager::DelayReleaseObject(eng::ObjectRef<eng::GameObject> go, float delay) {
  co_await eng::WaitForSeconds(delay);
  ReleaseObject(go.get());
}

void PoolsManager::ReleaseAllPooledChildren(eng::Transform& parent) {
  // Collected first: releasing moves objects out of the tree being walked.
  std::vector<eng::ObjectRef<PooledObject>> found;
  for (auto* po : parent.gameObject().GetComponentsInChildren<PooledObject>(true)) found.emplace_back(po);
  // Each reference is checked again at its turn, because releasing one object can run listeners
  // that release or destroy others in the list.
  for (auto& ref : found)
    if (PooledObject* po = ref.get(); po && po->Used()) ReleasePooledObject(po);
}

void PoolsManager::SaveCurrentToPreloading() {
  preloadPrefabs.clear();
  for (int32_t id : poolOrder_) {
    const Pool& pool = pools.at(id);
    // Counts copies made; handing out and releasing leave it unchanged.
    preloadPrefabs.push_back({pool.prefab, pool.totalObjectsCount});
  }
}

const PoolsManager::Pool* PoolsManager::FindPool(int32_t id) const {
  auto it = pools.find(id);
  return it == pools.end() ? nullptr : &it->second;
}

std::vector<const PoolsManager::Pool*> PoolsManager::Pools() const {
  std::vector<const Pool*> out;
  for (int32_t id : poolOrder_) out.push_back(&pools.at(id));
  return out;
}

// Called from PooledObject::OnDestroy. The total stays as it is, so later copies do not repeat a
// name suffix.
void PoolsManager::Forget(const PooledObject& obj) {
  auto it = pools.find(obj.PoolId());
  if (it == pools.end()) return;
  UnmarkUsed(it->second, obj);
  // A dead free copy is skipped when it comes up.
}

// Empties the pools but keeps their entries, so the ids in poolOrder_ still resolve. Resetting
// each copy's pool id first makes its OnDestroy return early instead of calling Forget on the
// lists being cleared.
void PoolsManager::Clear() {
  for (auto& [id, pool] : pools) {
    auto destroy = [](PooledObject* po) {
      if (!po) return;
      po->RemoveFromPool();  // the pool itself is destroying it: no "not ready" warning
      eng::Destroy(&po->gameObject());
    };
    for (auto& ref : pool.freeObjects) destroy(ref.get());
    for (auto& ref : pool.usedObjets) destroy(ref.get());
    pool.totalObjectsCount = 0;
    pool.freeObjects.clear();
    pool.usedObjets.clear();
  }
}

// Clear can run from both hooks; a second run finds empty lists.
void PoolsManager::OnDestroy() { Clear(); }
void PoolsManager::OnApplicationQuit() { Clear(); }

}  // namespace Ovix::MoxaToolkit::Pooling

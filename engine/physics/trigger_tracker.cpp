/*
 * Finds new trigger overlaps by comparing this step's pairs with those of the step before. Make
 * orders a pair by creation sequence, Update sorts, compares and stores, and Forget removes a
 * collider's pairs so that its next overlap is new. Sorting by sequence rather than by address
 * keeps the order of entries repeatable.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/collider.h"

namespace eng {

namespace {
bool Less(const TriggerTracker::Pair& x, const TriggerTracker::Pair& y) {
  return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
}
bool Same(const TriggerTracker::Pair& x, const TriggerTracker::Pair& y) { return x.seqA == y.seqA && x.seqB == y.seqB; }
}  // namespace

TriggerTracker::Pair TriggerTracker::Make(Collider* x, Collider* y) {
  uint64_t sx = x->creationSeq(), sy = y->creationSeq();
  return sx <= sy ? Pair{x, y, sx, sy} : Pair{y, x, sy, sx};
}

void TriggerTracker::Update(std::vector<Pair>& now, std::vector<Pair>& entered) {
  std::sort(now.begin(), now.end(), Less);
  now.erase(std::unique(now.begin(), now.end(), Same), now.end());
  // Both ranges must be sorted by Less. If inside_ holds (1,2) and now holds (1,2) and (1,3), only
  // (1,3) is appended.
  std::set_difference(now.begin(), now.end(), inside_.begin(), inside_.end(), std::back_inserter(entered), Less);
  // The caller's vector receives the old buffer, so its capacity can be reused.
  inside_.swap(now);
  now.clear();
}

void TriggerTracker::Forget(const Collider* c) {
  std::erase_if(inside_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

bool TriggerTracker::Contains(const Collider* x, const Collider* y) const {
  return std::any_of(inside_.begin(), inside_.end(),
                     [&](const Pair& p) { return (p.a == x && p.b == y) || (p.a == y && p.b == x); });
}

}  // namespace eng

#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class Collider;

// Which collider pairs overlap with at least one trigger among them, from step to step.
class TriggerTracker {
 public:
  // a is the collider created first (by creation sequence), so each pair has one spelling.
  struct Pair {
    Collider* a;
    Collider* b;
    uint64_t seqA;
    uint64_t seqB;
  };
  static Pair Make(Collider* x, Collider* y);

  // Takes this step's overlapping pairs (any order, duplicates allowed) as the new state, and
  // appends to entered those that did not overlap at the previous step, in creation order.
  void Update(std::vector<Pair>& now, std::vector<Pair>& entered);
  // A collider leaving the world leaves every volume: coming back counts as a new entry.
  void Forget(const Collider* c);
  bool Contains(const Collider* x, const Collider* y) const;
  size_t size() const { return inside_.size(); }

 private:
  std::vector<Pair> inside_;  // sorted by (seqA, seqB)
};

}  // namespace eng

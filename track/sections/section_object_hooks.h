#pragma once

// What a section asks of the track objects it holds (collectibles, obstacles) and of the
// ambiance's ground colouring, without depending on those modules: their components implement
// these and the section finds them by a cast when it is set up.

// A pick-up under a section's `collectible` container.
class ISectionCollectible {
 public:
  virtual ~ISectionCollectible() = default;
  // Back to its untaken state for another race.
  virtual void RestCollectible() = 0;
};

// An obstacle, placed by a zone or authored under `collectible`.
class ISectionObstacle {
 public:
  virtual ~ISectionObstacle() = default;
  // Back to its initial state (not hit, not destroyed).
  virtual void ResetPrefab() = 0;
  // Whether a zone may turn it about its own up axis.
  virtual bool AllowRotateSelf() const = 0;
  // Range of the uniform scale a zone draws for it.
  virtual float MinScaleRandom() const = 0;
  virtual float MaxScaleRandom() const = 0;
};

// A colour override on a ground object, applied when its section is set up.
class ISectionGroundColor {
 public:
  virtual ~ISectionGroundColor() = default;
  virtual void ApplyToGround() = 0;
};

#pragma once
#include <cstdint>

// What an object on the track may ask of the rider that touches it. The track sits below the
// racers, so it reaches the rider through this and never through the movement itself.
class ITrackRider {
 public:
  virtual void TakeBoost() = 0;
  virtual void TakeObstacle(bool gameover) = 0;
  // Adds fuel, kept between 0 and the tank's capacity.
  virtual void AddFuel(float amount) = 0;
  // A coin pick-up of nbr coins, paid at the rider's income.
  virtual void CollectCurrency(int32_t nbr) = 0;

 protected:
  ~ITrackRider() = default;
};

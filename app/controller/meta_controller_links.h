#pragma once
#include <cstdint>

namespace eng {
class Asset;
}
class AppController;
class MetaDef;
class SavedDataController;

// What the application controller asks of the meta controllers built on top of it (they use
// its inventory front and its events, so they implement these rather than being named here).
// A scene field that holds no such component is skipped.

// Idle income: recomputes what accumulated while the game was closed.
class IIdleController {
 public:
  virtual ~IIdleController() = default;
  virtual void InitIdle() = 0;
};

class ILeaderboardController {
 public:
  virtual ~ILeaderboardController() = default;
  virtual void Setup(SavedDataController* savedDataController, MetaDef* metaDef) = 0;
};

class ITutoController {
 public:
  virtual ~ITutoController() = default;
  virtual void Setup(AppController* app) = 0;
  // On every warm-up.
  virtual void CheckStart() = 0;
  // The tutorial was started and not ended in an earlier run.
  virtual bool NeedsDataReset() const = 0;
  virtual void Reset() = 0;
};

// The skins' owner and selection (made by the application controller on first use).
class IPlayerSkinController {
 public:
  virtual ~IPlayerSkinController() = default;
  virtual void ApplyCurrent() = 0;
  // The first skin becomes owned and selected.
  virtual void SetDefault() = 0;
  // A PlayerSkinDef, or null to go back to the selected skin.
  virtual void ForceSkin(eng::Asset* skin) = 0;
};

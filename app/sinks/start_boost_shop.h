#pragma once
#include <cstdint>

#include "app/controller/app_controller.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/core/unique_instance.h"

// Rocket starts: once every fixed statistic is at its maximum, coins buy a boost taken the
// moment the next race starts. Bought ones are kept in the saved inventory (CURRENCY,
// "startBoost") until a race uses one, so a purchase is never lost to a closed game.
class StartBoostShop : public Ovix::MoxaToolkit::UniqueInstance<StartBoostShop> {
 public:
  eng::ObjectRef<AppController> appController;
  int64_t price = 4000;
  int32_t maxOwned = 5;  // a stock, not a bank: coins stay the way to keep value

  // Every fixed statistic is at its maximum.
  bool IsUnlocked() const;
  bool CanBuy() const;
  int32_t Owned() const;
  // Pays and adds one; false, changing nothing, when it cannot.
  bool Buy();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<StartBoostShop>::Reflect(v);
    v("appController", appController);
    v("price", price);
    v("maxOwned", maxOwned);
  }

 private:
  void OnGameStarted();
  SavedData* Record() const;
  eng::ObjectRef<CoreController> core_;
  bool boostDue_ = false;
};

#pragma once
#include "engine/core/object.h"
#include "toolkit/core/unique_instance.h"
#include "toolkit/utils/rating_conf.h"

namespace Ovix::MoxaToolkit {

// Opens the store page of the running platform so the player can rate the game.
class RatingManager : public UniqueInstance<RatingManager> {
 public:
  eng::ObjectRef<RatingConf> conf;

  // Opens the first link configured for the running platform; false (with an error) when
  // there is none.
  bool OpenRating();
  // OpenRating on the registered instance; logs an error without one.
  static void TryOpenRating();

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<RatingManager>::Reflect(v);
    v("conf", conf);
  }
};

}  // namespace Ovix::MoxaToolkit

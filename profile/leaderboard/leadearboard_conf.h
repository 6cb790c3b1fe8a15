#pragma once
#include <cstdint>

// How far the player's rank moves after a race, and how far an opponent's rank may sit from it.
struct LeadearboardConf {
  int32_t rankUpMinPlayer = 4;
  int32_t rankUpMaxPlayer = 15;  // excluded
  int32_t rankRdmMinBetweenPlayer = -10;
  int32_t rankRdmMaxBetweenPlayer = 20;  // included

  template <class V>
  void Reflect(V& v) {
    v("rankUpMinPlayer", rankUpMinPlayer);
    v("rankUpMaxPlayer", rankUpMaxPlayer);
    v("rankRdmMinBetweenPlayer", rankRdmMinBetweenPlayer);
    v("rankRdmMaxBetweenPlayer", rankRdmMaxBetweenPlayer);
  }
};

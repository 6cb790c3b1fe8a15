#pragma once
#include <memory>
#include <utility>

#include "profile/zindle/publisher_sdk.h"

// The SDK of the current world: the desktop one over the data directory, made on first use;
// tests install a recording one before the adapter is created.
class PublisherSdk {
 public:
  static IPublisherSdk& Get();
  template <class T, class... A>
  static T& Install(A&&... a) {
    auto sdk = std::make_unique<T>(std::forward<A>(a)...);
    T& r = *sdk;
    Set(std::move(sdk));
    return r;
  }
  static void Set(std::unique_ptr<IPublisherSdk> sdk);
};

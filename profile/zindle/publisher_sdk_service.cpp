/*
 * Keeps the SDK in a slot among the world's services.
 */
#include "profile/zindle/publisher_sdk_service.h"

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "profile/zindle/desktop_publisher_sdk.h"

namespace {
struct Slot {
  std::unique_ptr<IPublisherSdk> sdk;
};
}  // namespace

IPublisherSdk& PublisherSdk::Get() {
  auto& slot = eng::World::Get().Service<Slot>();
  if (!slot.sdk) slot.sdk = std::make_unique<DesktopPublisherSdk>(eng::Application::persistentDataPath());
  return *slot.sdk;
}

// Destroys the SDK it replaces, so install one before a ZindleAdapter takes its reference from
// Get.
void PublisherSdk::Set(std::unique_ptr<IPublisherSdk> sdk) { eng::World::Get().Service<Slot>().sdk = std::move(sdk); }

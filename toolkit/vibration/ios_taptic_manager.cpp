/*
 * Forwards feedback requests to the taptic engine of the platform services, fetched anew on each
 * call. The enums travel as plain ints, so their numeric values are part of the native interface
 * and must not be renumbered.
 */
#include "toolkit/vibration/ios_taptic_manager.h"

#include "engine/platform/platform_services.h"

namespace Ovix::MoxaToolkit::Vibration {

namespace {
eng::ITapticEngine& Engine() { return eng::PlatformServices::Get().tapticEngine(); }
}  // namespace

void IosTapticManager::Notification(NotificationFeedback f) { Engine()._moxaTapticNotification(static_cast<int>(f)); }
void IosTapticManager::Impact(ImpactFeedback f) { Engine()._moxaTapticImpact(static_cast<int>(f)); }
void IosTapticManager::Selection() { Engine()._moxaTapticSelection(); }
bool IosTapticManager::IsSupport() { return Engine()._moxaTapticIsSupport(); }

}  // namespace Ovix::MoxaToolkit::Vibration

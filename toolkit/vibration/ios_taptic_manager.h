#pragma once

namespace Ovix::MoxaToolkit::Vibration {

// The iOS taptic engine through its four native functions (the engine's ITapticEngine).
class IosTapticManager {
 public:
  enum class NotificationFeedback : int { Success = 0, Warning = 1, Error = 2 };
  enum class ImpactFeedback : int { Light = 0, Medium = 1, Heavy = 2 };

  static void Notification(NotificationFeedback feedback);
  static void Impact(ImpactFeedback feedback);
  static void Selection();
  static bool IsSupport();
};

}  // namespace Ovix::MoxaToolkit::Vibration

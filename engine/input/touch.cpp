/*
 * Spells touch phases as string literals, so the returned views stay valid; a value outside the
 * enum gives "Unknown".
 */
#include "engine/input/touch.h"

namespace eng {

std::string_view TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "Unknown";
}

}  // namespace eng

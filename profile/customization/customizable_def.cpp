/*
 * Reports a loaded price that PriceValid rejects, leaving the value as it is so that the item
 * stays unsellable.
 */
#include "profile/customization/customizable_def.h"

#include <string>

#include "engine/serial/json_io.h"

void CustomizableDef::CheckBounds(eng::SerialReader& r) const {
  if (PriceValid()) return;
  // Puts the field name into the path of the error raised below.
  eng::SerialReader::Scope s(r, "purchaseCost");
  r.Error("price " + std::to_string(purchaseCost) + " refused: it must lie between 0 and " +
          std::to_string(kMaxPurchaseCost) + " coins; the item is not for sale");
}

#pragma once
#include "engine/math/types.h"

// Receives the first touch of the screen while the match hands input to it. Positions are
// screen pixels in x and y, 0 in z.
class IInputsListener {
 public:
  virtual ~IInputsListener() = default;
  virtual void InputDown(const eng::Vector3& screenPosition) = 0;
  virtual void InputMove(const eng::Vector3& screenPosition) = 0;
  virtual void InputUp() = 0;
  virtual void InputCancel() = 0;
};

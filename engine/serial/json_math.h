#pragma once
// JSON forms of the math value types, so records can hold them as fields.
//   Color: [r, g, b, a] (or [r, g, b]) floats, or "#RRGGBB[AA]"
//   Floats everywhere follow JsonIO<float>: NaN and infinities are "NaN", "Infinity", "-Infinity".
//   AnimationCurve: [[time, value, inTangent, outTangent], ...] (tangents optional)
//   Bounds: {"center": [..], "size": [..]}   Rect: [x, y, width, height]
#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/serial/json_io.h"

namespace eng {

template <>
struct JsonIO<Color> {
  static void Write(const Color& c, Json& j, SerialWriter* w);
  static void Read(Color& c, const Json& j, SerialReader& r);
};

template <>
struct JsonIO<AnimationCurve> {
  static void Write(const AnimationCurve& c, Json& j, SerialWriter*);
  static void Read(AnimationCurve& c, const Json& j, SerialReader& r);
};

template <>
struct JsonIO<Bounds> {
  static void Write(const Bounds& b, Json& j, SerialWriter* w);
  static void Read(Bounds& b, const Json& j, SerialReader& r);
};

template <>
struct JsonIO<Rect> {
  static void Write(const Rect& v, Json& j, SerialWriter* w);
  static void Read(Rect& v, const Json& j, SerialReader& r);
};

}  // namespace eng

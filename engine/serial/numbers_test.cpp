// Numbers at the edges: non-finite floats round-trip as strings, integers outside their field's
// range are errors naming the field, never a wrapped value.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/serial/register_component.h"
#include "engine/serial/tree_io.h"

using namespace eng;

namespace {
// One field for each numeric form the tests cover. The starting values let a test tell a field
// that was left alone from one that was overwritten.
struct Nums {
  int i = 7;
  uint8_t u8 = 7;
  int64_t i64 = 7;
  uint32_t u32 = 7;
  float f = 7;
  double d = 7;
  Vector3 v{7};
  Color c{7, 7, 7, 7};
  Quaternion q{1, 0, 0, 0};
  AnimationCurve curve;
  Rect rect{};
  template <class V>
  void Reflect(V& r) {
    r("i", i);
    r("u8", u8);
    r("i64", i64);
    r("u32", u32);
    r("f", f);
    r("d", d);
    r("v", v);
    r("c", c);
    r("q", q);
    r("curve", curve);
    r("rect", rect);
  }
};

// NaN never equals itself, so two NaNs are matched explicitly. Since 0.0 == -0.0, the sign of a
// zero is not compared.
bool SameFloat(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
}  // namespace

// Puts each special value into scalars, vector, colour, curve and rect at once, then sends the
// record through real JSON text and back.
TEST(Numbers, NonFiniteFloatsRoundTripInEveryFloatForm) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (float x :
       {nan, inf, -inf, 0.0f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}) {
    SCOPED_TRACE(x);
    Nums n;
    n.f = x;
    n.d = x;
    n.v = Vector3(x, 1, x);
    n.c = Color(x, 0, 1, x);
    // Between them the two keys carry x as a value, an in tangent and an out tangent, so each of
    // those positions is tested.
    n.curve = AnimationCurve({Keyframe{0, x, x, 0}, Keyframe{1, 2, 0, x}});
    n.rect = Rect{x, 0, x, 1};
    Json j = ToJson(n);
    Json text = Json::parse(j.dump());  // through text, where NaN has no number form
    Nums back;
    back.f = back.d = 3;
    CollectingReader r("nums");
    JsonIO<Nums>::Read(back, text, r);
    // The streamed message is evaluated only when the expectation fails, so errors()[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(r.errors().empty()) << r.errors()[0];
    EXPECT_TRUE(SameFloat(back.f, x));
    EXPECT_TRUE(SameFloat(back.d, x));
    EXPECT_TRUE(SameFloat(back.v.x, x) && back.v.y == 1 && SameFloat(back.v.z, x));
    EXPECT_TRUE(SameFloat(back.c.r, x) && SameFloat(back.c.a, x));
    // Must be an ASSERT, since the lines below index both keys.
    ASSERT_EQ(back.curve.keys().size(), 2u);
    EXPECT_TRUE(SameFloat(back.curve.keys()[0].value, x) && SameFloat(back.curve.keys()[0].inTangent, x));
    EXPECT_TRUE(SameFloat(back.curve.keys()[1].outTangent, x));
    EXPECT_TRUE(SameFloat(back.rect.x, x) && SameFloat(back.rect.width, x));
    if (std::isnan(x)) {
      EXPECT_EQ(j["f"], "NaN");
    }
    if (std::isinf(x)) {
      EXPECT_EQ(j["f"], x > 0 ? "Infinity" : "-Infinity");
    }
  }
}

// Each row is read into a fresh record. A rejected row must give exactly one error and leave the
// whole record as it was.
TEST(Numbers, ValuesOutsideTheFieldAreErrorsNamingItAndKeepTheOldValue) {
  struct Case {
    const char* json;
    const char* error;  // empty: accepted
  };
  // Whole-valued floats count as integers, so -2147483648.0 fits an int while 1.5 does not. The
  // float and integer spellings of 3000000000 are separate rows because the parser stores them as
  // different number types. 9223372036854775807 is the largest int64, and one more is refused.
  // 1e39 is beyond float's maximum of about 3.4e38, while 1e300 fits a double. In the colour row
  // "NaN" is accepted and the error names element 2; the quaternion rows are refused as a whole,
  // at /q.
  const Case cases[] = {
      {R"({"i": 3e9})", "/i: 3000000000.0 is out of range for this integer field (-2147483648..2147483647)"},
      {R"({"i": -3e9})", "/i: -3000000000.0 is out of range"},
      {R"({"i": 3000000000})", "/i: 3000000000 is out of range for this integer field"},
      {R"({"i": -2147483649})", "/i: -2147483649 is out of range"},
      {R"({"i": 1e300})", "/i: 1e+300 is out of range"},
      {R"({"i": 1.5})", "/i: expected an integer, found 1.5"},
      {R"({"i": "NaN"})", "/i: expected an integer, found string"},
      {R"({"u8": 256})", "/u8: 256 is out of range for this integer field (0..255)"},
      {R"({"u8": -1})", "/u8: -1 is out of range"},
      {R"({"u32": -1.0})", "/u32: -1.0 is out of range"},
      {R"({"i64": 9.3e18})", "/i64: 9.3e+18 is out of range"},
      {R"({"i64": -9223372036854775808})", ""},
      {R"({"i64": 9223372036854775807})", ""},
      {R"({"i64": 9223372036854775808})", "/i64: 9223372036854775808 is out of range"},
      {R"({"i": 2147483647})", ""},
      {R"({"i": -2147483648.0})", ""},
      {R"({"i": 2147483648.0})", "/i: 2147483648.0 is out of range"},
      {R"({"f": 1e39})", "/f: 1e+39 is out of range for this float field"},
      {R"({"f": "nan"})", "/f: expected a number, found string"},
      {R"({"c": [1, "NaN", 1e39]})", "/c/2: 1e+39 is out of range for this float field"},
      {R"({"q": [0, "NaN", 0, 1]})", "/q: expected a rotation of finite numbers"},
      {R"({"q": [0, 0, 0, 0]})", "/q: expected a non-zero quaternion"},
      {R"({"d": 1e300})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Nums n;
    // A snapshot of every field, so the check below also notices damage to fields the row does not
    // mention.
    const Json before = ToJson(n);
    CollectingReader r("n.json");
    JsonIO<Nums>::Read(n, Json::parse(c.json), r);
    if (*c.error == 0) {
      EXPECT_TRUE(r.errors().empty()) << r.errors()[0];
      continue;
    }
    ASSERT_EQ(r.errors().size(), 1u);
    // Searches for the expected text instead of comparing whole messages, so most rows can leave
    // out the range at the end.
    EXPECT_NE(r.errors()[0].find(std::string("n.json: ") + c.error), std::string::npos) << r.errors()[0];
    EXPECT_EQ(ToJson(n), before) << "a rejected value changes nothing";
  }
}

namespace {
// Its field name collides with the "type" key that names the component's type in a node's JSON.
struct Shadowing : Behaviour {
  int type = 0;
  template <class V>
  void Reflect(V& v) {
    v("type", type);
  }
};
}  // namespace

// The block runs in a child process, so the abort does not end the test run. The world is created
// inside it, and the last argument is matched against what the child prints to stderr.
TEST(NumbersDeathTest, AComponentFieldCannotTakeTheTypeKey) {
  RegisterComponent<Shadowing>();
  EXPECT_DEATH(
      {
        World w;
        auto* g = GameObject::CreateIn(w.assetScene(), "G");
        g->AddComponent<Shadowing>();
        WriteTree(*g);
      },
      "called \"type\"");
}

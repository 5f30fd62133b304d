/*
 * Checks the easing curves by name against known points. Each one is looked up with
 * Transitions::get and sampled at its ends, quarter and middle, where the shapes differ enough to
 * tell a mixed-up pair apart. The other tests cover the fallback for an unknown name and the
 * adding of a new curve.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/Transitions.h"

using platform::Transitions;

namespace {

struct Curve {
  const char* name;
  // For example, easeIn is the cube of the ratio, so 0.25 gives 0.015625, and easeOut is its
  // mirror image, 1 - 0.75^3 = 0.578125.
  double atQuarter;
  double atHalf;
};

// Values worked out by hand from the formulas; the combined curves run the first curve at twice
// the speed over the first half, so their quarter value is half the first curve's middle.
const Curve kCurves[] = {
    {"linear", 0.25, 0.5},
    {"easeIn", 0.015625, 0.125},
    {"easeOut", 0.578125, 0.875},
    {"easeInOut", 0.0625, 0.5},
    {"easeOutIn", 0.4375, 0.5},
    {"easeInBack", -0.0641365625, -0.0876975},
    {"easeOutBack", 0.8174096875, 1.0876975},
    {"easeInOutBack", -0.04384875, 0.5},
    {"easeOutInBack", 0.54384875, 0.5},
    {"easeInElastic", -0.005524271728019903, -0.015625},
    {"easeOutElastic", 0.9116116523516816, 1.015625},
    {"easeInOutElastic", -0.0078125, 0.5},
    {"easeOutInElastic", 0.5078125, 0.5},
    {"easeInBounce", 0.02734375, 0.234375},
    {"easeOutBounce", 0.47265625, 0.765625},
    {"easeInOutBounce", 0.1171875, 0.5},
    {"easeOutInBounce", 0.3828125, 0.5},
};

}  // namespace

TEST(TransitionsTest, EveryRegisteredCurveStartsAtZeroEndsAtOneAndHasItsShape) {
  for (const Curve& curve : kCurves) {
    SCOPED_TRACE(curve.name);
    platform::Log::startCapture();
    auto f = Transitions::get(curve.name);
    // An unknown name would still return a usable linear curve, so the empty log is what proves
    // that the name is registered.
    EXPECT_EQ(platform::Log::stopCapture(), "");
    EXPECT_NEAR(f(0.0), 0.0, 1e-12);
    EXPECT_NEAR(f(0.25), curve.atQuarter, 1e-12);
    EXPECT_NEAR(f(0.5), curve.atHalf, 1e-12);
    EXPECT_NEAR(f(1.0), 1.0, 1e-12);
  }
}

TEST(TransitionsTest, UnknownNameIsLinearWithALogLine) {
  platform::Log::startCapture();
  auto f = Transitions::get("easeSideways");
  std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("easeSideways"), std::string::npos);
  EXPECT_DOUBLE_EQ(f(0.3), 0.3);
}

TEST(TransitionsTest, AddedCurveIsFoundByName) {
  // Added through a static call with no object to own it, so the curve can outlast this test; its
  // prefix keeps it apart from the names in the table.
  Transitions::add("test.square", [](double r) { return r * r; });
  EXPECT_DOUBLE_EQ(Transitions::get("test.square")(0.5), 0.25);
}

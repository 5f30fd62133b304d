/*
 * Pins down how CryptInt keeps one integer as four parts whose sum is its value, and how it writes
 * them as comma-separated text. The first and third parts are hexadecimal integers, the second and
 * fourth decimal numbers that may have a fraction. The tests go from splitting and changing a
 * value to reading text, including malformed text, and back again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Engine/Types/CryptInt.h"
#include "platform/Log.h"

// Half of the value, cut towards zero, goes to the third part and the rest to the fourth: 7 gives
// 3 and 4, -7 gives -3 and -4.
TEST(CryptIntTest, NewValueIsSplitBetweenTheLastTwoParts) {
  EXPECT_EQ(CryptInt(7).GetXML(), "0,0,3,4");
  EXPECT_EQ(CryptInt(7).GetValue(), 7);
  EXPECT_EQ(CryptInt(-7).GetXML(), "0,0,-3,-4");
  EXPECT_EQ(CryptInt().GetXML(), "0,0,0,0");
}

// The third part is hexadecimal: 3 + 10 is 13, written d, and 1000 - 1500 is -500, written -1f4.
TEST(CryptIntTest, ChangesAccumulateInTheThirdPart) {
  CryptInt value(7);
  value.Increment(10);
  EXPECT_EQ(value.GetXML(), "0,0,d,4");
  EXPECT_EQ(value.GetValue(), 17);

  CryptInt fromZero;
  fromZero.Increment(1000);
  EXPECT_EQ(fromZero.GetXML(), "0,0,3e8,0");

  fromZero.Decrement(1500);
  EXPECT_EQ(fromZero.GetXML(), "0,0,-1f4,0");
  EXPECT_EQ(fromZero.GetValue(), -500);
}

// The kept parts still count: 10 + 1.5 + 4 + 5 is 20.5, which reads as 20 although 9 was set.
TEST(CryptIntTest, SetValueKeepsTheFirstTwoParts) {
  CryptInt value;
  value.SetXML("a,1.5,b,2.5");
  value.SetValue(9);
  EXPECT_EQ(value.GetXML(), "a,1.5,4,5");
  EXPECT_EQ(value.GetValue(), 20);
}

// The sum can leave the int range, and the value read is then held at the nearest limit.
TEST(CryptIntTest, ExtremesSaturateInsteadOfWrapping) {
  CryptInt value(INT_MAX);
  EXPECT_EQ(value.GetValue(), INT_MAX);
  value.Increment(INT_MAX);
  EXPECT_EQ(value.GetValue(), INT_MAX);

  CryptInt low(INT_MIN);
  EXPECT_EQ(low.GetXML(), "0,0,-40000000,-1073741824");
  low.Decrement(INT_MAX);
  EXPECT_EQ(low.GetValue(), INT_MIN);
}

struct ReadCase {
  std::string text;
  int value;
};

class CryptIntReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(CryptIntReadTest, ReadsAnySplitOfTheValue) {
  // No expected sum equals 123, so a result of 123 means that the text was rejected as a whole.
  CryptInt value(123);
  platform::Log::startCapture();
  value.SetXML(GetParam().text);
  platform::Log::stopCapture();
  EXPECT_EQ(value.GetValue(), GetParam().value) << GetParam().text;
}

// In "10xyz,1e2,0,0" the first part is hexadecimal 10, or 16, and the second is 100, which makes
// 116.
INSTANTIATE_TEST_SUITE_P(
    TextForms, CryptIntReadTest,
    testing::Values(
        ReadCase{"a,1.5,b,2.5", 25}, ReadCase{"1f4,0,0,0", 500}, ReadCase{"0,0,3e8,0", 1000},
        ReadCase{"-1f4,0,0,0", -500}, ReadCase{"0,-2.5,0,0.5", -2}, ReadCase{"0,0,FF,0", 255},
        // Garbage after a number is ignored; a part without one counts as 0.
        ReadCase{"10xyz,1e2,0,0", 116}, ReadCase{"zz,5,0,0", 5}, ReadCase{"0,nan,0,7", 7},
        ReadCase{"0,inf,0,7", 7}, ReadCase{"7fffffff,1,0,0", INT_MAX},
        ReadCase{"ffffffffffffffffff,0,0,0", INT_MAX}, ReadCase{"-80000001,0,0,0", INT_MIN},
        // Without exactly four parts nothing changes.
        ReadCase{"1,2,3", 123}, ReadCase{"1,2,3,4,5", 123}, ReadCase{"", 123}));

// A wrong number of parts logs the whole text, a bad part only itself; the quotes in the search
// tell the two apart.
TEST(CryptIntTest, MalformedTextIsLogged) {
  CryptInt value(5);
  platform::Log::startCapture();
  value.SetXML("1,2,3");
  value.SetXML("x,0,0,0");
  const std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("'1,2,3'"), std::string::npos) << log;
  EXPECT_NE(log.find("'x'"), std::string::npos) << log;
}

TEST(CryptIntTest, TextFormRoundTrips) {
  CryptInt original;
  // The last part has nine digits, so writing it with fewer significant digits would break the
  // comparison.
  original.SetXML("-1f4,0.25,3e8,-12345678.5");
  CryptInt copy;
  copy.SetXML(original.GetXML());
  EXPECT_EQ(copy.GetXML(), "-1f4,0.25,3e8,-12345678.5");
  EXPECT_EQ(copy.GetValue(), original.GetValue());
}

/*
 * Spreads one 32-bit amount over four parts and adds them up again when it is read. Setting a
 * value rewrites two parts, later changes move one integer part, and reading sums all four. The
 * text form carries each part in its own field, so loading restores the same split. Helpers above
 * the class turn the parts into text and back, limiting or zeroing what they cannot take.
 */
#include "Engine/Types/CryptInt.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "Engine/Numbers.h"
#include "platform/Log.h"

namespace {

// Callers compute in 64 bits, where the sum or difference of two 32-bit numbers cannot overflow,
// and narrow the result here.
int32_t clampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string hexText(int32_t value) {
  // Widened before the sign is dropped, because the lowest int32_t has no positive counterpart in
  // 32 bits; it comes out as "-80000000", and -255 as "-ff".
  const int64_t wide = value;
  const uint64_t magnitude = static_cast<uint64_t>(wide < 0 ? -wide : wide);
  std::array<char, 20> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, 16).ptr;
  // Appended: g++ warns of overlapping copies (-Wrestrict) in "-" + digits.
  std::string text(value < 0 ? "-" : "");
  return text.append(digits.data(), end);
}

// Plain decimal, never an exponent, and a whole number without a fraction.
std::string decimalText(double value) {
  // Negative zero compares equal to 0 too, so it is written without a sign.
  if (value == 0) return "0";
  // Fixed notation spells out every zero: the largest double needs 309 digits and the smallest
  // ones well over 300 characters, so 400 always suffices.
  std::array<char, 400> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed)
          .ptr;
  return std::string(digits.data(), end);
}

std::string_view skipBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// A field that does not begin with a number counts as 0; what follows the number is ignored.
int32_t readHex(std::string_view field) {
  std::string_view text = skipBlanks(field);
  // The sign is taken off by hand, since from_chars reads no sign into an unsigned number.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  uint64_t magnitude = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, 16);
  if (error == std::errc::invalid_argument) {
    platform::Log::warning("Saved amount part '" + std::string(field) + "' is not a number");
    return 0;
  }
  // Too large a number saturates instead of counting as 0. The limit to int64_t below lets it be
  // negated without overflow: "ffffffff" ends as 2147483647, "-80000000" as exactly the lowest
  // int32_t.
  if (error == std::errc::result_out_of_range) magnitude = std::numeric_limits<uint64_t>::max();
  const int64_t wide = magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                           ? std::numeric_limits<int64_t>::max()
                           : static_cast<int64_t>(magnitude);
  return clampToInt32(negative ? -wide : wide);
}

double readDecimal(std::string_view field) {
  std::string_view text = skipBlanks(field);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan", hence the second test. A number too large for a double
  // gives 0 here, unlike in readHex.
  if (error != std::errc() || !std::isfinite(value)) {
    platform::Log::warning("Saved amount part '" + std::string(field) + "' is not a number");
    return 0;
  }
  return value;
}

// Empty fields count: "1,,2" gives three, an empty text one. The fields point into `text`, which
// must outlive them.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

CryptInt::CryptInt(int32_t value) {
  SetValue(value);
}

void CryptInt::SetValue(int32_t value) {
  // Division rounds towards zero and `d` takes the rest: 7 becomes 3 and 4, -7 becomes -3 and -4.
  c = value / 2;
  d = static_cast<double>(value) - c;
}

void CryptInt::Increment(int32_t value) {
  c = clampToInt32(int64_t{c} + value);
}

void CryptInt::Decrement(int32_t value) {
  c = clampToInt32(int64_t{c} - value);
}

int32_t CryptInt::GetValue() const {
  // `b` is a double, so the whole sum runs in double and cannot overflow an integer on the way.
  return saturatingInt(a + b + c + d);
}

std::string CryptInt::GetXML() const {
  // An amount set to 31 from new is written as "0,0,f,16": 15 in hexadecimal, 16 in decimal.
  return hexText(a) + "," + decimalText(b) + "," + hexText(c) + "," + decimalText(d);
}

void CryptInt::SetXML(std::string_view text) {
  const std::vector<std::string_view> fields = splitAtCommas(text);
  // Tested before any part is assigned, so a refused text leaves the old amount whole. With four
  // fields, an unreadable one becomes 0 and the others still count.
  if (fields.size() != 4) {
    platform::Log::warning("Saved amount '" + std::string(text) + "' does not have four parts");
    return;
  }
  a = readHex(fields[0]);
  b = readDecimal(fields[1]);
  c = readHex(fields[2]);
  d = readDecimal(fields[3]);
}

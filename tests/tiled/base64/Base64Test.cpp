#include "tiled/base64/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string textOf(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

struct Vector {
  const char* plain;
  const char* encoded;
};

// RFC 4648, section 10.
constexpr Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

}  // namespace

TEST(Base64Test, MatchesTheRfcVectorsBothWays) {
  for (const Vector& v : kRfcVectors) {
    EXPECT_EQ(Base64::encode(bytesOf(v.plain)), v.encoded) << v.plain;
    EXPECT_EQ(textOf(Base64::decode(v.encoded)), v.plain) << v.encoded;
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  const std::string text = Base64::encode(all);
  EXPECT_EQ(text.size(), 4 * ((all.size() + 2) / 3));
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(Base64::decode(text), all);
}

TEST(Base64Test, DecodingStopsQuietlyInsteadOfFailing) {
  const Vector cases[] = {
      {"foo", "Zm9v YmFy"},         // a blank ends the data
      {"foo", "Zm9v\nYmFy"},        // and so does a line break
      {"foo", "Zm9v\xC3\xA9Zm9v"},  // and a character above 127
      {"f", "Zm*v"},                // a group cut short keeps its whole bytes
      {"foob", "Zm9vYg"},           // two characters unpadded give one byte
      {"fooba", "Zm9vYmE"},         // three give two
      {"foo", "Zm9vY"},             // a lone last character is dropped
      {"f", "Zg==Zm9v"},            // padding ends the data
      {"fo", "Zm8=Zm9v"},
      {"foob", "Zm9vYg=x"},  // "=" in the third place, whatever follows
      {"", "=Zm9v"},         // "=" in the first place is just a bad character
      {"", "Z=9v"},          // and in the second
  };
  for (const Vector& c : cases) {
    EXPECT_EQ(textOf(Base64::decode(c.encoded)), c.plain) << c.encoded;
  }
}

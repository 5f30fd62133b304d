/*
 * Checks the conversion between file addresses and native paths in both directions, including what
 * is refused. A refused address gives nullopt and a refused path gives an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/FileUrl.h"
#include "platform/Log.h"

using platform::FileUrl;

TEST(FileUrlTest, EncodesPathsAndDecodesThemBack) {
  const std::filesystem::path path = "/tmp/a b/\xc3\xbc%.html";
  const std::string url = FileUrl::fromPath(path);
  // Each byte of the two-byte letter gets its own escape, and the percent sign is escaped as well,
  // or decoding would take it for the start of one.
  EXPECT_EQ(url, "file:///tmp/a%20b/%C3%BC%25.html");
  EXPECT_EQ(FileUrl::toPath(url), path);
  EXPECT_EQ(FileUrl::toPath("file://localhost/tmp/x"), std::filesystem::path("/tmp/x"));
}

TEST(FileUrlTest, NativePathsPassAndBadAddressesAreRefused) {
  EXPECT_EQ(FileUrl::toPath("/tmp/plain.xml"), std::filesystem::path("/tmp/plain.xml"));
  EXPECT_EQ(FileUrl::toPath("relative/name.xml"), std::filesystem::path("relative/name.xml"));
  // In turn: a foreign host, too few slashes, digits that are not hexadecimal, an encoded NUL and
  // an escape cut short.
  for (const char* bad :
       {"file://otherhost/x", "file:/x", "file:///bad%zz", "file:///a%00b", "file:///cut%4"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(FileUrl::toPath(bad), std::nullopt);
  }
}

TEST(FileUrlTest, ANulByteIsRefusedBothWays) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    bool asPath;  // also handed to fromPath
  };
  // The s suffix keeps the embedded NUL bytes, where a plain literal would end at the first. In
  // the last two cases the NUL appears only after decoding.
  const Case cases[] = {
      {"/tmp/a\0b.xml"s, true},
      {"relative\0/../name.xml"s, true},
      {"\0"s, true},
      {"/tmp/ends-with-nul\0"s, true},
      {"file:///tmp/a\0b"s, false},
      {"file://localhost/tmp/\0"s, false},
      {"file:///tmp/a%00b"s, false},
      {"file:///tmp/end%00"s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    platform::Log::startCapture();
    EXPECT_EQ(FileUrl::toPath(c.text), std::nullopt);
    if (c.asPath) EXPECT_EQ(FileUrl::fromPath(std::filesystem::path(c.text)), "");
    const std::string log = platform::Log::stopCapture();
    EXPECT_NE(log.find("NUL"), std::string::npos) << log;
    EXPECT_EQ(log.find('\0'), std::string::npos) << "the log line keeps no NUL";
  }
}

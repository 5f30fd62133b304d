#include <gtest/gtest.h>

#include <string>

#include "platform/FileUrl.h"

using platform::FileUrl;

TEST(FileUrlTest, EncodesPathsAndDecodesThemBack) {
  const std::filesystem::path path = "/tmp/a b/\xc3\xbc%.html";
  const std::string url = FileUrl::fromPath(path);
  EXPECT_EQ(url, "file:///tmp/a%20b/%C3%BC%25.html");
  EXPECT_EQ(FileUrl::toPath(url), path);
  EXPECT_EQ(FileUrl::toPath("file://localhost/tmp/x"), std::filesystem::path("/tmp/x"));
}

TEST(FileUrlTest, NativePathsPassAndBadAddressesAreRefused) {
  EXPECT_EQ(FileUrl::toPath("/tmp/plain.xml"), std::filesystem::path("/tmp/plain.xml"));
  EXPECT_EQ(FileUrl::toPath("relative/name.xml"), std::filesystem::path("relative/name.xml"));
  for (const char* bad :
       {"file://otherhost/x", "file:/x", "file:///bad%zz", "file:///a%00b", "file:///cut%4"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(FileUrl::toPath(bad), std::nullopt);
  }
}

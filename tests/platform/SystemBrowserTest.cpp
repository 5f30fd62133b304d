/*
 * Checks which addresses IsSafeAddress accepts and that Open hands only those to the installed
 * launcher, returning false when the address is refused or the launcher fails. A recording lambda
 * takes the launcher's place, so no browser starts.
 */
#include "platform/SystemBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace {

using platform::SystemBrowser;

TEST(SystemBrowserTest, OnlyPlainWebAddressesAreSafe) {
  // The last address is the 18 characters of its prefix longer than MaxAddress, so its length
  // alone rules it out. Two others fail because no host follows the slashes.
  const struct {
    std::string url;
    bool safe;
  } cases[] = {{"https://www.youtube.com/watch?v=abc", true},
               {"http://example.invalid/a?b=c&d=%20", true},
               {"ftp://example.invalid/", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"--help", false},
               {"https://", false},
               {"https:///path", false},
               {"https://a.invalid/ b", false},
               {"https://a.invalid/\"; rm -rf ~", false},
               {"https://a.invalid/$(id)`id`", false},
               {"https://a.invalid/\n", false},
               {"https://a.invalid/\xC3\xA9", false},
               {"https://a.invalid/" + std::string(SystemBrowser::MaxAddress, 'a'), false}};
  for (const auto& c : cases) EXPECT_EQ(SystemBrowser::IsSafeAddress(c.url), c.safe) << c.url;
}

TEST(SystemBrowserTest, TheLauncherHearsOnlyCheckedAddressesAndAFailureIsLogged) {
  std::vector<std::string> opened;
  bool starts = true;
  // Install returns the launcher it replaces. The lambda refers to this test's local variables, so
  // the old launcher must be put back before the test returns.
  SystemBrowser::Launcher before = SystemBrowser::Install([&](const std::string& url) {
    opened.push_back(url);
    return starts;
  });
  EXPECT_TRUE(SystemBrowser::Open("https://a.invalid/x"));
  platform::Log::startCapture();
  EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd"));
  // From here the launcher is still called but reports failure, so the second https address is
  // recorded although Open returns false.
  starts = false;
  EXPECT_FALSE(SystemBrowser::Open("https://a.invalid/y"));
  const std::string log = platform::Log::stopCapture();
  SystemBrowser::Install(std::move(before));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.invalid/x", "https://a.invalid/y"}));
  EXPECT_NE(log.find("must not"), std::string::npos) << log;
  EXPECT_NE(log.find("could not be started"), std::string::npos) << log;
}

}  // namespace

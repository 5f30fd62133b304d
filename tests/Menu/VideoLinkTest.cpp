/*
 * Checks how VideoLink recognises a video page by the site name in the settings and rebuilds its
 * address. The result joins VideoSiteURL with the v value alone, so the host and the other keys of
 * the page never reach it.
 */
#include "Menu/VideoLink.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Menu/myOptions.h"
#include "support/FreshStatics.h"

namespace {

class VideoLinkTest : public FreshStatics {};

// The name counts only after the start of the address and before its query. For the second
// address, v=Ab9 is put behind the settings base, and the foreign host and the next key fall away.
// A percent sign, a space, 65 characters or a missing v give no link.
TEST_F(VideoLinkTest, AWatchLinkIsBuiltOnTheSettingsBaseFromTheVideoIdAlone) {
  myOptions::VideoSiteURL = "https://videos.invalid/";
  myOptions::VideoSiteName = "videos";
  EXPECT_TRUE(VideoLink::IsVideoPage("https://videos.invalid/watch?v=abc"));
  EXPECT_FALSE(VideoLink::IsVideoPage("videos.invalid/watch?v=abc")) << "the name must not lead";
  EXPECT_FALSE(VideoLink::IsVideoPage("https://stats.brevorn.invalid/Information?from=videos"));
  EXPECT_FALSE(VideoLink::IsVideoPage("https://other.invalid/page"));
  const struct {
    std::string url;
    std::optional<std::string> link;
  } cases[] = {
      {"https://videos.invalid/watch?v=Ab_9-z", "https://videos.invalid/watch?v=Ab_9-z"},
      {"https://evil.invalid/videos?v=Ab9&next=file:///etc", "https://videos.invalid/watch?v=Ab9"},
      {"https://videos.invalid/watch?v=a%22b", std::nullopt},
      {"https://videos.invalid/watch?v=a b", std::nullopt},
      {"https://videos.invalid/watch?v=" + std::string(65, 'a'), std::nullopt},
      {"https://videos.invalid/watch?list=1", std::nullopt},
      {"?v=abc", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(VideoLink::WatchAddress(c.url), c.link) << c.url;
}

}  // namespace

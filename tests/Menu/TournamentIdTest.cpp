#include "Menu/TournamentId.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Menu/VideoLink.h"
#include "Menu/myOptions.h"
#include "support/FreshStatics.h"

namespace {

constexpr const char* kId = "0f8e2c1a-4b6d-4e9f-A1B2-c3d4e5f60718";

TEST(TournamentIdTest, AnIdIsThirtySixHexDigitsAndHyphensInTheirPlaces) {
  const struct {
    std::string id;
    bool valid;
  } cases[] = {{kId, true},
               {"00000000-0000-0000-0000-000000000000", true},
               {"0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f6071", false},
               {"0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f607189", false},
               {"0f8e2c1a04b6d-4e9f-a1b2-c3d4e5f60718", false},
               {"0f8e2c1g-4b6d-4e9f-a1b2-c3d4e5f60718", false},
               {"0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f6071&", false},
               {"../../../../../../../../../../../etc", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(TournamentId::IsValid(c.id), c.valid) << c.id;
}

TEST(TournamentIdTest, TheIdIsTakenFromTheQueryKeyWhereverItStands) {
  const std::string id = kId;
  const struct {
    std::string url;
    std::optional<std::string> id;
  } cases[] = {{"https://s.invalid/TournamentConfig?ID=" + id + "&L=en&T=x", id},
               {"https://s.invalid/TournamentConfig?ID=" + id, id},
               {"https://s.invalid/TournamentConfig?L=en&ID=" + id + "#top", id},
               {"https://s.invalid/TournamentConfig?GUID=" + id + "&ID=" + id, id},
               {"https://s.invalid/TournamentConfig?ID=" + id + "0&L=en", std::nullopt},
               {"https://s.invalid/TournamentConfig?ID=5b1d&ID=" + id, std::nullopt},
               {"https://s.invalid/ID=" + id, std::nullopt},
               {"https://s.invalid/TournamentConfig?XID=" + id, std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TournamentId::FromAddress(c.url), c.id) << c.url;
}

class VideoLinkTest : public FreshStatics {};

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

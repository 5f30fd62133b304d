/*
 * Checks when a myRank draws its badge and which frame it takes. The badge depends on the unit the
 * rank is a child of, so the tests attach the rank before setting it. The rank number itself is
 * kept whether or not a badge is drawn.
 */
#include "Engine/myRank.h"

#include <gtest/gtest.h>

#include <memory>

#include "DecorationTestKit.h"
#include "Engine/mySeparateImage.h"

namespace {

FakeArt art() {
  return FakeArt{"238a000", "238a001", "238a002", "238a003",
                 "238a004", "238a005", "238a006", "238a007"};
}

}  // namespace

TEST(myRankTest, BadgeShowsTheRankFrameUpToTheHighest) {
  const FakeArt fake = art();
  auto soldier = std::make_shared<DecoratedUnit>(1, 1);
  auto rank = std::make_shared<myRank>(1);
  soldier->addChild(rank);
  // -1 stands for no rank, since 0 is already the first rank with a frame of its own.
  EXPECT_EQ(rank->Rank(), -1);

  rank->SetRank(3);
  ASSERT_NE(rank->picture(), nullptr);
  EXPECT_EQ(rank->picture()->currentFrame(), 3);
  // Too high a rank is cut to RANK_COUNT and shows the last of the eight frames; AddRank does not
  // go past it either.
  rank->SetRank(12);
  EXPECT_EQ(rank->Rank(), myRank::RANK_COUNT);
  EXPECT_EQ(rank->picture()->currentFrame(), 7);
  rank->AddRank();
  EXPECT_EQ(rank->Rank(), myRank::RANK_COUNT);

  rank->Reset();
  EXPECT_EQ(rank->Rank(), -1);
  EXPECT_EQ(rank->picture(), nullptr);
  EXPECT_EQ(rank->numChildren(), 0);
  // Counting up from -1 gives rank 0, so the first promotion after a reset brings the badge back.
  rank->AddRank();
  EXPECT_EQ(rank->Rank(), 0);
  EXPECT_EQ(rank->picture()->currentFrame(), 0);
}

TEST(myRankTest, NoBadgeOnBuildingsOrOutsideTheLowLayers) {
  const FakeArt fake = art();
  auto building = std::make_shared<DecoratedUnit>(1, 1);
  building->building = true;
  auto ship = std::make_shared<DecoratedUnit>(2, 1);
  auto marker = std::make_shared<DecoratedUnit>(8, 1);
  // The flag on the building counts even in layer 1, where a soldier gets a badge.
  for (const auto& [owner, shows] :
       {std::pair{building, false}, std::pair{ship, false}, std::pair{marker, true}}) {
    auto rank = std::make_shared<myRank>(1);
    owner->addChild(rank);
    rank->SetRank(2);
    EXPECT_EQ(rank->picture() != nullptr, shows) << "layer " << owner->layer;
    EXPECT_EQ(rank->Rank(), 2);
  }
  // With no parent there is no unit to judge by, so nothing is drawn.
  myRank loose(1);
  loose.SetRank(1);
  EXPECT_EQ(loose.picture(), nullptr);
}

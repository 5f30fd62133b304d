/*
 * Drives castles through building, upgrade, save and capture, and checks what each step leaves on
 * the castle and on its side. An upgrade begins with StartPanelMessage and ends in PanelMessage or
 * CancelPanelMessage, and the code passed along decides between an upgrade and a unit. Technology
 * bits and the army limit belong to a side, so the load tests restore onto sides of their own.
 */
#include "Units/Castle.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "Engine/mySeparateImage.h"
#include "Units/BuildingWorld.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Dust.h"
#include "Units/Nature/Miner.h"
#include "platform/Log.h"

namespace {

using M = MemoryManager;

class CastleTest : public BuildingWorld {
 protected:
  static int frame(const Castle& castle) { return castle.buildImage->currentFrame(); }
  Dust* upgradeDust(const Castle& castle) { return dynamic_cast<Dust*>(castle.dust.get()); }
  // A castle read back from a save, the way the world restores one.
  Castle& restore(const std::string& saved, int32_t side) {
    // As older saves wrote it, without the exact place: the castle raises itself again.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(saved.c_str()));
    doc.child("i").remove_attribute("px");
    Castle& castle = place<Castle>(M::cCastl, 700, 700, side);
    castle.AddOrder(&castle, Order::RESTORE);
    castle.RestoreAdditionalData(doc.child("i"));
    return castle;
  }
};

TEST_F(CastleTest, EveryFinishedCastleRaisesTheArmyLimitByTwenty) {
  ready<Castle>(M::cCastl, 100, 100);
  EXPECT_EQ(resource(1, InformPanel::PArmy), 20);
  EXPECT_TRUE(hasTech(1, Resources::TECH_CASTLE));
  ready<Castle>(M::cCastl, 600, 600);
  EXPECT_EQ(resource(1, InformPanel::PArmy), 40);
}

TEST_F(CastleTest, AnUpgradeShowsItsProgressAndACancelTakesItBack) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  ASSERT_EQ(frame(castle), kFrames - 1);
  // The castle's own code asks for an upgrade. While it runs, the picture steps back from the
  // finished frame to the one before.
  castle.StartPanelMessage(0, M::cCastl, 0);
  EXPECT_TRUE(castle.m_upgradeProgress);
  EXPECT_EQ(frame(castle), kFrames - 2);
  // Taken before the cancel, because the castle drops its own pointer there and the test still has
  // to see the dust dead.
  Dust* dust = upgradeDust(castle);
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->numIndex, 14);
  castle.CancelPanelMessage(0, M::cCastl, 1);
  EXPECT_FALSE(castle.m_upgradeProgress);
  EXPECT_TRUE(dust->Dead());
  EXPECT_EQ(castle.dust.get(), nullptr);
  EXPECT_EQ(frame(castle), kFrames - 1);
  EXPECT_EQ(castle.levelUpgrade, 0);
  EXPECT_FALSE(hasTech(1, Resources::TECH_CASTLE2));
}

TEST_F(CastleTest, TwoCompletedUpgradesGrantTheirBitsAndPictures) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  castle.StartPanelMessage(0, M::cCastl, 0);
  Dust* dust = upgradeDust(castle);
  // Completion raises levelUpgrade by one and grants only the bit of that level, so TECH_CASTLE3
  // has to wait for a second round.
  castle.PanelMessage(0, M::cCastl, 1);
  EXPECT_EQ(castle.levelUpgrade, 1);
  EXPECT_TRUE(hasTech(1, Resources::TECH_CASTLE2));
  EXPECT_FALSE(hasTech(1, Resources::TECH_CASTLE3));
  ASSERT_NE(castle.upgradeImage, nullptr);
  EXPECT_EQ(castle.upgradeImage->parent(), &castle);
  EXPECT_EQ(frame(castle), kFrames - 1);
  // The cloud of a completed upgrade is forgotten, not killed.
  EXPECT_EQ(castle.dust.get(), nullptr);
  EXPECT_FALSE(dust->Dead());
  // Held, so the second picture cannot take the first one's freed address.
  const std::shared_ptr<mySeparateImage> first = castle.upgradeImage;
  castle.StartPanelMessage(0, M::cCastl, 0);
  castle.PanelMessage(0, M::cCastl, 1);
  EXPECT_EQ(castle.levelUpgrade, 2);
  EXPECT_TRUE(hasTech(1, Resources::TECH_CASTLE3));
  EXPECT_NE(castle.upgradeImage, first);
  // The spaces around the attribute belong to the check: they keep it apart from its neighbours in
  // the saved text.
  EXPECT_NE(castle.SaveAdditionalData().find(" levelUpgrade='2' "), std::string::npos);
}

TEST_F(CastleTest, UnitMessagesGoToProduction) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  // The same calls with a unit's code must leave the upgrade state alone and fill product instead.
  castle.StartPanelMessage(0, M::cWarrior, 0);
  EXPECT_FALSE(castle.m_upgradeProgress);
  castle.PanelMessage(0, M::cWarrior, 1);
  EXPECT_EQ(castle.levelUpgrade, 0);
  EXPECT_NE(castle.product.get(), nullptr);
}

TEST_F(CastleTest, ASavedLevelGrantsItsBitsAtLoadTime) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  castle.PanelMessage(0, M::cCastl, 1);
  // The saved castle stands on side 1 and the copy goes to side 4, so the bits found there can
  // come only from the restore.
  Castle& level1 = restore(*castle.GetXMLState(), 4);
  EXPECT_EQ(level1.levelUpgrade, 1);
  EXPECT_TRUE(hasTech(4, Resources::TECH_CASTLE));
  EXPECT_TRUE(hasTech(4, Resources::TECH_CASTLE2));
  EXPECT_FALSE(hasTech(4, Resources::TECH_CASTLE3));
  EXPECT_NE(level1.upgradeImage, nullptr);
  EXPECT_TRUE(level1.preventTechLevel);
  // Still unfinished, yet its bits are granted: they come with the loading and do not wait for the
  // construction to end.
  EXPECT_FALSE(level1.m_ready());

  Castle& plain = ready<Castle>(M::cCastl, 900, 300, 3);
  Castle& level0 = restore(*plain.GetXMLState(), 5);
  EXPECT_TRUE(hasTech(5, Resources::TECH_CASTLE));
  EXPECT_FALSE(hasTech(5, Resources::TECH_CASTLE2));
  EXPECT_EQ(level0.upgradeImage, nullptr);
  // The replayed construction finishes it without adding a bit of its own.
  tick(2);
  play(1.2);
  EXPECT_TRUE(level0.m_ready());
}

TEST_F(CastleTest, ABrokenLevelIsLoggedAndIgnored) {
  // Text that is no number, a level above the two upgrades, and one below zero: each must leave
  // level 0 and put the attribute's name in the log.
  for (const char* level : {"two", "3", "-1"}) {
    platform::Log::startCapture();
    Castle& castle = restore(std::string("<i typ='17825800' x='0' y='0' ready='true' "
                                         "levelUpgrade='") +
                                 level + "'></i>",
                             4);
    const std::string log = platform::Log::stopCapture();
    EXPECT_NE(log.find("levelUpgrade"), std::string::npos) << level;
    EXPECT_EQ(castle.levelUpgrade, 0) << level;
    EXPECT_FALSE(castle.preventTechLevel) << level;
  }
}

TEST_F(CastleTest, ACapturedCastleIsNoLongerItsOldSidesHome) {
  auto& mine = ready<Miner>(M::cMiner, 900, 900, Miner::kSide);
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  // Without this check, the null result after the capture could also mean that the miner never
  // found the castle.
  ASSERT_EQ(mine.GetBestCastl(1), &castle);
  castle.AddServerOrder(nullptr, Order::CAPTUREBUILDING);
  tick(25);
  ASSERT_EQ(castle.IdCommand, 2);
  EXPECT_EQ(mine.GetBestCastl(1), nullptr);
  EXPECT_EQ(mine.GetBestCastl(2), &castle);
}

TEST_F(CastleTest, TheNecromantCastleStandsTallFinishedOrNot) {
  Building& necro = place(M::cNcastle, 300, 300);
  EXPECT_EQ(necro.GetLayer(), WARWorld::LAYER3);
  necro.OnBuild();
  tick();
  EXPECT_EQ(necro.GetLayer(), WARWorld::LAYER3);
  EXPECT_EQ(necro.parent(), world->layerOf(WARWorld::LAYER3));
  Building& human = place(M::cCastl, 700, 300);
  // A human castle stands in LAYER3 only until OnBuild, which moves it down to LAYER2. The parent
  // is checked as well, since GetLayer() alone would not show that the castle changed its place on
  // the stage.
  EXPECT_EQ(human.GetLayer(), WARWorld::LAYER3);
  human.OnBuild();
  EXPECT_EQ(human.GetLayer(), WARWorld::LAYER2);
  EXPECT_EQ(human.parent(), world->layerOf(WARWorld::LAYER2));
}

}  // namespace

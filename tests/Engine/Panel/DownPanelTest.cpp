/*
 * Drives the command panel through selections, tile presses, timers and world events, and checks
 * the tiles, groups, orders and resources that follow. A selection sets the panel's state at once,
 * but its strip of tiles is built only after the background has grown, so tests call grow() before
 * they look at tiles or cards. Selections arrive either straight through the panel's own calls or
 * by way of the world and its events. The panel's instance, its sound player and the timer clock
 * are shared, so the fixture sets them up and puts the last two back around each test.
 */
#include "Engine/Panel/DownPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/GameEvents.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/additional/ExchangeItem.h"
#include "Engine/Panel/additional/InformationIcon.h"
#include "Engine/Panel/additional/UnitItem.h"
#include "Engine/Panel/additional/UnitsInformationIcon.h"
#include "Engine/Panel/additional/UpgradeItem.h"
#include "Engine/ProductionQueue.h"
#include "Engine/ProductionQueueItem.h"
#include "Engine/Resources.h"
#include "Engine/WorldTestKinds.h"
#include "Menu/Controlls/myBitmapNumericalFont.h"
#include "Menu/myOptions.h"
#include "Primitives/BuildingFoundation.h"
#include "Units/Castle.h"
#include "Units/TowerWorld.h"
#include "platform/KeyCodes.h"
#include "platform/ScrollContainer.h"
#include "platform/Timer.h"

namespace {

using R = Resources;
using Kind = PanelTile::Kind;

class DownPanelTest : public TowerWorld {
 protected:
  void SetUp() override {
    TowerWorld::SetUp();
    // The world has to be connected before a test selects anything through it, because its
    // selection reaches the panel by these events.
    world->setEvents(&events);
    EXPECT_EQ(DownPanel::getInstance(), nullptr) << "the panel comes with the top bar";
    // Adding 0 gold leaves the amount as it was, but the call brings up the top bar and, with it,
    // the panel.
    InformPanel::Increase(0, InformPanel::PGold, 1);
    panel = DownPanel::getInstance();
    ASSERT_NE(panel, nullptr);
    // Sounds are recorded instead of played, so tests can compare their numbers and order.
    DownPanel::soundPlayer = [this](int32_t id) { panelSounds.push_back(id); };
  }
  void TearDown() override {
    // The recorder above holds a pointer to this fixture and the player is static, so it has to be
    // replaced before the fixture goes.
    DownPanel::soundPlayer = SoundManager::PlaySound;
    TowerWorld::TearDown();
    // One test moves the clock on by the whole hide delay; resetting it keeps that from reaching
    // the next test.
    platform::Timer::resetClock();
  }

  // The background's growth, after which the strip is built.
  void grow() {
    // Twelve steps of 0.05 add up to 0.6, enough for the growth to end and the strip to be filled.
    for (int i = 0; i < 12; ++i) juggler.advanceTime(0.05);
  }
  // The bits go to side 1, the side the tests' workers and castles belong to; bits for another
  // side do not change the strip.
  static void tech(int32_t bits) { InformPanel::Increase(bits, InformPanel::PTech, 1); }
  std::vector<int32_t> codes() const {
    std::vector<int32_t> shown;
    for (const PanelTile& tile : panel->shownTiles()) shown.push_back(tile.code);
    return shown;
  }
  TestUnit& worker(int32_t code = M::cPeasant) {
    auto unit = makeTestUnit("worker", code, WARWorld::LAYER1, 300, 300, 1);
    unit->setM_ready(true);
    world->AddObject(unit);
    return *unit;
  }
  std::vector<const myUnit*> footprints() const {
    std::vector<const myUnit*> found;
    // A footprint that was replaced may still be in the unit list while marked dead, so only
    // living ones count.
    for (const myUnit* unit : world->unitList)
      if (unit->toString() == M::cBuildingFoundation && !unit->Dead()) found.push_back(unit);
    return found;
  }

  // The world tells the panels as in a running game.
  GameEvents& events = GameEvents::shared();
  DownPanel* panel = nullptr;
  std::vector<int32_t> panelSounds;
};

TEST_F(DownPanelTest, SitsOnTheStageHiddenUntilSomethingIsSelectedAndGoesWithTheWorld) {
  EXPECT_EQ(panel->stage(), &stage);
  EXPECT_EQ(InformPanel::getInstance()->downPanel.get(), panel);
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->state(), DownPanel::cRootMenu);
  world->Dispose();
  EXPECT_EQ(DownPanel::getInstance(), nullptr);
}

TEST_F(DownPanelTest, FitsTheStageWidthAndStandsOnItsBottomEdge) {
  // The smaller of the two ratios is taken so that the panel fits both ways. It is then centred
  // across the stage, and its scaled height is taken off the stage height to find the top.
  const double scale = std::min(myOptions::stageWidth / DownPanel::PanelWidth,
                                myOptions::stageHeight / DownPanel::PanelHeight);
  EXPECT_DOUBLE_EQ(panel->scaleX(), scale);
  EXPECT_DOUBLE_EQ(panel->x(), (myOptions::stageWidth - DownPanel::PanelWidth * scale) / 2);
  EXPECT_DOUBLE_EQ(panel->y(), myOptions::stageHeight - DownPanel::PanelHeight * scale);
  const platform::DisplayObject* background = panel->getChildByName("background");
  // The scale sits on the panel, so the background inside it keeps its unscaled size.
  ASSERT_NE(background, nullptr);
  EXPECT_DOUBLE_EQ(background->width(), DownPanel::PanelWidth);
  EXPECT_DOUBLE_EQ(background->height(), DownPanel::PanelHeight);
}

TEST_F(DownPanelTest, TheStripIsMadeOfTheCardsOfEachKind) {
  tech(R::TECH_BARRACK);
  auto& castle = dynamic_cast<Castle&>(*MemoryManager::CreateUnit(M::cCastl, 200, 200, 1));
  // The castle has to be finished first: a building still under construction puts the panel in its
  // cancel state and offers no tiles.
  castle.OnBuild();
  panel->Select(&castle);
  grow();
  ASSERT_EQ(panel->productionList()->numChildren(), 2);
  // Cards are looked up by tile, that is by kind and code, so the worker's card and the castle's
  // upgrade cannot be confused.
  auto* peasantCard = dynamic_cast<UnitItem*>(panel->card({Kind::Unit, M::cPeasant, true}));
  ASSERT_NE(peasantCard, nullptr);
  EXPECT_EQ(peasantCard->owner(), &castle);
  EXPECT_EQ(panel->productionList()->getChildAt(0), peasantCard);
  auto* upgrade = dynamic_cast<UpgradeItem*>(panel->card({Kind::Upgrade, M::cCastl, true}));
  ASSERT_NE(upgrade, nullptr);
  // tech() gave only the barrack bit, so the expected value also shows that the castle's own bit
  // was present by the time the card was made.
  EXPECT_EQ(upgrade->Level, R::TECH_BARRACK | R::TECH_CASTLE) << "read when the card is made";
  EXPECT_GE(upgrade->x(), peasantCard->x() + ProductionItem::Width) << "side by side";
  auto* icon = dynamic_cast<platform::DisplayObjectContainer*>(panel->getChildByName("icon"));
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->numChildren(), 1);
  auto* shown = dynamic_cast<InformationIcon*>(icon->getChildAt(0));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Code, M::cCastl);

  TestUnit& peasant = worker();
  panel->Select(&peasant);
  grow();
  ProductionItem* farm = panel->card({Kind::Building, M::cFarm, true});
  ASSERT_NE(farm, nullptr);
  // Comparing the type name tells a plain ProductionItem from its subclasses, which a dynamic_cast
  // to the base would let through.
  EXPECT_STREQ(farm->typeName(), "ProductionItem");
  // The barrack's tile needs the farm technology, which has not been given here, and a tile that
  // is not shown has no card.
  EXPECT_EQ(panel->card({Kind::Building, M::cBarrack, true}), nullptr) << "not shown";

  auto& market = *MemoryManager::CreateUnit(M::cMarket, 200, 200, 1);
  dynamic_cast<Building&>(market).OnBuild();
  panel->Select(&market);
  grow();
  // For an exchange tile the code is a resource index, not a unit code.
  EXPECT_NE(dynamic_cast<ExchangeItem*>(panel->card({Kind::Exchange, InformPanel::PWood, true})),
            nullptr);
}

TEST_F(DownPanelTest, TheWorldsSelectionReachesThePanel) {
  TestUnit& peasant = worker();
  // This goes through the world on purpose: the panel is not called directly, so the test fails if
  // the events do not connect the two.
  world->SelectUnitsArray(std::vector<myUnit*>{&peasant});
  EXPECT_EQ(panel->currentUnit(), &peasant);
  EXPECT_EQ(panel->state(), DownPanel::cBuildingMenu);
  Soldier& knight = soldier(M::cKnight, 100, 100, 1);
  // A worker and a knight are two kinds, so the mixed selection turns the worker's building menu
  // into a row of two groups.
  world->SelectUnitsPeasantArray(std::vector<myUnit*>{&peasant, &knight});
  EXPECT_EQ(panel->state(), DownPanel::cMultiBuild);
  EXPECT_EQ(panel->groups().size(), 2u);
}

TEST_F(DownPanelTest, ACastleShowsItsWorkerAndUpgradeOnceTheBackgroundHasGrown) {
  tech(R::TECH_BARRACK);
  auto& castle = dynamic_cast<Castle&>(*MemoryManager::CreateUnit(M::cCastl, 200, 200, 1));
  castle.OnBuild();
  panel->Select(&castle);
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(panel->state(), DownPanel::cCastl);
  EXPECT_TRUE(panel->shownTiles().empty()) << "the strip waits for the background";
  grow();
  EXPECT_EQ(codes(), (std::vector<int32_t>{M::cPeasant, M::cCastl}));
  EXPECT_EQ(panel->productionList()->numChildren(), 2);
  EXPECT_NE(panel->getChildByName("cancelProduction"), nullptr);
  ASSERT_NE(panel->getChildByName("close"), nullptr);
  EXPECT_TRUE(panel->getChildByName("close")->visible());
}

TEST_F(DownPanelTest, TheCastlesTilesQueueAWorkerAndTheUpgradeAndTheCancelTakesTheHead) {
  tech(R::TECH_BARRACK);
  auto made = MemoryManager::CreateUnit(M::cCastl, 200, 200, 1);
  world->AddObject(made);
  auto& castle = dynamic_cast<Castle&>(*made);
  castle.OnBuild();
  panel->Select(&castle);
  grow();
  ASSERT_EQ(panel->shownTiles().size(), 2u);
  // The tiles stand in the order worker, then upgrade, so index 0 trains and index 1 upgrades.
  panel->Press(panel->shownTiles()[0]);
  ASSERT_NE(ProductionQueue::GetArrayFor(&castle), nullptr);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&castle)->size(), 1u);
  // The same container serves for the production queue here and for the group icons of a multiple
  // selection.
  EXPECT_EQ(panel->group()->numChildren(), 1) << "the queue row";
  panel->Press(panel->shownTiles()[1]);
  EXPECT_TRUE(castle.m_upgradeProgress);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&castle)->size(), 2u);
  // The upgrade changes what the castle offers, and the strip is checked only after another
  // growth, when a new one would have been filled.
  grow();
  EXPECT_TRUE(panel->shownTiles().empty()) << "an upgrading castle offers nothing";
  EXPECT_EQ(panel->group()->numChildren(), 2);
  // The worker was queued first and is therefore the head; cancelling takes it and leaves the
  // upgrade in front.
  panel->CancelProduction();
  ASSERT_EQ(ProductionQueue::GetArrayFor(&castle)->size(), 1u);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&castle)->front()->TypeCode, M::cCastl);
}

TEST_F(DownPanelTest, AWorkersTenCardsScrollWithinTheStripLeftOfTheCloseButton) {
  // These six bits open all the ten cards expected below. With none of them the worker has two,
  // and the farm bit alone makes it three.
  tech(R::TECH_FARM | R::TECH_BARRACK | R::TECH_SAMWILL | R::TECH_BLACKSMITH | R::TECH_CASTLE2 |
       R::TECH_CASTLE3);
  TestUnit& peasant = worker();
  panel->Select(&peasant);
  grow();
  auto* strip = dynamic_cast<platform::ScrollContainer*>(panel->productionList());
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->numChildren(), 10);
  EXPECT_GT(strip->maxHorizontalScrollPosition(), 0);
  const platform::DisplayObject* close = panel->getChildByName("close");
  ASSERT_NE(close, nullptr);
  // The visible width is what counts here, as the cards together are wider than the strip and
  // would otherwise run under the close button.
  EXPECT_LE(strip->x() + strip->viewWidth(), close->x());
  // The strip is moved off its left end first, so that the zero below can only come from the new
  // selection.
  strip->setHorizontalScrollPosition(300);
  panel->Select(&peasant);
  grow();
  EXPECT_EQ(strip->horizontalScrollPosition(), 0) << "a new strip starts at its left end";
}

TEST_F(DownPanelTest, ATechnologyChangeRebuildsOnlyAShownPanel) {
  TestUnit& peasant = worker();
  panel->Select(&peasant);
  grow();
  EXPECT_EQ(codes(), (std::vector<int32_t>{M::cFarm, M::cCastl}));
  // The sounds of the selection are dropped, so that what is recorded next belongs to the
  // technology change alone.
  panelSounds.clear();
  tech(R::TECH_FARM);
  EXPECT_EQ(codes(), (std::vector<int32_t>{M::cFarm, M::cCastl, M::cBarrack}));
  EXPECT_EQ(panelSounds, std::vector<int32_t>{144}) << "each rebuild sounds";
  // The bit goes to side 2, so the tiles, which depend on side 1, stay the same three.
  InformPanel::Increase(R::TECH_BARRACK, InformPanel::PTech, 2);
  EXPECT_EQ(codes().size(), 3u) << "another side's bit rebuilds the same strip";
  // A hidden panel leaves its strip alone when technology changes, so the count stays at three
  // although the bit now goes to side 1.
  panel->hide();
  tech(R::TECH_BARRACK);
  EXPECT_EQ(codes().size(), 3u);
}

TEST_F(DownPanelTest, ABuildingTilePlacesAFootprintAtTheWorkerAndReplacesTheEarlierOne) {
  TestUnit& peasant = worker();
  panel->Select(&peasant);
  grow();
  panel->Press({Kind::Building, M::cFarm, true});
  ASSERT_EQ(footprints().size(), 1u);
  const myUnit* first = footprints().front();
  // The footprint remembers the worker as its owner and carries the building's code as text in ID;
  // these two link it to who builds and what.
  EXPECT_EQ(first->ownerUnit.get(), &peasant);
  EXPECT_EQ(first->ID, std::to_string(M::cFarm));
  panel->Press({Kind::Building, M::cCastl, true});
  // The second press must remove the farm's footprint and not merely add the castle's, or two
  // would be counted.
  ASSERT_EQ(footprints().size(), 1u);
  EXPECT_NE(footprints().front(), first);
  // The panel keeps hold of the newest footprint, which is the one a further press has to replace.
  EXPECT_EQ(panel->prevFoundetaion(), footprints().front());
}

TEST_F(DownPanelTest, ADeadSelectedUnitCountsAsGone) {
  TestUnit& peasant = worker();
  panel->Select(&peasant);
  grow();
  // The unit dies without the panel being told. currentUnit() has to notice that on reading, and a
  // later press must then do nothing, since there is no worker to own a footprint.
  peasant.setDead(true);
  EXPECT_EQ(panel->currentUnit(), nullptr);
  panel->Press({Kind::Building, M::cFarm, true});
  EXPECT_TRUE(footprints().empty());
}

TEST_F(DownPanelTest, ATowerWithSoldiersShowsItsGarrisonAsAGroup) {
  TowerKind& holder = tower(M::cTower, 400, 400);
  // The tower is what gets selected, but the group is made of the soldiers inside: two warriors
  // give one group of two, and the tower has no entry of its own.
  boarded(holder, M::cWarrior);
  boarded(holder, M::cWarrior);
  panel->Select(&holder);
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(panel->state(), DownPanel::cMultiBuild);
  ASSERT_EQ(panel->groups().size(), 1u);
  EXPECT_EQ(panel->groups()[0].code, M::cWarrior);
  EXPECT_EQ(panel->groups()[0].units.size(), 2u);
}

TEST_F(DownPanelTest, AMultipleSelectionHoldsForFortyUpdates) {
  // The selection holds plain pointers, so this vector keeps the units alive for the length of the
  // test.
  std::vector<std::shared_ptr<TestUnit>> units;
  std::vector<myUnit*> selection;
  for (int32_t code : {M::cKnight, M::cArcher, M::cKnight, M::cKnight, M::cArcher}) {
    units.push_back(makeTestUnit("soldier", code, WARWorld::LAYER1, 100, 100, 1));
    selection.push_back(units.back().get());
  }
  panel->SelectUnits(selection);
  ASSERT_EQ(panel->groups().size(), 2u);
  EXPECT_EQ(panel->group()->numChildren(), 2);
  TestUnit& peasant = worker();
  // The hold covers exactly MultiHoldUpdates updates: after the last of them a single selection is
  // still ignored, and only one update more lets it through.
  for (int i = 0; i < DownPanel::MultiHoldUpdates; ++i) panel->Update();
  panel->Select(&peasant);
  EXPECT_EQ(panel->state(), DownPanel::cMultiBuild);
  panel->Update();
  panel->Select(&peasant);
  EXPECT_EQ(panel->state(), DownPanel::cBuildingMenu);
}

TEST_F(DownPanelTest, AGroupIconOfSeveralUnitsSplitsIntoOneIconPerUnit) {
  Soldier& first = soldier(M::cKnight, 100, 100, 1);
  Soldier& second = soldier(M::cKnight, 200, 100, 1);
  Soldier& archer = soldier(M::cArcher, 300, 100, 1);
  // The archer stands between the two knights to show that units are grouped by kind and not by
  // neighbourhood. The knights come first because a knight does.
  panel->SelectUnits({&first, &archer, &second});
  ASSERT_EQ(panel->group()->numChildren(), 2);
  auto* knights = dynamic_cast<UnitsInformationIcon*>(panel->group()->getChildAt(0));
  ASSERT_NE(knights, nullptr);
  ASSERT_NE(knights->countLabel(), nullptr);
  EXPECT_EQ(knights->countLabel()->text(), "2");

  // Pressing the knights' icon narrows the world's selection to both of them and replaces the row,
  // so the indexes change their meaning: 0 is now the kind, 1 the first knight and 2 the second.
  panel->PressGroup(0);
  EXPECT_EQ(world->CurObj, (std::vector<myUnit*>{&first, &second}));
  const std::vector<PanelGroup> row = panel->groups();
  ASSERT_EQ(row.size(), 3u) << "the kind, then each of its units";
  EXPECT_EQ(row[0].units.size(), 2u);
  EXPECT_EQ(row[1].units, std::vector<myUnit*>{&first});
  EXPECT_EQ(row[2].units, std::vector<myUnit*>{&second});
  panel->PressGroup(2);
  EXPECT_EQ(world->CurObj, std::vector<myUnit*>{&second});
  EXPECT_EQ(panel->state(), DownPanel::cMultiBuild) << "still held by the group";
  // A unit that died since counts as gone.
  second.setDead(true);
  // The dead unit's entry stays in the row with no units in it, so the indexes of the others do
  // not shift.
  EXPECT_TRUE(panel->groups()[2].units.empty());
}

TEST_F(DownPanelTest, TheMarketExchangesFromOneHundredFiftyOn) {
  auto& market = *MemoryManager::CreateUnit(M::cMarket, 200, 200, 1);
  dynamic_cast<Building&>(market).OnBuild();
  panel->Select(&market);
  grow();
  EXPECT_EQ(codes(), (std::vector<int32_t>{2, 3}));
  // One short of the price: with 149 wood the press is refused and no gold comes in.
  InformPanel::Increase(149, InformPanel::PWood, 1);
  panelSounds.clear();
  panel->Press({Kind::Exchange, InformPanel::PGold, true});
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), 0);
  EXPECT_EQ(panelSounds, (std::vector<int32_t>{142, 142})) << "the refusal and the press";
  // The refused press took no wood, so one more makes exactly 150, which is enough. The exchange
  // then takes all 150 and pays 100 gold.
  InformPanel::Increase(1, InformPanel::PWood, 1);
  panel->Press({Kind::Exchange, InformPanel::PGold, true});
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), 100);
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PWood), 0);
}

TEST_F(DownPanelTest, ARewardedVideoPaysOnlyWhenWatched) {
  InformPanel::Increase(0, InformPanel::PGold, 1);
  // An argument of 0 means the video was watched to its end. With IsGoldReward unset the payment
  // is made in wood.
  DownPanel::RewardComplete(0);
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PWood), DownPanel::RewardAmount);
  DownPanel::IsGoldReward = true;
  // A result of -1 pays nothing; the flag stays set, so the next completed video still pays gold.
  DownPanel::RewardComplete(-1);
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), 0);
  DownPanel::RewardComplete(0);
  EXPECT_EQ(InformPanel::GetResource(1, InformPanel::PGold), DownPanel::RewardAmount);
  // The flag is static and would otherwise still ask for gold in tests that run after this one.
  DownPanel::IsGoldReward = false;
}

TEST_F(DownPanelTest, TheCloseButtonDeselectsAndHides) {
  TestUnit& peasant = worker();
  // The unit is handed to the panel directly below, so the world's own selection is filled by hand
  // to give Close() something to clear.
  world->CurObj.push_back(&peasant);
  panel->Select(&peasant);
  panel->Close();
  EXPECT_FALSE(panel->visible());
  EXPECT_TRUE(world->CurObj.empty());
  EXPECT_EQ(panel->currentUnit(), nullptr);
}

// Escape clears the selection, and the panel lets go of it as at the close button: it goes, it
// stays gone when a dialog closes and shows the panels again, and the next tap shows its unit.
TEST_F(DownPanelTest, EscapeTakesTheSelectionOffThePanel) {
  Soldier& warrior = soldier(M::cWarrior, 300, 300, 1);
  Soldier& archer = soldier(M::cArcher, 340, 300, 1);
  // Both ways out run through the same checks on the same panel, so each round has to end with
  // nothing selected for the next to start clean.
  for (bool closeButton : {false, true}) {
    SCOPED_TRACE(closeButton ? "close button" : "Escape");
    world->SelectUnitsArray(std::vector<myUnit*>{&warrior, &archer});
    ASSERT_TRUE(panel->visible());
    ASSERT_EQ(panel->groups().size(), 2u);
    if (closeButton)
      panel->Close();
    else
      world->CheckKeypress(platform::KeyCodes::ESCAPE, false);
    EXPECT_TRUE(world->CurObj.empty());
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(panel->groups().empty());
    EXPECT_EQ(panel->currentUnit(), nullptr);
    // Hide and Show stand in for a dialog opening and closing. Show brings panels back, but this
    // one has no selection left to show.
    InformPanel::Hide();
    InformPanel::Show();
    EXPECT_FALSE(panel->visible()) << "nothing stale comes back after a dialog";
    world->SelectUnitsArray(std::vector<myUnit*>{&warrior});
    EXPECT_TRUE(panel->visible());
    // Selecting two units started the hold that makes the panel ignore a single selection. Had it
    // survived the deselection, the warrior would not appear here.
    EXPECT_EQ(panel->currentUnit(), &warrior) << "no hold of the group is left";
    world->DeselectAllObject();
  }
}

// A footprint tapped before its double tap is the panel's unit until it goes; once nothing is
// selected, a dialog that shows the panels again must not bring back its picture alone.
TEST_F(DownPanelTest, AUnitThatWentLeavesNothingForADialogToBringBack) {
  Soldier& warrior = soldier(M::cWarrior, 300, 300, 1);
  world->SelectUnitsArray(std::vector<myUnit*>{&warrior});
  ASSERT_EQ(panel->currentUnit(), &warrior);
  // The order matters: the panel is already hidden when the selection goes, and the unit dies only
  // afterwards, so Show meets a panel whose last unit no longer counts.
  panel->hide();
  world->DeselectAllObject();
  warrior.setDead(true);
  InformPanel::Hide();
  InformPanel::Show();
  EXPECT_FALSE(panel->visible());
  world->SelectUnitsArray(std::vector<myUnit*>{&soldier(M::cArcher, 340, 300, 1)});
  EXPECT_TRUE(panel->visible()) << "the next selection shows as before";
}

TEST_F(DownPanelTest, AShownPanelHidesAfterFortyFiveSecondsAndKeepsTheSelection) {
  TestUnit& peasant = worker();
  world->CurObj.push_back(&peasant);
  panel->Select(&peasant);
  // The clock stops one millisecond before the delay ends, then takes the last one, so the limit
  // is tested from both sides. Hiding this way leaves CurObj as it was, unlike the close button.
  platform::Timer::advance(DownPanel::HideDelayMs - 1);
  EXPECT_TRUE(panel->visible());
  platform::Timer::advance(1);
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(world->CurObj.size(), 1u);
}

TEST_F(DownPanelTest, AnUnfinishedBuildingOffersToCancelItsConstruction) {
  // OnBuild is not called, so the farm counts as unfinished and the panel offers cancelling
  // instead of tiles.
  auto made = MemoryManager::CreateUnit(M::cFarm, 200, 200, 1);
  world->AddObject(made);
  myUnit& farm = *made;
  panel->Select(&farm);
  EXPECT_EQ(panel->state(), DownPanel::cCancel);
  grow();
  EXPECT_TRUE(panel->shownTiles().empty());
  // Cancelling does not remove the building on the spot; it queues a DEAD order on it, and that
  // order is what the check looks for.
  panel->CancelConstruction();
  EXPECT_TRUE(orderOf(farm, Order::DEAD).has_value());
}

}  // namespace

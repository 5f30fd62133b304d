// The first mission of the Human campaign played from its start as a player plays it: taps on
// the map, on the command panel's tiles and buttons and on the tutorial pages, frames as the game
// runs them, until the enemy's last building has fallen and the game is back at the main menu.
// The castle upgrade, which the tutorial does not allow, is played in the fourth mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/PointsControll.h"
#include "Engine/Panel/UnitsButton.h"
#include "Engine/Panel/additional/ProductionItem.h"
#include "Engine/ProductionQueue.h"
#include "Engine/Resources.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/HelpWindow.h"
#include "Primitives/BuildingFoundation.h"
#include "Units/Castle.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Miner.h"
#include "Units/Other/myMessage.h"
#include "framework/MissionXML.h"
#include "platform/Button.h"
#include "support/GameRun.h"
#include "support/QueuedOrders.h"

namespace {

using M = MemoryManager;
using Kind = PanelTile::Kind;

constexpr int32_t kPlayer = 1;
constexpr int32_t kEnemy = 2;

double ledger(int32_t kind) {
  return InformPanel::GetResource(kPlayer, kind);
}

// What a counter of the top bar shows now; none while it has no counter.
std::optional<int32_t> shown(int32_t kind) {
  InformPanel* bar = InformPanel::getInstance();
  const PointsControll* counter = bar ? bar->counter(kind) : nullptr;
  if (!counter) return std::nullopt;
  return counter->currentValue;
}

std::vector<myUnit*> unitsOf(int32_t code, int32_t side = kPlayer) {
  std::vector<myUnit*> found;
  for (myUnit* unit : WARWorld::getInstance()->unitList)
    if (unit->toString() == code && unit->IdCommand == side && !unit->Dead()) found.push_back(unit);
  return found;
}

class FirstMissionPlayTest : public testing::Test {
 protected:
  void buyWorkers();
  void sendWorkers(std::size_t toGold = 3);
  void buildFarmAndBarracks();
  void trainWarriors();
  void attack();

  WARWorld& world() { return *run.world(); }
  DownPanel& panel() { return *DownPanel::getInstance(); }

  // The open tutorial page, when there is one.
  static HelpWindow* page() {
    return dynamic_cast<HelpWindow*>(SimpleRedWindow::GetSimpleRedWindowInstance());
  }

  // Reads the page that paused the game and presses its OK; the number of the page closed,
  // which is also kept in `pages`.
  std::string closePage() {
    HelpWindow* open = page();
    if (!open) return {};
    EXPECT_FALSE(run.game().Active) << "a tutorial page pauses the game";
    EXPECT_TRUE(run.runUntil([&] { return open->isCreated(); }, 60));
    const std::string url = open->url();
    run.tap(GameRun::centreOf(*open->buttonOk));
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(run.game().Active);
    const std::size_t at = url.find("_traning");
    pages.push_back(at == std::string::npos ? url : url.substr(at + 8, 2));
    return pages.back();
  }

  // Frames until `done` holds, closing every tutorial page that opens on the way.
  bool play(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      if (page()) closePage();
      run.frame();
    }
    return done();
  }

  // The camera over a unit, as a player scrolls to it, then a tap on it.
  void tapUnit(myUnit& unit) {
    world().SetFocusOnThisUnit(&unit, 0);
    run.frame();
    run.tap(run.onScreen(unit));
  }

  void tapAllUnitsButton() {
    for (const auto& button : InformPanel::getInstance()->unitsButtons)
      if (button->type() == UnitsButton::AllUnits) run.tap(GameRun::centreOf(*button));
  }

  // A tap on a unit unless it is the selection already, since a second tap deselects it.
  void select(myUnit& unit) {
    if (world().CurObj != std::vector<myUnit*>{&unit}) tapUnit(unit);
    EXPECT_EQ(world().CurObj, std::vector<myUnit*>{&unit});
  }

  // The strip's card of a tile, once the panel has grown and laid out its strip.
  ProductionItem* card(Kind kind, int32_t code) {
    if (!run.runUntil([&] { return !panel().shownTiles().empty(); }, 30)) return nullptr;
    return panel().card({kind, code, true});
  }

  std::vector<PanelTile> shownTiles() { return panel().shownTiles(); }

  std::vector<int32_t> shownCodes() {
    std::vector<int32_t> codes;
    for (const PanelTile& tile : panel().shownTiles()) codes.push_back(tile.code);
    return codes;
  }

  bool pressCard(Kind kind, int32_t code) {
    ProductionItem* view = card(kind, code);
    if (!view) return false;
    run.tap(GameRun::centreOf(*view));
    return true;
  }

  void pressButton(const char* name) {
    auto* button = dynamic_cast<platform::Button*>(panel().getChildByName(name));
    ASSERT_NE(button, nullptr) << name;
    run.tap(GameRun::centreOf(*button));
  }

  static std::vector<myUnit*> nearestFirst(std::vector<myUnit*> units, const myUnit& from) {
    const myPoint centre = from.GetCenterPoint();
    std::stable_sort(units.begin(), units.end(), [&](const myUnit* a, const myUnit* b) {
      return myUnit::Length2P(a->GetCenterPoint(), centre) <
             myUnit::Length2P(b->GetCenterPoint(), centre);
    });
    return units;
  }

  // The worker's card of the building, its footprint dragged to `at` on the map and tapped twice:
  // the unfinished building, or null.
  myUnit* place(myUnit& worker, int32_t code, const myPoint& at) {
    select(worker);
    if (!pressCard(Kind::Building, code)) return nullptr;
    auto* ghost = dynamic_cast<BuildingFoundation*>(panel().prevFoundetaion());
    if (!ghost) return nullptr;
    // The footprint's top row of cells, which the panel at the bottom does not cover.
    const myPoint grip(ghost->x() + 1.5 * 32, ghost->y() + 16);
    const platform::Point from = world().MapToStage(grip);
    run.drag(from, world().MapToStage({at.x + 1.5 * 32, at.y + 16}));
    EXPECT_NEAR(ghost->x(), at.x, 1) << "the footprint follows the whole drag";
    EXPECT_NEAR(ghost->y(), at.y, 1);
    EXPECT_TRUE(ghost->canBuild()) << "a green footprint";

    const std::size_t before = unitsOf(code).size();
    const platform::Point to = world().MapToStage({ghost->x() + 1.5 * 32, ghost->y() + 16});
    run.tap(to);
    run.tap(to);
    const std::vector<myUnit*> made = unitsOf(code);
    return made.size() == before + 1 ? made.back() : nullptr;
  }

  // Frames until the top bar's counter of a kind has counted to `value`.
  bool topBarShows(int32_t kind, int32_t value) {
    return play([&] { return shown(kind) == value; }, 90);
  }

  // Draws one frame for a look at the screen; the frames between shots run without drawing.
  void shot(const std::string& name) {
    run.runtime().setDrawing(true);
    run.shot(name);
    run.runtime().setDrawing(false);
  }

  void SetUp() override { run.runtime().setDrawing(false); }

  GameRun run;
  // The tutorial pages closed, in order.
  std::vector<std::string> pages;
  myUnit* castle_ = nullptr;
  myUnit* mine_ = nullptr;
  myUnit* barracks_ = nullptr;
  // The workers in the order they were sent: first to the mine, then to the woods.
  std::vector<myUnit*> sent_;
};

// The castle's worker card: the first press is taken back after three of its eleven shares,
// then two workers are bought whole.
void FirstMissionPlayTest::buyWorkers() {
  myUnit& castle = *castle_;
  tapUnit(castle);
  ASSERT_EQ(world().CurObj, std::vector<myUnit*>{&castle});
  ASSERT_NE(card(Kind::Unit, M::cPeasant), nullptr);
  EXPECT_EQ(shownTiles(), (std::vector<PanelTile>{{Kind::Unit, M::cPeasant, true}}))
      << "the mission allows no castle upgrade";
  shot("2-castle");

  // A worker costs 50 gold and 5 wood: eleven shares of 4 gold, one every half second, and the
  // rest with the last.
  ASSERT_TRUE(pressCard(Kind::Unit, M::cPeasant));
  const ProductionQueue::Items* items = ProductionQueue::GetArrayFor(&castle);
  ASSERT_TRUE(items && items->size() == 1);
  EXPECT_EQ(ledger(InformPanel::PGold), 500) << "nothing is paid at the press";
  ASSERT_TRUE(run.runUntil([&] { return items->front()->Step == 3; }, 60));
  EXPECT_EQ(ledger(InformPanel::PGold), 488);
  EXPECT_EQ(ledger(InformPanel::PWood), 500);
  pressButton("cancelProduction");
  EXPECT_EQ(ledger(InformPanel::PGold), 500) << "the cancel gives back the three shares";
  const ProductionQueue::Items* left = ProductionQueue::GetArrayFor(&castle);
  EXPECT_TRUE(!left || left->empty());

  const std::size_t before = unitsOf(M::cPeasant).size();
  ASSERT_TRUE(pressCard(Kind::Unit, M::cPeasant));
  ASSERT_TRUE(pressCard(Kind::Unit, M::cPeasant));
  ASSERT_EQ(ProductionQueue::GetArrayFor(&castle)->size(), 2u);
  ASSERT_TRUE(play([&] { return unitsOf(M::cPeasant).size() == before + 2; }, 600));
  EXPECT_EQ(closePage(), "03") << "the second worker's page";
  EXPECT_EQ(ledger(InformPanel::PGold), 400);
  EXPECT_EQ(ledger(InformPanel::PWood), 490);
  EXPECT_TRUE(topBarShows(InformPanel::PGold, 400));
  EXPECT_TRUE(topBarShows(InformPanel::PWood, 490));
  shot("3-workers");
}

// The first `toGold` workers to the gold mine, the others to the woods beside the camp, each to
// a tree of its own, until gold and wood come home.
void FirstMissionPlayTest::sendWorkers(std::size_t toGold) {
  const std::vector<myUnit*> workers = unitsOf(M::cPeasant);
  const std::vector<myUnit*> trees = nearestFirst(world().rudaList, *castle_);
  ASSERT_GE(trees.size(), workers.size() - toGold);
  // Workers stand close together, so a tap takes whichever is on top; each goes where the
  // count of the sent ones says.
  for (int attempt = 0; attempt < 20 && sent_.size() < workers.size(); ++attempt) {
    myUnit* aim = nullptr;
    for (myUnit* worker : workers)
      if (std::find(sent_.begin(), sent_.end(), worker) == sent_.end()) aim = worker;
    tapUnit(*aim);
    ASSERT_EQ(world().CurObj.size(), 1u);
    myUnit* tapped = world().CurObj.front();
    if (tapped->toString() != M::cPeasant ||
        std::find(sent_.begin(), sent_.end(), tapped) != sent_.end()) {
      run.frame(10);
      continue;
    }
    // A woodcutter stands on its tree, where a tap would take it instead of the tree.
    myUnit* work = sent_.size() < toGold ? mine_ : trees[sent_.size() - toGold];
    tapUnit(*work);
    EXPECT_EQ(targetOf(*tapped, Order::FIRE), work);
    sent_.push_back(tapped);
  }
  ASSERT_EQ(sent_.size(), workers.size());
  const double gold = ledger(InformPanel::PGold), wood = ledger(InformPanel::PWood);
  ASSERT_TRUE(play([&] { return ledger(InformPanel::PGold) > gold; }, 900)) << "gold comes home";
  ASSERT_TRUE(play([&] { return ledger(InformPanel::PWood) > wood; }, 900)) << "wood comes home";
}

// A woodcutter's build menu: a farm, and with the farm the barracks, placed with their
// footprints and built by the worker that placed them.
void FirstMissionPlayTest::buildFarmAndBarracks() {
  myUnit& builder = *sent_[3];
  myUnit* farm = place(builder, M::cFarm, {608, 576});
  ASSERT_NE(farm, nullptr);
  EXPECT_FALSE(farm->m_ready());
  EXPECT_EQ(targetOf(builder, Order::FIRE), farm) << "the worker goes to build it";
  ASSERT_TRUE(play([&] { return farm->m_ready(); }, 1800)) << "the farm is finished";
  EXPECT_EQ(closePage(), "02");
  shot("4-farm");

  select(builder);
  ASSERT_NE(card(Kind::Building, M::cBarrack), nullptr);
  EXPECT_EQ(shownCodes(), (std::vector<int32_t>{M::cFarm, M::cCastl, M::cBarrack}));
  // Below the forest: the barracks' body is seven cells wide and six high.
  barracks_ = place(builder, M::cBarrack, {768, 640});
  ASSERT_NE(barracks_, nullptr);
  EXPECT_EQ(targetOf(builder, Order::FIRE), barracks_);
  ASSERT_TRUE(play([&] { return barracks_->m_ready(); }, 2400)) << "the barracks is finished";
  EXPECT_EQ(closePage(), "05");
  shot("5-barracks");

  select(*castle_);
  ASSERT_NE(card(Kind::Unit, M::cPeasant), nullptr);
  EXPECT_EQ(shownCodes(), std::vector<int32_t>{M::cPeasant}) << "still no castle upgrade";
}

// Three warriors from the barracks join the two of the camp.
void FirstMissionPlayTest::trainWarriors() {
  select(*barracks_);
  ASSERT_NE(card(Kind::Unit, M::cWarrior), nullptr);
  const std::size_t before = unitsOf(M::cWarrior).size();
  const double used = ledger(InformPanel::PUnits);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pressCard(Kind::Unit, M::cWarrior));
  ASSERT_EQ(ProductionQueue::GetArrayFor(barracks_)->size(), 3u);
  shot("6-training");
  ASSERT_TRUE(play([&] { return unitsOf(M::cWarrior).size() == before + 3; }, 1200));
  EXPECT_EQ(ledger(InformPanel::PUnits), used + 3);
  EXPECT_TRUE(topBarShows(InformPanel::PArmy, static_cast<int32_t>(ledger(InformPanel::PArmy))));
  const PointsControll* army = InformPanel::getInstance()->counter(InformPanel::PArmy);
  EXPECT_TRUE(run.runUntil([&] { return army->currentValue2 == used + 3; }, 60))
      << "the army counter reads limit/used";
}

// The top bar's army button selects every soldier; they beat the enemy's two skeletons, then
// tear down its farm, its only building, and the mission is won.
void FirstMissionPlayTest::attack() {
  const std::vector<myUnit*> army = unitsOf(M::cWarrior);
  ASSERT_EQ(army.size(), 5u);
  world().SetFocusOnThisUnit(barracks_, 0);
  tapAllUnitsButton();
  EXPECT_EQ(world().CurObj, army);
  EXPECT_EQ(panel().state(), DownPanel::cMultiBuild) << "one group icon for the soldiers";
  shot("7-army");

  const std::vector<myUnit*> skeletons = unitsOf(M::cSkeleton, kEnemy);
  ASSERT_EQ(skeletons.size(), 2u);
  const std::vector<myUnit*> enemyFarms = unitsOf(M::cNfarm, kEnemy);
  ASSERT_EQ(enemyFarms.size(), 1u);
  myUnit& enemyFarm = *enemyFarms.front();
  tapUnit(*skeletons.front());
  for (myUnit* soldier : army) EXPECT_EQ(targetOf(*soldier, Order::FIRE), skeletons.front());
  // Once the first falls the soldiers take on the second by themselves.
  ASSERT_TRUE(play([&] { return skeletons.front()->Dead() && skeletons.back()->Dead(); }, 2400));
  EXPECT_EQ(ledger(InformPanel::PPoints), 100) << "fifty for each skeleton";
  EXPECT_TRUE(topBarShows(InformPanel::PPoints, 100));
  EXPECT_FALSE(world().CompleteFailedFlag) << "the farm still stands";
  shot("8-skeletons");

  const std::vector<myUnit*> survivors = unitsOf(M::cWarrior);
  ASSERT_FALSE(survivors.empty());
  tapAllUnitsButton();
  ASSERT_EQ(world().CurObj, survivors);
  tapUnit(enemyFarm);
  for (myUnit* soldier : survivors) EXPECT_EQ(targetOf(*soldier, Order::FIRE), &enemyFarm);
  ASSERT_TRUE(play([&] { return world().CompleteFailedFlag; }, 1800)) << "the farm falls";
  EXPECT_TRUE(enemyFarm.Dead());
  const myMessage* banner = nullptr;
  for (myUnit* unit : world().unitList)
    if (auto* message = dynamic_cast<const myMessage*>(unit)) banner = message;
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->ID, myMessage::kComplete);
  EXPECT_FALSE(run.game().traning()) << "the win ends the tutorial";
  run.frame(20);
  shot("9-won");
}

TEST_F(FirstMissionPlayTest, TheTutorialIsPlayedFromItsStartAndWon) {
  ASSERT_TRUE(run.reachMenu());
  const std::shared_ptr<MissionRecord> first = MissionXML::missions.front();
  ASSERT_EQ(first->getText("Name"), Game::TutorialMap);
  ASSERT_TRUE(run.startMission(first));
  ASSERT_NE(page(), nullptr) << "the tutorial opens its first page";
  EXPECT_EQ(closePage(), "01");
  const std::vector<myUnit*> castles = unitsOf(M::cCastl);
  const std::vector<myUnit*> mines = unitsOf(M::cMiner, Miner::kSide);
  ASSERT_TRUE(castles.size() == 1 && mines.size() == 1);
  castle_ = castles.front();
  mine_ = mines.front();
  ASSERT_TRUE(run.runUntil([&] { return castle_->m_ready() && mine_->m_ready(); }, 90));
  EXPECT_EQ(ledger(InformPanel::PGold), 500);
  EXPECT_EQ(ledger(InformPanel::PWood), 500);
  EXPECT_TRUE(topBarShows(InformPanel::PGold, 500));
  EXPECT_TRUE(topBarShows(InformPanel::PWood, 500));
  shot("1-start");

  ASSERT_NO_FATAL_FAILURE(buyWorkers());
  EXPECT_EQ(ledger(InformPanel::POil), 0);
  EXPECT_TRUE(topBarShows(InformPanel::POil, 0)) << "the payments also book no oil";
  ASSERT_EQ(unitsOf(M::cPeasant).size(), 5u);
  ASSERT_NO_FATAL_FAILURE(sendWorkers());
  EXPECT_EQ(pages, (std::vector<std::string>{"01", "03", "04"})) << "the gold page";
  ASSERT_NO_FATAL_FAILURE(buildFarmAndBarracks());
  ASSERT_NO_FATAL_FAILURE(trainWarriors());
  ASSERT_NO_FATAL_FAILURE(attack());
  EXPECT_EQ(pages, (std::vector<std::string>{"01", "03", "04", "02", "05"}));
  ASSERT_TRUE(run.runUntil([&] { return run.game().menu() != nullptr; }, 90))
      << "the banner leaves for the menu";
  EXPECT_EQ(run.world(), nullptr);
}

// The tutorial allows no castle upgrade; the fourth mission allows the first. Its card takes
// the castle's own price in eleven shares, one every two seconds, a cancel gives them back, and
// the camp's workers bring what the whole upgrade costs.
TEST_F(FirstMissionPlayTest, TheFourthMissionsCastleIsUpgradedThroughItsCard) {
  ASSERT_TRUE(run.reachMenu());
  ASSERT_TRUE(run.startMission(MissionXML::missions[3]));
  ASSERT_EQ(DownPanel::userTech, 2);
  const std::vector<myUnit*> castles = unitsOf(M::cCastl);
  ASSERT_EQ(castles.size(), 1u);
  auto* castle = dynamic_cast<Castle*>(castles.front());
  ASSERT_NE(castle, nullptr);
  ASSERT_TRUE(run.runUntil([&] { return castle->m_ready(); }, 90));
  select(*castle);
  ASSERT_NE(card(Kind::Upgrade, M::cCastl), nullptr) << "the camp's barracks opens the upgrade";
  EXPECT_EQ(shownTiles(), (std::vector<PanelTile>{{Kind::Unit, M::cPeasant, true},
                                                  {Kind::Upgrade, M::cCastl, true}}));

  // 200 gold and 300 wood: shares of 18 and 27.
  ASSERT_TRUE(pressCard(Kind::Upgrade, M::cCastl));
  EXPECT_TRUE(castle->m_upgradeProgress);
  run.frame(30);
  EXPECT_TRUE(panel().shownTiles().empty()) << "an upgrading castle offers nothing";
  EXPECT_EQ(panel().group()->numChildren(), 1) << "the queue row shows the upgrade";
  const ProductionQueue::Items* items = ProductionQueue::GetArrayFor(castle);
  ASSERT_TRUE(items && items->size() == 1);
  ASSERT_TRUE(run.runUntil([&] { return items->front()->Step == 3; }, 200));
  EXPECT_EQ(ledger(InformPanel::PGold), 100 - 54);
  EXPECT_EQ(ledger(InformPanel::PWood), 100 - 81);
  shot("u1-upgrading");
  run.frame(120);
  EXPECT_EQ(items->front()->Step, 3) << "the fourth share waits for wood";
  pressButton("cancelProduction");
  EXPECT_FALSE(castle->m_upgradeProgress);
  EXPECT_EQ(ledger(InformPanel::PGold), 100);
  EXPECT_EQ(ledger(InformPanel::PWood), 100);
  ASSERT_NE(card(Kind::Upgrade, M::cCastl), nullptr) << "the card is back";

  // Every worker to the woods and the nearer mine, and the upgrade again.
  castle_ = castle;
  const std::vector<myUnit*> mines = nearestFirst(unitsOf(M::cMiner, Miner::kSide), *castle);
  ASSERT_FALSE(mines.empty());
  mine_ = mines.front();
  ASSERT_NO_FATAL_FAILURE(sendWorkers(3));
  select(*castle);
  ASSERT_TRUE(pressCard(Kind::Upgrade, M::cCastl));
  const auto tech = [] { return static_cast<int32_t>(ledger(InformPanel::PTech)); };
  ASSERT_TRUE(play([&] { return (tech() & Resources::TECH_CASTLE2) != 0; }, 9000));
  EXPECT_FALSE(castle->m_upgradeProgress);
  shot("u2-upgraded");
}

}  // namespace

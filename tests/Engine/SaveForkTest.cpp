#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "AI/OpponentWorld.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/mySeparateImage.h"
#include "Primitives/Building.h"
#include "Units/Nature/Tiberium.h"
#include "Units/ShipKinds.h"
#include "Units/UnitKinds.h"
#include "framework/MissionXML.h"

namespace {

using M = MemoryManager;

constexpr const char* kMap = "buildings";
constexpr int kTicks = 100;
// Land left of this column, water from it on, on the maps with a shore.
constexpr int kShoreColumn = 24;

// The saved elements by layer and index, and every other child of the save by its name.
std::map<std::string, std::string> elementsOf(const std::string& text) {
  pugi::xml_document document;
  document.load_string(text.c_str());
  std::map<std::string, std::string> elements;
  for (const pugi::xml_node& child : document.child("save").children()) {
    const bool layer = std::string(child.name()).find("ayer") != std::string::npos;
    if (!layer) {
      std::ostringstream out;
      child.print(out, "", pugi::format_raw);
      elements[child.name()] = out.str();
      continue;
    }
    for (const pugi::xml_node& unit : child.children("i")) {
      std::ostringstream out;
      unit.print(out, "", pugi::format_raw);
      elements[std::string(child.name()) + " " + unit.attribute("ind").value()] = out.str();
    }
  }
  return elements;
}

// The elements that differ between two saves, to tell which object parted first.
std::string difference(const std::string& first, const std::string& second) {
  const auto a = elementsOf(first);
  const auto b = elementsOf(second);
  std::string text;
  for (const auto& [key, element] : a) {
    const auto found = b.find(key);
    if (found == b.end())
      text += "only the saved game: " + element + "\n";
    else if (found->second != element)
      text += "saved game:    " + element + "\nrestored game: " + found->second + "\n";
  }
  for (const auto& [key, element] : b)
    if (!a.count(key)) text += "only the restored game: " + element + "\n";
  return text.empty() ? "the same objects in another order\n" : text;
}

// Every side's stock in the ledger, which the save covers only in part.
std::string ledger() {
  std::string text;
  for (int32_t side : {1, 2, 666}) {
    for (int32_t kind : {InformPanel::PGold, InformPanel::PWood, InformPanel::POil,
                         InformPanel::PArmy, InformPanel::PUnits, InformPanel::PTech})
      text += std::to_string(InformPanel::GetResource(side, kind)) + " ";
    text += "| ";
  }
  return text;
}

// The opponent world with every kind in the factory, and the restore into a new world as the
// game does it: a record in restore mode, the text pending, then the map load.
class RestoringWorld : public OpponentWorld {
 public:
  void SetUp() override {
    OpponentWorld::SetUp();
    UnitKinds::RegisterAll();
  }

  void restore(const std::string& text) {
    world->Dispose();
    WARWorld::setOptionsMap(MissionXML::ForRestore(kMap, myGameType::GAME_TANK, false));
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    world->setPendingSave({text, nullptr});
    container->addChild(world);
    enemy = std::make_shared<EnemyAI>(kSide);
    world->AddEnemy(enemy);
    layField();
  }
};

class SaveForkTest;

struct ForkCase {
  const char* name;
  bool shore;
  std::function<void(SaveForkTest&)> lay;
};

// A game saved at one tick and restored into a new world plays on as the first one does: tick
// for tick both save the same state, their ledgers agree and their hashes match at the end.
class SaveForkTest : public RestoringWorld, public ::testing::WithParamInterface<ForkCase> {
 public:
  using BuildingWorld::place;
  using BuildingWorld::soldier;
  using OpponentWorld::worker;

  void SetUp() override {
    RestoringWorld::SetUp();
    addShipArt();
  }

  void layField() override {
    if (!GetParam().shore) return OpponentWorld::layField();
    std::vector<std::string> box(kCells, std::string(kCells, '.'));
    for (int row = 0; row < kCells; ++row)
      for (int column = 0; column < kCells; ++column) {
        const bool edge = row == 0 || column == 0 || row == kCells - 1 || column == kCells - 1;
        box[row][column] = edge ? 'b' : column >= kShoreColumn ? 'c' : '.';
      }
    world->ground()->LoadMapText(
        TmxText({"grass1.png", "system/buildings_rect.png", "system/water_rect.png"},
                {{"g", std::vector<std::string>(kCells, std::string(kCells, 'a'))}, {"box", box}}),
        kMap);
    myUnit::m_Left = myUnit::m_Top = 0;
    myUnit::m_Rigt = myUnit::m_Bottom = kCells * Ground::CellSize;
    ++myUnit::scrollVersion;
  }

  // The camps of both sides: a castle each, workers on gold and wood, a mine and trees; the
  // opponent's castle at `enemyX`.
  void camps(int32_t enemyX = 900) {
    ready(M::cCastl, 200, 200, 1);
    ready(M::cNcastle, enemyX, 900, kSide);
    ready(M::cMiner, 500, 200, 666);
    world->AddObject(MemoryManager::CreateUnit(M::cTiberium, 300, 500, 10));
    world->AddObject(MemoryManager::CreateUnit(M::cTiberium, 340, 520, 10));
    for (WorkerUnit* working : {&worker(M::cPeasant, 420, 300, 1, WorkerUnit::cGOLD),
                                &worker(M::cPeasant, 380, 480, 1, WorkerUnit::cWOOD),
                                &worker(M::cWorker, enemyX - 50, 800, kSide, WorkerUnit::cGOLD)})
      working->AddOrder(working, Order::FINDTIBERIUM);
    money(1, 500, 500);
    money(kSide, 500, 500);
  }

  void ship(int32_t code, double x, double y, int32_t side, const myPoint& to) {
    soldier(code, x, y, side).AddOrder(nullptr, Order::MOVE, to);
  }

 private:
  static void addShipArt() {
    using C = FrameCounts;
    for (const char* hull : {"241a", "247a", "249a", "251a"}) addFrames(hull, C::kVehicleHeadings);
    addFrames("240a", C::kVehicleHeadings * C::kWakePerHeading);
    for (const char* wreck : {"242a", "244a", "245a"}) addFrames(wreck, C::kSinking);
    for (const char* bullet : {"bulletcore2", "explosionbul00"}) addPicture(bullet);
  }
};

// The game is saved at a few ticks drawn for the map; each save is restored in turn.
TEST_P(SaveForkTest, ARestoredGamePlaysOnAsTheSavedOne) {
  std::mt19937 draw(static_cast<uint32_t>(std::hash<std::string>()(GetParam().name)));
  std::vector<int> saveTicks;
  for (int i = 0; i < 3; ++i) saveTicks.push_back(10 + static_cast<int>(draw() % 140));
  std::sort(saveTicks.begin(), saveTicks.end());
  GetParam().lay(*this);
  std::vector<std::string> texts{world->SaveText()};
  std::vector<std::string> ledgers{ledger()};
  for (int i = 0; i < saveTicks.back() + kTicks; ++i) {
    tick();
    texts.push_back(world->SaveText());
    ledgers.push_back(ledger());
  }
  const uint64_t lastHash = world->StateHash();

  for (const int saveTick : saveTicks) {
    SCOPED_TRACE("saved in tick " + std::to_string(saveTick));
    restore(texts[saveTick]);
    EXPECT_EQ(ledger(), ledgers[saveTick]);
    for (int i = saveTick + 1; i <= saveTick + kTicks; ++i) {
      tick();
      const std::string now = world->SaveText();
      if (now != texts[i]) {
        ADD_FAILURE() << "the games part in tick " << i << ":\n" << difference(texts[i], now);
        break;
      }
    }
    EXPECT_EQ(ledger(), ledgers[saveTick + kTicks]);
    if (saveTick == saveTicks.back()) {
      EXPECT_EQ(world->StateHash(), lastHash);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, SaveForkTest,
    ::testing::Values(
        ForkCase{
            "WorkersAndAWalker", false,
            [](SaveForkTest& t) {
              t.camps();
              t.soldier(M::cWarrior, 600, 600, 1).AddOrder(nullptr, Order::MOVE, myPoint(700, 700));
              t.soldier(M::cKnight, 760, 760, 2);
            }},
        ForkCase{
            "AnOpponentBuildsAndSoldiersFight", false,
            [](SaveForkTest& t) {
              t.camps();
              auto& site = t.place(M::cNbarracks, 1000, 600, 2);
              t.worker(M::cWorker, 960, 560, 2, WorkerUnit::cNOTHING).AddOrder(&site, Order::FIRE);
              for (int i = 0; i < 3; ++i) {
                t.soldier(M::cWarrior, 560 + 30 * i, 700, 1);
                t.soldier(M::cKnight, 560 + 30 * i, 760, 2);
              }
            }},
        ForkCase{"ShipsAtSea", true,
                 [](SaveForkTest& t) {
                   t.camps(560);
                   t.ship(M::cSimpleShip, 900, 300, 1, myPoint(1100, 900));
                   t.ship(M::cNShip, 1100, 1000, 2, myPoint(900, 300));
                   t.ship(M::cNShip, 1000, 500, 2, myPoint(1150, 450));
                 }}),
    [](const auto& info) { return info.param.name; });

// What a tree holds that the save texts of both worlds would agree on even when it came back
// wrong: its stock, the frame and look of its picture, its place.
std::string treeState(const Tiberium& tree) {
  const mySeparateImage* image = tree.image();
  return "stock " + std::to_string(tree.tiberiumHealth) + " frame " +
         std::to_string(image ? image->currentFrame() : -1) + " look " +
         (image ? typeid(*image).name() : "none") + (tree.IsNecro() ? " necro" : "") + " at " +
         std::to_string(tree.x()) + "," + std::to_string(tree.y());
}

std::map<int32_t, std::string> forest(const WARWorld& world) {
  std::map<int32_t, std::string> trees;
  for (myUnit* unit : world.rudaList)
    if (const auto* tree = dynamic_cast<const Tiberium*>(unit))
      trees[tree->ItemIndex()] = treeState(*tree);
  return trees;
}

using SaveForestTest = RestoringWorld;

// A felled tree, one cut halfway that has grown back a stage and an untouched one come back with
// the stock, picture and place the saved game showed.
TEST_F(SaveForestTest, ARestoredTreeShowsItsSavedStockAndPicture) {
  std::vector<Tiberium*> trees;
  // Made bottom up, so that the layer, and the save, list them in the other order: the restore
  // makes them in another order and draws other looks for them.
  for (int i = 0; i < 5; ++i) {
    auto made = MemoryManager::CreateUnit(M::cTiberium, 300 + 80 * i, 600 - 20 * i, 10);
    world->AddObject(made);
    trees.push_back(dynamic_cast<Tiberium*>(made.get()));
    ASSERT_NE(trees.back(), nullptr);
  }
  tick(2 * FrameCounts::kTreeStages);
  Tiberium& felled = *trees[0];
  Tiberium& half = *trees[1];
  Tiberium& necro = *trees[2];
  ASSERT_TRUE(half.full());
  for (int i = 0; i < half.maxIndex() / 2; ++i) half.DamageDistance(M::cPeasant, 0);
  const int32_t cut = half.tiberiumHealth;
  for (int i = 0; i < 2 * GrowingStock::kRegrowthPeriod && half.tiberiumHealth == cut; ++i) tick();
  ASSERT_EQ(half.tiberiumHealth, cut + 1) << "it grew back a stage";
  while (!felled.DamageDistance(M::cPeasant, 0)) {
  }
  while (necro.tiberiumHealth > 1) necro.DamageDistance(M::cWorker, 0);
  ASSERT_TRUE(necro.IsNecro());
  const std::map<int32_t, std::string> saved = forest(*world);

  restore(world->SaveText());
  EXPECT_EQ(forest(*world), saved);
}

}  // namespace

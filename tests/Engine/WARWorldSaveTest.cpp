/*
 * Checks that a running world can be written out as XML text and rebuilt from it. Tests change the
 * fixture's world, take its SaveText(), often edit that text, and hand it to restore(), which
 * replaces the world with one that reads the text while its map loads. The new world is then
 * inspected, or saved again and compared with the first text. Units of the old world are not
 * carried over, so they are looked up again by index or type after a restore. Log capture is
 * started before a restore and stopped after it, to read what the reader reported as skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AI/OpponentWorld.h"
#include "Engine/Global.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/SaveName.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myLayer.h"
#include "Menu/myOptions.h"
#include "Primitives/Building.h"
#include "Primitives/Defence.h"
#include "Primitives/SoldierCarrier.h"
#include "Units/AirshipKind.h"
#include "Units/MapObjectNames.h"
#include "Units/UnitKinds.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Research.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "platform/DeferredQueue.h"
#include "platform/FileStore.h"
#include "platform/Log.h"

namespace {

constexpr const char* kMap = "buildings";

// The opponent world, with every kind in the factory, and a second world that a saved text is
// restored into as the game restores it: a record in restore mode, the text pending, then the
// map load (the opponent is registered first, as the map does).
class WARWorldSaveTest : public OpponentWorld {
 protected:
  // The game folder is the whole test process's: the saves written here go with the test.
  ~WARWorldSaveTest() override {
    for (const std::string& name : SaveName::List()) {
      // The overload with an error code reports a failed removal without throwing; an exception
      // that left a destructor would end the whole test process.
      std::error_code ignored;
      std::filesystem::remove(FileManager::GetKalmora2Dir() / name, ignored);
    }
  }
  void SetUp() override {
    OpponentWorld::SetUp();
    UnitKinds::RegisterAll();
  }

  void restore(const std::string& text, int32_t gameType = myGameType::GAME_TANK,
               int opponents = 1) {
    world->Dispose();
    WARWorld::setOptionsMap(MissionXML::ForRestore(kMap, gameType, false));
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    // The text has to be pending before LoadWalledField below, because the map load is the step
    // that applies it and uses it up: tests expect hasPendingSave() to be false once this method
    // returns.
    world->setPendingSave({text, nullptr});
    container->addChild(world);
    // The opponents take the sides kSide, kSide + 1 and so on. Their order here is also the order
    // of the saved elements: enemy1 goes to the first, enemy2 to the second.
    for (int i = 0; i < opponents; ++i) world->AddEnemy(std::make_shared<EnemyAI>(kSide + i));
    // The inherited pointer still names the opponent of the old world. With opponents at 0 it
    // becomes null, so a test that restores without one must not use it.
    enemy = world->enemies().empty() ? nullptr : world->enemies().front();
    LoadWalledField(*world, kCells, kMap);
  }

  // The saved objects, one line per object: its attributes and its orders, without the two
  // orders every restored object gets and the search a restored worker starts.
  static std::vector<std::string> objects(const std::string& text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    std::vector<std::string> lines;
    // Only the direct i children of each layer are read, so soldiers inside a holder's soldiers
    // element get no line of their own.
    for (const pugi::xml_node& layer : document.child("save").children()) {
      for (const pugi::xml_node& unit : layer.children("i")) {
        std::string line;
        for (const pugi::xml_attribute& attribute : unit.attributes())
          line += std::string(attribute.name()) + "=" + attribute.value() + " ";
        // Sorting the orders makes the line independent of the slots they sat in, while a multiset
        // still keeps two equal orders apart. An order t='2' x='400' y='300' becomes [2 x400
        // y300].
        std::multiset<std::string> orders;
        for (const pugi::xml_node& order : unit.children("o")) {
          const std::string code = order.attribute("t").value();
          if (code == "2001" || code == "-2002" || code == "-84") continue;
          std::string text = code;
          for (const char* name : {"a", "x", "y"})
            if (order.attribute(name))
              text += std::string(" ") + name + order.attribute(name).value();
          orders.insert(text);
        }
        for (const std::string& order : orders) line += "[" + order + "]";
        lines.push_back(line);
      }
    }
    // Sorted as well, so that two saves can be compared even if their objects were written in a
    // different order.
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  myUnit* byIndex(int32_t index) const { return world->GetUnitIndex(index); }
  // The world's own element, which closes every save: its tick, counters and generator.
  std::string worldElement() const {
    // Reads the values as they are now, so the result matches a save only if no tick ran and no
    // unit was made between the two calls.
    std::ostringstream generator;
    generator << world->Random();
    return "<world tick='" + std::to_string(world->EventTime) + "' counter='" +
           std::to_string(myUnit::ItemIndexCounter) + "' trees='" +
           std::to_string(world->rudaListIndex) + "' random='" + generator.str() + "'/>";
  }
};

TEST_F(WARWorldSaveTest, AFreshGameSavesTheRootTheEmptyLedgerAndTheChildrenInTheirOrder) {
  const std::string fog = world->warFog()->GetXmlState();
  // The text is compared as a whole, so the order of the elements, the blanks before some equals
  // signs and the double blank before reserchLevel are all fixed by this test.
  EXPECT_EQ(world->SaveText(),
            "<save UserTech ='3' index='-1' mapName='buildings' gameType='5' campaingGame = '0' "
            "CampaingID='1' custom = '0'><p/><layer0></layer0><layer1></layer1><layer2></layer2>"
            "<layerJap></layerJap><topLayer></topLayer><gglService level='0'  reserchLevel = "
            "'0'/><view h='0' v='0'/><fog data ='" +
                fog + "'/><enemy1>" + enemy->GetXml() + "</enemy1>" + worldElement() + "</save>");
}

TEST_F(WARWorldSaveTest, TheRootCarriesTheCampaignTheTechnologyAndTheLedgerAndReadsThemBack) {
  WARWorld::campaingGame = true;
  // The mission index is kept per campaign, and SetcurrentMission writes to the campaign that is
  // selected, so the id has to be set first.
  MissionXML::ID = 2;
  myOptions::SetcurrentMission(4);
  DownPanel::userTech = 2;
  Social::SetVirtualLevel(5);
  money(1, 300, 120);
  world->scrollToPosition(64.5, 32);
  const std::string saved = world->SaveText();
  // Searching backwards from position 0 can only match at the very start, which makes this a test
  // for a prefix.
  EXPECT_EQ(saved.rfind("<save UserTech ='2' index='4' mapName='buildings' gameType='5' "
                        "campaingGame = '1' CampaingID='2' custom = '0'><p Gold='",
                        0),
            0u)
      << saved;
  EXPECT_NE(saved.find("<view h='64.5' v='32'/>"), std::string::npos);

  // Another campaign is selected when the save is read: its index goes to the saved campaign.
  MissionXML::ID = 1;
  myOptions::SetcurrentMission(1);
  // These values now all differ from the saved ones, so finding the saved ones after the restore
  // proves that they came from the text.
  WARWorld::campaingGame = false;
  DownPanel::userTech = 3;
  Social::SetVirtualLevel(0);
  restore(saved);
  EXPECT_TRUE(WARWorld::campaingGame);
  EXPECT_EQ(MissionXML::ID, 2);
  EXPECT_EQ(myOptions::currentMission(), 4);
  // Selecting a campaign chooses whose mission is read: campaign 1 still has the 1 set above,
  // while the saved 4 went to campaign 2. The id then goes back to 2, the restored one.
  MissionXML::ID = 1;
  EXPECT_EQ(myOptions::currentMission(), 1) << "the first campaign keeps its own mission";
  MissionXML::ID = 2;
  EXPECT_EQ(DownPanel::userTech, 2);
  EXPECT_EQ(Social::GetLevel(false), 5);
  EXPECT_EQ(resource(1, InformPanel::PGold), 300);
  EXPECT_EQ(resource(1, InformPanel::PWood), 120);
  EXPECT_TRUE(world->Restore());
  EXPECT_FALSE(world->hasPendingSave());
}

// Every kind the maps name comes back where it was, with its side, index, health and orders.
TEST_F(WARWorldSaveTest, EveryKindOfObjectIsRestoredWithItsOrders) {
  // A set, because rows of the table may share a code, and each kind is to be made once.
  std::set<int32_t> codes;
  for (const MapObjectNames::Row& row : MapObjectNames::table) codes.insert(row.code);
  int column = 0;
  std::vector<myUnit*> made;
  for (const int32_t code : codes) {
    // A grid of eight columns, 150 apart. The tenth code has column 9, so x is 96 + 1 * 150 = 246
    // and y is 96 + 1 * 150 = 246.
    const int32_t x = 96 + (column % 8) * 150, y = 96 + (column / 8) * 150;
    ++column;
    auto unit = MemoryManager::CreateUnit(code, x, y, code == MemoryManager::cTiberium ? 10 : 1);
    ASSERT_TRUE(unit) << code;
    world->AddObject(unit);
    made.push_back(unit.get());
  }
  // Orders with a target and with a point; the target is found again by its index.
  myUnit& warrior = soldier(M::cWarrior, 600, 1000, 1);
  myUnit& target = soldier(M::cKnight, 700, 1000, kSide);
  warrior.AddOrder(&target, Order::FIRE);
  target.AddOrder(nullptr, Order::MOVE, myPoint(650.5, 990));
  // A quarter, like the half in the point above, has an exact binary form, so it can go through
  // text and back without a rounding difference.
  warrior.SetCurrentHealth(33.25);
  const std::string saved = world->SaveText();
  const std::vector<std::string> before = objects(saved);

  restore(saved);
  const std::vector<std::string> after = objects(world->SaveText());
  // Looking for each line by itself makes a failure print the object that was lost or changed; the
  // size check after the loop catches objects that were added.
  for (const std::string& line : before)
    EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << line;
  EXPECT_EQ(after.size(), before.size());
  for (const int32_t code : codes) {
    if (code == MemoryManager::cTileWood) continue;
    EXPECT_FALSE(world->GetUnitsType(code, true).empty() && world->rudaList.empty())
        << "type " << code << " is back";
  }
}

TEST_F(WARWorldSaveTest, AnOrderTargetIsTheRestoredUnitOfItsIndexAndNewUnitsTakeNewIndexes) {
  myUnit& warrior = soldier(M::cWarrior, 600, 1000, 1);
  myUnit& target = soldier(M::cKnight, 700, 1000, kSide);
  // A long game: the numbers have climbed.
  target.setItemIndex(450);
  warrior.AddOrder(&target, Order::FIRE);
  // The argument is evaluated first, so the text is complete before restore() disposes the world
  // it describes. From here on the references warrior and target must not be used.
  restore(world->SaveText());
  myUnit* knight = byIndex(450);
  ASSERT_TRUE(knight);
  EXPECT_EQ(knight->toString(), M::cKnight);
  myUnit* archer = world->GetUnitsTypeCMD(M::cWarrior, 1, true).front();
  bool aimed = false;
  // The test does not rely on the slot the order was restored into, and a slot may be empty. The
  // target is compared by address: it has to be the very unit that the new world lists under 450.
  for (int slot = 0; slot < OrderList::SlotCount; ++slot) {
    const auto order = archer->orderList.GetOrder(slot);
    aimed |= order && order->_type == Order::FIRE && order->_atom.get() == knight;
  }
  EXPECT_TRUE(aimed);
  myUnit& later = soldier(M::cWarrior, 300, 300, 1);
  // Had the counter not been raised past the restored numbers, a new unit could be given 450 as
  // well, and an order aimed at 450 would no longer name one unit.
  EXPECT_GT(later.ItemIndex(), 450);
}

TEST_F(WARWorldSaveTest, TheFogAndTheOpponentComeBack) {
  soldier(M::cWarrior, 600, 600, 1);
  tick(3);
  enemy->MyTime = 1234;
  enemy->attackWaveCount = 7;
  money(kSide, 555, 66);
  // Taken from the old world, since restore() puts another one in its place.
  const std::string fog = world->warFog()->GetXmlState();
  restore(world->SaveText());
  EXPECT_EQ(world->warFog()->GetXmlState(), fog);
  // restore() has pointed enemy at the new world's opponent, so these are values read from the
  // text and not the ones assigned above.
  EXPECT_EQ(enemy->MyTime, 1234);
  EXPECT_EQ(enemy->attackWaveCount, 7);
  EXPECT_EQ(resource(kSide, InformPanel::PGold), 555);
}

TEST_F(WARWorldSaveTest, ASaveForMoreOpponentsThanTheMapHasSkipsTheRest) {
  enemy->MyTime = 10;
  std::string saved = world->SaveText();
  const std::string first = "<enemy1>" + enemy->GetXml() + "</enemy1>";
  const std::string third = "<enemy3><e MyTime = '99'/></enemy3>";
  // Both additions go in just before the closing root tag, behind the enemy1 that the save already
  // holds.
  saved.insert(saved.find("</save>"), "<enemy2><e MyTime = '55'/></enemy2>" + third);
  platform::Log::startCapture();
  // Two opponents are registered for three saved ones: enemy1 brings 10 to the first, enemy2
  // brings 55 to the second, and enemy3 is left over and only logged.
  restore(saved, myGameType::GAME_TANK, 2);
  const std::string logged = platform::Log::stopCapture();
  EXPECT_EQ(world->enemies()[0]->MyTime, 10);
  EXPECT_EQ(world->enemies()[1]->MyTime, 55);
  EXPECT_NE(logged.find("enemy3 names no opponent"), std::string::npos) << logged;
}

// Bad values never become state: each bad object or value is logged and skipped.
TEST_F(WARWorldSaveTest, BadElementsAndValuesAreSkippedAndLogged) {
  const std::string saved =
      "<save UserTech='9' index='-3' gameType='5' campaingGame='1' CampaingID='77'>"
      "<layer1><i typ='12345' x='1' y='1' idc='1' lf='5'/>"
      "<i typ='20971522' x='abc' y='1' idc='1' lf='5'/>"
      "<i typ='20971522' x='300' y='300' idc='1' lf='50' ind='12'/>"
      "<i typ='1000' x='300' y='300' idc='1' lf='50'/></layer1>"
      "<gglService level='x' reserchLevel='many'/><view h='1' v='no'/></save>";
  platform::Log::startCapture();
  restore(saved);
  const std::string logged = platform::Log::stopCapture();
  // Stage 9 is refused and the stage stays at 3, the one a fresh game writes as UserTech.
  EXPECT_EQ(DownPanel::userTech, 3);
  EXPECT_EQ(MissionXML::ID, 1);
  EXPECT_EQ(myOptions::currentMissionProgress(), 0) << "no mission unlocked by a save";
  // Of the four i elements only the third becomes a unit; the index 12 checked next is the one it
  // carries in ind.
  ASSERT_EQ(world->unitList.size(), 1u);
  EXPECT_EQ(world->unitList.front()->ItemIndex(), 12);
  for (const char* expected : {"no kind of type 12345", "x 'abc'", "technology stage 9",
                               "campaign 77", "mission -3", "research bits 'many'"})
    EXPECT_NE(logged.find(expected), std::string::npos) << expected << "\n" << logged;
}

TEST_F(WARWorldSaveTest, AGuidFromAMapIsEscapedAndReadBackAsItWas) {
  // The text holds both kinds of quotes, both angle brackets and an ampersand, the five characters
  // that XML has predefined entities for.
  auto unit =
      MemoryManager::CreateUnit(M::cWarrior, 300, 300, 1, std::string("it's <\"odd\"> & 'new'"));
  world->AddObject(unit);
  const std::string saved = world->SaveText();
  // Attributes are written in single quotes, so a bare apostrophe would end the value early and
  // make the rest of the text malformed.
  EXPECT_EQ(saved.find("it's"), std::string::npos);
  restore(saved);
  const auto back = world->GetUnitsType(M::cWarrior, true);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front()->ID, "it's <\"odd\"> & 'new'");
}

// The layout the game has always written: single quotes, blanks around equals signs.
TEST_F(WARWorldSaveTest, TheLiteralLayoutIsRead) {
  restore(
      "<save UserTech ='2' index='0' mapName='buildings' gameType='5' campaingGame = '0' "
      "CampaingID='1' custom = '0'><p/><layer1><i typ = '20971522' x = '300' y='300' idc = '1' "
      "ind='7' lf = '40'><o t = '2' x = '400' y = '300'/></i></layer1></save>");
  EXPECT_EQ(DownPanel::userTech, 2);
  myUnit* warrior = byIndex(7);
  ASSERT_TRUE(warrior);
  // The order element with t = '2' is a move, here to the point 400, 300.
  EXPECT_TRUE(warrior->OrderExist(Order::MOVE));
}

TEST_F(WARWorldSaveTest, ASaveThatIsNoSaveIsDroppedAndNeverReachesTheNextMap) {
  platform::Log::startCapture();
  restore("<notasave/>");
  platform::Log::stopCapture();
  EXPECT_FALSE(world->hasPendingSave());
  // Runs whatever was put off until later, so that an action left over from the dropped load would
  // show itself within this test.
  platform::DeferredQueue::run();
}

TEST_F(WARWorldSaveTest, APendingSaveIsNotAppliedToTheMenuDemoOrAWorldThatIsNoRestore) {
  soldier(M::cWarrior, 600, 600, 1);
  const std::string saved = world->SaveText();
  world->Dispose();
  // The same steps as restore(), except that the game type is set directly and no record from
  // MissionXML::ForRestore is used. That record is what makes a world accept the pending text.
  setGameType(myGameType::GAME_TANK);
  world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
  world->setPendingSave({saved, nullptr});
  container->addChild(world);
  platform::Log::startCapture();
  LoadWalledField(*world, kCells, kMap);
  platform::Log::stopCapture();
  // The text holds a warrior, so an empty list shows that it was not applied. The pending text is
  // gone too and cannot turn up in a later map load.
  EXPECT_TRUE(world->unitList.empty());
  EXPECT_FALSE(world->hasPendingSave());
}

TEST_F(WARWorldSaveTest, ANetworkGameIsRestoredOffline) {
  std::string saved = world->SaveText();
  // Twelve is the length of gameType='5'. The root element names the type first, so the first
  // match is the right one.
  saved.replace(saved.find("gameType='5'"), 12, "gameType='9'");
  ASSERT_TRUE(platform::FileStore::write(FileManager::GetKalmora2Dir() / "net.sav", saved));
  world->Dispose();
  const std::optional<WARWorld::SavedGame> read = WARWorld::ReadSavedGame("net.sav");
  ASSERT_TRUE(read);
  // Reading the file already sets the static game type, and the 9 of a network game becomes
  // GAME_NO there, although the returned text is left as it was.
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_NO) << "before the world is built";
  EXPECT_EQ(read->text, saved);
  // The text still says 9, so the type has to be taken from the static that ReadSavedGame has set.
  restore(read->text, WARWorld::GameType(), 0);
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_NO);
  EXPECT_FALSE(world->PlayOnline);
}

TEST_F(WARWorldSaveTest, SavingWritesTheNamedFileAndAMissingSaveRestoresNothing) {
  ASSERT_TRUE(world->SaveState("mine.sav"));
  const auto written = platform::FileStore::read(FileManager::GetKalmora2Dir() / "mine.sav");
  ASSERT_TRUE(written);
  // Nothing ticks between the two calls, so equal texts also show that saving leaves the state it
  // writes unchanged.
  EXPECT_EQ(*written, world->SaveText());
  platform::Log::startCapture();
  EXPECT_FALSE(WARWorld::ReadSavedGame("gone.sav"));
  // A name that leads out of the save folder makes SaveState return false.
  EXPECT_FALSE(world->SaveState("../outside.sav"));
  platform::Log::stopCapture();
  EXPECT_FALSE(world->hasPendingSave());
}

// Older saves carry no counters of the world: the reader raises the counter past every saved
// number, those of the soldiers inside a tower or an airship among them.
TEST_F(WARWorldSaveTest, NewUnitsNeverTakeTheNumberOfASoldierInsideATowerOrAnAirship) {
  auto& tower = ready<Defence>(M::cTower, 300, 300, 1);
  auto& airship = dynamic_cast<SoldierCarrier&>(soldier(M::cAirship, 700, 300, 1));
  int32_t highest = 0;
  // The null entry stands for the tower, which is filled through its own AddSoldier. The first
  // round puts soldier 700 into the tower, the second puts soldier 800 into the airship.
  for (SoldierCarrier* holder : {static_cast<SoldierCarrier*>(nullptr), &airship}) {
    auto& inside = dynamic_cast<Soldier&>(soldier(M::cWarrior, 320, 320, 1));
    inside.setItemIndex(700 + (holder ? 100 : 0));
    ASSERT_TRUE(holder ? holder->AddSoldier(inside) : tower.AddSoldier(inside));
    highest = std::max(highest, inside.ItemIndex());
  }
  // With the world element cut out, the saved counter is gone, and the reader has only the ind
  // numbers to work out where new ones may start.
  const std::string saved = std::regex_replace(world->SaveText(), std::regex("<world [^>]*/>"), "");
  // Makes sure the test has its subject: the soldier in the airship has to be in the text, or the
  // checks below would say nothing about it.
  ASSERT_NE(saved.find("ind='800'"), std::string::npos);
  restore(saved);
  std::set<int32_t> taken;
  for (const myUnit* unit : world->unitList) taken.insert(unit->ItemIndex());
  myUnit& later = soldier(M::cWarrior, 300, 600, 1);
  // Here highest is 800, a number that stands only inside the airship's element, so a reader that
  // looked at the top level alone would miss it.
  EXPECT_GT(later.ItemIndex(), highest);
  EXPECT_FALSE(taken.count(later.ItemIndex()));
}

// A worker and a soldier as the game saved them before saves held where each stood in its work:
// they come back at their whole-pixel places and plan their work anew.
TEST_F(WARWorldSaveTest, AnOlderSaveWithoutTheExactStateStillLoadsAndPlaysOn) {
  ready(M::cCastl, 200, 200, 1);
  ready(M::cMiner, 500, 200, 666);
  const std::string castle = world->SaveText();
  const std::size_t layers = castle.find("<layer1>");
  ASSERT_NE(layers, std::string::npos);
  std::string saved = castle;
  // Placed right behind the opening tag of layer1, so the two units come before whatever the layer
  // already holds.
  saved.insert(layers + std::string("<layer1>").size(),
               "<i typ='20971521' x='420' y='300' idc='1' ind='300' lf='30' Dead='0' "
               "EventTime='40' warStatus = '-1' workTarget='2' wood='0' gold='10' ><o t='-82' "
               "/></i><i typ='20971522' x='600' y='600' idc='1' ind='301' lf='60' Dead='0' "
               "EventTime='40' warStatus = '-1'><o t='2' x='700.5' y='700'/></i>");
  // Without px and py the reader has only the whole numbers in x and y to place the objects by.
  restore(std::regex_replace(saved, std::regex(" (px|py)='[^']*'"), ""));
  auto* peasant = dynamic_cast<WorkerUnit*>(byIndex(300));
  myUnit* warrior = byIndex(301);
  ASSERT_TRUE(peasant);
  ASSERT_TRUE(warrior);
  EXPECT_EQ(peasant->gold, 10);
  EXPECT_TRUE(peasant->OrderExist(Order::FINDTIBERIUM)) << "it plans its work anew";
  EXPECT_TRUE(warrior->OrderExist(Order::MOVE));
  EXPECT_EQ(warrior->x(), 600);
  // Enough ticks for the warrior to walk from 600, 600 to 700.5, 700 and drop its order, as the
  // last two checks expect.
  tick(100);
  EXPECT_EQ(peasant->gold, 10) << "the load stays with the worker";
  EXPECT_EQ(peasant->workTarget, WorkerUnit::cGOLD);
  EXPECT_GT(warrior->x(), 600) << "the walker went on";
  EXPECT_FALSE(warrior->OrderExist(Order::MOVE)) << "and arrived";
}

// A holder's saved garrison beyond its places: the places are filled in saved order, the rest is
// never made and is logged.
TEST_F(WARWorldSaveTest, AGarrisonBeyondItsPlacesIsCutToThem) {
  struct Case {
    int32_t code;
    std::size_t places;
  };
  for (const Case& c : {Case{M::cTower, 6}, Case{M::cAirship, 8}}) {
    SCOPED_TRACE(c.code);
    const bool tower = c.code == M::cTower;
    myUnit& holder = tower ? static_cast<myUnit&>(ready<Defence>(c.code, 300, 300, 1))
                           : soldier(c.code, 600, 300, 1);
    auto& inside = dynamic_cast<Soldier&>(soldier(M::cWarrior, 320, 320, 1));
    ASSERT_TRUE(tower ? dynamic_cast<Defence&>(holder).AddSoldier(inside)
                      : dynamic_cast<SoldierCarrier&>(holder).AddSoldier(inside));
    std::string saved = world->SaveText();
    const std::string start = "<soldiers>";
    // The search for the soldiers list begins at the holder's own typ attribute. This matters in
    // the second round, which starts from the world restored in the first and may still have the
    // tower with its garrison in the text.
    const std::size_t own = saved.find("typ='" + std::to_string(c.code) + "'");
    const std::size_t list = saved.find(start, own) + start.size();
    const std::string one = saved.substr(list, saved.find("</soldiers>", list) - list);
    std::string many;
    // One saved soldier serves as the pattern for a hundred, which differ only in their index, 900
    // to 999. The index therefore tells which of them were taken: a tower must end up with 900 to
    // 905, in that order.
    for (int i = 0; i < 100; ++i)
      many += std::regex_replace(one, std::regex("ind='\\d+'"),
                                 "ind='" + std::to_string(900 + i) + "'");
    saved.replace(list, one.size(), many);
    platform::Log::startCapture();
    restore(saved);
    const std::string logged = platform::Log::stopCapture();
    const std::vector<myUnit*> holders = world->GetUnitsType(c.code, true);
    ASSERT_EQ(holders.size(), 1u);
    const auto& garrison = tower ? dynamic_cast<Defence&>(*holders.front()).GetSoldiersArray()
                                 : dynamic_cast<AirshipKind&>(*holders.front()).Passengers();
    ASSERT_EQ(garrison.size(), c.places);
    for (std::size_t i = 0; i < c.places; ++i)
      EXPECT_EQ(garrison[i]->ItemIndex(), 900 + static_cast<int32_t>(i));
    // For the tower 100 - 6 = 94 soldiers are skipped, for the airship 100 - 8 = 92.
    EXPECT_NE(logged.find(std::to_string(100 - c.places) + " soldiers beyond its " +
                          std::to_string(c.places) + " places skipped"),
              std::string::npos)
        << logged;
  }
}

// Outside input may nest as deep as it likes; only where saved units stand is walked.
TEST_F(WARWorldSaveTest, ASaveNestedAHundredThousandDeepLoads) {
  soldier(M::cWarrior, 600, 600, 1);
  std::string saved = world->SaveText();
  constexpr int kDepth = 100000;
  std::string nested;
  // An opening tag has three characters and a closing one four, so each level needs seven, 700000
  // in all.
  nested.reserve(7 * kDepth);
  for (int i = 0; i < kDepth; ++i) nested += "<a>";
  for (int i = 0; i < kDepth; ++i) nested += "</a>";
  // Put once inside a saved object and once directly under the root. A reader that called itself
  // for each level would need 100000 nested calls here and could run out of stack.
  saved.insert(saved.find("</i>"), nested);
  saved.insert(saved.find("</save>"), nested);
  restore(saved);
  EXPECT_EQ(world->GetUnitsType(M::cWarrior, true).size(), 1u);
  EXPECT_FALSE(world->hasPendingSave());
}

// A save holds any number of objects; a game never holds more than the cap, and a tower counts
// with the soldiers saved inside it.
TEST_F(WARWorldSaveTest, ObjectsBeyondWhatAGameHoldsAreSkippedWithALogLine) {
  const std::size_t cap = WARWorld::MostSavedObjects;
  // Gives each number its own point, a thousand to a row: 1500 stands at x 64 + 500 = 564 and y 64
  // + 1 = 65.
  const auto flag = [](std::size_t i) {
    return "<i typ='55' x='" + std::to_string(64 + i % 1000) + "' y='" +
           std::to_string(64 + i / 1000) + "' idc='1' lf='100'/>";
  };
  std::string saved = "<save gameType='5'><layer2>";
  // Makes cap - 3 flags, which leaves room for three more objects.
  for (std::size_t i = 0; i + 3 < cap; ++i) saved += flag(i);
  saved += "</layer2><layerJap><i typ='" + std::to_string(M::cTower) +
           "' x='600' y='600' idc='1' lf='100'><soldiers>";
  for (int i = 0; i < 3; ++i) saved += "<i typ='20971522' x='600' y='600' idc='1' lf='60'/>";
  saved += "</soldiers></i>";
  for (std::size_t i = 0; i < 4; ++i) saved += flag(cap + i);
  saved += "</layerJap></save>";
  platform::Log::startCapture();
  restore(saved);
  const std::string logged = platform::Log::stopCapture();
  std::map<int32_t, std::size_t> made;
  for (const myUnit* unit : world->unitList) ++made[unit->toString()];
  // The tower counts as four with its three soldiers, one more than the three places left, so it
  // is passed over whole. Three of the four flags after it still fit, which brings the flags to
  // cap; the tower and the last flag are the 2 objects in the log line.
  EXPECT_EQ(made[M::cFlag], cap) << "three after the tower, which with its soldiers did not fit";
  EXPECT_EQ(made[M::cTower], 0u);
  EXPECT_NE(
      logged.find("save: 2 objects beyond the " + std::to_string(cap) + " a game holds skipped"),
      std::string::npos)
      << logged.substr(0, 2000);
}

}  // namespace

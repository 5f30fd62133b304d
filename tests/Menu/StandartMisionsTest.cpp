/*
 * The campaign mission list is opened over a real main menu, and its choice is followed into the
 * game that it starts. The stored mission index decides which tile is chosen and how far the list
 * scrolls; the chosen record then becomes the world's options, and the tests compare it by
 * identity as well as by value. Winning a mission raises the index and leads back through the menu
 * to a reopened list. Campaign id, mission tables, settings and world options are static, so the
 * order in which a test sets them matters.
 */
#include "Menu/StandartMisions.h"

#include <gtest/gtest.h>

#include <string>

#include "Menu/MainMenuKit.h"
#include "Menu/MinimapItem.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"

namespace {

class StandartMisionsTest : public FreshStatics, protected MainMenuKit {
 protected:
  StandartMisionsTest() { menu = openMenu(); }

  // The mission list of campaign `id` as the campaign window opens it, popped in.
  std::shared_ptr<StandartMisions> open(int id) {
    // The list takes its campaign from this static id, so it must be set before the list is
    // constructed.
    MissionXML::ID = id;
    auto list = std::make_shared<StandartMisions>();
    stage->addChild(list);
    settle();
    return list;
  }
  // Tiles lie in the container in mission order, starting at 0. The result is null if the child is
  // of another type.
  MinimapItem* tile(StandartMisions& list, int index) const {
    return dynamic_cast<MinimapItem*>(list.container->getChildAt(index));
  }

  DynamicMenu* menu = nullptr;
};

TEST_F(StandartMisionsTest, PreselectsTheFurthestMissionAndScrollsToIt) {
  // The index counts from 0, so 3 stands for hummission4.
  myOptions::SetcurrentMission(3);
  std::shared_ptr<StandartMisions> list = open(1);
  ASSERT_TRUE(list->isCreated());
  EXPECT_EQ(list->optionsMap, MissionXML::missions[3]);
  EXPECT_DOUBLE_EQ(list->container->verticalScrollPosition(), 3 * MinimapItem::Height);
  EXPECT_EQ(list->buttonOk->text(), "Start");
  EXPECT_DOUBLE_EQ(list->loadGame->x(), 480);
  EXPECT_DOUBLE_EQ(list->loadGame->y(), list->buttonOk->y());
  const std::string page = list->pageUrl();
  // The expected ending is 27 characters long; the part before it is a folder that depends on
  // where the test runs.
  EXPECT_EQ(page.substr(page.size() - 27), "offline/en_hummission4.html");

  list->OnOK();
  const std::shared_ptr<MissionRecord>& started = WARWorld::optionsMap();
  // The world gets the very record of the table, not a copy, so a change to one would show in the
  // other.
  ASSERT_EQ(started, MissionXML::missions[3]);
  EXPECT_EQ(started->getText("Name"), "hummission4");
  EXPECT_EQ(started->getInt("aistart"), 120);
  EXPECT_EQ(started->getInt("gold"), 100);
  EXPECT_EQ(started->getInt("G"), -1000);
  EXPECT_EQ(started->getInt("UserTech"), 2);
  EXPECT_EQ(myOptions::currentMission(), 3);
  EXPECT_TRUE(WARWorld::campaingGame);
  ASSERT_NE(game->world(), nullptr);
}

TEST_F(StandartMisionsTest, StartRunsTheFirstMissionOfEitherFactionWithTheCatalogueValues) {
  struct Case {
    int id;
    const char* map;
    int gold;
  };
  for (const Case& c : {Case{1, "hummission1", 500}, Case{2, "necrmission1", 300}}) {
    if (!game->menu()) {
      // Back to the menu without the mission list it opens after a campaign game.
      WARWorld::campaingGame = false;
      game->Exit();
    }
    std::shared_ptr<StandartMisions> list = open(c.id);
    // Read after open(), because the rows returned depend on the campaign id set there.
    const MissionXML::Row row = MissionXML::CampaignMissions().front();
    ASSERT_EQ(list->optionsMap, row) << c.map;
    list->OnOK();
    EXPECT_TRUE(WARWorld::campaingGame) << c.map;
    EXPECT_EQ(WARWorld::optionsMap(), row) << c.map;
    EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), c.map);
    EXPECT_EQ(WARWorld::optionsMap()->getInt("gold"), c.gold) << c.map;
    EXPECT_EQ(myOptions::currentMission(), 0) << c.map;
    EXPECT_EQ(game->menu(), nullptr) << c.map;
    ASSERT_NE(game->world(), nullptr) << c.map;
    EXPECT_FALSE(WARWorld::demoMode) << c.map;
    EXPECT_TRUE(list->isDisposed()) << c.map;
    EXPECT_EQ(list->parent(), nullptr) << c.map;
  }
  // The key is missing altogether rather than zero, unlike in missions[3], where it is 120.
  EXPECT_FALSE(MissionXML::missions.front()->has("aistart"));
}

TEST_F(StandartMisionsTest, AWonMissionReopensTheListWithTheNextMissionChosen) {
  std::shared_ptr<StandartMisions> list = open(1);
  list->OnOK();
  ASSERT_NE(game->world(), nullptr);
  // What the end of a won campaign mission does.
  myOptions::IncremetnCurrentMission();
  // Leaving a campaign game makes the new menu open the mission list by itself and clears the
  // campaign flag, so a later exit does not open it again.
  game->Exit();
  DynamicMenu* reopened = game->menu();
  ASSERT_NE(reopened, nullptr);
  EXPECT_FALSE(WARWorld::campaingGame);
  auto* next = top<StandartMisions>();
  ASSERT_NE(next, nullptr);
  settle();
  EXPECT_EQ(next->optionsMap, MissionXML::missions[1]);
  next->OnBack();
  EXPECT_TRUE(reopened->buttonPanel()->visible());
  // Closing the reopened list shows the panel at full alpha at once. That exception holds for one
  // closing: after the options dialog below, alpha starts from 0 again.
  EXPECT_DOUBLE_EQ(reopened->buttonPanel()->alpha(), 1) << "no pop-in after the list";
  EXPECT_FALSE(reopened->needShowCampaingDlg);

  reopened->button("options")->dispatchEventWith(platform::Event::TRIGGERED, true);
  top<SimpleRedWindow>()->OnBack();
  EXPECT_DOUBLE_EQ(reopened->buttonPanel()->alpha(), 0) << "the next closing pops in again";
}

TEST_F(StandartMisionsTest, AnIndexFromTheSettingsFileIsCheckedAgainstTheTable) {
  struct Case {
    const char* stored;
    int furthest;
    bool logged;
  };
  // The table has 14 missions, and 14 itself is valid: it means that all are won. Values outside 0
  // to 14 are moved to the nearer end and logged. 4000000000 does not fit a 32-bit int and would
  // wrap to -294967296, giving 0; the expected 14 shows that it does not wrap.
  for (const Case& c : {Case{"0", 0, false}, Case{"13", 13, false}, Case{"14", 14, false},
                        Case{"99", 14, true}, Case{"-3", 0, true}, Case{"4000000000", 14, true}}) {
    // Starts each case from the defaults, so an index from the case before cannot pass for the new
    // one.
    myOptions::ResetDefaults();
    ASSERT_TRUE(
        myOptions::ReadData(std::string("<O progVer='4' currentMission='") + c.stored + "'/>"));
    platform::Log::startCapture();
    EXPECT_EQ(StandartMisions::FurthestMission(MissionXML::missions.size()), c.furthest)
        << c.stored;
    EXPECT_EQ(platform::Log::stopCapture().find("outside") != std::string::npos, c.logged)
        << c.stored;
  }
}

TEST_F(StandartMisionsTest, WithEveryMissionWonNothingIsChosenUntilATileIsTapped) {
  ASSERT_TRUE(myOptions::ReadData(std::string("<O progVer='4' currentMission='99'/>")));
  platform::Log::startCapture();
  std::shared_ptr<StandartMisions> list = open(1);
  platform::Log::stopCapture();
  EXPECT_EQ(list->optionsMap, nullptr);
  EXPECT_TRUE(list->pageUrl().empty());
  // No tile lies at index 14, so the list stops at its lowest scroll position.
  EXPECT_DOUBLE_EQ(list->container->verticalScrollPosition(),
                   list->container->maxVerticalScrollPosition());
  // Without a choice OK starts nothing and leaves the window open; it just disables the button
  // until a tile is tapped.
  list->OnOK();
  EXPECT_FALSE(list->buttonOk->enabled());
  EXPECT_TRUE(SimpleRedWindow::WindowExists());

  tile(*list, 6)->dispatchEventWith(platform::Event::TRIGGERED, true);
  EXPECT_TRUE(list->buttonOk->enabled());
  EXPECT_EQ(list->optionsMap, MissionXML::missions[6]);
  list->OnOK();
  EXPECT_EQ(WARWorld::optionsMap(), MissionXML::missions[6]);
  // The mission being played and the progress reached are kept apart, so replaying an early
  // mission does not lose the progress.
  EXPECT_EQ(myOptions::currentMission(), 6);
  EXPECT_EQ(myOptions::currentMissionProgress(), 99) << "the stored progress stays";
}

TEST_F(StandartMisionsTest, TheBriefingPageSitsInsideTheWindowUntilItCloses) {
  std::shared_ptr<StandartMisions> list = open(1);
  // Holding a pointer of its own keeps the view alive after the list drops it, so its state after
  // closing can still be checked.
  const std::shared_ptr<platform::WebView> view = list->webView;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->parent(), list.get());
  EXPECT_EQ(view->viewPort(), (platform::Rectangle{320, 110, 1280, 670}));
  EXPECT_TRUE(view->showsNotFound()) << "the tiny folder has no briefing pages";
  tile(*list, 2)->dispatchEventWith(platform::Event::TRIGGERED, true);
  // Choosing another mission loads a new page into the same view instead of making a second one.
  EXPECT_EQ(list->webView, view);
  EXPECT_EQ(view->location(), FileManager::GetOfflineDirSTR("offline/en_hummission3.html", true));
  list->OnBack();
  EXPECT_EQ(list->webView, nullptr);
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_FALSE(view->visible());
}

TEST_F(StandartMisionsTest, TilesTakeTouchesOnceTheirPictureIsIn) {
  std::shared_ptr<StandartMisions> list = open(1);
  for (int i = 0; i < 14; ++i) {
    MinimapItem* item = tile(*list, i);
    EXPECT_EQ(item->ImageName, "minimap_hummission" + std::to_string(i + 1) + ".png");
    // The first kTilePictures tiles have a picture and are ready; the others stay unready but keep
    // their name and their place in the list.
    EXPECT_EQ(item->isReady(), i < kTilePictures) << i;
    EXPECT_DOUBLE_EQ(item->y(), i * MinimapItem::Height);
  }
}

}  // namespace

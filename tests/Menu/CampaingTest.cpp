/*
 * Drives the campaign window the way a player reaches it, through the main menu's campaign button,
 * and checks which list or dialog it gives way to and how its description page follows the choice.
 * The fixture opens the menu and the window before each test, so a body starts with the window on
 * the stage but not yet built. frame() lets it build and settle() lets its pop-in finish, which is
 * when the first campaign gets chosen. Tests that need a choice therefore call settle() first.
 */
#include "Menu/Campaing.h"

#include <gtest/gtest.h>

#include <string>

#include "Menu/MainMenuKit.h"
#include "Menu/MinimapItem.h"
#include "Menu/StandartMisions.h"
#include "framework/Files/FileManager.h"
#include "platform/Event.h"
#include "platform/FileStore.h"
#include "support/FreshStatics.h"

namespace {

class CampaingTest : public FreshStatics, protected MainMenuKit {
 protected:
  // Right after the trigger the new window is the stage's topmost child. Sharing its ownership
  // here lets the tests go on asking it after it has closed.
  CampaingTest() {
    menu = openMenu();
    menu->button("campaign")->dispatchEventWith(platform::Event::TRIGGERED, true);
    window = std::static_pointer_cast<Campaing>(stage->getChildAt(-1)->shared_from_this());
  }
  // Usable only once the window is built, as the tiles are children of its container.
  MinimapItem* tile(int index) const {
    return dynamic_cast<MinimapItem*>(window->container->getChildAt(index));
  }

  DynamicMenu* menu = nullptr;
  std::shared_ptr<Campaing> window;
};

TEST_F(CampaingTest, StartIsDisabledUntilThePopInChoosesTheFirstCampaign) {
  // A single frame builds the window but leaves the pop-in running, so the state without a choice
  // can still be seen.
  frame();
  ASSERT_TRUE(window->isCreated());
  EXPECT_FALSE(window->buttonOk->enabled());
  EXPECT_EQ(window->optionsMap, nullptr);
  EXPECT_EQ(window->buttonOk->text(), "Start");
  EXPECT_EQ(window->buttonLoad->text(), "Load");
  EXPECT_DOUBLE_EQ(window->buttonLoad->x(), 470);
  EXPECT_DOUBLE_EQ(window->buttonLoad->y(), 830);
  ASSERT_EQ(window->container->numChildren(), 2);
  EXPECT_EQ(tile(0)->ImageName, "ic_humside.png");
  EXPECT_EQ(tile(1)->ImageName, "ic_necrside.png");

  settle();
  ASSERT_NE(window->optionsMap, nullptr);
  EXPECT_EQ(window->optionsMap->getInt("ID"), 1);
  EXPECT_TRUE(window->buttonOk->enabled());
  // Only the tail is compared, since the front depends on where the offline pages lie;
  // "offline/en_hummission1.html" is 27 characters long.
  const std::string page = window->pageUrl();
  EXPECT_EQ(page.substr(page.size() - 27), "offline/en_hummission1.html");
}

TEST_F(CampaingTest, EitherCampaignOpensItsMissionListInThisWindowsPlace) {
  struct Case {
    int tile;
    int id;
    const char* firstMission;
  };
  settle();
  // The second tile goes first because the pop-in has already chosen campaign 1, so a tile that
  // did nothing would fail in the first round.
  for (const Case& c : {Case{1, 2, "necrmission1"}, Case{0, 1, "hummission1"}}) {
    tile(c.tile)->dispatchEventWith(platform::Event::TRIGGERED, true);
    EXPECT_EQ(window->optionsMap->getInt("ID"), c.id);
    window->OnOK();
    EXPECT_EQ(MissionXML::ID, c.id);
    auto* list = top<StandartMisions>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(window->isDisposed() && menu->touchable()) << "the menu stays hidden";
    EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), list);
    settle();
    ASSERT_EQ(list->container->numChildren(), 14);
    auto* first = dynamic_cast<MinimapItem*>(list->container->getChildAt(0));
    EXPECT_EQ(first->optionsMap->getText("Name"), c.firstMission);
    list->OnBack();
    EXPECT_TRUE(menu->touchable());
    EXPECT_TRUE(menu->buttonPanel()->visible());
    // The list's OnBack leads to the menu and not to the campaign window, so the round with the
    // first tile needs a newly opened and settled window.
    if (c.tile == 1) {
      menu->button("campaign")->dispatchEventWith(platform::Event::TRIGGERED, true);
      window = std::static_pointer_cast<Campaing>(stage->getChildAt(-1)->shared_from_this());
      settle();
    }
  }
}

TEST_F(CampaingTest, LoadOpensTheLoadDialogWithTheMenuKeptHidden) {
  settle();
  window->buttonLoad->dispatchEventWith(platform::Event::TRIGGERED, true);
  // The dialog is fetched by its base class, so its actual kind is checked by the type name.
  auto* load = top<SimpleRedWindow>();
  ASSERT_NE(load, nullptr);
  EXPECT_STREQ(load->typeName(), "LoadDialog");
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), load);
  EXPECT_FALSE(menu->touchable());
  EXPECT_TRUE(window->isDisposed());
}

TEST_F(CampaingTest, TheChosenCampaignsPageLiesOverTheStageUntilTheWindowCloses) {
  // The description pages as the offline archive unpacks them.
  const std::filesystem::path offline = FileManager::GetKalmora2Dir() / "offline";
  // Both pages are stored before the first frame, so that the choice made by the pop-in finds its
  // page to load.
  platform::FileStore::write(offline / "en_hummission1.html", "<p>Humans</p>");
  platform::FileStore::write(offline / "en_necrmission_description.html", "<p>Necromants</p>");
  frame();
  EXPECT_EQ(window->webView, nullptr) << "made with the first page";
  settle();
  // This second owner keeps the view alive after OnBack clears the window's pointer, so the freed
  // view can be examined below.
  const std::shared_ptr<platform::WebView> view = window->webView;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->parent(), stage.get());
  EXPECT_EQ(stage->getChildAt(-1), view.get()) << "above the window";
  const double scale = window->scaleX();
  // The view is a child of the stage, so its place in the window has to be turned into stage
  // coordinates: the offset and the size are both multiplied by the window's scale. At a scale of
  // 0.5 the 1300x600 area would take 650x300.
  EXPECT_EQ(view->viewPort(),
            (platform::Rectangle{window->x() + 330 * scale, window->y() + 100 * scale, 1300 * scale,
                                 600 * scale}));
  EXPECT_EQ(view->location(), FileManager::GetOfflineDirSTR("offline/en_hummission1.html", false));
  ASSERT_FALSE(view->page().boxes.empty());
  EXPECT_EQ(view->page().boxes[0].text, "Humans");

  tile(1)->dispatchEventWith(platform::Event::TRIGGERED, true);
  frame();
  EXPECT_EQ(window->webView, view) << "one view for every page";
  EXPECT_EQ(window->pageUrl(),
            FileManager::GetOfflineDirSTR("offline/en_necrmission_description.html", false));
  ASSERT_FALSE(view->page().boxes.empty());
  EXPECT_EQ(view->page().boxes[0].text, "Necromants");

  window->OnBack();
  EXPECT_EQ(window->webView, nullptr);
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_TRUE(window->pageUrl().empty());
  view->loadURL(FileManager::GetOfflineDirSTR("offline/en_hummission1.html", false));
  frame();
  EXPECT_TRUE(view->page().boxes.empty()) << "a freed view loads nothing";
  platform::FileStore::remove(offline / "en_hummission1.html");
  platform::FileStore::remove(offline / "en_necrmission_description.html");
}

TEST_F(CampaingTest, AKeyBeforeTheFrameOnlyClosesTheWindow) {
  // No frame has run, so there is no choice yet and OnOK has no campaign to open a list for.
  window->OnOK();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_TRUE(menu->touchable());
  // Letting the frames pass shows that a window closed this early is not built afterwards.
  settle();
  EXPECT_FALSE(window->isCreated());
  EXPECT_EQ(window->webView, nullptr);
}

}  // namespace

/*
 * Shows local help pages in a window and checks how its two ways out behave: Back moves through
 * the page history and leaves the window open, while OK closes it and frees the view. The fixture
 * writes two small pages, the first linking to the second, so a test can build up a history by
 * tapping the link. The web view exists once the window has been built on a frame, so tests call
 * settle() before touching it.
 */
#include "Menu/HelpWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Menu/AboutWindow.h"
#include "Menu/MainMenuKit.h"
#include "framework/Files/FileManager.h"
#include "platform/Event.h"
#include "platform/FileStore.h"
#include "platform/TouchProcessor.h"
#include "support/FreshStatics.h"
#include "support/TouchDriver.h"

namespace {

class HelpWindowTest : public FreshStatics, protected MainMenuKit {
 protected:
  HelpWindowTest() {
    menu = openMenu();
    platform::FileStore::write(offline / "en_games.html",
                               "<p>About <a href='en_more.html'>more</a></p>");
    platform::FileStore::write(offline / "en_more.html", "<p>More</p>");
  }
  // Takes the pages away again so that later tests do not find them in the shared folder.
  ~HelpWindowTest() override {
    platform::FileStore::remove(offline / "en_games.html");
    platform::FileStore::remove(offline / "en_more.html");
  }
  static std::string address(const std::string& page) {
    return FileManager::GetOfflineDirSTR("offline/" + page, false);
  }
  // A tap on the first link of the page the window shows.
  void tapLink(const platform::WebView& view) {
    // Box positions are relative to the web view, so the centre of the link is converted to stage
    // coordinates before the tap. Boxes without a link are skipped, and a page with no link at all
    // fails the test instead of passing quietly.
    for (const platform::HtmlLayout::Box& box : view.page().boxes) {
      if (box.href.empty()) continue;
      const platform::Point at =
          view.localToGlobal({box.rect.x + box.rect.width / 2, box.rect.y + box.rect.height / 2});
      driver.tap(at.x, at.y);
      return;
    }
    ADD_FAILURE() << "no link";
  }

  // Initialised before the constructor body, which already writes the pages into this folder.
  std::filesystem::path offline = FileManager::GetKalmora2Dir() / "offline";
  DynamicMenu* menu = nullptr;
  platform::TouchProcessor touches{stage.get()};
  TouchDriver driver{touches};
};

TEST_F(HelpWindowTest, TheAboutWindowShowsTheGamesPageWithOnlyOk) {
  menu->button("about")->dispatchEventWith(platform::Event::TRIGGERED, true);
  auto* about = top<AboutWindow>();
  ASSERT_NE(about, nullptr);
  // The address is known as soon as the window is made; the view that loads it comes with
  // settle().
  EXPECT_EQ(about->url(), address("en_games.html"));
  settle();
  ASSERT_NE(about->webView, nullptr);
  EXPECT_EQ(about->webView->parent(), about);
  EXPECT_EQ(about->webView->viewPort(), (platform::Rectangle{100, 100, 1500, 700}));
  EXPECT_EQ(about->webView->location(), address("en_games.html"));
  ASSERT_FALSE(about->webView->page().boxes.empty());
  EXPECT_EQ(about->webView->page().boxes[0].text, "About");
  EXPECT_FALSE(about->buttonCancel->visible());
  EXPECT_TRUE(about->buttonOk->visible());
}

TEST_F(HelpWindowTest, BackStepsBackThroughThePagesAndOnlyOkCloses) {
  auto window = std::make_shared<HelpWindow>(address("en_games.html"));
  window->OnBack();
  EXPECT_TRUE(SimpleRedWindow::WindowExists()) << "Back before the frame closes nothing";
  stage->addChild(window);
  settle();
  ASSERT_NE(window->webView, nullptr);
  tapLink(*window->webView);
  // The tapped link is followed by the next frame, so the new address is checked after it.
  frame();
  EXPECT_EQ(window->webView->location(), address("en_more.html"));

  // The first press returns from the second page to the first. The second press has no earlier
  // page to go to and must neither change the address nor close the window.
  for (int press = 0; press < 2; ++press) {
    window->OnBack();
    frame();
    EXPECT_EQ(window->webView->location(), address("en_games.html")) << press;
    EXPECT_TRUE(SimpleRedWindow::WindowExists()) << press;
  }
  // OK clears the window's own pointer, so a copy is needed to see that the view has left its
  // parent.
  const std::shared_ptr<platform::WebView> view = window->webView;
  window->OnOK();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_EQ(window->webView, nullptr);
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_TRUE(menu->touchable());
}

}  // namespace

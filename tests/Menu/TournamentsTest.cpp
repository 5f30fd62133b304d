/*
 * Follows the tournament list through its neighbours: Create leads to the configuration window and
 * back, Join to the waiting room. The list looks at its page at intervals and sets its buttons
 * from the address, while the server's answers arrive as frames or numbered texts and open or
 * close windows. The right to create is a static of Tournaments, so it lasts from one list to the
 * next until ResetStatics. Tests call onPageTimer to get a look at once, or let seconds pass to
 * get it by the clock.
 */
#include "Menu/Tournaments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/WARWorld.h"
#include "Menu/OnlineWindowKit.h"
#include "Menu/Room/ServerDispatch.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/TournamentConfig.h"
#include "Menu/TournamentRoom.h"
#include "framework/CustomSocket.h"
#include "platform/Log.h"
#include "platform/WebView.h"
#include "support/ScriptedTournament.h"

namespace {

using Sent = ScriptedTournament::Sent;
constexpr const char* kId = "5b1d7c3e-9a2f-4c8b-b7e6-0d1c2b3a4f59";

class TournamentsTest : public OnlineWindowKit {
 protected:
  // The list, logged in, once its first page look has run.
  std::shared_ptr<Tournaments> openList(const std::string& id = "") {
    auto list = open<Tournaments>(id);
    // EXPECT rather than ASSERT, since a GoogleTest ASSERT can only be used in a function that
    // returns void.
    EXPECT_TRUE(loggedIn());
    seconds(1);
    return list;
  }
  // Keeps only the option messages whose x is kCreateOption, so other options the client sets do
  // not disturb the count of questions.
  std::vector<Sent> createQuestions() const {
    std::vector<Sent> asked;
    for (const Sent& s : script.sentOf(ScriptedTournament::kSetOptions))
      if (s.x == ScriptedTournament::kCreateOption) asked.push_back(s);
    return asked;
  }

  ScriptedTournament script{server};
};

TEST_F(TournamentsTest, WithoutTheRightTheListAsksOnceAndAgainAfterAConfigurationPage) {
  // Set before the list opens, because the list asks by itself once it is logged in.
  script.grants = false;
  std::shared_ptr<Tournaments> list = openList();
  EXPECT_EQ(list->pageUrl(), "https://stats.brevorn.invalid/Tournaments?L=en&T=null")
      << "the page opens before the login";
  EXPECT_EQ(list->buttonOk->text(), "Join");
  seconds(3);
  ASSERT_TRUE(until([&] { return !createQuestions().empty(); }));
  // Further looks at the page must not repeat the question, so time passes before the count is
  // taken: still one message, 5018 with option 2 and value 1.
  seconds(2);
  EXPECT_EQ(createQuestions(), (std::vector<Sent>{{5018, 2, 1}}));
  EXPECT_FALSE(list->buttonCreate->enabled());
  EXPECT_FALSE(list->buttonOk->enabled());

  // A configuration page: Create off, Join only once the page says the tournament is open.
  const std::string config = ServicePages::TournamentConfig(kId);
  // The address without a state leaves Join off; the same address with state=2 turns it on at the
  // next look.
  list->webView->loadURL(config);
  list->onPageTimer();
  EXPECT_FALSE(list->buttonCreate->enabled());
  EXPECT_FALSE(list->buttonOk->enabled());
  list->webView->loadURL(config + "&state=2");
  list->onPageTimer();
  EXPECT_TRUE(list->buttonOk->enabled());

  // Back returns to the list page instead of closing, and the list asks once more.
  list->OnBack();
  // The list remembers nothing of the page's state: after the return Join is off again. Having
  // left for a configuration page also permits one more question, which makes two in all.
  EXPECT_FALSE(list->isDisposed());
  EXPECT_EQ(list->pageUrl(), ServicePages::Tournaments());
  list->onPageTimer();
  EXPECT_FALSE(list->buttonOk->enabled());
  ASSERT_TRUE(until([&] { return createQuestions().size() == 2; }));
  EXPECT_FALSE(Tournaments::CanCreateTournament);

  // Back on the list page closes it, and the menu shows again.
  list->OnBack();
  EXPECT_TRUE(list->isDisposed());
  EXPECT_EQ(Tournaments::getInstance(), nullptr);
  EXPECT_FALSE(menuHidden());
}

// One round through both windows. Text 100 carries the language and asks for a new tournament; the
// answer brings the new id, which closes the list and opens the configuration. Text 101 carries
// that id back when the configuration is saved, and a new list takes the window's place. The menu
// stays hidden all the way.
TEST_F(TournamentsTest, CreatingOpensTheConfigurationWhoseCreateSavesAndReturnsToTheList) {
  std::shared_ptr<Tournaments> list = openList();
  // Create becomes usable only after the server's grant has arrived and a look at the page has
  // passed it on to the button.
  ASSERT_TRUE(until([] { return Tournaments::CanCreateTournament; }));
  list->onPageTimer();
  ASSERT_TRUE(list->buttonCreate->enabled());

  press(*list->buttonCreate);
  EXPECT_TRUE(list->animate->waiting());
  ASSERT_TRUE(until([&] { return list->isDisposed(); }));
  EXPECT_EQ(script.textsOf(100), std::vector<std::string>{"en"});
  ASSERT_NE(top<TournamentConfig>(), nullptr);
  // The shared pointer keeps the window alive after it closes, so isDisposed can still be read
  // below.
  auto config =
      std::static_pointer_cast<TournamentConfig>(top<TournamentConfig>()->shared_from_this());
  EXPECT_EQ(config->id(), script.newId);
  EXPECT_EQ(Tournaments::getInstance(), nullptr);
  EXPECT_TRUE(menuHidden());
  settle();
  EXPECT_EQ(config->pageUrl(), ServicePages::TournamentConfig(script.newId));
  EXPECT_EQ(config->buttonOk->text(), "Create");
  EXPECT_FALSE(config->buttonOk->enabled());
  // OnOK is called directly, past the button, so the handler itself must check that Create is
  // enabled.
  config->OnOK();
  EXPECT_FALSE(config->isDisposed()) << "Enter on a disabled Create saves nothing";

  config->webView->loadURL(config->pageUrl() + "&state=1");
  seconds(1);
  EXPECT_TRUE(config->buttonOk->enabled());
  // The same page without a state must not take the permission away again.
  config->webView->loadURL(ServicePages::TournamentConfig(script.newId));
  seconds(1);
  EXPECT_TRUE(config->buttonOk->enabled()) << "once seen, the state keeps OK enabled";

  config->OnOK();
  ASSERT_TRUE(until([&] { return !script.textsOf(101).empty(); }));
  EXPECT_EQ(script.textsOf(101), std::vector<std::string>{script.newId});
  EXPECT_TRUE(config->isDisposed());
  ASSERT_NE(Tournaments::getInstance(), nullptr);
  EXPECT_EQ(top<Tournaments>(), Tournaments::getInstance());
  EXPECT_TRUE(menuHidden());
}

// A list opened with an id starts on that tournament's configuration page instead of the list
// page. Join sends text 103 with the id, and the server's answer replaces the list by the waiting
// room.
TEST_F(TournamentsTest, JoiningTheShownTournamentOpensItsWaitingRoom) {
  std::shared_ptr<Tournaments> list = openList(kId);
  EXPECT_EQ(list->pageUrl(), std::string("https://stats.brevorn.invalid/TournamentConfig?ID=") +
                                 kId + "&L=en&T=null");
  EXPECT_FALSE(list->buttonOk->enabled());
  list->webView->loadURL(ServicePages::TournamentConfig(kId) + "&state=2");
  list->onPageTimer();
  ASSERT_TRUE(list->buttonOk->enabled());
  list->OnOK();
  ASSERT_TRUE(until([&] { return list->isDisposed(); }));
  EXPECT_EQ(script.textsOf(103), std::vector<std::string>{kId});
  TournamentRoom* room = TournamentRoom::instance();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->id(), kId);
  EXPECT_TRUE(menuHidden());
}

TEST_F(TournamentsTest, JoinNeedsAWellFormedIdOnTheServicesConfigurationPage) {
  std::shared_ptr<Tournaments> list = openList();
  const std::string shortId = ServicePages::Address("/TournamentConfig?ID=5b1d7c3e&L=en&state=2");
  const std::string longerId =
      ServicePages::Address(std::string("/TournamentConfig?ID=") + kId + "0&L=en&state=2");
  const std::string elsewhere =
      std::string("https://other.invalid/TournamentConfig?ID=") + kId + "&L=en&T=x&state=2";
  // Each address has state=2 but fails on one point: an id of eight digits, an id with a 37th
  // character, or a foreign host. OnOK must read the address itself, as no look at the page comes
  // between.
  for (const std::string& url : {shortId, longerId, elsewhere}) {
    list->webView->loadURL(url);
    list->OnOK();
  }
  seconds(1);
  EXPECT_TRUE(script.textsOf(103).empty());
  EXPECT_FALSE(list->isDisposed());

  // An id in the address after other keys is found all the same.
  list->webView->loadURL(ServicePages::Address("/TournamentConfig?L=en&ID=") + kId + "&state=2");
  list->OnOK();
  ASSERT_TRUE(until([&] { return !script.textsOf(103).empty(); }));
  EXPECT_EQ(script.textsOf(103), std::vector<std::string>{kId});
}

TEST_F(TournamentsTest, ServerTextsOpenWindowsOnlyForAWellFormedIdAfterTheListIsBuilt) {
  auto early = std::make_shared<Tournaments>();
  // This list was constructed but never added to the stage, and even a well-formed id must not
  // make it act.
  SimpleRedWindow::Message(100, kId);
  EXPECT_FALSE(early->isDisposed()) << "a text before the list is built is ignored";
  early->Dispose();

  std::shared_ptr<Tournaments> list = open<Tournaments>();
  platform::Log::startCapture();
  SimpleRedWindow::Message(100, "../x");
  // Thirty-six hex digits have the right length but lack the hyphens, so this id is refused like
  // the short one and only a log line remains.
  SimpleRedWindow::Message(104, std::string(36, 'a'));
  const std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("malformed"), std::string::npos) << log;
  EXPECT_FALSE(list->isDisposed());
  EXPECT_FALSE(TournamentRoom::isPresent());

  // With the same text number a good id closes the list and opens the room at once, inside the
  // call.
  SimpleRedWindow::Message(104, kId);
  EXPECT_TRUE(list->isDisposed());
  ASSERT_TRUE(TournamentRoom::isPresent());
  EXPECT_EQ(TournamentRoom::instance()->id(), kId);
}

TEST_F(TournamentsTest, TheRightToCreateComesFromTheServerAndOutlivesTheList) {
  // Granted before any list is open: the next list offers Create at its first look, unasked.
  ServerDispatch::Frame(0, 0, 5018, 2, 1, 0, 0, 0);
  EXPECT_TRUE(Tournaments::CanCreateTournament);
  std::shared_ptr<Tournaments> list = openList();
  EXPECT_TRUE(list->buttonCreate->enabled());
  EXPECT_TRUE(createQuestions().empty());
  list->Dispose();

  // Option 4 with value 1 enables Create on the open list.
  Tournaments::ResetStatics();
  list = open<Tournaments>();
  EXPECT_FALSE(list->buttonCreate->enabled());
  // Value 0 comes first to show that the value counts and not just the arrival of the option.
  ServerDispatch::Frame(0, 0, 5018, 4, 0, 0, 0, 0);
  EXPECT_FALSE(list->buttonCreate->enabled());
  ServerDispatch::Frame(0, 0, 5018, 4, 1, 0, 0, 0);
  EXPECT_TRUE(list->buttonCreate->enabled());

  // The end of a tournament closes the list.
  SimpleRedWindow::Message(105, "");
  EXPECT_TRUE(list->isDisposed());
  EXPECT_EQ(Tournaments::getInstance(), nullptr);
}

// Back and a plain Dispose both have to end at a list. Back saves nothing, so no text 101 may be
// sent.
TEST_F(TournamentsTest, EveryWayOutOfTheConfigurationLeadsToOneList) {
  std::shared_ptr<TournamentConfig> config = open<TournamentConfig>(kId);
  config->OnBack();
  EXPECT_TRUE(config->isDisposed());
  ASSERT_NE(Tournaments::getInstance(), nullptr);
  EXPECT_TRUE(menuHidden());
  EXPECT_TRUE(script.textsOf(101).empty());

  // With a list already open no second one comes.
  Tournaments* list = Tournaments::getInstance();
  config = open<TournamentConfig>(kId);
  config->Dispose();
  EXPECT_EQ(Tournaments::getInstance(), list);
  int lists = 0;
  // Counts on the stage itself, since getInstance can report one list even if a second were lying
  // there.
  for (int i = 0; i < stage->numChildren(); ++i)
    if (dynamic_cast<Tournaments*>(stage->getChildAt(i))) ++lists;
  EXPECT_EQ(lists, 1);
}

}  // namespace

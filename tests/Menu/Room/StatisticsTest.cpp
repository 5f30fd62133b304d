/*
 * Runs the statistics window inside a headless game with a local web server in place of the
 * service. The main path starts on a game's information page: OK takes the replay id from the
 * address, downloads the recording unless the game folder has it, fetches and unpacks a custom map
 * if the recording names one, and then starts the replay. Downloads and unpacking advance while
 * frames are stepped, so tests wait through until() for their effects. The static game type and
 * world tell whether a replay has started.
 */
#include "Menu/Room/Statistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "framework/CustomSocket.h"
#include "framework/Files/FileManager.h"
#include "framework/MissionXML.h"
#include "platform/FileStore.h"
#include "platform/Stage.h"
#include "support/GameRun.h"
#include "support/LocalHttpServer.h"
#include "support/PollUntil.h"
#include "support/ReplayRecord.h"
#include "support/ZipFixture.h"
#include "zip/ZipHelper.h"

namespace {

namespace fs = std::filesystem;
using M = MemoryManager;

std::string meadow() {
  return TmxText({"grass1.png"}, {{"terrain", std::vector<std::string>(20, std::string(30, 'a'))}});
}

// A short recorded game: a castle and a soldier come, the soldier walks and dies, the server
// closes the game.
std::string replayOn(int32_t map, const std::string& desc = "Ann?Bob") {
  // The description joins the players' names with question marks, so "Ann?Bob" gives two. Map 0
  // plays without a package, while 31 makes the window fetch one.
  return "<replay map=\"" + std::to_string(map) + "\" desc=\"" + desc + "\">" +
         ReplayRecord(500, 1, Order::CREATE, 200, 200, 10, M::cCastl) +
         ReplayRecord(501, 2, Order::CREATE, 600, 300, 20, M::cWarrior) +
         ReplayRecord(501, 2, Order::MOVE, 400, 300, 40) +
         ReplayRecord(501, 2, Order::DEAD, 0, 0, 200) +
         ReplayRecord(0, 1, Order::SERV_CLOSEGAME, 0, 0, 300) + "</replay>";
}

// A file that cannot be read gives an empty string, so a comparison with the expected content
// fails instead of throwing.
std::string fileBytes(const fs::path& file) {
  return platform::FileStore::read(file).value_or("");
}

class StatisticsTest : public ::testing::Test {
 protected:
  StatisticsTest() { run.app().addMap("pvp1x1_1", meadow()); }
  // The body runs before the members are destroyed, so unpacking stops while the game and the web
  // server still exist.
  ~StatisticsTest() override { ZipHelper::StopAll(); }

  void SetUp() override {
    // A fatal assertion only leaves the function it stands in. In SetUp it also keeps the test
    // body from running without a menu.
    ASSERT_TRUE(run.reachMenu());
    myOptions::KalmoraStatURL = http.url("");
  }

  // The window on the stage, built; `popIn` frames more let its opening end.
  std::shared_ptr<Statistics> open(int popIn = 40) {
    auto window = std::make_shared<Statistics>();
    run.game().stage()->addChild(window);
    // The window is built in the frames after it joins the stage; the bound of 20 ends the wait if
    // that does not happen.
    for (int i = 0; i < 20 && !window->isCreated(); ++i) run.frame();
    run.frame(popIn);
    return window;
  }
  bool until(const std::function<bool()>& done) {
    return stepUntil([&] { run.frame(); }, done);
  }
  // Shows the service's information page of a recorded game, as a tap on its link would.
  static void showGamePage(Statistics& window, const std::string& id) {
    window.webView->loadURL(ServicePages::GameInfoPrefix() + id);
  }
  bool playsToItsEnd() {
    // The soldier has to be seen first, because the recording kills it before the game closes. The
    // world is tested in each frame, as it is null until the replay has started.
    if (!until([&] { return run.world() && run.world()->GetUnitIndex(501); })) return false;
    return until([&] { return run.world() && run.world()->CompleteFailedFlag; });
  }
  static fs::path gameFolder() { return FileManager::GetKalmora2Dir(); }

  GameRun run;
  LocalHttpServer http;
};

TEST_F(StatisticsTest, TheTopPageCarriesTheWebTokenOnlyOnceItHasArrived) {
  myOptions::Language = "ru";
  // No extra frames, so the spinner can still be caught waiting; the default of 40 would outlast
  // it.
  std::shared_ptr<Statistics> before = open(0);
  EXPECT_EQ(before->webView->location(), http.url("/Top100?L=ru"));
  EXPECT_EQ(before->buttonOk->text(), "Replay");
  EXPECT_TRUE(before->animate->waiting());
  run.frame(31);
  EXPECT_FALSE(before->animate->visible()) << "the spinner hides after a second";
  before->Dispose();

  CustomSocket::tokenId = "tok 7";
  std::shared_ptr<Statistics> after = open();
  // The blank in the token has to arrive encoded as %20.
  EXPECT_EQ(after->webView->location(), http.url("/Top100?L=ru&T=tok%207"));
}

// The recorded game is fetched from the service, played headless to its end and never talks
// to the game server; the players' names come from its description.
TEST_F(StatisticsTest, ReplayFetchesTheRecordedGameAndPlaysItToItsEnd) {
  http.serve("/Content/replays/g-17_b.xml", {200, replayOn(0, "Ann?Bob?Cid"), "", false});
  std::shared_ptr<Statistics> window = open();
  showGamePage(*window, "g-17_b");
  // Drops what was sent up to here, so that the check for silence at the end covers the replay
  // alone.
  CustomSocket::getInstance().clearSentOrders();
  window->OnOK();
  EXPECT_EQ(window->replayFile(), "g-17_b.xml");
  ASSERT_TRUE(until([&] { return run.world() != nullptr; }));
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_REPLAY);
  EXPECT_TRUE(window->isDisposed());
  EXPECT_EQ(InformPanel::userNames, (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  ASSERT_TRUE(playsToItsEnd());
  // The recorded orders are used up as they are played; an empty list shows that none was left
  // over.
  EXPECT_TRUE(WARWorld::replay.empty());
  EXPECT_TRUE(CustomSocket::getInstance().sentOrders().empty()) << "a replay never answers";
  // The download is stored unchanged under the id's name, which lets a later replay find it.
  EXPECT_EQ(fileBytes(gameFolder() / "g-17_b.xml"), replayOn(0, "Ann?Bob?Cid"));
}

TEST_F(StatisticsTest, AReplayAlreadyInTheGameFolderStartsWithoutADownload) {
  platform::FileStore::write(gameFolder() / "kept.xml", replayOn(0));
  std::shared_ptr<Statistics> window = open();
  showGamePage(*window, "kept");
  window->OnOK();
  // Two frames are enough without a download, and the request count confirms that the file on disk
  // was used.
  run.frame(2);
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_REPLAY);
  EXPECT_EQ(http.requests("/Content/replays/kept.xml"), 0);
}

// Only a game's information page with a plain id leads to a download; a bad id is logged.
TEST_F(StatisticsTest, ReplayRefusesAnyOtherPageAndABadReplayId) {
  std::shared_ptr<Statistics> window = open();
  struct Case {
    std::string address;
    bool logged;
  } cases[] = {
      {http.url("/Top100?L=en"), false},
      {http.url("/GameDetails?ID=5"), false},
      {ServicePages::GameInfoPrefix() + "..%2F..%2Foptions", true},
      {ServicePages::GameInfoPrefix() + "a/../../b", true},
      {ServicePages::GameInfoPrefix(), true},
      {ServicePages::GameInfoPrefix() + std::string(65, 'a'), true},
      {ServicePages::GameInfoPrefix() + "id&T=secret", true},
  };
  // One window serves all the cases, since a refusal has to leave it open and usable.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    window->webView->loadURL(c.address);
    // Remembers the log's length, so that only lines written in this round are counted.
    const std::size_t from = run.log().size();
    window->OnOK();
    run.frame(10);
    std::vector<std::string> refused;
    for (const std::string& line : run.linesOf(platform::Log::Level::Warning, from))
      if (line.rfind("replay:", 0) == 0) refused.push_back(line);
    // A page of another kind is ignored silently, while a game page with a bad id gives exactly
    // one warning, which must not repeat the token from the address.
    EXPECT_EQ(refused.size(), c.logged ? 1u : 0u);
    for (const std::string& line : refused) EXPECT_EQ(line.find("secret"), std::string::npos);
    EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MENUAI);
  }
  // These are the files that an empty id, or "id&T=secret" cut at the &, would have asked for.
  for (const char* path : {"/Content/replays/.xml", "/Content/replays/id.xml"})
    EXPECT_EQ(http.requests(path), 0) << "no download was asked for";
  EXPECT_FALSE(window->isDisposed());
}

TEST_F(StatisticsTest, AFailedReplayDownloadStartsNothingAndReplayMayBePressedAgain) {
  std::shared_ptr<Statistics> window = open();
  // Nothing is served under this name yet, so the first download fails.
  showGamePage(*window, "late");
  window->OnOK();
  ASSERT_TRUE(until([&] {
    // The spinner may also be hidden before the download begins, so the request has to be counted
    // as well.
    return http.requests("/Content/replays/late.xml") == 1 && !window->animate->visible();
  }));
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MENUAI);
  // Served only now: the same window must ask again and not hold on to the earlier failure.
  http.serve("/Content/replays/late.xml", {200, replayOn(0), "", false});
  window->OnOK();
  ASSERT_TRUE(until([&] { return WARWorld::GameType() == myGameType::GAME_REPLAY; }));
}

// A game played on a downloaded map: the map's package comes first, then the replay starts on
// it; a package already present is walked again and the replay starts once that walk is done.
TEST_F(StatisticsTest, AReplayOnADownloadedMapFetchesAndUnpacksTheMapFirst) {
  const fs::path archive = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "packages" / "31.zip";
  ZipFixture::Write(archive, {{"31_MULT.tmx", meadow()}, {"minimap31_MULT.jpg", "jpg"}});
  http.serve("/Content/31.zip", {200, fileBytes(archive), "", false});
  http.serve("/Content/replays/on31.xml", {200, replayOn(31), "", false});
  // The first pass downloads the recording and the package, the second finds both on the device.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(MissionXML::CustomMapOnDevice(31), pass == 1);
    std::shared_ptr<Statistics> window = open();
    showGamePage(*window, "on31");
    window->OnOK();
    // The map number is known only after the recording has been read, so it marks the point where
    // the map's turn begins.
    ASSERT_TRUE(until([&] { return window->customMap() == 31; }));
    EXPECT_TRUE(window->animate->waiting());
    ASSERT_TRUE(until([&] { return run.world() && run.world()->GetUnitIndex(500); }));
    EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_REPLAY);
    EXPECT_EQ(WARWorld::optionsMap()->getText("Name"), "31");
    EXPECT_TRUE(WARWorld::optionsMap()->getBool("custom"));
    EXPECT_TRUE(window->isDisposed());
    // Leaves the replay and waits for the menu, because the next pass opens its window from there.
    run.game().Exit();
    ASSERT_TRUE(until([&] { return run.game().menu() != nullptr; }));
  }
  // One request each over both passes shows that the second used the stored files.
  EXPECT_EQ(http.requests("/Content/replays/on31.xml"), 1);
  EXPECT_EQ(http.requests("/Content/31.zip"), 1);
}

TEST_F(StatisticsTest, BackReturnsToTheLobby) {
  std::shared_ptr<Statistics> window = open();
  window->OnBack();
  EXPECT_TRUE(window->isDisposed());
  EXPECT_FALSE(window->needShowMenu);
  platform::Stage& stage = *run.game().stage();
  // The last child of the stage is drawn on top, so the lobby has to be the window in front.
  EXPECT_STREQ(stage.getChildAt(stage.numChildren() - 1)->typeName(), "Rooms");
}

}  // namespace

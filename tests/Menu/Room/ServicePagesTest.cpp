/*
 * Checks the web addresses that ServicePages builds, as text and without fetching a page. They
 * depend on static state, namely the base address, the language and the connection's token, so
 * each test sets the token it needs before it builds an address.
 */
#include "Menu/Room/ServicePages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"

namespace {

class ServicePagesTest : public FreshStatics {
 protected:
  ServicePagesTest() {
    // Two trailing slashes, while the expected addresses have a single one before the path: the
    // base has to lose all of them.
    myOptions::KalmoraStatURL = "https://stats.example.test//";
    myOptions::Language = "de";
  }
};

struct Case {
  // A function instead of a finished string, so the address is built inside the checking loop from
  // the statics of that moment.
  std::function<std::string()> make;
  std::string path;
};

TEST_F(ServicePagesTest, EveryPageLiesUnderTheBaseWithTheLanguageAndToken) {
  CustomSocket::tokenId = "tok42";
  const std::vector<Case> cases = {
      {[] { return ServicePages::RoomInfo(17); }, "/RoomInfo?ID=17"},
      {[] { return ServicePages::RoomInfo(-1); }, "/RoomInfo?ID=-1"},
      {[] { return ServicePages::InfoUser("Alpha"); }, "/InfoUser?ID=Alpha"},
      {[] { return ServicePages::Chat("c-9"); }, "/Chat?ID=c-9"},
      {[] { return ServicePages::CustomMapDescription(31); },
       "/Content/CustomMapsDescription/31.html"},
      {[] { return ServicePages::MapPackage(31); }, "/Content/31.zip"},
      {[] { return ServicePages::GameDetails(5); }, "/GameDetails?ID=5"},
      {[] { return ServicePages::Top100(); }, "/Top100?L=de&T=tok42"},
      {[] { return ServicePages::GameInfoPrefix(); }, "/GameInfo?ID="},
      {[] { return ServicePages::GameInfo("ab_1"); }, "/GameInfo?ID=ab_1"},
      {[] { return ServicePages::Replay("ab_1"); }, "/Content/replays/ab_1.xml"},
      {[] { return ServicePages::Tournaments(); }, "/Tournaments?L=de&T=tok42"},
      {[] { return ServicePages::TournamentConfig("t1"); }, "/TournamentConfig?ID=t1&L=de&T=tok42"},
      {[] { return ServicePages::TournamentView("t1"); }, "/TournamentView?ID=t1&L=de&T=tok42"},
      {[] { return ServicePages::Information(); }, "/Information?L=de&T=tok42"},
      {[] { return ServicePages::MapDescription(40); }, "/mapdescription?ID=40"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.make(), "https://stats.example.test" + c.path);
}

// No token is set here. Top100 drops the T key altogether, while the other two keep it with the
// word null.
TEST_F(ServicePagesTest, BeforeTheTokenTheTop100LeavesItOutAndTheOthersSayNull) {
  EXPECT_EQ(ServicePages::Top100(), "https://stats.example.test/Top100?L=de");
  EXPECT_EQ(ServicePages::Information(), "https://stats.example.test/Information?L=de&T=null");
  EXPECT_EQ(ServicePages::TournamentView("x"),
            "https://stats.example.test/TournamentView?ID=x&L=de&T=null");
}

TEST_F(ServicePagesTest, NamesAndIdsFromOutsideCannotAddQueryKeysOrPaths) {
  CustomSocket::tokenId = "a&b";
  // The blank, &, = and # become %20, %26, %3D and %23, so the whole name stays the value of ID.
  EXPECT_EQ(ServicePages::InfoUser("Bob&T=evil #1"),
            "https://stats.example.test/InfoUser?ID=Bob%26T%3Devil%20%231");
  // Only the slash needs encoding here: the dots stay, but without a separator they cannot climb
  // out of the replays folder.
  EXPECT_EQ(ServicePages::Replay("../x"), "https://stats.example.test/Content/replays/..%2Fx.xml");
  // Text beyond ASCII is encoded byte by byte, so one two-byte UTF-8 letter gives two escapes.
  EXPECT_EQ(ServicePages::Chat("\xD0\x9F?"), "https://stats.example.test/Chat?ID=%D0%9F%3F");
  EXPECT_EQ(ServicePages::Tournaments(), "https://stats.example.test/Tournaments?L=de&T=a%26b");
}

TEST_F(ServicePagesTest, ALoggedAddressHidesTheToken) {
  CustomSocket::tokenId = "secret77";
  platform::Log::startCapture();
  // The built address contains the token; it is masked on the way into the log, and the T key
  // itself stays readable.
  platform::Log::info("opening " + ServicePages::TournamentConfig("t1"));
  const std::string logged = platform::Log::stopCapture();
  EXPECT_EQ(logged.find("secret77"), std::string::npos) << logged;
  EXPECT_NE(logged.find("TournamentConfig?ID=t1&L=de&T="), std::string::npos) << logged;
}

}  // namespace

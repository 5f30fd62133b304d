/*
 * Checks the ledger of the sides' resources: its notices to a view, its save element, and its tie
 * to one world. The first tests use a bare Ledger with a RecordingView that writes down what it is
 * told. The WorldLedgerTest cases set two worlds side by side and check that amounts and
 * production queues stay with their own world. There the static calls of InformPanel and
 * ProductionQueue reach whichever world is current, while ledger() and productionQueues() reach
 * the world they are called on.
 */
#include "Engine/Ledger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/ProductionQueue.h"
#include "Engine/QueueWorld.h"
#include "Engine/WARWorld.h"
#include "platform/Log.h"

namespace {

using M = MemoryManager;
constexpr int32_t kLocal = Ledger::LocalSide;

// What a ledger told the one showing it, one line per notice.
class RecordingView : public Ledger::View {
 public:
  // The amount is cut to a whole number, so a fraction does not show in the line.
  void changed(double amount, int32_t kind, int32_t side) override {
    heard.push_back("changed " + std::to_string(static_cast<int>(amount)) + " " +
                    std::to_string(kind) + " " + std::to_string(side));
  }
  void needed(int32_t kind) override { heard.push_back("needed " + std::to_string(kind)); }
  void armyFull() override { heard.push_back("army full"); }
  std::string picture() const override { return shownPicture; }
  void restorePicture(const char* path) override {
    heard.push_back(std::string("picture ") + path);
  }

  std::vector<std::string> heard;
  std::string shownPicture;
};

// The parsed document lives only for this call, so the ledger has to copy what it needs from the
// element. Text that does not parse fails the test and leaves the ledger untouched.
void restore(Ledger& ledger, const std::string& text) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str())) << text;
  ledger.SetStateXML(document.first_child());
}

TEST(LedgerTest, TellsItsViewOfEveryChangeAndOfTheLocalSidesShortages) {
  Ledger ledger;
  RecordingView view;
  ledger.setView(&view);
  // Untouched, the local side reads 0 and asks for nothing.
  EXPECT_EQ(ledger.GetResource(kLocal, Ledger::PGold, 50), 0);
  // An amount that is not a number changes nothing and sends no notice; the log is captured around
  // this one call.
  platform::Log::startCapture();
  ledger.Increase(std::nan(""), Ledger::PGold, kLocal);
  platform::Log::stopCapture();
  EXPECT_TRUE(view.heard.empty());

  // An increase of 0 is still announced, as "changed 0 2 2".
  ledger.Increase(0, Ledger::PGold, 2);
  ledger.Increase(30, Ledger::PGold, kLocal);
  ledger.Increase(4, Ledger::PArmy, kLocal);
  ledger.Increase(4, Ledger::PUnits, kLocal);
  // Asking for 50 with 30 in hand sends "needed 2"; asking for exactly 30 sends nothing. Side 2
  // falls short of 500 in silence, as shortages are told for the local side only.
  EXPECT_EQ(ledger.GetResource(kLocal, Ledger::PGold, 50), 30);
  EXPECT_EQ(ledger.GetResource(kLocal, Ledger::PGold, 30), 30);
  EXPECT_EQ(ledger.GetResource(2, Ledger::PGold, 500), 100);
  // 4 units in an army of 4 leave no room. Side 3 below gets the same answer, but without the
  // "army full" notice.
  EXPECT_FALSE(ledger.CanCreateUnits(kLocal));
  ledger.Increase(4, Ledger::PArmy, 3);
  ledger.Increase(4, Ledger::PUnits, 3);
  EXPECT_FALSE(ledger.CanCreateUnits(3));
  EXPECT_EQ(view.heard, (std::vector<std::string>{"changed 0 2 2", "changed 30 2 1",
                                                  "changed 4 4 1", "changed 4 6 1", "needed 2",
                                                  "army full", "changed 4 4 3", "changed 4 6 3"}));
}

TEST(LedgerTest, TheSaveElementCarriesTheViewsPictureAndGivesItBack) {
  Ledger ledger;
  RecordingView view;
  ledger.setView(&view);
  ledger.Increase(12, Ledger::PWood, kLocal);
  view.shownPicture = "minimap_o'brien.png";
  const std::string text = ledger.GetStateXML();
  // Each resource is written as four parts in hexadecimal, so 12 becomes c. The attributes stand
  // in single quotes, which is why the apostrophe in the picture's name is escaped.
  EXPECT_EQ(text,
            "<p Gold='0,0,0,0' Wood='0,0,c,0' Points='0,0,0,0' Oil='0,0,0,0'"
            " miniMap = 'minimap_o&apos;brien.png'/>");
  // Drops the notice of the increase above, so that what follows comes from the restore alone.
  view.heard.clear();
  Ledger again;
  again.setView(&view);
  restore(again, text);
  EXPECT_EQ(again.GetResource(kLocal, Ledger::PWood), 12);
  // The picture comes first, then notices with an amount of 0: the 12 that came back is not
  // announced as a gain.
  EXPECT_EQ(view.heard, (std::vector<std::string>{"picture minimap_o'brien.png", "changed 0 2 1",
                                                  "changed 0 3 1", "changed 0 5 1"}));
  // Nobody showing it, the ledger saves no picture and drops the one it is given.
  Ledger unseen;
  restore(unseen, text);
  EXPECT_EQ(unseen.GetStateXML(),
            "<p Gold='0,0,0,0' Wood='0,0,c,0' Points='0,0,0,0' Oil='0,0,0,0'/>");
}

// The ledger and the queues belong to the world: what one game leaves stays with its world.
class WorldLedgerTest : public QueueWorld {
 protected:
  void TearDown() override {
    // The second world goes first, while the stage and juggler it was built on still exist. It is
    // null when a test stops before makeOther.
    if (other) other->Dispose();
    QueueWorld::TearDown();
  }
  // Another world on the same stage; it becomes the current one.
  WARWorld& makeOther() {
    otherContainer = std::make_shared<platform::ScrollContainer>(1024, 768);
    other = std::make_shared<WARWorld>(0, 0, otherContainer, false, juggler);
    otherContainer->addChild(other);
    stage.addChild(otherContainer);
    return *other;
  }
  // An untouched ledger saves as a bare element and reads 0 for the local side but 100 for side 2.
  // Room for units is granted although army and units both read 0: 4 of 4 is full, 0 of 0 is not.
  static void expectEmpty(const WARWorld& world) {
    const Ledger& ledger = world.ledger();
    EXPECT_EQ(ledger.GetStateXML(), "<p/>");
    for (int32_t kind : {Ledger::PPoints, Ledger::PGold, Ledger::PWood, Ledger::PArmy, Ledger::POil,
                         Ledger::PUnits, Ledger::PTech}) {
      EXPECT_EQ(ledger.GetResource(kLocal, kind), 0) << kind;
      EXPECT_EQ(ledger.GetResource(2, kind), 100) << kind;
    }
    EXPECT_TRUE(ledger.CanCreateUnits(kLocal));
    EXPECT_EQ(world.productionQueues().size(), 0u);
  }

  std::shared_ptr<platform::ScrollContainer> otherContainer;
  std::shared_ptr<WARWorld> other;
};

TEST_F(WorldLedgerTest, ANewWorldStartsEmptyWhateverThePreviousGameLeft) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(kLocal, 500, 500);
  money(2, 300, 300);
  InformPanel::Increase(Resources::TECH_BARRACK, InformPanel::PTech, 2);
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  // A second order for the same castle joins its queue, so the count below is 1.
  ProductionQueue::Add(&castle, M::cPeasant, kUnitPeriod);
  tick(kUnitPeriod);
  // One period of work has cost 4 gold: 500 - 4 = 496.
  ASSERT_EQ(gold(), 496);
  ASSERT_EQ(ProductionQueue::QueueCount(), 1u);

  // The old game is neither ended nor torn down when the next world comes.
  WARWorld& next = makeOther();
  expectEmpty(next);
  EXPECT_EQ(ProductionQueue::QueueCount(), 0u);
  EXPECT_EQ(ProductionQueue::GetArrayFor(&castle), nullptr);
  EXPECT_EQ(InformPanel::GetStateXML(), "<p/>");
  // Three periods are enough for a queue carried over from the old world to be charged again,
  // which would show in one of the two gold amounts.
  for (int i = 0; i < 3 * kUnitPeriod; ++i) next.UpdateGame();
  EXPECT_EQ(next.ledger().GetResource(kLocal, Ledger::PGold), 0);
  EXPECT_EQ(world->ledger().GetResource(kLocal, Ledger::PGold), 496)
      << "the new world steps no queue of the old one";

  // Its teardown empties the old world too, so nothing of it outlives the game.
  world->Dispose();
  expectEmpty(*world);
}

TEST_F(WorldLedgerTest, TwoWorldsKeepTheirLedgersAndQueuesApart) {
  Castle& castle = ready<Castle>(M::cCastl, 300, 300);
  money(kLocal, 500, 500);
  WARWorld& first = *world;
  WARWorld& second = makeOther();
  // The panels' way in reaches the current world only.
  money(kLocal, 700, 0);
  EXPECT_EQ(second.ledger().GetResource(kLocal, Ledger::PGold), 700);
  EXPECT_EQ(first.ledger().GetResource(kLocal, Ledger::PGold), 500);
  // A queue of the first world pays into the first world's ledger, whichever world is current.
  first.productionQueues().Add(&castle, M::cPeasant, kUnitPeriod);
  // The queues are stepped directly, without a world tick, while the second world is current. Two
  // periods at 4 gold each take 500 to 492.
  for (int i = 0; i < 2 * kUnitPeriod; ++i) first.productionQueues().Update();
  EXPECT_EQ(first.ledger().GetResource(kLocal, Ledger::PGold), 492);
  EXPECT_EQ(second.ledger().GetResource(kLocal, Ledger::PGold), 700);
  EXPECT_EQ(second.productionQueues().size(), 0u);
  // The static lookup searches the current world, so the first world's castle is not found.
  EXPECT_EQ(ProductionQueue::GetArrayFor(&castle), nullptr);
  // Its refund goes back there as well.
  first.productionQueues().RemoveBuilding(&castle);
  // Removing the building gives back the 8 gold paid so far.
  EXPECT_EQ(first.ledger().GetResource(kLocal, Ledger::PGold), 500);
  EXPECT_EQ(second.ledger().GetResource(kLocal, Ledger::PGold), 700);
}

TEST_F(WorldLedgerTest, TheSavedLedgerElementOfAWorldComesBackByteForByte) {
  // A ledger that nobody watches saves no picture, so this has to come before the save.
  InformPanel::Watch(world->ledger());
  RadarWindow::miniMapPath = "minimap_buildings.png";
  // An older save's odd split of the amounts, then the game's own changes on top.
  restore(world->ledger(), "<p Gold='a,1.5,b,2.5' Wood='1f4,0,0,0' Points='0,0,3e8,0'/>");
  // Negative amounts and one beyond 32 bits are included, as the text has to carry both.
  money(kLocal, -1234, 56);
  InformPanel::Increase(1e12, InformPanel::POil, kLocal);
  InformPanel::Increase(-7, InformPanel::PPoints, kLocal);
  const std::string saved = world->SaveText();
  const std::string element = world->ledger().GetStateXML();
  // The save holds the element word for word, so the restore below can use the element alone.
  ASSERT_NE(saved.find(element), std::string::npos);
  ASSERT_NE(element.find(" miniMap = 'minimap_buildings.png'"), std::string::npos) << element;

  WARWorld& next = makeOther();
  InformPanel::Watch(next.ledger());
  // The path is static and shared by both worlds; once it is cleared, only the restored element
  // can bring it back.
  RadarWindow::miniMapPath.clear();
  restore(next.ledger(), element);
  // Equal text means that the split into four parts is kept as it was, and not just the totals
  // compared below.
  EXPECT_EQ(next.ledger().GetStateXML(), element);
  EXPECT_EQ(RadarWindow::miniMapPath, "minimap_buildings.png");
  for (int32_t kind : {Ledger::PGold, Ledger::PWood, Ledger::POil, Ledger::PPoints})
    EXPECT_EQ(next.ledger().GetResource(kLocal, kind), world->ledger().GetResource(kLocal, kind))
        << kind;
}

}  // namespace

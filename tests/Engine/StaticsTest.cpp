/*
 * Checks that the game's static state can be put back to its start values, by moving statics away
 * and asking afterwards whether they returned. Both reset tests walk one shared table, in which a
 * row pairs a change with a check and says which reset has to undo it. Statics::ResetAll must
 * restore every row, while Statics::ResetGame must restore the per-game rows and leave the others
 * changed. A separate test covers the settings file on disk, which the fixture removes both when
 * it is built and when it is destroyed.
 */
#include "Engine/Statics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Game.h"
#include "Engine/Global.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/DownPanel.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Panel/RadarWindow.h"
#include "Engine/WARWorld.h"
#include "Engine/WorldTestKinds.h"
#include "Engine/myUnit.h"
#include "Menu/DynamicMenu.h"
#include "Menu/myOptions.h"
#include "Primitives/BuildingFoundation.h"
#include "Primitives/SoldierSuperhero.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Tiberium.h"
#include "framework/GooglePlay/Research.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "framework/Sound/PanelSounds.h"
#include "framework/Sound/SoundManager.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/FileStore.h"
#include "platform/Texture.h"
#include "platform/Timer.h"
#include "support/FreshStatics.h"

namespace {

// The change registers a maker under this code and the check asks for a unit of the same code, so
// both must use the one constant.
constexpr int32_t kSomeCode = 0x7E000001;
// Set by the registered maker alone. The factory table is not read directly, so this flag is how
// the check learns whether the registration is still there.
bool makerCalled = false;

// One static of each kind the game keeps: a way to move it off its start value and a check that
// it is back there.
struct StaticCase {
  // Shown in the failure output, since both tests run the rows in a loop and the line number alone
  // would not tell which one failed.
  const char* name;
  // Whether the world's teardown puts it back too, or only the full reset.
  bool perGame;
  // Must leave a state that atStart reports as changed; the full reset test asserts this for each
  // row.
  std::function<void()> change;
  // Called before the change, after it and after the reset, so it must not itself move the static
  // off its start value.
  std::function<bool()> atStart;
};

// A new static needs a row here to be covered by the two reset tests. In the ledger row, for
// example, side 3 starts with 100 gold, the change adds 250, and the check passes again once the
// amount reads 100.
const StaticCase kCases[] = {
    {"index counter", true, [] { myUnit::ItemIndexCounter = 900; },
     [] { return myUnit::ItemIndexCounter == 1; }},
    {"allies", true,
     [] {
       myUnit::teams = {2, 3};
     },
     [] { return myUnit::teams.empty(); }},
    {"view rectangle", true, [] { myUnit::m_Rigt = 640; }, [] { return myUnit::m_Rigt == 0; }},
    {"kill streak", true, [] { MemoryManager::killCounter = 4; },
     [] { return MemoryManager::killCounter == 0; }},
    {"ledger", true, [] { InformPanel::Increase(250, InformPanel::PGold, 3); },
     [] { return InformPanel::GetResource(3, InformPanel::PGold) == 100; }},
    {"dead enemies", false, [] { MemoryManager::deadEnemyCount = 7; },
     [] { return MemoryManager::deadEnemyCount == 0; }},
    {"factory table", false,
     [] {
       // The maker returns an empty pointer, so no real unit is made; being called at all is what
       // counts.
       MemoryManager::RegisterKind(
           kSomeCode, [](int32_t, int32_t, int32_t, const std::optional<std::string>&) {
             makerCalled = true;
             return std::shared_ptr<myUnit>();
           });
     },
     [] {
       // Cleared first, because an earlier check may have left it true. With the maker registered,
       // CreateUnit sets it again and the check fails; after a full reset nothing sets it and the
       // check passes.
       makerCalled = false;
       MemoryManager::CreateUnit(kSomeCode, 0, 0, 1);
       return !makerCalled;
     }},
    {"settings", false, [] { myOptions::SoundVolume = 3; },
     [] { return myOptions::SoundVolume == 50; }},
    {"scale", false, [] { Global::Scale = 0.5; }, [] { return Global::Scale == 2; }},
    {"faction", false, [] { WARWorld::Fraction = UnitMask::Necromants; },
     [] { return WARWorld::Fraction == UnitMask::Humans; }},
    {"demo mode", false, [] { WARWorld::demoMode = true; }, [] { return !WARWorld::demoMode; }},
    {"mission record", false, [] { WARWorld::setOptionsMap(std::make_shared<MissionRecord>()); },
     [] { return WARWorld::optionsMap() == nullptr; }},
    {"opponents' start", false, [] { EnemyAI::aistart = 9; }, [] { return EnemyAI::aistart == 0; }},
    {"technology", false, [] { DownPanel::userTech = 1; }, [] { return DownPanel::userTech == 3; }},
    {"rewarded video's resource", false, [] { DownPanel::IsGoldReward = true; },
     [] { return !DownPanel::IsGoldReward; }},
    {"first opening", false, [] { DynamicMenu::helpFlag = 1; },
     [] { return DynamicMenu::helpFlag == 0; }},
    {"campaign", false, [] { MissionXML::ID = 2; }, [] { return MissionXML::ID == 1; }},
    {"catalogue", false, [] { MissionXML::missions.clear(); },
     [] { return !MissionXML::missions.empty(); }},
    {"art", false, [] { myAtlases::AddTexture("zz9", platform::Texture::fromSize(2, 2)); },
     [] { return myAtlases::getTexture("zz9").isEmpty(); }},
    {"chat", false, [] { Game::Chat("hello"); }, [] { return Game::ChatLog().empty(); }},
    {"account", false,
     [] {
       Social::TypeSocial = "other";
       Social::SetVirtualLevel(4);
       // Called only to bring the instance into being. The check then uses existingInstance, since
       // asking through getInstance would create the very object it expects to be absent.
       Social::getInstance();
       Social::userName = "ann";
     },
     [] {
       // All four parts must be back, so a reset that forgets one of them fails the whole row.
       return Social::TypeSocial == "google" && Social::GetLevel(false) == 0 &&
              !Social::existingInstance() && Social::userName == "non";
     }},
    {"research bits", false, [] { Research::AddResaerch("ACH_SNIPER"); },
     [] { return Research::level() == 0; }},
    {"sound manager", false, [] { SoundManager::getInstance().SetMusicVolume(0.25); },
     [] { return !SoundManager::_instance; }},
    {"advisor", false,
     [] {
       // Either a leftover event time or a sound still listed is enough to fail the check below.
       PanelSounds::Update();
       PanelSounds::ResourceNeeded(1, InformPanel::PGold);
     },
     [] { return PanelSounds::EventTime == 0 && PanelSounds::play_sounds.empty(); }},
    {"placement waiting for the server", true,
     [] {
       // Only the request is filled in; the owner handle is not touched here, though the check
       // wants it empty as well.
       BuildingFoundation::onlineRequest = {MemoryManager::cFarm, 64, 96};
     },
     [] {
       return BuildingFoundation::onlineRequest.code == 0 &&
              BuildingFoundation::OnlineOwnerUnit.get() == nullptr;
     }},
    {"local hero on the map", true, [] { SoldierSuperhero::countOfSuperHero = 1; },
     [] { return SoldierSuperhero::countOfSuperHero == 0; }},
    {"full tree", false, [] { Tiberium::MaxHealthTiberium = 6; },
     [] { return Tiberium::MaxHealthTiberium == 0; }},
    {"minimap hit marks", true,
     [] { RadarWindow::WarningRafar(std::make_shared<TestUnit>(1, 1, 50, 50).get()); },
     [] { return RadarWindow::Warnings().empty(); }},
    {"minimap picture", false, [] { RadarWindow::miniMapPath = "minimap_old.png"; },
     [] { return RadarWindow::miniMapPath.empty(); }},
    {"timer clock", false, [] { platform::Timer::advance(500); },
     [] { return platform::Timer::now() == 0; }},
};

class StaticsTest : public FreshStatics {};

// The settings file is the statics' copy on disk: one that a test's game stored, its mission won or
// its sound set, would be read back by the next test's display root.
TEST(FreshStaticsTest, AFixtureStartsAndEndsWithoutASettingsFile) {
  // A local fixture lets the test decide when it is built and destroyed. TestBody has to be
  // defined because the test base class leaves it abstract.
  struct Fixture : FreshStatics {
    void TestBody() override {}
  };
  // Despite the name of the call, this is the path of the settings file itself, not of a folder.
  const std::filesystem::path file = SettingsFiles::inGameFolder();
  ASSERT_TRUE(platform::FileStore::write(file, "<options showStats=\"0\"/>"));
  {
    // SetUp is not called by hand, so the file has to be gone through construction alone.
    Fixture fixture;
    EXPECT_FALSE(std::filesystem::exists(file));
    // Written again while the fixture is alive, so that its destructor has something to remove at
    // the closing brace.
    ASSERT_TRUE(platform::FileStore::write(file, "<options showStats=\"0\"/>"));
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(StaticsTest, TheFullResetPutsEveryStaticBackAtItsStartValue) {
  for (const StaticCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A row that starts out changed would make the later result meaningless, so the test stops
    // here.
    ASSERT_TRUE(c.atStart()) << "not at its start value before the test";
    c.change();
    // Without this, a change that does nothing would let the row pass whatever the reset does.
    EXPECT_FALSE(c.atStart()) << "the change did not take";
  }
  Statics::ResetAll();
  // A second loop, after all the changes, also catches a reset of one static that disturbs
  // another.
  for (const StaticCase& c : kCases) EXPECT_TRUE(c.atStart()) << c.name;
}

// A game's end leaves the settings, the art, the catalogue and the registries to the next game.
TEST_F(StaticsTest, TheGameResetPutsBackOnlyWhatOneGameLeavesBehind) {
  // The changes are not checked here, as the full reset test already proves that they take.
  for (const StaticCase& c : kCases) c.change();
  Statics::ResetGame();
  // Equality works in both directions: a per-game static left changed fails, and so does a lasting
  // one that the game reset put back.
  for (const StaticCase& c : kCases) EXPECT_EQ(c.atStart(), c.perGame) << c.name;
}

}  // namespace

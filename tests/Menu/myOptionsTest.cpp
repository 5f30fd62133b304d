/*
 * Exercises the static settings of myOptions along their whole path: from memory into one XML
 * line, from there into a cache copy and a documents copy, and back through parsing. Tests either
 * put text on disk and call ReadOptions, or hand it straight to ReadData, then compare static
 * members or the exact file text. The settings, the sign-in type, the advertising flag and the
 * campaign id are process-wide state, so a test that must prove a value came from storage calls
 * resetStatics between saving and reading. The fixture clears both storage folders around each
 * test, because a leftover copy would change what the next read finds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Menu/myOptions.h"
#include "framework/AdMob/myAdMob.h"
#include "framework/Files/FileManager.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "framework/Sound/SoundManager.h"
#include "platform/FileStore.h"
#include "platform/Log.h"
#include "support/FreshStatics.h"
#include "support/ResetStatics.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;
using platform::FileStore;

namespace {

// Compared character by character, so attribute order, the single quotes and the spaces around the
// equals sign of AdTargetFlag and TypeSignIn all count. A changed default or version number has to
// be changed here as well.
const std::string kDefaultLine =
    "<O SoundVolume='50' MusicVolume='40' Mission='-1' Language='en' mapVer='1' progVer='4' "
    "SigIN='-1' aliasing='0' ShowAgainSigin='1' Vertical='0' Hello='1' DecelerationRate='0' "
    "showStats='0' ratedBox='0' currentMission='0' currentMission2='0' currentMission3='0' "
    "userLevel='0' DisableAdditionalVoices='0' AdTargetFlag = '-1' TypeSignIn = 'google' "
    "SaveToCashe='0'/>";

// A settings element with the current version and the given attributes.
std::string element(const std::string& attributes) {
  // With progVer 4 a read neither sets NeedReload nor rewrites the cache file, so tests of single
  // attributes see no side effects. The attributes are pasted in as they are, so a quote inside a
  // value must already be escaped.
  return "<O progVer='4' " + attributes + "/>";
}

}  // namespace

class myOptionsTest : public FreshStatics {
 protected:
  void SetUp() override {
    fs::remove_all(FileManager::GetKalmora2Dir());
    fs::remove_all(Social::DocumentsOptionsPath().parent_path());
  }
  // The same wipe runs afterwards, so the last test leaves no files for other suites that use
  // these folders.
  void TearDown() override { SetUp(); }

  static fs::path cacheCopy() { return FileManager::GetKalmora2Dir() / "options.xml"; }
  static fs::path documentsCopy() { return Social::DocumentsOptionsPath(); }
};

TEST_F(myOptionsTest, DefaultsAreWrittenAsTheExactLineToBothCopies) {
  EXPECT_TRUE(myOptions::SaveOptions());
  EXPECT_EQ(FileStore::read(cacheCopy()), kDefaultLine);
  EXPECT_EQ(FileStore::read(documentsCopy()), kDefaultLine);
}

TEST_F(myOptionsTest, AFirstStartWithoutFilesKeepsEveryDefault) {
  myOptions::ReadOptions();
  // Having no file is not treated like a file without a version: nothing is parsed, so no reload
  // is asked for and the sign-in type keeps its default.
  EXPECT_FALSE(myOptions::NeedReload);
  EXPECT_EQ(Social::TypeSocial, "google");
  EXPECT_FALSE(FileStore::exists(cacheCopy()));
  myOptions::SaveOptions();
  EXPECT_EQ(FileStore::read(cacheCopy()), kDefaultLine);
}

TEST_F(myOptionsTest, EveryStoredSettingSurvivesARoundTrip) {
  // Each value set here differs from its default, so a setting that is dropped on saving or
  // loading shows up after the reset. The language is one that leaves the advertising flag alone;
  // "ru" would turn the stored 2 into 1.
  myOptions::SoundVolume = 75;
  myOptions::MusicVolume = 0;
  myOptions::Mission = 3;
  myOptions::Language = "de";
  myOptions::mapVer = 2;
  myOptions::SigIN = 0;
  myOptions::AntiAliasing = 2;
  myOptions::ShowAgainSigin = false;
  myOptions::Vertical = true;
  myOptions::Hello = 2;
  myOptions::decelerationRate = 15;
  myOptions::showStats = true;
  myOptions::ratedBox = 1;
  myOptions::DisableAdditionalVoices = 1;
  myOptions::setUserLevel(-4);
  myAdMob::targetFlag = 2;
  Social::TypeSocial = "o'neil & <co> \"x\"";
  for (int id : {1, 2, 3}) {
    // The id selects the campaign that the mission calls work on, so the three campaigns store 11,
    // 12 and 13 separately.
    MissionXML::ID = id;
    myOptions::SetcurrentMission(10 + id);
  }
  ASSERT_TRUE(myOptions::SaveOptions());
  // Attributes are written in single quotes, so a raw apostrophe would end the value early and
  // make the file unreadable.
  EXPECT_NE(FileStore::read(cacheCopy())
                ->find("TypeSignIn = 'o&apos;neil &amp; &lt;co&gt; "
                       "&quot;x&quot;'"),
            std::string::npos);

  // Clears the values in memory, so whatever the checks below find must come from the files.
  resetStatics();
  myOptions::ReadOptions();
  EXPECT_EQ(myOptions::SoundVolume, 75);
  EXPECT_EQ(myOptions::MusicVolume, 0);
  EXPECT_EQ(myOptions::Mission, 3);
  EXPECT_EQ(myOptions::Language, "de");
  EXPECT_EQ(myOptions::mapVer, 2);
  EXPECT_EQ(myOptions::SigIN, 0);
  EXPECT_EQ(myOptions::AntiAliasing, 2);
  EXPECT_FALSE(myOptions::ShowAgainSigin);
  EXPECT_TRUE(myOptions::Vertical);
  EXPECT_EQ(myOptions::Hello, 2);
  EXPECT_EQ(myOptions::decelerationRate, 15);
  EXPECT_TRUE(myOptions::showStats);
  EXPECT_EQ(myOptions::ratedBox, 1);
  EXPECT_EQ(myOptions::DisableAdditionalVoices, 1);
  EXPECT_EQ(myOptions::userLevel(), -4);
  EXPECT_EQ(myAdMob::targetFlag, 2);
  EXPECT_EQ(Social::TypeSocial, "o'neil & <co> \"x\"");
  for (int id : {1, 2, 3}) {
    MissionXML::ID = id;
    EXPECT_EQ(myOptions::currentMissionProgress(), 10 + id);
    EXPECT_EQ(myOptions::currentMission(), 10 + id);
  }
  EXPECT_FALSE(myOptions::NeedReload);
}

TEST_F(myOptionsTest, TabsAndLineBreaksInAValueSurviveASaveAndALoad) {
  const std::string value = "a\tb\nc\rd\r\n";
  for (const fs::path& copy : {cacheCopy(), documentsCopy()}) {
    SCOPED_TRACE(copy.string());
    // Set anew in each round, because resetStatics at the end of the previous round wiped it.
    Social::TypeSocial = value;
    ASSERT_TRUE(myOptions::SaveOptions());
    const std::string written = FileStore::read(copy).value_or("");
    // An XML parser turns raw tabs and line breaks inside an attribute into spaces, so they
    // survive only as character references. The pair \r\n becomes two of them, &#13;&#10;.
    EXPECT_NE(written.find("TypeSignIn = 'a&#9;b&#10;c&#13;d&#13;&#10;'"), std::string::npos)
        << written;
    EXPECT_EQ(written.find_first_of("\t\n\r"), std::string::npos) << written;
    // Only the copy under test is left to read.
    fs::remove(copy == cacheCopy() ? documentsCopy() : cacheCopy());
    resetStatics();
    myOptions::ReadOptions();
    EXPECT_EQ(Social::TypeSocial, value);
  }
}

TEST_F(myOptionsTest, ADamagedFileKeepsTheDefaultsAndStaysAsItWas) {
  const std::string truncated = "<O SoundVolume='10' MusicVolume='20' Lang";
  ASSERT_TRUE(FileStore::write(cacheCopy(), truncated));
  ASSERT_TRUE(FileStore::write(documentsCopy(), element("SoundVolume='15'")));
  platform::Log::startCapture();
  myOptions::ReadOptions();
  EXPECT_NE(platform::Log::stopCapture().find("Settings not read"), std::string::npos);
  // Neither the 10 that stands complete in the truncated text nor the 15 of the intact documents
  // copy is taken: a damaged cache copy ends the read before any setting changes.
  EXPECT_EQ(myOptions::SoundVolume, 50);
  EXPECT_EQ(myOptions::MusicVolume, 40);
  EXPECT_FALSE(myOptions::NeedReload);
  EXPECT_EQ(FileStore::read(cacheCopy()), truncated);

  for (const char* text : {"", "not xml at all", "<!-- only a comment -->"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(myOptions::ReadData(std::string(text)));
  }
  EXPECT_FALSE(myOptions::ReadData(std::nullopt));
  EXPECT_EQ(myOptions::SoundVolume, 50);
}

TEST_F(myOptionsTest, NumbersAreCutToWholeValuesAndSaturate) {
  // Fractions are cut towards zero, so -3.9 gives -3. Spaces around a number are accepted, but
  // other trailing text spoils the whole value: "12abc" gives 0, not 12. Values beyond int stop at
  // its limits, even 1e400, which is too large for a double. An empty value gives 0 and not the
  // default of 50.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"12", 12},
      {"12.7", 12},
      {"-3.9", -3},
      {" 7 ", 7},
      {"+5", 5},
      {"abc", 0},
      {"", 0},
      {"12abc", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"1e400", INT_MAX},
      {"nan", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(myOptions::ReadData(element(std::string("SoundVolume='") + c.text + "'")));
    EXPECT_EQ(myOptions::SoundVolume, c.expected);
  }
}

TEST_F(myOptionsTest, OnlyTheNineLanguagesAreTaken) {
  for (const char* code : {"en", "ru", "de", "ch", "kr", "es", "pt", "fr", "uk"}) {
    ASSERT_TRUE(myOptions::ReadData(element(std::string("Language='") + code + "'")));
    EXPECT_EQ(myOptions::Language, code);
  }
  // Matching is exact: case and a trailing space count, and the last entry is compared after
  // decoding, as ru followed by an apostrophe.
  for (const char* code : {"xx", "", "EN", "en ", "../en", "ru&apos;"}) {
    SCOPED_TRACE(code);
    platform::Log::startCapture();
    ASSERT_TRUE(myOptions::ReadData(element(std::string("Language='") + code + "'")));
    EXPECT_NE(platform::Log::stopCapture().find("unknown language"), std::string::npos);
    // A refused code leaves the previous language in place, here the last one accepted by the loop
    // above. The read as a whole still succeeds.
    EXPECT_EQ(myOptions::Language, "uk");
  }
}

TEST_F(myOptionsTest, AMissingVersionAsksForAReloadAndAnOldOneAlsoRewritesTheFile) {
  ASSERT_TRUE(myOptions::ReadData(std::string("<O SoundVolume='20'/>")));
  EXPECT_TRUE(myOptions::NeedReload);
  // Without a version the reload is only flagged; no file is written.
  EXPECT_FALSE(FileStore::exists(cacheCopy()));

  resetStatics();
  ASSERT_TRUE(myOptions::ReadData(std::string("<O SoundVolume='20' progVer='3'/>")));
  EXPECT_TRUE(myOptions::NeedReload);
  // An older version is saved back at once, after the attributes were taken over, so the file
  // holds the loaded 20 together with the new version.
  auto rewritten = FileStore::read(cacheCopy());
  ASSERT_TRUE(rewritten);
  EXPECT_NE(rewritten->find("SoundVolume='20'"), std::string::npos);
  EXPECT_NE(rewritten->find("progVer='4'"), std::string::npos);

  resetStatics();
  ASSERT_TRUE(myOptions::ReadData(element("")));
  EXPECT_FALSE(myOptions::NeedReload);
}

TEST_F(myOptionsTest, UserLevelIsClampedAndReadingOnlyLowersIt) {
  // Levels are held between -8 and 0, and a read keeps the lower of the stored and the current
  // one. With -5 in memory a stored -2 changes nothing, while a stored -12 is first limited to -8
  // and then replaces 0.
  struct Case {
    int inMemory;
    const char* stored;
    int expected;
  } cases[] = {{0, "3", 0}, {0, "-12", -8}, {-5, "-2", -5}, {0, "-3", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    myOptions::setUserLevel(c.inMemory);
    ASSERT_TRUE(myOptions::ReadData(element(std::string("userLevel='") + c.stored + "'")));
    EXPECT_EQ(myOptions::userLevel(), c.expected);
  }
  myOptions::setUserLevel(5);
  EXPECT_EQ(myOptions::userLevel(), 0);
  myOptions::setUserLevel(INT_MIN);
  EXPECT_EQ(myOptions::userLevel(), -8);
}

TEST_F(myOptionsTest, FlagsAreSetOnlyByTheirExactValue) {
  struct Case {
    const char* attributes;
    bool* flag;
    bool expected;
  } cases[] = {
      {"showStats='true'", &myOptions::showStats, false},
      {"showStats='1'", &myOptions::showStats, true},
      {"showStats='1.0'", &myOptions::showStats, false},
      {"Vertical='2'", &myOptions::Vertical, false},
      {"Vertical='1'", &myOptions::Vertical, true},
      {"ShowAgainSigin='0'", &myOptions::ShowAgainSigin, false},
      {"SaveToCashe='1'", &myOptions::SaveToCashe, true},
  };
  // The flag starts at the opposite of the expected value, so a read that leaves it untouched
  // fails. "1.0" counts as off because the text is compared, not the number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    *c.flag = !c.expected;
    ASSERT_TRUE(myOptions::ReadData(element(c.attributes)));
    EXPECT_EQ(*c.flag, c.expected);
  }
}

TEST_F(myOptionsTest, DebugIpOneSwitchesToTheSecondHost) {
  const std::string first = myOptions::MultipleerURL;
  for (const char* value : {"0", "yes", "2"}) {
    ASSERT_TRUE(myOptions::ReadData(element(std::string("debugIp='") + value + "'")));
    EXPECT_EQ(myOptions::MultipleerURL, first);
  }
  ASSERT_TRUE(myOptions::ReadData(element("debugIp='1'")));
  EXPECT_EQ(myOptions::MultipleerURL, myOptions::debugIp);
  // Guards the check above, which would prove nothing if both hosts were the same.
  EXPECT_NE(first, myOptions::debugIp);
}

TEST_F(myOptionsTest, SomeLanguagesForceTheAdvertisingFlag) {
  // For "ru", "ch" and "kr" the stored 2 is overruled by 1; the other two languages keep what the
  // file says.
  struct Case {
    const char* language;
    int expected;
  } cases[] = {{"ru", 1}, {"ch", 1}, {"kr", 1}, {"en", 2}, {"de", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(myOptions::ReadData(
        element(std::string("Language='") + c.language + "' AdTargetFlag='2'")));
    EXPECT_EQ(myAdMob::targetFlag, c.expected);
  }
}

TEST_F(myOptionsTest, AFileWithoutTypeSignInEmptiesIt) {
  ASSERT_TRUE(myOptions::ReadData(element("SoundVolume='5'")));
  // A file that parses but lacks the attribute replaces the default "google" with an empty text,
  // unlike a start without files.
  EXPECT_EQ(Social::TypeSocial, "");
}

TEST_F(myOptionsTest, CampaignProgressFillsPointersOnceAndFollowsTheActiveCampaign) {
  ASSERT_TRUE(myOptions::ReadData(element("currentMission='5'")));
  EXPECT_EQ(myOptions::currentMission(), 5);
  EXPECT_EQ(myOptions::currentMissionProgress(), 5);
  ASSERT_TRUE(myOptions::ReadData(element("currentMission='7'")));
  // The chosen mission is filled from the file only while it is still unset at -1. The first read
  // makes it 5; the second moves just the progress to 7, so a reload does not change the player's
  // choice.
  EXPECT_EQ(myOptions::currentMission(), 5);
  EXPECT_EQ(myOptions::currentMissionProgress(), 7);

  ASSERT_TRUE(myOptions::ReadData(element("currentMission2='2' currentMission3='9'")));
  MissionXML::ID = 2;
  EXPECT_EQ(myOptions::currentMissionProgress(), 2);
  // Id 7 has no attribute of its own and reads the third campaign's progress.
  MissionXML::ID = 7;
  EXPECT_EQ(myOptions::currentMissionProgress(), 9);
}

TEST_F(myOptionsTest, MissionChoicesAndWinsMoveTheProgress) {
  myOptions::SetcurrentMission(13);
  // A win raises the progress to the mission after the chosen one, 13 + 1 = 14, but leaves the
  // choice itself at 13.
  myOptions::IncremetnCurrentMission();
  EXPECT_EQ(myOptions::currentMissionProgress(), 14);
  EXPECT_EQ(myOptions::currentMission(), 13);

  myOptions::SetcurrentMission(4);
  EXPECT_EQ(myOptions::currentMissionProgress(), 14);
  // Winning the replayed mission 4 would lead to 5, which is below 14, so the progress stays: it
  // never falls back here.
  myOptions::IncremetnCurrentMission();
  EXPECT_EQ(myOptions::currentMissionProgress(), 14);

  // Another campaign has its own choice and progress, both still at their starting values.
  MissionXML::ID = 2;
  EXPECT_EQ(myOptions::currentMission(), -1);
  EXPECT_EQ(myOptions::currentMissionProgress(), 0);
}

TEST_F(myOptionsTest, TheDocumentsCopyIsReadLastUnlessTheCacheAloneIsUsed) {
  ASSERT_TRUE(FileStore::write(documentsCopy(), element("SoundVolume='10'")));
  myOptions::ReadOptions();
  EXPECT_EQ(myOptions::SoundVolume, 10);

  resetStatics();
  ASSERT_TRUE(FileStore::write(cacheCopy(), element("SoundVolume='20'")));
  myOptions::ReadOptions();
  // Both copies are read, the cache first, so the documents value 10 overwrites the 20.
  EXPECT_EQ(myOptions::SoundVolume, 10);

  resetStatics();
  ASSERT_TRUE(FileStore::write(cacheCopy(), element("SoundVolume='20' SaveToCashe='1'")));
  myOptions::ReadOptions();
  // SaveToCashe in the cache copy ends the read there, and the 10 in the documents copy is
  // ignored.
  EXPECT_EQ(myOptions::SoundVolume, 20);
}

TEST_F(myOptionsTest, ARefusedDocumentsFolderKeepsTheSettingsInTheCache) {
  // A plain file stands where a parent folder would be needed, so the documents folder below it
  // cannot be created.
  const fs::path blocker = fs::path(std::getenv("BREVORN_TEST_ROOT")) / "not-a-folder";
  ASSERT_TRUE(FileStore::write(blocker, "a file"));
  {
    ScopedEnv documents("BREVORN_DOCUMENTS_DIR", (blocker / "documents").string());
    // Saving still counts as successful, because the settings reached the cache.
    EXPECT_TRUE(myOptions::SaveOptions());
  }
  EXPECT_TRUE(myOptions::SaveToCashe);
  // The flag has to be in the file as well, since the next ReadOptions decides by it whether to
  // skip the documents copy.
  EXPECT_NE(FileStore::read(cacheCopy())->find("SaveToCashe='1'"), std::string::npos);
  // The normal documents path is back by now, yet nothing is written there, because the flag set
  // by the failed save persists.
  myOptions::SaveOptions();
  EXPECT_FALSE(FileStore::exists(documentsCopy()));
  fs::remove(blocker);
}

TEST_F(myOptionsTest, ApplyVolumeReadsTheFileAndHandsOnFractions) {
  ASSERT_TRUE(FileStore::write(cacheCopy(), element("SoundVolume='30' MusicVolume='250'")));
  // Overwritten by the 30 in the file, which shows that ApplyVolume reads the settings again
  // before passing them on.
  myOptions::SoundVolume = 90;
  myOptions::ApplyVolume();
  EXPECT_DOUBLE_EQ(SoundManager::getInstance().GetSoundVolume(), 0.3);
  // Percentages are divided by 100 without a limit, so 250 is handed on as 2.5.
  EXPECT_DOUBLE_EQ(SoundManager::getInstance().GetMusicVolume(), 2.5) << "the output stops at full";
}

TEST_F(myOptionsTest, TheDebugLogEndsEachLineWithACarriageReturn) {
  const fs::path log = FileManager::GetKalmora2Dir() / "info.log";
  myOptions::Write2Log("first");
  myOptions::Write2Log("<b & 'c'>");
  EXPECT_EQ(FileStore::read(log), "first\r<b & 'c'>\r");
  myOptions::DeleteLog();
  EXPECT_FALSE(FileStore::exists(log));
  // Deleting a log that is already gone must do no harm, and the next write starts a new file.
  myOptions::DeleteLog();
  myOptions::Write2Log("again");
  EXPECT_EQ(FileStore::read(log), "again\r");
}

TEST_F(myOptionsTest, ResetDefaultsPutsEveryMemberBack) {
  myOptions::SoundVolume = 1;
  myOptions::Language = "fr";
  myOptions::NeedReload = true;
  myOptions::MultipleerURL = "elsewhere";
  myOptions::muzlo.clear();
  myOptions::stageWidth = 10;
  myOptions::idTournament = "t1";
  myOptions::SetcurrentMission(6);
  myOptions::setUserLevel(-2);
  myOptions::ResetDefaults();

  EXPECT_FALSE(myOptions::NeedReload);
  EXPECT_EQ(myOptions::MultipleerURL, "game.brevorn.invalid");
  EXPECT_EQ(myOptions::KalmoraStatURL, "https://stats.brevorn.invalid/");
  // The list was emptied above, so it has to be filled again, not merely kept. The assertion stops
  // the test before the index accesses if it was not.
  ASSERT_EQ(myOptions::muzlo.size(), 3u);
  EXPECT_EQ(myOptions::muzlo[0].name, "fight_track");
  EXPECT_EQ(myOptions::muzlo[2].name, "menu_track");
  EXPECT_EQ(myOptions::stageWidth, 1024);
  EXPECT_EQ(myOptions::idTournament, "");
  EXPECT_EQ(myOptions::currentMission(), -1);
  // Comparing the whole saved line also covers the stored members that have no check of their own,
  // such as the user level, which must return from -2 to 0.
  myOptions::SaveOptions();
  EXPECT_EQ(FileStore::read(cacheCopy()), kDefaultLine);
}

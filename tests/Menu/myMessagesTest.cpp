/*
 * Checks the interface texts against a table that lists each id with its English text and the
 * languages that have a text of their own. A language outside that list must fall back to English,
 * and an id outside the table gives "Unknown". GetString takes the language from the static
 * myOptions::Language at each call, so the tests go through textIn, which sets it first, and
 * TearDown puts English back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Menu/myMessages.h"
#include "Menu/myOptions.h"

namespace {

using M = myMessages;

// The languages that can have a text of their own; English is left out because it is what they
// fall back to. kNine is the same list with English in front.
const std::vector<std::string> kOthers = {"ru", "de", "ch", "kr", "es", "pt", "fr", "uk"};
const std::vector<std::string> kNine = {"en", "ru", "de", "ch", "kr", "es", "pt", "fr", "uk"};

// One expected message. The constant and the id are kept apart so that a renumbered constant shows
// up as a difference instead of moving both sides at once.
struct Row {
  int constant;
  int id;
  const char* english;
  // Which languages have a text of their own: "all", "all but <codes>" or a list of codes.
  const char* ownIn;
};

// The ids run from 1 to 59 without 27, 29, 30 and 55, which a test below expects to be unknown.
// When a translation is added, the last column has to change with it, since a language not named
// there must show the English text.
const Row kRows[] = {
    {M::MES_Multiplayer, 1, "Multiplayer", "ru ch kr fr uk"},
    {M::MES_Help, 2, "Help", "all"},
    {M::MES_Missions, 3, "Missions", "all but fr"},
    {M::MES_Options, 4, "Options", "all but fr"},
    {M::MES_Sign_in, 5, "Sign in", "all"},
    {M::MES_Sign_out, 6, "Sign out", "all"},
    {M::MES_Not_available, 7, "Not available", "all"},
    {M::MES_Sound, 8, "Sound", "all but de"},
    {M::MES_Music, 9, "Music", "all but de"},
    {M::MES_AntiAliasing, 10, "AntiAliasing", "ru de ch kr fr uk"},
    {M::MES_Mouse_Sensitivity, 11, "Mouse Sensitivity", "all"},
    {M::MES_Download_maps, 12, "Download maps", "all but ch"},
    {M::MES_One_columns_for_small_screens, 13, "One columns (for small screens)", "all"},
    {M::MES_Ready, 14, "Ready", "all"},
    {M::MES_Download, 15, "Download", "all but pt"},
    {M::MES_Back, 16, "Back", "all"},
    {M::MES_Load, 17, "Load", "all"},
    {M::MES_Save, 18, "Save", "all"},
    {M::MES_New, 19, "New", "all"},
    {M::MES_Continue, 20, "Continue", "all"},
    {M::MES_Exit, 21, "Exit", "all"},
    {M::MES_Skirmish, 22, "Skirmish", "all"},
    {M::MES_Start, 23, "Start", "all but de"},
    {M::MES_Difficulty, 24, "Difficulty", "all"},
    {M::MES_Campaing, 25, "Campaign", "all"},
    {M::MES_ReloadMaps, 26, "Reload maps", "ru de kr es pt uk"},
    {M::MES_MARKET, 28, "weapons arsenal", "all"},
    {M::MES_LimitSuperweapon, 31, "Superweapon Limit Exceeded.", "all"},
    {M::MES_Get, 32, "Get", "all"},
    {M::MES_Join, 33, "Join", "all"},
    {M::MES_Resign, 34, "Resign", "all"},
    {M::MES_View, 35, "View", "all but de"},
    {M::MES_Create, 36, "Create", "all but de"},
    {M::MES_Aliance, 37, "Aliance", "all but de"},
    {M::MES_USSR, 38, "USSR", "ru ch kr uk"},
    {M::MES_ShowAgain, 39, "Show again", "all but de"},
    {M::MES_AutomaticSigIN, 40, "Automatic SigIn", "all but de"},
    {M::MES_OK, 41, "OK", "ch"},
    {M::MES_SKIRMIS_USSR, 42, "computer play for USSR", "all but de"},
    {M::MES_Sandbox, 43, "Sandbox", "ru es pt fr uk"},
    {M::MES_Steam, 44, "Please vote for us on steam greenlight", "ru uk"},
    {M::MES_PlayWithNON, 45, "Play with NON", "es pt fr uk"},
    {M::MES_Share, 46, "Share +1 item", "es pt fr uk"},
    {M::MES_WELCOME, 47, "Welcome", "ru es pt fr uk"},
    {M::MES_Research, 48, "Research completed", "ru es pt fr uk"},
    {M::MES_DisableAdditionalVoices, 49, "Disable Additional Voices", "ru es pt fr uk"},
    {M::MES_VerticalPanel, 50, "Vertical Panel", "ru uk"},
    {M::MES_UserCount, 51, "Max users = ", "ru uk"},
    {M::MES_Next, 52, "Next", "ru de kr uk"},
    {M::MES_GetForAds, 53, "Get for ads", "ru uk"},
    {M::MES_NoSeeAdstLessRelevant, 54, "No, see ads that are less relevant", "ru uk"},
    {M::MES_YesContinueToSeeRelevantADS, 56, "Yes, continue to see relevant ads", "ru uk"},
    {M::MES_Tournament, 57, "Tournament", "uk"},
    {M::MES_ONLINE, 58, "Online", "uk"},
    {M::MES_About, 59, "About", "ru ch"},
};

// Own texts that may equal the English text because the language shares the word, as
// (language, id). None of the chosen texts does; French "Alliance" is not the English "Aliance".
const std::set<std::pair<std::string, int>> kSharedWords = {};

// Turns the last column of a row into a set of codes. "ru uk" gives just these two, "all" gives
// all eight of kOthers, and "all but fr" gives the eight without fr.
std::set<std::string> ownLanguages(const std::string& ownIn) {
  std::istringstream stream(ownIn);
  const std::vector<std::string> words{std::istream_iterator<std::string>(stream), {}};
  // The test for an empty list comes first, as words[0] would not exist then; an empty column
  // yields an empty set.
  if (words.empty() || words[0] != "all") return {words.begin(), words.end()};
  std::set<std::string> languages(kOthers.begin(), kOthers.end());
  // Starts at 2 to skip the words "all" and "but". For "all" alone there is one word, so nothing
  // is erased.
  for (std::size_t i = 2; i < words.size(); ++i) languages.erase(words[i]);  // after "all but"
  return languages;
}

}  // namespace

class myMessagesTest : public testing::Test {
 protected:
  void TearDown() override { myOptions::Language = "en"; }

  // Leaves the language set after the call, so a test that then calls GetString directly still
  // gets this language.
  static std::string textIn(const std::string& language, int id) {
    myOptions::Language = language;
    return M::GetString(id);
  }
};

// English is checked on its own here, because the test of the other languages compares against the
// English column and relies on it.
TEST_F(myMessagesTest, ConstantsAndEnglishTextsMatchTheirIds) {
  for (const Row& row : kRows) {
    EXPECT_EQ(row.constant, row.id);
    EXPECT_EQ(textIn("en", row.id), row.english) << "id " << row.id;
  }
}

TEST_F(myMessagesTest, EveryIdAndLanguageGivesItsOwnTextOrTheEnglishOne) {
  for (const Row& row : kRows) {
    const std::set<std::string> own = ownLanguages(row.ownIn);
    for (const std::string& language : own) {
      // Guards the table itself: a mistyped code would never be met in the loop below, and its
      // language would be judged as having no text.
      EXPECT_NE(std::find(kOthers.begin(), kOthers.end(), language), kOthers.end()) << language;
    }
    for (const std::string& language : kOthers) {
      SCOPED_TRACE(language + " id " + std::to_string(row.id));
      const std::string text = textIn(language, row.id);
      // Without a text of its own the language must show exactly the English text, so there is
      // nothing more to check for it.
      if (!own.contains(language)) {
        EXPECT_EQ(text, row.english);
        continue;
      }
      EXPECT_FALSE(text.empty());
      EXPECT_NE(text, "Unknown");
      // A text equal to the English one would look like a missing translation. It is allowed only
      // for pairs in kSharedWords, and as that set is empty, every own text must differ.
      if (!kSharedWords.contains({language, row.id})) {
        EXPECT_NE(text, row.english);
      }
    }
  }
}

// Covers the four gaps in the table, the neighbours 0 and 60 on either side of it, a negative id
// and both ends of int. "Unknown" itself is not translated.
TEST_F(myMessagesTest, IdsWithoutAnEntryGiveUnknownInEveryLanguage) {
  for (int id : {27, 29, 30, 55, 0, -1, 60, INT_MIN, INT_MAX}) {
    for (const std::string& language : kNine) {
      EXPECT_EQ(textIn(language, id), "Unknown") << language << " id " << id;
    }
  }
}

// The code must match exactly: "RU" differs in case and "ukr" only begins with a known code.
// Chinese goes by "ch" here, so "zh" gets English too.
TEST_F(myMessagesTest, CodesOutsideTheNineShowEnglish) {
  for (const char* language : {"it", "", "RU", "ukr", "zh"}) {
    for (const Row& row : kRows) {
      EXPECT_EQ(textIn(language, row.id), row.english) << "'" << language << "' id " << row.id;
    }
  }
}

// Fixed samples that do not depend on how the last column is read. French "Missions" and German
// "Sound" come from the English fallback, while for OK only "ch" has its own text.
TEST_F(myMessagesTest, SharedAndFallbackTextsNamedByTheRules) {
  EXPECT_EQ(textIn("fr", M::MES_Missions), "Missions");
  EXPECT_EQ(textIn("fr", M::MES_Options), "Options");
  EXPECT_EQ(textIn("fr", M::MES_ReloadMaps), "Reload maps");
  EXPECT_EQ(textIn("de", M::MES_About), "About");
  EXPECT_EQ(textIn("de", M::MES_Sound), "Sound");
  EXPECT_EQ(textIn("ch", M::MES_OK), "好的");
  EXPECT_EQ(textIn("ru", M::MES_OK), "OK");
}

// Holds for translated and fallback texts alike, so all eight languages are checked without asking
// the table. The text for the user count must keep the spaces on both sides of its equals sign,
// the last one included.
TEST_F(myMessagesTest, TranslationsKeepTheEnglishPunctuation) {
  for (const std::string& language : kOthers) {
    SCOPED_TRACE(language);
    const std::string limit = textIn(language, M::MES_LimitSuperweapon);
    EXPECT_EQ(limit.back(), '.');
    const std::string column = textIn(language, M::MES_One_columns_for_small_screens);
    EXPECT_NE(column.find('('), std::string::npos);
    EXPECT_EQ(column.back(), ')');
    EXPECT_NE(textIn(language, M::MES_Share).find("+1"), std::string::npos);
    const std::string users = textIn(language, M::MES_UserCount);
    EXPECT_TRUE(users.ends_with(" = ")) << "'" << users << "'";
  }
}

// Switches the language without any other call in between, so a text remembered from the previous
// language would be noticed. The string fetched first is a copy and must still read "Back" at the
// end.
TEST_F(myMessagesTest, ALanguageChangeTakesEffectAtTheNextCall) {
  const std::string english = textIn("en", M::MES_Back);
  EXPECT_EQ(english, "Back");
  myOptions::Language = "de";
  EXPECT_EQ(M::GetString(M::MES_Back), "Zurück");
  myOptions::Language = "uk";
  EXPECT_EQ(M::GetString(M::MES_Back), "Назад");
  myOptions::Language = "en";
  EXPECT_EQ(M::GetString(M::MES_Back), "Back");
  EXPECT_EQ(english, "Back");
}

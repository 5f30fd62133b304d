// The offline archives the page tool wrote into the application folder, read the way the game's
// unpacker reads them: every page the windows look up, in every language, written only in the
// HTML the page view shows, with its pictures in the shared picture archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/MissionXML.h"
#include "platform/Utf8.h"
#include "platform/ZipArchive.h"

namespace {

namespace fs = std::filesystem;
using platform::ZipArchive;

// Each code is the prefix of an archive and of the pages in it, and also the suffix of the test
// name, so it may hold only letters, digits and underscores.
const std::vector<std::string> kLanguages = {"en", "ru", "de", "ch", "kr", "es", "pt", "fr", "uk"};

fs::path offlineFolder() {
  return fs::path(BREVORN_DEFAULT_APP_DIR) / "offline";
}

// Maps each entry name to its content. An archive that does not open gives an empty map, which the
// comparison of page names then reports; an entry that cannot be read gives an empty string.
std::map<std::string, std::string> entriesOf(const std::string& archiveName) {
  const std::optional<ZipArchive> archive =
      ZipArchive::open((offlineFolder() / archiveName).string());
  std::map<std::string, std::string> entries;
  if (!archive) return entries;
  for (std::size_t i = 0; i < archive->numFiles(); ++i)
    entries[archive->name(i)] = archive->content(i).value_or("");
  return entries;
}

// Every page name a window asks for: missions and maps of the catalogue, the campaigns, the
// about, tutorial and welcome pages.
std::set<std::string> pageNamesTheGameLooksUp() {
  MissionXML::Reset();
  std::set<std::string> names = {"games",     "message_hello", "traning01",
                                 "traning02", "traning03",     "traning04",
                                 "traning05", "traning06",     "traning14"};
  // A row without a Name adds an empty name, which makes the test expect a page called "en_.html".
  // Names found in several tables count once.
  for (const auto* table :
       {&MissionXML::missions, &MissionXML::missions2, &MissionXML::multipleerMissions})
    for (const MissionXML::Row& row : *table) names.insert(row->getText("Name").value_or(""));
  for (const MissionXML::Campaign& campaign : MissionXML::Campaings) names.insert(campaign.Name);
  return names;
}

// The cast to unsigned char matters where char is signed: the bytes 00 00 00 C8 must give 200, and
// a negative C8 would set all the upper bits. The caller makes sure that four bytes exist from the
// given position.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Removes complete tags only. A "<" that is never closed stays in the text, which is how the
// markup test finds broken tags.
std::string textOf(const std::string& html) {
  return std::regex_replace(html, std::regex("<[^>]*>"), "");
}

class OfflinePagesTest : public testing::TestWithParam<std::string> {};

TEST(OfflinePictures, HoldTheCampaignTilesAtTheTileSize) {
  const auto pictures = entriesOf("img_offline.zip");
  MissionXML::Reset();
  ASSERT_EQ(MissionXML::Campaings.size(), 2u);
  for (const MissionXML::Campaign& campaign : MissionXML::Campaings) {
    const auto found = pictures.find(campaign.img + ".png");
    ASSERT_NE(found, pictures.end()) << campaign.img;
    const std::string& png = found->second;
    // The reads below reach up to byte 23. In a PNG the width stands at byte 16 and the height at
    // byte 20, after the signature and the length and type of the IHDR chunk.
    ASSERT_GT(png.size(), 24u);
    // Byte 0 of the signature is not a letter, so the comparison starts at 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(bigEndian(png, 16), 200u) << campaign.img;
    EXPECT_EQ(bigEndian(png, 20), 210u) << campaign.img;
  }
  // Two campaigns must not share one picture under two names.
  EXPECT_NE(pictures.at("ic_humside.png"), pictures.at("ic_necrside.png"));
}

TEST_P(OfflinePagesTest, HoldEveryPageTheWindowsLookUpAndNothingElse) {
  const std::string code = GetParam();
  const auto pages = entriesOf(code + "_offline.zip");
  std::set<std::string> expected;
  // Comparing whole sets catches a missing page as well as a surplus one; for "de" the name
  // "games" must appear as "de_games.html".
  for (const std::string& name : pageNamesTheGameLooksUp())
    expected.insert(code + "_" + name + ".html");
  std::set<std::string> found;
  for (const auto& [name, content] : pages) found.insert(name);
  EXPECT_EQ(found, expected);
}

TEST_P(OfflinePagesTest, PagesUseOnlyTheMarkupThePageViewShows) {
  const std::string code = GetParam();
  // Group 1 is the bare tag name for opening and closing tags alike. Its case is kept, so "BR" is
  // refused although "br" is allowed.
  const std::regex tag("</?([a-zA-Z0-9]+)[^>]*>");
  // Finds whatever looks like an entity, known or not, so that each can be held against the short
  // list below: "&amp;" passes and "&copy;" fails.
  const std::regex entity("&[^;\\s]*;");
  const std::set<std::string> allowedTags = {"html", "head", "meta", "title", "body",   "h1", "h2",
                                             "h3",   "p",    "br",   "b",     "strong", "i",  "em",
                                             "ul",   "ol",   "li",   "img",   "a",      "hr"};
  const std::regex allowedEntity("&(amp|lt|gt|quot|#39|nbsp|#[0-9]+|#x[0-9a-fA-F]+);");
  const auto pictures = entriesOf("img_offline.zip");
  for (const auto& [name, html] : entriesOf(code + "_offline.zip")) {
    EXPECT_TRUE(html.starts_with("<html>")) << name;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << name;
    EXPECT_TRUE(std::regex_search(html, std::regex("<title>[^<]+</title>"))) << name;
    EXPECT_TRUE(std::regex_search(html, std::regex("<h1>[^<]+</h1>"))) << name;
    // U+FFFD is the replacement character for bytes that are not valid UTF-8. A page that really
    // contained that character would fail too.
    const auto decoded = platform::Utf8::decode(html);
    EXPECT_EQ(std::count(decoded.begin(), decoded.end(), 0xFFFDu), 0) << name << ": not UTF-8";
    for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it)
      EXPECT_TRUE(allowedTags.count((*it)[1])) << name << ": " << it->str();
    for (std::sregex_iterator it(html.begin(), html.end(), entity), end; it != end; ++it)
      EXPECT_TRUE(std::regex_match(it->str(), allowedEntity)) << name << ": " << it->str();
    // Group 1 is the src, which has to equal an entry name of the picture archive exactly.
    const std::regex picture("<img src=\"([^\"]+)\" width=\"[0-9]+\" height=\"[0-9]+\" alt=\"");
    for (std::sregex_iterator it(html.begin(), html.end(), picture), end; it != end; ++it)
      EXPECT_TRUE(pictures.count((*it)[1])) << name << ": no picture " << (*it)[1];
    const std::string text = textOf(html);
    EXPECT_EQ(text.find('<'), std::string::npos) << name;
    EXPECT_EQ(text.find('>'), std::string::npos) << name;
  }
}

TEST_P(OfflinePagesTest, EveryPageIsTranslated) {
  const std::string code = GetParam();
  if (code == "en") GTEST_SKIP() << "English is what the others are compared with";
  const auto english = entriesOf("en_offline.zip");
  for (const auto& [name, html] : entriesOf(code + "_offline.zip")) {
    // Swaps the language prefix: for "de", "de_games.html" loses its first three characters and
    // becomes "en_games.html".
    const auto original = english.find("en_" + name.substr(code.size() + 1));
    ASSERT_NE(original, english.end()) << name;
    // Tags are left out of the comparison, so a page that differs from the English one in markup
    // alone still counts as untranslated.
    EXPECT_NE(textOf(html), textOf(original->second)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, OfflinePagesTest, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // The code ends the test name, so a failure shows its language and one
                           // language can be picked with a filter.
                           return info.param;
                         });

}  // namespace

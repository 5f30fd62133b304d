/*
 * Holds the game's settings and campaign progress as static members, loads them from XML and
 * writes them back. ResetDefaults fills the members at program load; ReadOptions then lays stored
 * values over them, normally the cache copy first and the documents copy after it. ReadData parses
 * one copy, and OptionsLine builds the text that SaveOptions writes. Once the documents folder has
 * refused a write, SaveToCashe sends later saves to the cache copy alone. The progress methods
 * work on the slot that MissionXML::ID selects.
 */
#include "Menu/myOptions.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "framework/Files/FileManager.h"
#include "framework/Files/myFile.h"
#include "framework/MissionXML.h"
#include "framework/Sound/SoundManager.h"
#include "platform/FileStore.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/XmlText.h"

int myOptions::SoundVolume;
int myOptions::MusicVolume;
int myOptions::Mission;
std::string myOptions::Language;
int myOptions::mapVer;
int myOptions::SigIN;
int myOptions::AntiAliasing;
bool myOptions::ShowAgainSigin;
bool myOptions::Vertical;
int myOptions::AdTargetFlag;
std::string myOptions::TypeSignIn;
int myOptions::Hello;
int myOptions::decelerationRate;
bool myOptions::showStats;
int myOptions::ratedBox;
int myOptions::DisableAdditionalVoices;
bool myOptions::SaveToCashe;
bool myOptions::NeedReload;
bool myOptions::needReloadMap;
std::string myOptions::MultipleerURL;
std::string myOptions::debugIp;
int myOptions::multiplayerPort;
int myOptions::multiplayerVersion;
int myOptions::clientVersion;
int myOptions::clientType;
std::string myOptions::KalmoraURL;
std::string myOptions::KalmoraStatURL;
std::string myOptions::VideoSiteName;
std::string myOptions::VideoSiteURL;
std::vector<myOptions::MusicTrack> myOptions::muzlo;
int myOptions::colorID1, myOptions::colorID2, myOptions::colorID3, myOptions::colorID4;
double myOptions::maxScale, myOptions::minScale;
int myOptions::DoubleSpeedMax;
int myOptions::radarLatency;
bool myOptions::ClassicalControl;
bool myOptions::ClassicalInterface;
bool myOptions::ShowTrainingMessage;
int myOptions::MenuColumnTwo;
std::string myOptions::idTournament;
int myOptions::Width, myOptions::Height;
int myOptions::stageWidth, myOptions::stageHeight;
double myOptions::screenDPI, myOptions::screenResolutionX, myOptions::screenResolutionY;
double myOptions::deviceSize;
int myOptions::userLevel_;
// The mission chosen in each campaign slot; -1 means that none has been set yet.
int myOptions::pointers_[kSlots];
// The furthest mission reached in each slot. OptionsLine stores these and not the chosen missions,
// so after a restart a slot begins at its stored maximum.
int myOptions::maxima_[kSlots];

namespace {

// The defaults live in ResetDefaults alone; this runs it at program load, after every member
// above has been constructed.
[[maybe_unused]] const bool defaultsLoaded = (myOptions::ResetDefaults(), true);

// The codes readLanguage accepts. The comparison is case-sensitive, so "EN" is refused.
constexpr std::array<std::string_view, 9> kLanguages = {"en", "ru", "de", "ch", "kr",
                                                        "es", "pt", "fr", "uk"};
constexpr int kLowestUserLevel = -8;
constexpr const char* kOptionsFile = "options.xml";
constexpr const char* kLogFile = "info.log";

int saturated(double value) {
  // from_chars accepts the text "nan" as a number, and a NaN cannot be clamped, so it is dealt
  // with first.
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  // The clamp must come before the cast, because converting a double outside the range of int is
  // undefined. -3.9 becomes -3, and 1e12 becomes the largest int.
  return static_cast<int>(std::clamp(std::trunc(value), lo, hi));
}

// The text as a decimal number with any fraction cut off; 0 when it is no number.
int wholeNumber(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  // from_chars does not accept a leading plus sign, so it is taken off: "+7" gives 7.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  // The general format allows a fraction and an exponent: " 42.9 " gives 42 and "1e3" gives 1000.
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range)
    return text.starts_with('-') ? std::numeric_limits<int>::min()
                                 : std::numeric_limits<int>::max();
  // The whole text has to be the number; "12px" leaves end short of the last character and gives
  // 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return saturated(value);
}

int wholeNumber(const pugi::xml_attribute& attribute) {
  return wholeNumber(attribute.value());
}

bool isLanguage(std::string_view code) {
  return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

// Takes the first element whatever its name. A document without one gives an empty node, which
// ReadData rejects.
pugi::xml_node firstElement(const pugi::xml_document& document) {
  for (pugi::xml_node node : document.children())
    if (node.type() == pugi::node_element) return node;
  return {};
}

void readLanguage(const pugi::xml_attribute& attribute) {
  // A missing attribute or an unknown code leaves the language as it was.
  if (!attribute) return;
  if (isLanguage(attribute.value()))
    myOptions::Language = attribute.value();
  else
    platform::Log::warning(std::string("Settings: unknown language '") + attribute.value() +
                           "' ignored");
}

// One attribute as the file writes it: name='value'.
void addAttribute(std::string& line, std::string_view name, std::string_view value) {
  // The leading blank separates the attribute from what stands before it: SoundVolume 50 adds "
  // SoundVolume='50'". The value is escaped because an apostrophe inside it would end the
  // attribute early.
  line += ' ';
  line += name;
  line += "='";
  line += platform::XmlText::escapeAttribute(value);
  line += '\'';
}

void addAttribute(std::string& line, std::string_view name, int value) {
  addAttribute(line, name, std::to_string(value));
}

std::filesystem::path inGameFolder(const char* name) {
  return FileManager::GetKalmora2Dir() / name;
}

}  // namespace

void myOptions::ResetDefaults() {
  SoundVolume = 50;
  MusicVolume = 40;
  Mission = -1;
  Language = "en";
  mapVer = 1;
  SigIN = -1;
  AntiAliasing = 0;
  ShowAgainSigin = true;
  Vertical = false;
  Hello = 1;
  decelerationRate = 0;
  showStats = false;
  ratedBox = 0;
  DisableAdditionalVoices = 0;
  SaveToCashe = false;
  AdTargetFlag = -1;
  TypeSignIn = "google";
  NeedReload = false;
  needReloadMap = false;
  MultipleerURL = "game.brevorn.invalid";
  debugIp = "127.0.0.1";
  multiplayerPort = 32300;
  multiplayerVersion = 74;
  clientVersion = 10;
  clientType = 1;
  KalmoraURL = "https://www.brevorn.invalid/";
  KalmoraStatURL = "https://stats.brevorn.invalid/";
  VideoSiteName = "youtube";
  VideoSiteURL = "https://www.youtube.com";
  muzlo = {{"fight_track"}, {"gameplay_track"}, {"menu_track"}};
  colorID1 = 1;
  colorID2 = 2;
  colorID3 = 3;
  colorID4 = 4;
  maxScale = 3.5;
  minScale = 0.2;
  DoubleSpeedMax = 3;
  radarLatency = 60;
  ClassicalControl = false;
  ClassicalInterface = false;
  ShowTrainingMessage = true;
  MenuColumnTwo = 1;
  idTournament.clear();
  Width = 1024;
  Height = 768;
  // Taken from the two lines above, so Width and Height have to be set first.
  stageWidth = Width;
  stageHeight = Height;
  screenDPI = 96;
  screenResolutionX = 1024;
  screenResolutionY = 768;
  deviceSize = 5;
  userLevel_ = 0;
  // -1 marks a slot as unset, so the first read puts the stored maximum in its place.
  std::fill(std::begin(pointers_), std::end(pointers_), -1);
  std::fill(std::begin(maxima_), std::end(maxima_), 0);
}

void myOptions::ReadOptions() {
  const std::filesystem::path cacheCopy = inGameFolder(kOptionsFile);
  const std::filesystem::path documentsCopy = DocumentsOptionsPath();
  // The cache copy wins when both exist; SaveOptions writes it on each call, whatever SaveToCashe
  // says.
  const std::filesystem::path* found = platform::FileStore::exists(cacheCopy)       ? &cacheCopy
                                       : platform::FileStore::exists(documentsCopy) ? &documentsCopy
                                                                                    : nullptr;
  // A copy that exists but cannot be read or parsed ends the load here. With no copy at all the
  // load goes on and the current values stay.
  if (found && !ReadData(platform::FileStore::read(*found))) return;
  // Tested after the read, because ReadData may just have set the flag from the file.
  if (SaveToCashe) return;
  // The documents copy is read over the values just loaded, so the chosen missions are set aside
  // first; the loop below lets none of them end lower than it was.
  int remembered[kSlots];
  std::copy(std::begin(pointers_), std::end(pointers_), remembered);
  RestoreDocumentsCopy();
  for (int i = 0; i < kSlots; ++i) pointers_[i] = std::max(pointers_[i], remembered[i]);
}

bool myOptions::ReadData(const std::optional<std::string>& text) {
  if (!text) return false;
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
  pugi::xml_node node = firstElement(document);
  // Both checks come before the first assignment, so a file that fails to parse changes no
  // setting.
  if (!parsed || !node) {
    platform::Log::warning(std::string("Settings not read: ") +
                           (parsed ? "no element" : parsed.description()));
    return false;
  }
  // An absent attribute tests as false, so a setting the file lacks keeps its current value.
  if (auto a = node.attribute("SoundVolume")) SoundVolume = wholeNumber(a);
  if (auto a = node.attribute("MusicVolume")) MusicVolume = wholeNumber(a);
  if (auto a = node.attribute("Mission")) Mission = wholeNumber(a);
  readLanguage(node.attribute("Language"));
  if (auto a = node.attribute("ShowAgainSigin")) ShowAgainSigin = wholeNumber(a) == 1;
  if (auto a = node.attribute("showStats")) showStats = std::string_view(a.value()) == "1";
  if (auto a = node.attribute("DisableAdditionalVoices")) DisableAdditionalVoices = wholeNumber(a);
  if (auto a = node.attribute("Vertical")) Vertical = wholeNumber(a) == 1;
  if (auto a = node.attribute("SaveToCashe")) SaveToCashe = wholeNumber(a) == 1;
  // Here "1" is a switch and not an address: it puts the address held in debugIp in place of the
  // multiplayer server. OptionsLine does not write this attribute.
  if (std::string_view(node.attribute("debugIp").value()) == "1") MultipleerURL = debugIp;
  if (auto a = node.attribute("mapVer")) mapVer = wholeNumber(a);
  if (auto a = node.attribute("SigIN")) SigIN = wholeNumber(a);
  if (auto a = node.attribute("aliasing")) AntiAliasing = wholeNumber(a);
  ReadCampaign(node);
  if (auto a = node.attribute("DecelerationRate")) decelerationRate = wholeNumber(a);
  if (auto a = node.attribute("Hello")) Hello = wholeNumber(a);
  if (auto a = node.attribute("ratedBox")) ratedBox = wholeNumber(a);

  const pugi::xml_attribute version = node.attribute("progVer");
  const bool versionChanged = version && wholeNumber(version) != progVer;
  // A file without a version asks for a reload but is not rewritten; a file with a different
  // version causes both.
  if (!version || versionChanged) NeedReload = true;
  if (auto a = node.attribute("AdTargetFlag")) AdTargetFlag = wholeNumber(a);
  TypeSignIn = node.attribute("TypeSignIn").value();
  // Placed after the stored flag is read, so that 1 replaces it for these languages, and before
  // the save, so that 1 is what gets written.
  if (Language == "ru" || Language == "ch" || Language == "kr") AdTargetFlag = 1;
  // Rewriting once stores the current version, so the change is handled only once.
  if (versionChanged) SaveOptions();
  return true;
}

void myOptions::ReadCampaign(const pugi::xml_node& node) {
  static constexpr const char* kNames[kSlots] = {"currentMission", "currentMission2",
                                                 "currentMission3"};
  for (int i = 0; i < kSlots; ++i)
    if (auto a = node.attribute(kNames[i])) maxima_[i] = wholeNumber(a);
  // Reading may only lower the difficulty offset.
  if (auto a = node.attribute("userLevel")) {
    // With 0 in memory a stored -3 is taken, and a stored -20 ends as -8 through the clamp in
    // setUserLevel. With -3 in memory a stored -1 is ignored.
    const int stored = wholeNumber(a);
    if (stored < userLevel_) setUserLevel(stored);
  }
  // Must follow the reading of the maxima: with currentMission 4 an unset slot becomes 4, while a
  // slot already at 2 stays at 2.
  for (int i = 0; i < kSlots; ++i)
    if (pointers_[i] == -1) pointers_[i] = maxima_[i];
}

// The names written here must match those that ReadData and ReadCampaign look up, or the value is
// lost at the next start; AntiAliasing, for one, goes under "aliasing". Switches are written as 1
// or 0 because the reader compares them with 1.
std::string myOptions::OptionsLine() {
  std::string line = "<O";
  addAttribute(line, "SoundVolume", SoundVolume);
  addAttribute(line, "MusicVolume", MusicVolume);
  addAttribute(line, "Mission", Mission);
  addAttribute(line, "Language", Language);
  addAttribute(line, "mapVer", mapVer);
  addAttribute(line, "progVer", progVer);
  addAttribute(line, "SigIN", SigIN);
  addAttribute(line, "aliasing", AntiAliasing);
  addAttribute(line, "ShowAgainSigin", ShowAgainSigin ? 1 : 0);
  addAttribute(line, "Vertical", Vertical ? 1 : 0);
  addAttribute(line, "Hello", Hello);
  addAttribute(line, "DecelerationRate", decelerationRate);
  addAttribute(line, "showStats", showStats ? 1 : 0);
  addAttribute(line, "ratedBox", ratedBox);
  addAttribute(line, "currentMission", maxima_[0]);
  addAttribute(line, "currentMission2", maxima_[1]);
  addAttribute(line, "currentMission3", maxima_[2]);
  addAttribute(line, "userLevel", userLevel_);
  addAttribute(line, "DisableAdditionalVoices", DisableAdditionalVoices);
  // These two have always been written with blanks around the equals sign.
  line += " AdTargetFlag = '" + std::to_string(AdTargetFlag) + "'";
  line += " TypeSignIn = '" + platform::XmlText::escapeAttribute(TypeSignIn) + "'";
  addAttribute(line, "SaveToCashe", SaveToCashe ? 1 : 0);
  line += "/>";
  return line;
}

bool myOptions::SaveOptions() {
  // The documents copy goes first, because a refusal there changes a flag that the cache copy has
  // to contain.
  if (!SaveToCashe) SaveDocumentsCopy(OptionsLine());
  // Built again: a refused documents folder has just set SaveToCashe.
  return myFile::WriteXMLtoKalmora2(kOptionsFile, OptionsLine(), false);
}

std::filesystem::path myOptions::DocumentsOptionsPath() {
  return platform::Folders::documents() / OUTFolder / "options.xml";
}

// On the desktop the documents folder needs no permission; a folder that cannot be written
// counts as a refusal.
bool myOptions::SaveDocumentsCopy(const std::string& text) {
  if (SaveToCashe) return false;
  if (platform::FileStore::write(DocumentsOptionsPath(), text)) return true;
  platform::Log::warning("The documents folder refused the settings; keeping them in the cache");
  // Set before SaveOptions is called again: that call then skips the documents folder, which ends
  // the recursion after one step.
  SaveToCashe = true;
  SaveOptions();
  return false;
}

bool myOptions::RestoreDocumentsCopy() {
  if (SaveToCashe) return false;
  auto text = platform::FileStore::read(DocumentsOptionsPath());
  if (!text) return false;
  return ReadData(text);
}

// Reads the files first, so a volume changed in memory but not saved gives way to the stored one.
// A stored 50 reaches the sound manager as 0.5.
void myOptions::ApplyVolume() {
  ReadOptions();
  // Kept as stored; the output itself goes no louder than full.
  SoundManager& sound = SoundManager::getInstance();
  sound.SetMusicVolume(MusicVolume / 100.0);
  sound.SetSoundVolume(SoundVolume / 100.0);
}

void myOptions::DeleteLog() {
  platform::FileStore::remove(inGameFolder(kLogFile));
}

void myOptions::Write2Log(const std::string& message) {
  // The log's own failure is logged, and the log sink may lead back here.
  static bool writing = false;
  // A message that arrives during a write is dropped, not kept for later.
  if (writing) return;
  writing = true;
  platform::FileStore::append(inGameFolder(kLogFile), message + '\r');
  writing = false;
}

int myOptions::activeSlot() {
  switch (MissionXML::ID) {
    case 1:
      return 0;
    case 2:
      return 1;
    // Ids other than 1 and 2 share the third slot, and so share its progress.
    default:
      return 2;
  }
}

int myOptions::currentMission() {
  return pointers_[activeSlot()];
}

// Going back loses no progress: with a maximum of 5, index 2 sets the chosen mission to 2 and
// leaves the 5, while index 7 sets both to 7.
void myOptions::SetcurrentMission(int index) {
  const int slot = activeSlot();
  maxima_[slot] = std::max(maxima_[slot], index);
  pointers_[slot] = index;
}

int myOptions::currentMissionProgress() {
  return maxima_[activeSlot()];
}

void myOptions::IncremetnCurrentMission() {
  const int slot = activeSlot();
  // The maximum rises only from the furthest mission: 5 chosen of 5 gives a maximum of 6. The
  // chosen mission stays at 5, so a second call changes nothing until SetcurrentMission moves it.
  // The limit test prevents signed overflow.
  if (pointers_[slot] == maxima_[slot] && maxima_[slot] < std::numeric_limits<int>::max())
    ++maxima_[slot];
}

int myOptions::userLevel() {
  return userLevel_;
}

void myOptions::setUserLevel(int level) {
  // Levels run from -8 to 0, so a positive one is stored as 0.
  userLevel_ = std::clamp(level, kLowestUserLevel, 0);
}

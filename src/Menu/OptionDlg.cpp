/*
 * Lets the player edit the settings in controls filled from myOptions. OnCreate builds the volume
 * spins, language radios and check boxes, and the debug buttons when showStats is on. The choices
 * stay in the controls and in Language until OnOK copies them to myOptions, saves them and applies
 * them. Dispose detaches the radio group before the base class frees the window's content.
 */
#include "Menu/OptionDlg.h"

#include <array>
#include <utility>

#include "Engine/Game.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Menu/MenuButton.h"
#include "Menu/OwnMenu.h"
#include "Menu/myMessages.h"
#include "Menu/myOptions.h"
#include "framework/GooglePlay/Social.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "zip/DownloadOfflineFiles.h"

namespace {

constexpr double kSoundY = 120;
constexpr double kMusicY = 180;

// The code is what myOptions::Language stores, the label what the radio shows. The index in the
// table is also the radio's index in the group, so both must keep the same order.
struct LanguageRadio {
  const char* code;
  const char* label;
};
// In the order of the radios; a language without a radio of its own shows the third one.
constexpr std::array<LanguageRadio, 4> kLanguages{
    {{"en", "English"}, {"ru", "Русский"}, {"uk", "Украинский"}, {"ch", "中文"}}};
constexpr int kOtherLanguage = 2;
constexpr double kRadioX = 130;
constexpr double kFirstRadioY = 290;
constexpr double kRadioDy = 70;

constexpr double kCheckX = 350;
constexpr double kFirstCheckY = 290;
constexpr double kCheckDy = 100;
constexpr double kCheckLabelX = 480;
constexpr double kCheckLabelDy = 20;
constexpr double kBlankBoxSize = 60;
constexpr int kOneColumn = 1;
constexpr int kTwoColumns = 2;

constexpr double kLabelHeight = 40;

constexpr double kShowLogX = 930;
constexpr double kTestX = 610;

// "ru" gives 1; a code missing from the table, such as "de", gives 2. Only the shown radio is
// affected: Language keeps "de", and OK stores it again unless the player picks another.
int radioOf(const std::string& language) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (language == kLanguages[i].code) return static_cast<int>(i);
  return kOtherLanguage;
}

// A hand-edited file may hold any number; it is shown and kept as it is, but worth a line.
int checkedVolume(int volume, const char* name) {
  if (volume < SimpleRedWindow::VolumeMin || volume > SimpleRedWindow::VolumeMax)
    platform::Log::warning(std::string("OptionDlg: ") + name + " " + std::to_string(volume) +
                           " lies outside " + std::to_string(SimpleRedWindow::VolumeMin) + " to " +
                           std::to_string(SimpleRedWindow::VolumeMax));
  return volume;
}

}  // namespace

void OptionDlg::OnCreate() {
  SimpleRedWindow::OnCreate();
  addVolumes();
  addLanguages();
  addChecks();
  if (myOptions::showStats) addDebugButtons();
}

void OptionDlg::addVolumes() {
  soundSpin = addVolumeSpin(checkedVolume(myOptions::SoundVolume, "SoundVolume"), kSoundY,
                            myMessages::MES_Sound);
  musicSpin = addVolumeSpin(checkedVolume(myOptions::MusicVolume, "MusicVolume"), kMusicY,
                            myMessages::MES_Music);
}

void OptionDlg::addLanguages() {
  group = std::make_unique<platform::ToggleGroup>();
  // AddRadio collects what it makes in this list, and the loop below hands each object to the
  // window for disposal. The radios stand 70 apart, at y 290, 360, 430 and 500.
  myControlsOption::DisposalList made;
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    myControlsOption::AddRadio(&made, *this, kRadioX, kFirstRadioY + kRadioDy * i,
                               kLanguages[i].label, group.get());
  for (auto& object : made) setDisposedObject(std::move(object));
  // Kept unchanged while the dialog is open, so that storeLanguage can tell whether the language
  // really differs at OK.
  oldLanguage = myOptions::Language;
  Language = myOptions::Language;
  // Listening starts after the preselection, so only the player's pick counts as a change.
  group->setSelectedIndex(radioOf(Language));
  group->addEventListener(
      platform::Event::CHANGE, [this](platform::Event&) { onLanguagePicked(); }, this);
}

void OptionDlg::onLanguagePicked() {
  const int picked = group->selectedIndex();
  // A negative index means that no radio is selected, and it must not reach the table.
  if (picked < 0) return;
  Language = kLanguages[picked].code;
  myOptions::NeedReload = true;
  myOptions::needReloadMap = true;
}

void OptionDlg::addChecks() {
  check = addCheck(myOptions::ShowTrainingMessage, kFirstCheckY, "Show training message");
  // The box is ticked for exactly one column. Any other stored number shows it unticked, and OK
  // then writes two columns, so storeChecks has to keep the same mapping.
  check2 = addCheck(myOptions::MenuColumnTwo == kOneColumn, kFirstCheckY + kCheckDy,
                    myMessages::GetString(myMessages::MES_One_columns_for_small_screens));
  checkClassicalControll =
      addCheck(myOptions::ClassicalControl, kFirstCheckY + 2 * kCheckDy, "Classical controll");
  checkClassicalInterface =
      addCheck(myOptions::ClassicalInterface, kFirstCheckY + 3 * kCheckDy, "Classical interface");
  checkAnchorLeft = addCheck(myOptions::Vertical, kFirstCheckY + 4 * kCheckDy, "Anchor right");
}

// Makes the box and its separate label, both registered with the window for disposal. The caller
// keeps the returned pointer because storeChecks reads the tick from it at OK.
std::shared_ptr<myCheckButton> OptionDlg::addCheck(bool ticked, double y, const std::string& text) {
  platform::Texture up = myAtlases::getTexture(myTranslator::dialogsspr_circle0);
  // A check box refuses to be made without its up look; a broken atlas must not take the
  // whole dialog down, so a blank box stands in.
  if (up.isEmpty()) up = platform::Texture::fromSize(kBlankBoxSize, kBlankBoxSize);
  auto box = std::make_shared<myCheckButton>(
      std::move(up), text, myAtlases::getTexture(myTranslator::dialogsspr_circle1));
  box->setIsSelected(ticked);
  box->setPosition(kCheckX, y);
  addChild(box);
  setDisposedObject(box);
  setDisposedObject(
      myControlsOption::AddLabel(*this, kCheckLabelX, y + kCheckLabelDy, 0, kLabelHeight, text));
  return box;
}

void OptionDlg::addDebugButtons() {
  buttonShowLog = addShowLogButton(kShowLogX);
  buttonTest = addDebugButton("Test", kTestX);
  buttonTest->addEventListener(platform::Event::TRIGGERED, [this](platform::Event&) { Test(); });
}

std::shared_ptr<platform::Button> OptionDlg::addDebugButton(const std::string& text, double x) {
  auto button = MenuButton::Create(text);
  button->setPosition(x, ButtonRow);
  addChild(button);
  setDisposedObject(button);
  return button;
}

// The order matters: the controls are copied to myOptions before SaveOptions writes the file, and
// the volumes and menu texts are refreshed from the new values. The base class comes last, once
// the controls have been read. Without the first check, an OK before OnCreate would read spins
// that are still null.
void OptionDlg::OnOK(platform::Event* event) {
  if (closedBeforeBuilt()) return;
  myOptions::SoundVolume = soundSpin->Value;
  myOptions::MusicVolume = musicSpin->Value;
  storeLanguage();
  storeChecks();
  // A failed save is only logged; the new settings still apply to the running program.
  if (!myOptions::SaveOptions()) platform::Log::error("OptionDlg: the settings were not saved");
  myOptions::ApplyVolume();
  OwnMenu::TranslateMenu();
  SimpleRedWindow::OnOK(event);
}

void OptionDlg::storeLanguage() {
  myOptions::Language = Language;
  // Compares the final choice with the one at opening: going from "en" to "ru" and back to "en"
  // starts no download.
  if (Language != oldLanguage) DownloadOfflineFiles::DownloadFiles();
}

void OptionDlg::storeChecks() {
  myOptions::ClassicalControl = checkClassicalControll->isSelected();
  myOptions::ClassicalInterface = checkClassicalInterface->isSelected();
  myOptions::ShowTrainingMessage = check->isSelected();
  myOptions::MenuColumnTwo = check2->isSelected() ? kOneColumn : kTwoColumns;
  myOptions::Vertical = checkAnchorLeft->isSelected();
}

void OptionDlg::Test() {
  // Without an existing account object the button does nothing.
  if (Social* account = Social::existingInstance()) account->signInOut();
}

// Also works for a window closed before it was built: the group is then null and is skipped.
// Otherwise it is emptied before the base class disposes the radios.
void OptionDlg::Dispose() {
  if (Game* game = Game::getInstance()) game->GameResume();
  // Freeing the radios may move the selection; that is no pick of the player.
  if (group) {
    group->removeEventListeners();
    group->removeAllItems();
  }
  SimpleRedWindow::Dispose();
}
